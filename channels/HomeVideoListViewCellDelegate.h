#pragma once

#include <memory>

class GameModel;

// What a card of the home video strip asks of its strip.
class HomeVideoListViewCellDelegate {
public:
    virtual ~HomeVideoListViewCellDelegate() = default;
    // The card's lower part was tapped.
    virtual void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) = 0;
    // Sets the strip's play flag (no card sends it).
    virtual void parentIsPlay(bool isPlay) = 0;
};
