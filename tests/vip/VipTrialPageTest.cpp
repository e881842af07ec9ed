#include "kernel/base/BaseNavVC.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "sandbox/Database.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/vip/EditionFixture.h"
#include "tests/support/ReplyKind.h"
#include "vip/VipFreeView.h"
#include "vip/VipPayVC.h"
#include "screenparts/payment/VipSuccessView.h"
#include "vip/VipTrialVC.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace EditionTests {
namespace {

class VipTrialPageTest : public EditionFixture {
protected:
    // The user's membership end (E) and higher-kind end (V) in the sandbox; none without a row.
    std::optional<std::pair<std::int64_t, std::int64_t>> membership(std::int64_t uid)
    {
        std::optional<std::pair<std::int64_t, std::int64_t>> found;
        server.withDatabase([&](Sandbox::Database& database) {
            auto rows = database.query("SELECT endtime, endtime_vip FROM vip_members WHERE uid = ?", { uid });
            if (!rows.empty())
                found = std::pair { std::stoll(Sandbox::Database::text(rows.front(), "endtime")),
                    std::stoll(Sandbox::Database::text(rows.front(), "endtime_vip")) };
        });
        return found;
    }
    std::shared_ptr<VipTrialVC> pushTrial(int* granted)
    {
        auto page = VipTrialVC::make();
        if (granted)
            page->getTrialVipsuccess = [granted] { ++*granted; };
        navigation->pushViewController(page, false);
        settle();
        return page;
    }
    std::int64_t now() const { return static_cast<std::int64_t>(Fnd::Clock::main().wallSeconds()); }

    static constexpr std::int64_t demo003 = 10007;
    static constexpr std::int64_t week = 7 * 24 * 3600;
};

// Pushed: the grant pops the page, the membership-opened pop-up covers what remains and the
// block runs; the server holds a seven-day plain membership. A second grant is refused with
// its message and the page stays.
TEST_F(VipTrialPageTest, PushedTrialGrantsOnceAndShowsThePopUp)
{
    logIn("demo003", "demo789");
    ASSERT_FALSE(membership(demo003));
    int granted = 0;
    auto page = pushTrial(&granted);
    ASSERT_TRUE(driver->tap(page->trialButton()));
    settle();
    EXPECT_EQ(requests("user_vip_tester").size(), 1u);
    EXPECT_NE(navigation->topViewController(), page);
    auto popUp = driver->first<VipSuccessView>();
    ASSERT_TRUE(popUp) << "the membership-opened pop-up is visible";
    EXPECT_EQ(popUp->superview().get(), navigation->view().get());
    EXPECT_EQ(granted, 1);
    auto dates = membership(demo003);
    ASSERT_TRUE(dates);
    EXPECT_EQ(dates->first, dates->second + week);
    EXPECT_LE(std::llabs(dates->second - now()), 2);
    ASSERT_TRUE(driver->tapText("立即体验"));
    settle();
    EXPECT_FALSE(driver->first<VipSuccessView>());

    auto again = pushTrial(&granted);
    ASSERT_TRUE(driver->tap(again->trialButton()));
    EXPECT_EQ(shownToasts(), std::vector<std::string> { "您已试用过PLUS会员，每个用户仅可试用一次" });
    settle();
    EXPECT_EQ(requests("user_vip_tester").size(), 2u);
    EXPECT_EQ(navigation->topViewController(), again);
    EXPECT_FALSE(driver->first<VipSuccessView>());
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(membership(demo003), dates) << "a refused grant changes nothing";
    TestSupport::expectRealFlow(server);
}

// Presented with the back flag "1": the page's navigation controller leaves with it, so the
// pop-up goes on the screen that presented it and stays in sight.
TEST_F(VipTrialPageTest, PresentedTrialShowsThePopUpOnTheRemainingScreen)
{
    logIn("demo003", "demo789");
    int granted = 0;
    auto page = VipTrialVC::make();
    page->backFlag = "1";
    page->getTrialVipsuccess = [&granted] { ++granted; };
    auto presented = BaseNavVC::make(page);
    tabs->presentViewController(presented, false);
    settle();
    ASSERT_EQ(driver->topViewController(), page);
    ASSERT_TRUE(driver->tap(page->trialButton()));
    settle();
    EXPECT_EQ(driver->topViewController(), navigation->topViewController()) << "the page was dismissed";
    auto popUp = driver->first<VipSuccessView>();
    ASSERT_TRUE(popUp) << "the pop-up is seen after the page closed";
    EXPECT_EQ(popUp->superview().get(), tabs->view().get());
    EXPECT_EQ(granted, 1);
    TestSupport::expectRealFlow(server);
}

// A member's trial moves the end of the membership on by seven days; each tap asks again.
TEST_F(VipTrialPageTest, MemberTrialExtendsTheEndAndEveryTapAsks)
{
    logIn("demo004", "demo246");
    const auto before = membership(10008);
    ASSERT_TRUE(before);
    auto page = pushTrial(nullptr);
    TestSupport::putReply(server, "user_vip_tester", TestSupport::ReplyKind::Held, 2);
    page->toPay();
    page->toPay();
    ASSERT_TRUE(server.waitForHeld(2, TestSupport::realWaitDuration())) << "no tap guard: both taps ask";
    server.releaseHeld();
    settle();
    EXPECT_EQ(requests("user_vip_tester").size(), 2u);
    auto after = membership(10008);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->first, before->first + week);
    EXPECT_EQ(after->second, before->second);
    TestSupport::expectRealFlow(server);
}

