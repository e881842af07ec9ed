#pragma once

#include <memory>

class GameModel;

// The host of a home video strip. Every message is optional: the defaults do nothing.
class HomeVideoListViewDelegate {
public:
    virtual ~HomeVideoListViewDelegate() = default;
    // A game of the strip was tapped.
    virtual void game_toGameDetailVC(const std::shared_ptr<GameModel>& /*game*/) { }
};
