/*
 * Runs the home tab's voucher and gift pop-ups against the sandbox server: the new-user envelope,
 * the verification voucher, the signed edition's vouchers, the returning user's gift and the
 * recall picture. Most tests prepare stored defaults or database rows first, then start the app or
 * build the pop-up, act on it and compare the screen with the sandbox's tables. All of them share
 * the app-wide popWindowCount, which goes up while a pop-up is shown and has to be back at 0 once
 * it closes. API callbacks write into local variables, so settle() has to run before those are
 * read or go out of scope.
 */
#include "tests/home/HomeFixture.h"

#include "account/LoginVC.h"
#include "account/MobileRegisterVC.h"
#include "api/facades/GameApi.h"
#include "api/facades/TaskApi.h"
#include "api/facades/UserApi.h"
#include "screenparts/web/QJWebVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/util/ToolClass.h"
#include "home/HomeVC.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "tests/support/RealFlow.h"
#include "tests/support/Toasts.h"
#include "usercenter/UserCenterVC.h"
#include "welfare/SignAppUserGetCouponView.h"
#include "welfare/SignAppUserGetCouponView_Cell1.h"
#include "home/popups/UserGoHomeCell.h"
#include "home/popups/UserGoHomeView.h"
#include "home/popups/UserRecallView.h"
#include "home/popups/ZRPopCouponView_1.h"
#include "welfare/ZRPopCouponView_2.h"
#include "home/popups/ZRPopCouponView_Cell1.h"

#include <algorithm>
#include <variant>

namespace HomeTests {
namespace {

// Adds to the home fixture a count of the animation notifications and short ways to the pop-up
// count, the presented screen, the database and the toasts.
class CouponPopUps : public HomeFixture {
protected:
    // Counts each post, so a test can tell one notification from two.
    void SetUp() override
    {
        observer = Fnd::NotificationCenter::defaultCenter().addObserver(
            AppDelegate::commendGameAnimateNotification, nullptr, [this](const Fnd::Notification&) { ++animations; });
    }
    // The handler captures this fixture and must not stay registered after it.
    void TearDown() override { Fnd::NotificationCenter::defaultCenter().removeObserver(observer); }

    // Read from the shared app delegate, so a pop-up left open by one step also shows in the count
    // of the next.
    int popUps() const { return AppDelegate::shared().popWindowCount; }

    // The screen presented over the tab bar, when it is a navigation controller: its root.
    std::shared_ptr<UI::ViewController> presentedRoot() const
    {
        auto navigation = std::dynamic_pointer_cast<UI::NavigationController>(tabs->presentedViewController());
        // Null when nothing is presented, when the screen is no navigation controller, or when its
        // stack is empty. Casting that null gives null again, so callers can test for a page class
        // directly.
        return navigation && !navigation->viewControllers().empty() ? navigation->viewControllers().front() : nullptr;
    }

    // Runs a query with one placeholder, filled by uid, and returns the first value of the first
    // row. Select a single integer column: another type makes std::get throw. −1 means no row,
    // which keeps it apart from a COUNT of 0.
    std::int64_t sandboxNumber(const std::string& sql, std::int64_t uid)
    {
        std::int64_t value = -1;
        server.withDatabase([&](Sandbox::Database& database) {
            auto rows = database.query(sql, { uid });
            if (!rows.empty())
                value = std::get<std::int64_t>(rows[0].begin()->second);
        });
        return value;
    }

    // Compares whole texts among the toasts in the window at the moment of the call.
    bool hasToast(const std::string& text) const
    {
        auto toasts = TestSupport::toastTexts(*window);
        return std::find(toasts.begin(), toasts.end(), text) != toasts.end();
    }

