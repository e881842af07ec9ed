/*
 * Checks that each class name in a hand-kept list is present in UI::ClassRegistry. The list is not
 * derived from the callers, so a new name opened by string has to be added here to be covered.
 */
#include "platform/ui/ClassRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every class name that the client opens by string, with the place that opens it.
struct NameOpened {
    const char* name;
    // Goes only into the failure message, to point at the place that relies on the name.
    const char* openedBy;
};

const NameOpened namesOpenedByString[] = {
    { "GoodVoucherVC", "shell/AppCenterView: the voucher entry" },
    { "TradeVC", "shell/AppCenterView: the account-trade entry" },
    { "ZRTaskCenterVC", "shell/AppCenterView: the task entry" },
    { "VerifyRealNameVC", "screens of other folders (registered in account/VerifyRealNameVC.cpp)" },
    { "CancelAccountVC", "the personal-information screen (registered in account/cancel/CancelAccountVC.cpp)" },
};

}

TEST(ClassNames, EveryNameOpenedByStringResolves)
{
    auto& registry = UI::ClassRegistry::shared();
    for (const auto& opened : namesOpenedByString)
        EXPECT_TRUE(registry.contains(opened.name))
            << opened.name << ", opened by " << opened.openedBy << ": not registered; add UI_REGISTER_CLASS to its .cpp";
}
