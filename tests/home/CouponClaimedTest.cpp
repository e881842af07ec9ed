/*
 * Follows a voucher claim from the list page through the sandbox server to the pop-up on the home
 * tab. A tap sends get_coupon, success reloads the list and posts "ShowGetCouponSuccessView", and
 * the home tab answers that notification with the pop-up. The tests watch three places: the
 * requests the server got, the states posted, and the views on screen. settle() has to follow a
 * tap or a load before its results are read, and clearRequests() marks where the counting starts
 * again.
 */
#include "tests/home/HomeFixture.h"

#include "account/VerifyRealNameVC.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "home/HomeVC.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/support/RealFlow.h"
#include "tests/support/Toasts.h"
#include "welfare/CardModel.h"
#include "welfare/CouponCell.h"
#include "welfare/CouponVC.h"
#include "home/popups/GetSuccessView.h"
#include "welfare/MyCouponVC.h"

#include <algorithm>

namespace HomeTests {
namespace {

// A game's voucher list pushed on the home tab, and the claimed pop-up the home tab shows.
class CouponClaimed : public HomeFixture {
protected:
    // Listens beside the home tab, so a test can tell a missing notification from a pop-up that
    // failed to show. The state is turned into text, so "0" and "1" compare alike whatever JSON
    // type was posted.
    void SetUp() override
    {
        observer = Fnd::NotificationCenter::defaultCenter().addObserver("ShowGetCouponSuccessView", nullptr,
            [this](const Fnd::Notification& note) { posted.push_back(ToolClass::dataChangeString(note.userInfo["state"])); });
    }
    // The handler captures this fixture, so it has to go before the fixture does.
    void TearDown() override { Fnd::NotificationCenter::defaultCenter().removeObserver(observer); }

    // demo001, given a real name unless `withName` is false, on the home tab with game 101's list.
    void openVouchers(bool withName = true)
    {
        if (withName) {
            // Written before the app starts, so the whole session runs with the name in place.
            server.withDatabase([](Sandbox::Database& database) {
                database.run("UPDATE users SET real_name = '李四', idcard = '110105199001011234' WHERE uid = 10001");
            });
        }
        rememberDemoUser();
        startHome();
        vouchers = CouponVC::make();
        // Set before the push, because the page's first coupon_list request already carries it.
        vouchers->setGameid(Fnd::Str("101"));
        home->navigationController()->pushViewController(vouchers, false);
        settle();
    }

    // Looks the cell up anew on each call, which matters after a reload. Null if there is no such
    // row or the cell is of another class.
    std::shared_ptr<CouponCell> row(std::int64_t index) const
    {
        return std::dynamic_pointer_cast<CouponCell>(vouchers->cardTable()->cellForRowAtIndexPath({ 0, index }));
    }

    Fnd::NotificationCenter::Token observer;
    // The states in the order posted: "0" for a new claim, "1" for a voucher claimed before.
    std::vector<std::string> posted;
    std::shared_ptr<CouponVC> vouchers;
};

TEST_F(CouponClaimed, ClaimReloadsTheListAndTheHomeTabShowsThePopUpForTwoSeconds)
{
    openVouchers();
    auto lists = requests("coupon_list");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].decoded->value("gameid"), "101");
    ASSERT_EQ(vouchers->cards().size(), 3u);
    auto first = row(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->numLab()->attributedText()->string(), "￥10");
    EXPECT_EQ(first->conditionLab()->text().utf8(), "满30元可用");
    EXPECT_EQ(first->getBtn()->currentTitle().utf8(), "领取");
    EXPECT_EQ(first->getBtn()->backgroundColor(), ToolClass::colorWithHex(0xFF4343));

    // Drops the first load's coupon_list, so the single one counted below can only be the reload.
    server.clearRequests();
    ASSERT_TRUE(driver->tap(first->getBtn()));
    settle();
    auto claims = requests("get_coupon");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].decoded->value("coupon_id"), "2001");
    EXPECT_EQ(requests("coupon_list").size(), 1u) << "the list reloads";
    EXPECT_EQ(posted, std::vector<std::string> { "0" });
    auto popUp = driver->first<GetSuccessView>();
    ASSERT_TRUE(popUp);
    // It hangs on the tab bar controller's view and not on the list page, though the claim was
    // made there.
    EXPECT_EQ(popUp->superview(), tabs->view());
    EXPECT_EQ(popUp->titleLabel()->text().utf8(), "领取成功");
    EXPECT_EQ(popUp->titleLabel()->textColor(), ToolClass::colorWithHex(0x288DFF));
    EXPECT_EQ(row(0)->getBtn()->currentTitle().utf8(), "已领取") << "the reloaded row";
    EXPECT_EQ(row(0)->getBtn()->backgroundColor(), ToolClass::colorWithHex(0xB1B2B3));
    // 1.9 + 0.1 brackets the limit from both sides: still shown just before 2.0 seconds, gone at
    // 2.0.
    Fnd::RunLoop::main().advance(1.9);
    EXPECT_TRUE(popUp->superview());
    Fnd::RunLoop::main().advance(0.1);
    EXPECT_FALSE(popUp->superview()) << "2.0 s after it was made";

    // Claimed before: the pop-up in its grey form, and no request.
    server.clearRequests();
    ASSERT_TRUE(driver->tap(row(0)->getBtn()));
    settle();
    // The row already knows it is claimed, so the tap is answered without the server.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(posted, (std::vector<std::string> { "0", "1" }));
    // Fetched again, since the variable still holds the first pop-up, which has left the screen.
    popUp = driver->first<GetSuccessView>();
    ASSERT_TRUE(popUp);
    EXPECT_EQ(popUp->titleLabel()->text().utf8(), "已领取");
    EXPECT_EQ(popUp->titleLabel()->textColor(), ToolClass::colorWithHex(0x666666));

    // "查看我的优惠券" opens my vouchers; the pop-up's timer does not fire after.
    ASSERT_TRUE(driver->tap(popUp->seeButton()));
    settle();
    EXPECT_FALSE(popUp->superview());
    EXPECT_TRUE(std::dynamic_pointer_cast<MyCouponVC>(home->navigationController()->topViewController()));
    // Back to the voucher list, whose own button is tapped next.
    home->navigationController()->popViewController(false);
    settle();

    // "我的礼券" opens them too.
    ASSERT_TRUE(driver->tap(vouchers->myVouchersButton()));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<MyCouponVC>(home->navigationController()->topViewController()));
    TestSupport::expectRealFlow(server);
}