    Fnd::NotificationCenter::Token observer;
    int animations { 0 };
};

// A logged-out start after the privacy notice: the envelope with the sandbox's new-user vouchers,
// one row more than vouchers; closing it unticked stores nothing, and the pop-up count goes back to
// 0 with one "commendGameAnimateNotification".
TEST_F(CouponPopUps, NewUserEnvelopeListsTheSandboxVouchersAndCountsOnce)
{
    auto& defaults = Fnd::UserDefaults::standard();
    // Has to be stored before startHome, as the envelope belongs to a start on which the notice
    // has been dealt with.
    defaults.setString("PersonalInfoGuidePopView", Fnd::Str("1"));
    startHome();
    auto popUp = driver->first<ZRPopCouponView_1>();
    ASSERT_TRUE(popUp);
    EXPECT_EQ(popUp->superview(), window);
    EXPECT_EQ(requests("new_reg_pop").size(), 1u);
    EXPECT_EQ(popUps(), 1);
    // Three vouchers and one closing row. The cast at row 3 below checks that the extra row is not
    // a voucher cell.
    ASSERT_EQ(popUp->couponTableView()->numberOfRowsInSection(0), 4);
    auto first = std::dynamic_pointer_cast<ZRPopCouponView_Cell1>(popUp->couponTableView()->cellForRowAtIndexPath({ 0, 0 }));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->amountLabel()->attributedText()->string(), "￥10");
    EXPECT_EQ(first->conditionLabel()->text().utf8(), "满30元可用");
    EXPECT_EQ(first->nameLabel()->text().utf8(), "新人专享10元券");
    EXPECT_EQ(first->rangeLabel()->text().utf8(), "全部游戏");
    EXPECT_FALSE(std::dynamic_pointer_cast<ZRPopCouponView_Cell1>(popUp->couponTableView()->cellForRowAtIndexPath({ 0, 3 })));

    ASSERT_TRUE(driver->tap(popUp->closeButton()));
    EXPECT_FALSE(popUp->superview());
    // Nil, not just something other than "1": closing unticked writes no value at all.
    EXPECT_TRUE(defaults.stringForKey(ZRPopCouponView_1::neverKey).isNil());
    EXPECT_EQ(popUps(), 0);
    EXPECT_EQ(animations, 1);

    // The account registered after it holds the vouchers listed.
    Fnd::Json registered;
    // The reply lands in a local captured by reference, so settle() must run inside this test,
    // before the local goes away.
    UserApi::userRegister(Fnd::Str("newcomer01"), Fnd::Str("pass1234"), [&registered](const Fnd::Json& reply) { registered = reply; },
        [](const HTTPError&) { ADD_FAILURE(); });
    settle();
    // The uid may arrive as a number or as text. Going through a string accepts both, and
    // ASSERT_GT catches a reply without a usable uid before the query runs.
    const std::int64_t uid = Fnd::Json(ToolClass::dataChangeString(registered["data"]["uid"])).int64Value();
    ASSERT_GT(uid, 0) << registered.description();
    // The same three as in the envelope, now held by the new account.
    EXPECT_EQ(sandboxNumber("SELECT COUNT(*) FROM voucher_claims WHERE uid = ? AND source = 'new_user'", uid), 3);
    TestSupport::expectRealFlow(server);
}

// Only the tick's state at closing counts; the claim button opens the login and closes too.
TEST_F(CouponPopUps, NewUserTickIsStoredOnlyWhenTickedAtClosing)
{
    struct Case {
        const char* name;
        int ticks;
        bool claim;
        bool stored;
    };
    // Both ways of closing appear with and without a stored tick, which shows that the button used
    // has no say in what is stored.
    const Case cases[] = {
        { "ticked, closed", 1, false, true },
        { "ticked and unticked, closed", 2, false, false },
        { "unticked, claimed", 0, true, false },
        { "ticked, claimed", 1, true, true },
    };
    auto& defaults = Fnd::UserDefaults::standard();
    defaults.setString("PersonalInfoGuidePopView", Fnd::Str("1"));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The first case leaves the key stored. Without removing it, the second case, which
        // expects nothing stored, would start from the wrong state.
        defaults.removeObjectForKey(ZRPopCouponView_1::neverKey);
        startHome();
        auto popUp = driver->first<ZRPopCouponView_1>();
        ASSERT_TRUE(popUp);
        for (int i = 0; i < test.ticks; ++i) {
            ASSERT_TRUE(driver->tap(popUp->neverButton()));
            driver->advance(0.5);
        }
        // An odd number of taps leaves it ticked: 1 gives true, 0 and 2 give false.
        EXPECT_EQ(popUp->isTicked(), test.ticks % 2 == 1);
        ASSERT_TRUE(driver->tap(test.claim ? popUp->loginButton() : popUp->closeButton()));
        settle();
        EXPECT_FALSE(popUp->superview());
        EXPECT_EQ(defaults.stringForKey(ZRPopCouponView_1::neverKey).utf8() == "1", test.stored);
        auto login = presentedRoot();
        // Either login page counts. The || yields a bool that is compared with `claim`, so the
        // cases that merely close also check that no login page came up.
        EXPECT_EQ(std::dynamic_pointer_cast<LoginVC>(login) || std::dynamic_pointer_cast<MobileRegisterVC>(login), test.claim);
        EXPECT_EQ(popUps(), 0);
    }
    TestSupport::expectRealFlow(server);
}

