#pragma once

#include <memory>

class GameModel;

// Told of a tap on a game card of the inserted ad's strip. Optional: the default does nothing.
class CommendLimitCollectionViewCellDelegate {
public:
    virtual ~CommendLimitCollectionViewCellDelegate() = default;
    virtual void game_toGameDetailVC(const std::shared_ptr<GameModel>&) { }
};
