#pragma once

#include <memory>

class GiftModel;

// The host of a gift list: what happens after the list's own work.
class GiftViewDelegate {
public:
    virtual ~GiftViewDelegate() = default;
    virtual void giftView_toLogin() = 0;
    // Declared; the list never sends it.
    virtual void giftView_toBindMobile() = 0;
    virtual void giftView_toMyGift() = 0;
    virtual void giftView_toGiftDetail(const std::shared_ptr<GiftModel>& gift) = 0;
    // Declared; the list never sends it.
    virtual void giftView_showMore(double delta, const char* name) = 0;
};