// The verification voucher's amount: bold 120u for one character, 80u otherwise; counted once
// while shown.
TEST_F(CouponPopUps, VerificationAmountSizeFollowsItsLength)
{
    // "￥" is one character but three bytes in UTF-8. It gets the large size, so the length must be
    // counted in characters, not bytes.
    const std::pair<const char*, double> cases[] = { { "5", 120 }, { "10", 80 }, { "￥", 120 } };
    for (const auto& [amount, size] : cases) {
        SCOPED_TRACE(amount);
        auto popUp = ZRPopCouponView_2::make(UI::Screen::main().bounds());
        popUp->setAmount(Fnd::Str(amount));
        window->addSubview(popUp);
        // Adding it to the window raises the count to 1; the amount was set before that.
        EXPECT_EQ(popUps(), 1);
        EXPECT_EQ(popUp->amountLabel()->text().utf8(), amount);
        // The sizes in the table are design units; fitted() converts them for the current screen,
        // so the test holds on other screen sizes.
        EXPECT_DOUBLE_EQ(popUp->amountLabel()->font().size, UI::Screen::fitted(size));
        EXPECT_EQ(popUp->amountLabel()->font().weight, Gfx::Font::Weight::Bold);
        // Centred across the whole pop-up.
        EXPECT_DOUBLE_EQ(popUp->amountLabel()->frame().minX(), 0);
        EXPECT_DOUBLE_EQ(popUp->amountLabel()->frame().width(), popUp->frame().width());
        ASSERT_TRUE(driver->tap(popUp->closeButton()));
        EXPECT_FALSE(popUp->superview());
        // Back to 0 before the next round, which expects exactly 1 again.
        EXPECT_EQ(popUps(), 0);
    }
}

