#pragma once

#include <memory>

class GameModel;

// What the guide module asks of its user: a game's detail page, a server-driven jump (declared
// for the users' common delegate, never sent by the module) and the guide list.
class CommendGameTypeView_6Delegate {
public:
    virtual ~CommendGameTypeView_6Delegate() = default;
    virtual void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) = 0;
    virtual void game_toActJump(const std::shared_ptr<GameModel>& game) = 0;
    virtual void toGameStrategyVC() = 0;
};
