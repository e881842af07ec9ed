#pragma once

#include <memory>

class GameModel;

// The host of a recommended H5 game card: the card's top was tapped. Optional.
class H5GameCollectionCellDelegate {
public:
    virtual ~H5GameCollectionCellDelegate() = default;
    virtual void game_toGameDetailVC(const std::shared_ptr<GameModel>& /*game*/) { }
};
