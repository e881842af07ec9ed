/*
 * Checks AppDelegate as a holder of shared settings, with no application launch: its default
 * values, the positions it derives from frameAry, and the pop-up counter that posts a notification
 * when it returns to zero. The tests write settings through app() and read them back from the same
 * shared instance. Restarting the fixture's environment brings the defaults back.
 */
#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/LanguageManage.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <array>

namespace AppDelegateTests {

class AppDelegateSettings : public testing::Test {
protected:
    AppDelegate& app() { return AppDelegate::shared(); }
    // Gathers the five positions so that one comparison covers them. The order here has to match
    // the expected arrays in the tests.
    std::array<int, 5> positions()
    {
        return { app().typeIndexTJ, app().typeIndexBT, app().typeIndexZK, app().typeIndexH5, app().typeIndexZKAsLow4 };
    }

    TestSupport::TestEnvironment environment;
};

TEST_F(AppDelegateSettings, Defaults)
{
    EXPECT_EQ(&app(), &environment.env().get<AppDelegate>());
    EXPECT_EQ(app().frameAry, Fnd::Json::array({ "1234", "1", "2", "3", "5" }));
    EXPECT_EQ(positions(), (std::array<int, 5> { 0, 1, 2, 3, 4 }));
    EXPECT_FALSE(app().isNetwork);
    EXPECT_EQ(app().popWindowCount, 0);
    EXPECT_EQ(app().languageManage, &environment.env().get<LanguageManage>());
    EXPECT_TRUE(app().aesRandomStr.isNil());
    EXPECT_EQ(app().tradePaySort, Fnd::Json::array({ "2" }));
    EXPECT_EQ(app().installUrlVipPopCancel, "1");
    EXPECT_EQ(app().is_cn_ip, "1");
    EXPECT_EQ(app().wx_pay_type, "app");
    EXPECT_EQ(app().min_reg_time, "86400");
    EXPECT_TRUE(app().bankCardList.isArray());
    EXPECT_TRUE(app().bankCardList.empty());
    EXPECT_EQ(app().versionNumberNew, 0);
    // Rates are texts, trailing zeros kept.
    EXPECT_EQ(app().rate_MYR_CNY, "1.56780");
    EXPECT_EQ(app().rate_CNY_IDR, "2220.96158");
    EXPECT_EQ(app().rate_HKD_CNY, "0.83554");
    EXPECT_EQ(app().rate_CNY_VND, "3560.76316");
}

// Codes other than "1234" take a running count that starts at 1, and "1234" does not advance it.
// In ["1","1234","3"], "1" gets 1, "1234" reads 1 and "3" gets 2. A channel whose code is absent
// reads 0, the same value as a leading "1234".
TEST_F(AppDelegateSettings, TypePositionsAreRanksAmongTheChannelCodes)
{
    struct Case {
        const char* name;
        Fnd::Json frame;
        std::array<int, 5> expected; // TJ, BT, ZK, H5, ZKAsLow4
    };
    const Case cases[] = {
        { "recommend not first", Fnd::Json::parse(R"(["1","1234","3"])"), { 1, 1, 0, 2, 0 } },
        { "unknown code does not count", Fnd::Json::parse(R"(["4","1"])"), { 0, 1, 0, 0, 0 } },
        { "numbers are codes too", Fnd::Json::parse(R"([1234,2,null,3])"), { 0, 0, 1, 2, 0 } },
        { "a repeated code keeps its last rank", Fnd::Json::parse(R"(["1","2","1"])"), { 0, 3, 2, 0, 0 } },
        { "empty", Fnd::Json::array(), { 0, 0, 0, 0, 0 } },
        { "not a list", Fnd::Json::null(), { 0, 0, 0, 0, 0 } },
    };
    // The cases share one AppDelegate, so they also prove that updateTypeIndex drops the previous
    // result: H5 is 2 after the first list and must be 0 after the second.
    for (const auto& c : cases) {
        app().frameAry = c.frame;
        app().updateTypeIndex();
        EXPECT_EQ(positions(), c.expected) << c.name;
    }
}

TEST_F(AppDelegateSettings, PopUpCountPostsOnceWhenTheLastCloses)
{
    int posted = 0;
    auto token = environment.env().get<Fnd::NotificationCenter>().addObserver(
        AppDelegate::commendGameAnimateNotification, nullptr, [&posted](const Fnd::Notification& note) {
            EXPECT_TRUE(note.userInfo.isNull());
            ++posted;
        });

    app().popWindowCountManage(1);
    app().popWindowCountManage(1);
    // The count has gone 1, 2, 1, so nothing is posted yet; the next close takes it to 0.
    app().popWindowCountManage(-1);
    EXPECT_EQ(app().popWindowCount, 1);
    EXPECT_EQ(posted, 0);
    app().popWindowCountManage(-1);
    EXPECT_EQ(app().popWindowCount, 0);
    EXPECT_EQ(posted, 1);

    // An unmatched close neither goes below 0 nor posts again.
    app().popWindowCountManage(-1);
    EXPECT_EQ(app().popWindowCount, 0);
    EXPECT_EQ(posted, 1);
    // So the next pop-up's close posts at once.
    app().popWindowCountManage(1);
    app().popWindowCountManage(-1);
    EXPECT_EQ(posted, 2);
    environment.env().get<Fnd::NotificationCenter>().removeObserver(token);
}

TEST_F(AppDelegateSettings, APopUpInAViewTreeCountsOncePerShowing)
{
    int posted = 0;
    auto token = environment.env().get<Fnd::NotificationCenter>().addObserver(
        AppDelegate::commendGameAnimateNotification, nullptr, [&posted](const Fnd::Notification&) { ++posted; });
    // Each pop-up has its own flag that remembers whether it is counted. The second showing of
    // first finds the flag set, so the total is 2 and not 3; a repeated hide is ignored in the
    // same way.
    bool first = false, second = false;
    app().countPopWindow(true, first);
    app().countPopWindow(true, first); // moved to another superview
    app().countPopWindow(true, second);
    EXPECT_EQ(app().popWindowCount, 2);
    app().countPopWindow(false, first);
    app().countPopWindow(false, first);
    EXPECT_EQ(app().popWindowCount, 1);
    EXPECT_EQ(posted, 0);
    app().countPopWindow(false, second);
    EXPECT_EQ(app().popWindowCount, 0);
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(first || second);
    environment.env().get<Fnd::NotificationCenter>().removeObserver(token);
}

TEST_F(AppDelegateSettings, ScreensChangeSettingsInPlaceUntilTheProcessEnds)
{
    app().frameAry.clear();
    app().frameAry.pushBack("1234");
    app().video_open = "1";
    EXPECT_EQ(AppDelegate::shared().frameAry.size(), 1u);
    EXPECT_EQ(AppDelegate::shared().video_open, "1");
    // The restart replaces the process state, so both edits are gone and the five default codes
    // are back.
    environment.restart();
    EXPECT_EQ(AppDelegate::shared().frameAry.size(), 5u);
    EXPECT_EQ(AppDelegate::shared().video_open, "0");
}

}
