#include "core/screens/ScreensNotBuiltYet.h"

namespace {

const char* const notBuiltYet[] = {
    "GoodVoucherVC", // the app centre's voucher entry
    "MyCouponVC", // the recommend page's "coupon_record" notice
    "TradeVC", // the app centre's account-trade entry
};

}

std::span<const char* const> screensNotBuiltYet() { return notBuiltYet; }