// Without a real name the claim opens the real-name page, with no toast and no reload; a voucher
// none is left of only toasts.
TEST_F(CouponClaimed, RefusedClaimsOpenTheRealNamePageOrToast)
{
    // Emptied before the list is fetched, so the third row arrives as used up.
    server.withDatabase([](Sandbox::Database& database) { database.run("UPDATE vouchers SET remain = 0 WHERE coupon_id = 2003"); });
    openVouchers(false);
    ASSERT_EQ(vouchers->cards().size(), 3u);
    EXPECT_EQ(row(2)->getBtn()->currentTitle().utf8(), "已领完");

    server.clearRequests();
    ASSERT_TRUE(driver->tap(row(0)->getBtn()));
    settle();
    // The claim does reach the server and is refused there. What must stay away is the follow-up:
    // no reload, no notification.
    EXPECT_EQ(requests("get_coupon").size(), 1u);
    EXPECT_TRUE(requests("coupon_list").empty());
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(std::dynamic_pointer_cast<VerifyRealNameVC>(home->navigationController()->topViewController()));
    EXPECT_TRUE(TestSupport::toastTexts(*window).empty());
    home->navigationController()->popViewController(false);
    settle();

    server.clearRequests();
    ASSERT_TRUE(driver->tap(row(2)->getBtn()));
    settle();
    // Unlike the missing name, an empty voucher is turned down in the app, before any request.
    EXPECT_TRUE(server.requests().empty());
    auto toasts = TestSupport::toastTexts(*window);
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "已领完"), toasts.end());
    TestSupport::expectRealFlow(server);
}

// A refused reload keeps the rows shown and toasts the message; a "data" that is no list empties
// the list.
TEST_F(CouponClaimed, RefusedReloadKeepsTheRowsAndNoListEmptiesThem)
{
    openVouchers();
    ASSERT_EQ(vouchers->cards().size(), 3u);
    // Takes over the answer for this name from here on; the three rows loaded above came from the
    // regular handler.
    server.handlers().add("coupon_list", [](Sandbox::HandlerContext&) { return Sandbox::Reply::error("活动已结束"); });
    vouchers->getVouchers();
    settle();
    // Both the page's list and the table's row count are checked, as either could change without
    // the other.
    EXPECT_EQ(vouchers->cards().size(), 3u);
    EXPECT_EQ(vouchers->cardTable()->numberOfRowsInSection(0), 3);
    auto toasts = TestSupport::toastTexts(*window);
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "活动已结束"), toasts.end());

    // A successful reply whose data is a JSON string. Success alone must not be taken to mean
    // there is a list.
    server.handlers().add("coupon_list", [](Sandbox::HandlerContext&) { return Sandbox::Reply::ok("\"none\""); });
    vouchers->getVouchers();
    settle();
    EXPECT_TRUE(vouchers->cards().empty());
    EXPECT_EQ(vouchers->cardTable()->numberOfRowsInSection(0), 0);
    TestSupport::expectRealFlow(server);
}

// The auto-close counts from the pop-up's making, not from its showing; a missing "state" is a
// new claim.
TEST(GetSuccessViewTiming, ClosesTwoSecondsAfterItWasMade)
{
    TestSupport::TestEnvironment environment;
    auto window = UI::Window::make();
    window->makeKeyAndVisible();
    auto popUp = GetSuccessView::make();
    // The key is missing, so intValue gives 0, the state of a new claim.
    popUp->setData(Fnd::Json::object()["state"].intValue());
    EXPECT_FALSE(popUp->alreadyClaimed());
    Fnd::RunLoop::main().advance(1.5);
    window->addSubview(popUp);
    // 1.5 before showing and 0.6 after make 2.1 seconds since it was made. Counted from showing,
    // only 0.6 would have passed and the pop-up would still be there.
    Fnd::RunLoop::main().advance(0.6);
    EXPECT_FALSE(popUp->superview());
}

}
}