// The signed edition's vouchers are granted once per user by the sandbox and listed from the
// shared amounts: the count line, one row per amount and one more.
TEST_F(CouponPopUps, SignedEditionVouchersAreGrantedOnceAndListed)
{
    rememberDemoUser();
    startHome();
    Fnd::Json replies[2];
    // Each round settles before the next begins, so the second request meets the vouchers granted
    // by the first. Sent together, the two would not show the order that "granted once" depends
    // on.
    for (auto& reply : replies) {
        TaskApi::getIosVipCouponPop([&reply](const Fnd::Json& answer) { reply = answer; }, [](const Fnd::Json&) { ADD_FAILURE(); },
            [](const HTTPError&) { ADD_FAILURE(); });
        settle();
    }
    // Compared as text: the amounts are strings in the reply, and their order counts.
    EXPECT_EQ(replies[0]["data"]["coupon_arr"].description(), Fnd::Json::array({ "5", "10", "20" }).description());
    // A second request is no error; it brings a list that is still an array but empty.
    EXPECT_TRUE(replies[1]["data"]["coupon_arr"].isArray() && replies[1]["data"]["coupon_arr"].empty()) << "granted once";
    // Three after two requests. A second grant would make it six.
    EXPECT_EQ(sandboxNumber("SELECT COUNT(*) FROM voucher_claims WHERE uid = ? AND source = 'signed'", 10001), 3);
    Fnd::Json unused;
    // The failure callbacks do nothing, because a failed request leaves `unused` null, the name
    // list empty, and the search below fails the test.
    GameApi::getMyVouchersList(Fnd::Str("unused"), Fnd::Str(""), 1, 12, [&unused](const Fnd::Json& answer) { unused = answer; },
        [](const Fnd::Json&) { }, [](const HTTPError&) { });
    settle();
    std::vector<std::string> names;
    for (const auto& voucher : unused["data"].items())
        names.push_back(voucher["coupon_name"].description());
    EXPECT_NE(std::find(names.begin(), names.end(), "稳定版专享20元券"), names.end()) << "under my vouchers";

    // The pop-up takes its amounts from the shared app delegate, so they must be there before it
    // is made. The first reply is used, as the second has none.
    AppDelegate::shared().vipPopCouponArr = replies[0]["data"]["coupon_arr"];
    auto popUp = SignAppUserGetCouponView::make(UI::Screen::main().bounds());
    tabs->view()->addSubview(popUp);
    settle();
    EXPECT_EQ(popUps(), 1);
    // The count line gives the number of vouchers, 3, while the table has 3 + 1 rows.
    EXPECT_EQ(popUp->countLabel()->text().utf8(), "恭喜获得3张代金券，可抵扣订单金额");
    ASSERT_EQ(popUp->couponTableView()->numberOfRowsInSection(0), 4);
    // Row 1 is the second amount, "10", shown with the currency sign in front.
    auto second = std::dynamic_pointer_cast<SignAppUserGetCouponView_Cell1>(popUp->couponTableView()->cellForRowAtIndexPath({ 0, 1 }));
    ASSERT_TRUE(second);
    const auto& amount = *second->amountLabel()->attributedText();
    EXPECT_EQ(amount.string(), "￥10");
    EXPECT_EQ(second->wordLabel()->text().utf8(), "代金券");
    ASSERT_TRUE(driver->tap(popUp->closeButton()));
    EXPECT_FALSE(popUp->superview());
    EXPECT_EQ(popUps(), 0);
    TestSupport::expectRealFlow(server);
}

