#pragma once

#include <memory>

class GameModel;

// Told the game of a tapped welfare-zone row. Optional: the default does nothing.
class CommendWelfareZoneCollectionViewCellDelegate {
public:
    virtual ~CommendWelfareZoneCollectionViewCellDelegate() = default;
    virtual void game_toGameDetailVC(const std::shared_ptr<GameModel>& /*game*/) { }
};
