#pragma once

#include "core/screens/BaseVC.h"

#include <memory>

class GameModel;

// Problem feedback about one game. The screen itself is still to be built; the detail page's
// feedback line opens it.
class GameReplyVC : public BaseVC {
public:
    UI_OBJECT(GameReplyVC, BaseVC)

    void setGameData(const std::shared_ptr<GameModel>& game) { gameData = game; }

    std::shared_ptr<GameModel> gameData;
};
