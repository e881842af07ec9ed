/*
 * Cross-checks the screens opened by class name against the class registry and the list of screens
 * not built yet. A name in the table must be in exactly one of the two: registered, or listed as
 * not built. The list is also checked back against the table, so a stale entry there fails as
 * well.
 */
#include "core/screens/ScreensNotBuiltYet.h"
#include "platform/ui/ClassRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Every class name that the client opens by string, with the place that opens it.
struct NameOpened {
    const char* name;
    const char* openedBy;
};

// A new place that opens a screen by string needs a row here, since the test has no other source
// for these names.
const NameOpened namesOpenedByString[] = {
    { "GoodVoucherVC", "core/shell/AppCenterView: the voucher entry" },
    { "MyCouponVC", "home/sections/CommendGameActView: the \"coupon_record\" notice" },
    { "TradeVC", "core/shell/AppCenterView: the account-trade entry" },
    { "ZRTaskCenterVC", "core/shell/AppCenterView: the task entry" },
    { "VerifyRealNameVC", "screens of other folders (registered in account/VerifyRealNameVC.cpp)" },
    { "CancelAccountVC", "the personal-information screen (registered in account/cancel/CancelAccountVC.cpp)" },
};

bool notBuiltYet(const char* name)
{
    // Kept in a local so that begin() and end() belong to the same list. strcmp compares the
    // characters, as equal literals in two source files may have different addresses.
    auto list = screensNotBuiltYet();
    return std::any_of(list.begin(), list.end(), [&](const char* entry) { return std::strcmp(entry, name) == 0; });
}

}

TEST(ClassNames, EveryNameOpenedByStringResolvesOrIsNotBuiltYet)
{
    std::string printed;
    for (const char* name : screensNotBuiltYet())
        printed += std::string(" ") + name;
    std::printf("Screens not built yet:%s\n", printed.c_str());

    auto& registry = UI::ClassRegistry::shared();
    for (const auto& opened : namesOpenedByString) {
        SCOPED_TRACE(std::string(opened.name) + ", opened by " + opened.openedBy);
        if (notBuiltYet(opened.name))
            // Once the screen is built it registers itself and leaves the list.
            EXPECT_FALSE(registry.contains(opened.name)) << "built: remove it from screensNotBuiltYet()";
        else
            EXPECT_TRUE(registry.contains(opened.name)) << "not registered: add UI_REGISTER_CLASS to its .cpp";
    }
    // The list names only screens that something opens by string.
    for (const char* name : screensNotBuiltYet())
        EXPECT_TRUE(std::any_of(std::begin(namesOpenedByString), std::end(namesOpenedByString),
            [&](const NameOpened& opened) { return std::strcmp(opened.name, name) == 0; }))
            << name;
}
