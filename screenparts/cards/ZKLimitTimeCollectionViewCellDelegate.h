#pragma once

#include <memory>

class GameModel;

// Told the game of a tapped limited-time row. Optional: the default does nothing.
class ZKLimitTimeCollectionViewCellDelegate {
public:
    virtual ~ZKLimitTimeCollectionViewCellDelegate() = default;
    virtual void game_toGameDetailVC(const std::shared_ptr<GameModel>& /*game*/) { }
};
