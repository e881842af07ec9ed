#pragma once

#include "core/screens/BaseVC.h"

#include <memory>

class GameModel;

// A game's video played full screen. The page itself is still to be built; the detail pages
// open it.
class PlayFullVideoVC : public BaseVC {
public:
    UI_OBJECT(PlayFullVideoVC, BaseVC)

    void setGameModel(std::shared_ptr<GameModel> model) { gameModel = std::move(model); }

    std::shared_ptr<GameModel> gameModel;
};
