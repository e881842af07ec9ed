#pragma once

#include <memory>

class GameModel;

// The host of the excluded games' rows: a tapped slot hands it its game.
class UnusedVouchersGameCellDelegate {
public:
    virtual ~UnusedVouchersGameCellDelegate() = default;
    virtual void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) = 0;
};