// demo002 comes back to a gift of 500 points and two vouchers: the card lists them, one claim
// grants them in the sandbox, a second claim is refused there.
TEST_F(CouponPopUps, ReturningUserGiftIsClaimedOnce)
{
    // Another demo account than in the other tests: this one, uid 10002 in the sandbox, has a
    // return gift waiting.
    rememberDemoUser("demo002", "demo456");
    startHome();
    auto gift = driver->first<UserGoHomeView>();
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->superview(), tabs->view());
    EXPECT_EQ(popUps(), 1);
    EXPECT_EQ(gift->headline()->text().utf8(), "欢迎回来！回归礼包已为你备好");
    // One row for the points and one for each of the two vouchers, points first.
    ASSERT_EQ(gift->couponTableView()->numberOfRowsInSection(0), 3);
    const char* titles[] = { "积分×500", "回归10元券", "回归5元券" };
    for (std::int64_t row = 0; row < 3; ++row) {
        auto cell = std::dynamic_pointer_cast<UserGoHomeCell>(gift->couponTableView()->cellForRowAtIndexPath({ 0, row }));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->titleLabel()->text().utf8(), titles[row]);
        // Row 0 takes the points text and icon, the other two the voucher ones.
        EXPECT_EQ(cell->contentLabel()->text().utf8(), row == 0 ? "可在积分商城兑换丰厚好礼" : "部分游戏可用，游戏储值更省钱");
        EXPECT_EQ(cell->iconView()->image(), UI::Image::named(row == 0 ? "usergohome_img2" : "usergohome_img3"));
    }
    {
        // A null row leaves the points row as it was; a row without a type shows the voucher icon.
        auto cell = std::dynamic_pointer_cast<UserGoHomeCell>(gift->couponTableView()->cellForRowAtIndexPath({ 0, 0 }));
        ASSERT_TRUE(cell);
        // The cell still holds the points row from the table, so icon and title staying the same
        // shows that null was ignored and did not clear them.
        cell->setCellData(Fnd::Json());
        EXPECT_EQ(cell->iconView()->image(), UI::Image::named("usergohome_img2"));
        EXPECT_EQ(cell->titleLabel()->text().utf8(), "积分×500");
        cell->setCellData(Fnd::Json::object({ { "titleStr", "甲券" } }));
        EXPECT_EQ(cell->iconView()->image(), UI::Image::named("usergohome_img3"));
    }
    // Read from the database instead of written as a number, so the checks below hold whatever
    // balance the demo data starts with.
    const std::int64_t pointsBefore = sandboxNumber("SELECT integral FROM users WHERE uid = ?", 10002);
    // The Me tab, loaded before the claim (its install offer already made), shows the points after it.
    Fnd::UserDefaults::standard().setString("is_install", Fnd::Str("yes"));
    auto me = UserCenterVC::make();
    // Asking for the view loads the page. It has to happen before the claim: a page loaded later
    // would show the new balance anyway and prove nothing about refreshing.
    me->view();
    settle();
    EXPECT_EQ(me->m_pointLab->text().utf8(), std::to_string(pointsBefore));

    ASSERT_TRUE(driver->tap(gift->receiveButton()));
    settle();
    auto claims = requests("userrecall_receive");
    ASSERT_EQ(claims.size(), 1u);
    // The claim names the gift by its record id; the sandbox also stores that id as the source of
    // the vouchers it grants.
    EXPECT_EQ(claims[0].decoded->value("mt_record_id"), "MT2001");
    EXPECT_FALSE(gift->superview());
    EXPECT_TRUE(hasToast("领取成功！"));
    EXPECT_EQ(popUps(), 0);
    // One claim has to show in three tables: 500 more points, two vouchers with the gift's id as
    // source, and one ledger entry of +500.
    EXPECT_EQ(sandboxNumber("SELECT integral FROM users WHERE uid = ?", 10002), pointsBefore + 500);
    EXPECT_EQ(sandboxNumber("SELECT COUNT(*) FROM voucher_claims WHERE uid = ? AND source = 'MT2001'", 10002), 2);
    EXPECT_EQ(sandboxNumber("SELECT COUNT(*) FROM ledger_entries WHERE uid = ? AND ledger = 'points' AND amount = '+500'", 10002), 1);
    // The same page object as before, refreshed without being loaded again.
    EXPECT_EQ(me->m_pointLab->text().utf8(), std::to_string(pointsBefore + 500));

    Fnd::Json again;
    // Goes straight to the API with the same record id, as the card is closed and has no button
    // left to tap.
    TaskApi::getUserRecallResource(Fnd::Str("MT2001"), [&again](const Fnd::Json& reply) { again = reply; }, [](const HTTPError&) { });
    settle();
    // The refusal arrives in the ordinary reply callback with state "error", not as an HTTPError.
    EXPECT_EQ(again["state"].description(), "error");
    // Balance and voucher count must stand as after the first claim; a refusal that still granted
    // something would show here.
    EXPECT_EQ(sandboxNumber("SELECT integral FROM users WHERE uid = ?", 10002), pointsBefore + 500);
    EXPECT_EQ(sandboxNumber("SELECT COUNT(*) FROM voucher_claims WHERE uid = ? AND source = 'MT2001'", 10002), 2);

    // Asked again, the server offers nothing more.
    home->getUserGoHomeData();
    settle();
    EXPECT_FALSE(driver->viewOfClass("UserGoHomeView"));
    TestSupport::expectRealFlow(server);
}

