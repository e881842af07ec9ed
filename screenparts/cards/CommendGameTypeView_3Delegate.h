#pragma once

#include <memory>

class GameModel;

// The host of a limited-time discount module.
class CommendGameTypeView_3Delegate {
public:
    virtual ~CommendGameTypeView_3Delegate() = default;
    // Open the detail page of the game.
    virtual void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) = 0;
    // A server-driven jump for a game; declared for the hosts' common delegate, never sent here.
    virtual void game_toActJump(const std::shared_ptr<GameModel>& game) = 0;
};
