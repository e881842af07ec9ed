#include "core/screens/ScreensNotBuiltYet.h"

namespace {

const char* const notBuiltYet[] = {
    "GoodVoucherVC", // the app centre's voucher entry
    "TradeVC", // the app centre's account-trade entry
    "ZRTaskCenterVC", // the app centre's task entry
};

}

std::span<const char* const> screensNotBuiltYet() { return notBuiltYet; }
