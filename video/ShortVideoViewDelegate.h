#pragma once

#include <cstdint>
#include <memory>

class GameModel;

namespace Gfx {
class Image;
}

// What a short-video page hands to its host. Each does nothing unless overridden.
class ShortVideoViewDelegate {
public:
    virtual ~ShortVideoViewDelegate() = default;
    virtual void game_tosGameDetailVC(const std::shared_ptr<GameModel>&) { }
    // Slot 0 the first coupon tile, 1 the second.
    virtual void getCoupon(std::int32_t /*slot*/, const std::shared_ptr<GameModel>&) { }
    virtual void toCouponArrow(const std::shared_ptr<GameModel>&) { }
    // Type 1 like, 0 withdraw the like.
    virtual void videoLike(const std::shared_ptr<GameModel>&, std::int32_t /*type*/) { }
    virtual void videoComment(const std::shared_ptr<GameModel>&) { }
    virtual void videoShare(const std::shared_ptr<GameModel>&, const std::shared_ptr<const Gfx::Image>&) { }
    virtual void videoPlay(bool) { }
};
