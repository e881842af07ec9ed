#pragma once

#include "app/TourSteps.h"

#include <vector>

namespace ZenthoApp {

// The tour's steps on the screens of welfare/, in the groups that tourSteps() joins.
class WelfareSteps {
public:
    WelfareSteps() = delete;

    // The coupon and gift pop-ups over the home tab, and a game's voucher list.
    static std::vector<TourStep> homePopUps();
    // The coupon-received pop-up in traditional characters.
    static std::vector<TourStep> couponReceivedTraditional();
    // The lucky wheel, my vouchers, the gift-code records and the coupon centre.
    static std::vector<TourStep> wheelVouchersAndCoupons();
    // The points shop and its exchange sheets.
    static std::vector<TourStep> pointsShop();
};

}