// A benefit shows its own detail over the navigation bar; a tap anywhere on it closes it.
TEST_F(VipTrialPageTest, BenefitDetailShowsItsOwnIndexAndClosesOnAnyTap)
{
    logIn("demo003", "demo789");
    auto page = pushTrial(nullptr);
    ASSERT_TRUE(driver->tap(page->benefitButton(4)));
    auto info = page->infoView();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->superview().get(), navigation->view().get());
    EXPECT_TRUE(driver->viewWithText("抽奖特权"));
    EXPECT_TRUE(driver->viewWithText("会员每天可免费抽取1次金币转盘，惊喜不断。"));
    const auto icons = driver->findAll([&](UI::View& view) {
        auto* picture = dynamic_cast<UI::ImageView*>(&view);
        return picture && picture->image() == UI::Image::named("vipSystem_05");
    });
    EXPECT_EQ(icons.size(), 1u);
    // The middle of the card: the card is a picture that takes no touches.
    const auto centre = info->convertPointTo({ info->bounds().width() / 2, info->bounds().height() / 2 }, nullptr);
    driver->tapAt(centre);
    EXPECT_FALSE(page->infoView());
    EXPECT_FALSE(info->superview());
    EXPECT_FALSE(driver->viewWithText("会员每天可免费抽取1次金币转盘，惊喜不断。"));
    EXPECT_TRUE(requests("user_vip_tester").empty());
    TestSupport::expectRealFlow(server);
}

// "购买体验" pushes the purchase page with the values given (a later change of the list does not
// reach it) and closes; "暂不购买" and a tap outside the card only close.
TEST_F(VipTrialPageTest, TrialEndedPopUpButtons)
{
    std::vector<std::string> paySort { "2", "5" };
    auto popUp = VipFreeView::make(UI::Screen::main().bounds());
    popUp->setPayType(Fnd::Str("1"), Fnd::Str("15"), Fnd::Str("71"), paySort);
    paySort.push_back("4");
    navigation->view()->addSubview(popUp);
    settle();
    ASSERT_TRUE(driver->tapText("购买体验"));
    settle();
    auto pay = std::dynamic_pointer_cast<VipPayVC>(navigation->topViewController());
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->payType(), "1");
    EXPECT_EQ(pay->numCny(), "15");
    EXPECT_EQ(pay->numTwd(), "71");
    EXPECT_EQ(pay->paySort(), (std::vector<std::string> { "2", "5" }));
    EXPECT_FALSE(popUp->superview());
    navigation->popViewController(false);
    settle();

    for (bool outside : { false, true }) {
        SCOPED_TRACE(outside);
        auto again = VipFreeView::make(UI::Screen::main().bounds());
        navigation->view()->addSubview(again);
        settle();
        if (outside)
            driver->tapAt({ 5, 5 });
        else
            ASSERT_TRUE(driver->tapText("暂不购买"));
        settle();
        EXPECT_FALSE(again->superview());
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
    }
}

}
}
