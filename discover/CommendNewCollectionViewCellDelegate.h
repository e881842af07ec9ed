#pragma once

#include <cstdint>
#include <memory>

class GameModel;

// What a voucher card tells its game card: the voucher to claim. Both are optional; the card
// never sends the first.
class CommendNewCollectionViewCellDelegate {
public:
    virtual ~CommendNewCollectionViewCellDelegate() = default;
    virtual void game_toGameDetailVC(const std::shared_ptr<GameModel>& /*game*/) { }
    virtual void cell_getCoupon(std::int32_t /*couponId*/) { }
};
