#pragma once

#include <memory>

class GameModel;

// Told of a tap on a discount game card. Optional: the default does nothing.
class CommendDiscountCollectionViewCellDelegate {
public:
    virtual ~CommendDiscountCollectionViewCellDelegate() = default;
    virtual void game_toGameDetailVC(const std::shared_ptr<GameModel>&) { }
};
