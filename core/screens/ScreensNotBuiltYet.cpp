#include "core/screens/ScreensNotBuiltYet.h"

namespace {

const char* const notBuiltYet[] = {
    "TradeVC", // the app centre's account-trade entry
};

}

std::span<const char* const> screensNotBuiltYet() { return notBuiltYet; }
