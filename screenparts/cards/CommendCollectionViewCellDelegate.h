#pragma once

#include <memory>

class GameModel;

// Told of a tap on a small game card of the recommend page. Optional: the default does nothing.
class CommendCollectionViewCellDelegate {
public:
    virtual ~CommendCollectionViewCellDelegate() = default;
    virtual void game_toGameDetailVC(const std::shared_ptr<GameModel>&) { }
};
