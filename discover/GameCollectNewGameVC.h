#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>
#include <vector>

class GameCollectNewGameVCDelegate;
class GameModel;

// The collection page "新游免费玩". The page itself is still to be built; the recommend page
// opens it. It loads its own games, so the list it is given is accepted and ignored.
class GameCollectNewGameVC : public BaseVC {
public:
    UI_OBJECT(GameCollectNewGameVC, BaseVC)

    void setGameArray(const std::vector<std::shared_ptr<GameModel>>&) { }

    std::weak_ptr<GameCollectNewGameVCDelegate> delegate;
};
