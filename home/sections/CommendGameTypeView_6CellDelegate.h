#pragma once

#include <memory>

class GameModel;

// Declared for the guide cards; their taps go to the router instead.
class CommendGameTypeView_6CellDelegate {
public:
    virtual ~CommendGameTypeView_6CellDelegate() = default;
    virtual void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) = 0;
};
