#pragma once

#include <cstdint>
#include <memory>

class GameModel;

// What a new-game card tells its page: a voucher to claim (all = true: every claimable voucher
// of the game, id 0). Both are optional; the card never sends the first.
class GameCollectNewGameCellDelegate {
public:
    virtual ~GameCollectNewGameCellDelegate() = default;
    virtual void game_toGameDetailVC(const std::shared_ptr<GameModel>& /*game*/) { }
    virtual void cell_getCoupon(std::int32_t /*couponId*/, const std::shared_ptr<GameModel>& /*game*/, bool /*all*/) { }
};