// The gift card's rows by the reply; a tap outside the card or on the close button closes it
// without a claim.
TEST_F(CouponPopUps, GiftCardRowsAndClosing)
{
    struct Case {
        const char* name;
        Fnd::Json data;
        std::vector<std::string> titles;
        bool byCloseButton;
    };
    // The points come as a number or as text, and "0" and "-5" both give no points row. Names that
    // are not a list add no rows either, so the last case shows a card with none.
    const Case cases[] = {
        { "points and two names", Fnd::Json::object({ { "intergral", 100 }, { "coupon_names", Fnd::Json::array({ "甲券", "乙券" }) } }),
            { "积分×100", "甲券", "乙券" }, false },
        { "no points, one name", Fnd::Json::object({ { "intergral", "0" }, { "coupon_names", Fnd::Json::array({ "甲券" }) } }), { "甲券" }, true },
        { "names not a list", Fnd::Json::object({ { "intergral", "-5" }, { "coupon_names", "甲券" } }), {}, false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto gift = UserGoHomeView::make(UI::Screen::main().bounds());
        // Takes the whole reply, with the state around the data, and not the data alone.
        gift->setData(Fnd::Json::object({ { "state", "ok" }, { "data", test.data } }));
        window->addSubview(gift);
        settle();
        // Read from the prepared rows, not from the cells, so the check does not depend on what
        // the table has laid out.
        std::vector<std::string> titles;
        for (const auto& row : gift->rows().items())
            titles.push_back(row["titleStr"].description());
        EXPECT_EQ(titles, test.titles);
        EXPECT_EQ(popUps(), 1);
        // The close mark sits outside the card's top right; the claim button is a pill.
        EXPECT_EQ(gift->closeButton()->frame(), Gfx::Rect(UI::Screen::main().width() - 30, gift->card()->frame().y() - 30, 17, 17));
        EXPECT_EQ(gift->receiveButton()->layer().cornerRadius(), gift->receiveButton()->frame().height() / 2);
        if (test.byCloseButton)
            ASSERT_TRUE(driver->tap(gift->closeButton()));
        else
            driver->tapAt({ 5, gift->card()->frame().maxY() + 20 });
        // Both ways of closing meet here: the button, or a point 5 from the left edge and 20 below
        // the card.
        settle();
        EXPECT_FALSE(gift->superview());
        EXPECT_EQ(popUps(), 0);
    }
    // Checked once after all three cases, so it covers both ways of closing.
    EXPECT_TRUE(requests("userrecall_receive").empty());
}

// A returning user whose offer is newer than the stored one sees the recall picture; a tap on it
// stores the offer's add_time and presents the recall page with back flag "1".
TEST_F(CouponPopUps, RecallPictureOpensTheRecallPage)
{
    // The same string goes into the offer and is later compared with the page opened, which shows
    // that the address passes through unchanged.
    const std::string address = std::string("https://") + Sandbox::Hosts::web + "/recall";
    // The offer must be in the database before startHome. Its add_time, 1719000500, is 500 later
    // than the value stored in the defaults below, which makes it new to this user.
    server.withDatabase([&](Sandbox::Database& database) {
        database.run("INSERT INTO user_recall (uid, type_id, add_time, endtime, content) VALUES (10001, '3', 1719000500, '1924991999', ?)",
            { address });
    });
    auto& defaults = Fnd::UserDefaults::standard();
    defaults.setString(UserRecallView::addTimeKey, Fnd::Str("1719000000"));
    rememberDemoUser();
    startHome();
    auto recall = driver->first<UserRecallView>();
    ASSERT_TRUE(recall);
    EXPECT_EQ(recall->superview(), tabs->view());
    EXPECT_EQ(popUps(), 1);
    const auto& line = *recall->tipLabel()->attributedText();
    // The expected date is formatted by the app's own helper, so the test does not hang on the
    // machine's time zone.
    EXPECT_EQ(line.string(), "将于" + ToolClass::getDateFromTimestamp(1924991999, Fnd::Str("yyyy-MM-dd")) + "过期");

    // The picture takes taps at the centre of the window; no button is looked up here.
    driver->tapAt(window->bounds().center());
    settle();
    EXPECT_FALSE(recall->superview());
    EXPECT_EQ(popUps(), 0);
    // The stored time now equals the offer's, so this offer no longer counts as newer.
    EXPECT_EQ(defaults.stringForKey(UserRecallView::addTimeKey).utf8(), "1719000500");
    // The page is the root of a navigation controller presented over the tab bar, not pushed on
    // the home tab's own stack.
    auto page = std::dynamic_pointer_cast<QJWebVC>(presentedRoot());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->webURL.utf8(), address);
    EXPECT_EQ(page->backFlag.utf8(), "1");
    TestSupport::expectRealFlow(server);
}

}
}
