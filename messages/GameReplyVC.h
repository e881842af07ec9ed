#pragma once

#include "core/screens/BaseVC.h"

#include <memory>

class GameModel;

// The feedback form for a game. The page itself is still to be built; the detail page opens it.
class GameReplyVC : public BaseVC {
public:
    UI_OBJECT(GameReplyVC, BaseVC)

    void setGameData(std::shared_ptr<GameModel> game) { gameData = std::move(game); }

    std::shared_ptr<GameModel> gameData;
};
