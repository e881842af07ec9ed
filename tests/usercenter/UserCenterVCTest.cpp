/*
 * Checks the account page of the Me tab and the older panel that shows similar content, against a
 * sandbox server with its own database. The fixture puts the navigation stack under a recording
 * tab bar, then tests open a page or panel, call its entries or tap its views, and compare labels,
 * frames, recorded requests and database rows. Two sources feed what is shown: the user the client
 * holds in TempData and the reply to "get_userinfo", so tests change one or the other to tell them
 * apart. The order matters throughout: faults, stored defaults and user fields must be in place
 * before the page is built or appears.
 */
#include "activities/ShareVC.h"
#include "screenparts/activities/ZRView.h"
#include "api/facades/GameApi.h"
#include "api/store/DBHelper.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/MsgModel.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/RootTabBar.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "screenparts/install/InstallToolView.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "recharge/RechargeVC.h"
#include "sandbox/Database.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/LabelInk.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"
#include "usercenter/CenterView.h"
#include "usercenter/MyInfoCenterVC.h"
#include "usercenter/UserCenterVC.h"

#include <algorithm>
#include <string>
#include <vector>

namespace LedgerTests {

namespace {

// The root tab bar as screens see it: records the dot's count.
class DotRecordingTabBar : public RootTabBar {
public:
    UI_OBJECT(DotRecordingTabBar, RootTabBar)
    void setRedDotLabel(int count) override { dot = count; }
    // The socket and order methods are emptied, so nothing in these tests goes through the real
    // tab bar's versions of them.
    void connectWebSocket() override { }
    void unConnectWebSocket() override { }
    void addRechargeOrder(const std::string&) override { }
    // Starts at -1 so that a dot never set differs from one set to 0.
    int dot { -1 };
};

// Adds to LedgerFixture a tab bar above the navigation stack. Presented screens and install
// overlays land on that tab bar, which is why tests look for them there and not on the page.
class UserCenterVCTest : public LedgerFixture {
protected:
    // With the flag stored, building a page or panel makes no install offer that could cover the
    // views under test. The tests about the offer remove the flag themselves.
    UserCenterVCTest()
    {
        // The repair-tool offer was made on an earlier start.
        Fnd::UserDefaults::standard().setString("is_install", Fnd::Str("yes"));
        placeUnderTabs();
    }

    // The navigation stack as the Me tab's, under a root tab bar.
    void placeUnderTabs()
    {
        // Used by the constructor and again after a restart, so each call makes a new tab bar and
        // puts it in place of the old one, both in the window and in the delegate.
        tabs = DotRecordingTabBar::make();
        tabs->setViewControllers({ navigation });
        UI::setRootViewController(*window, tabs);
        AppDelegate::shared().kbVC = tabs;
        settle();
    }

    // A restart of the client, logged in again as demo001.
    void restart()
    {
        // The delegate lets go of the old tab bar before the client restarts. The new one must
        // stand before the login, which comes last.
        AppDelegate::shared().kbVC = nullptr;
        restartClient();
        placeUnderTabs();
        logIn();
    }
    // The delegate outlives the test, so its pointer is cleared here; otherwise the next test
    // would start with this test's tab bar.
    ~UserCenterVCTest() override { AppDelegate::shared().kbVC = nullptr; }

    std::shared_ptr<DotRecordingTabBar> tabs;

    // Pushes a new page on each call. Tests that open several pop the earlier one when its texts
    // would get in the way of a search.
    std::shared_ptr<UserCenterVC> open()
    {
        auto page = UserCenterVC::make();
        push(page);
        return page;
    }

    // The older "my" panel laid over the Me tab's stack.
    std::shared_ptr<CenterView> openPanel()
    {
        auto panel = CenterView::make(UI::Screen::main().bounds());
        // The panel is a plain view on top of the current screen and not a screen of its own, so
        // whether it is open is judged by its superview and not by the navigation stack.
        navigation->topViewController()->view()->addSubview(panel);
        settle();
        return panel;
    }

    // Drops the user on the client, then empties the request record, so that later counts start
    // from zero.
    void logOut()
    {
        TempData::setuserdata(nullptr);
        server.clearRequests();
    }

    // Keeps the order in which the server recorded the calls, which lets a test compare positions.
    // Records of other kinds, such as pages and files, are left out.
    std::vector<std::string> apiActions() const
    {
        std::vector<std::string> actions;
        for (const auto& request : server.requests())
            if (request.kind == Sandbox::RecordedRequest::Kind::Api)
                actions.push_back(request.action());
        return actions;
    }

    // Gives the first alert in the chain of presented controllers, or null when none is there.
    std::shared_ptr<UI::AlertController> presentedAlert() const
    {
        for (const auto& controller : driver->presentedChain())
            if (auto alert = std::dynamic_pointer_cast<UI::AlertController>(controller))
                return alert;
        return nullptr;
    }

    // Gives false both when no alert is up and when no action has this title, so the title must
    // match the language currently shown.
    bool tapAction(const std::string& title)
    {
        auto alert = presentedAlert();
        if (!alert)
            return false;
        for (const auto& action : alert->actions())
            if (action->title().utf8() == title) {
                alert->tapAction(action);
                driver->advance(1);
                settle();
                // Returns straight after the tap, so the loop does not go on over the actions of
                // an alert that has just been used.
                return true;
            }
        return false;
    }

    // Writes straight into the client's own message table, not the sandbox's, so the message
    // counts as already received. The time grows with the id: message 9002 is one second later
    // than 9001.
    static void storeMessage(int mid, int uid, int kind)
    {
        auto message = MsgModel::make();
        message->mid = mid;
        message->uid = uid;
        message->message_type = kind;
        message->logtime = 1700000000 + mid;
        DBHelper database;
        // The tables must exist before a row is added, also when no page has opened the database
        // yet.
        database.inittables();
        database.addmsgWithMid(message);
        database.close();
    }

    static std::string text(const std::shared_ptr<UI::Label>& label) { return label->text().utf8(); }
    // Positions are products with a scale factor, so they are compared within 1e-9 and not for
    // equality.
    static void expectFrame(const Gfx::Rect& frame, const Gfx::Rect& expected)
    {
        EXPECT_NEAR(frame.x(), expected.x(), 1e-9);
        EXPECT_NEAR(frame.y(), expected.y(), 1e-9);
        EXPECT_NEAR(frame.width(), expected.width(), 1e-9);
        EXPECT_NEAR(frame.height(), expected.height(), 1e-9);
    }

    // Scrolls the page so that the view lies near its top, then taps it.
    bool tapInPage(UserCenterVC& page, const std::shared_ptr<UI::View>& view)
    {
        // Measured in the scroll view's own coordinates. A button at y 700 gives an offset of 600
        // and so lies 100 below the top; one at y 40 would give -60, which is held at 0.
        const Gfx::Rect inPage = view->convertRectTo(view->bounds(), page.mainScroll.get());
        page.mainScroll->setContentOffset({ 0, std::max(0.0, inPage.y() - 100) });
        // The layout has to follow the new offset before the tap looks up the view at its point.
        page.view()->layoutIfNeeded();
        const bool tapped = driver->tap(view);
        driver->advance(1);
        settle();
        return tapped;
    }
};

// Covers the page without a user: placeholder texts, the two requests that need no login, and
// entries that must not open their screens.
TEST_F(UserCenterVCTest, LoggedOutTheHeaderInvitesToLogInAndAnAppearanceSendsNothing)
{
    logOut();
    auto page = open();
    // The load asks for the banner and the newest announcement, nothing about a user.
    EXPECT_EQ(requests("get_extend_list").size(), 1u);
    EXPECT_EQ(requests("gonggao_list").size(), 1u);
    EXPECT_EQ(requests("get_extend_list")[0].decoded->value("e_id"), "43");
    EXPECT_EQ(page->m_headImg->image(), UI::Image::named("bt_head"));
    EXPECT_EQ(text(page->m_nameLab), "请点击登录/注册");
    EXPECT_EQ(text(page->m_tipLab), "欢迎您~");
    EXPECT_EQ(text(page->vipLab), "立即开通");
    EXPECT_EQ(text(page->goldLab), "0.00");
    EXPECT_EQ(text(page->m_pointLab), "0");
    EXPECT_TRUE(page->m_plusLab->isHidden());
    EXPECT_TRUE(page->m_vipStateImg->isHidden());
    EXPECT_TRUE(page->m_couponNumLab->isHidden());
    // The sample banner moves the sections below it.
    EXPECT_FALSE(page->m_vipBannerBtn->isHidden());
    EXPECT_GT(page->m_actCodeView->frame().y(), page->m_vipBannerBtn->frame().maxY());

    // The load's own requests are dropped so that an empty list speaks for the appearance alone.
    server.clearRequests();
    page->viewWillAppear(false);
    settle();
    EXPECT_EQ(apiActions(), std::vector<std::string> {});
    // A gated entry opens the login flow, not its screen.
    const auto depth = navigation->viewControllers().size();
    page->to_invite();
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), depth);
    page->to_gameStrategy();
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), depth);
    // The entries for the current user (the recharge entry among them) present the login screen.
    tabs->dismissViewController(false);
    settle();
    // Pairs a name for the failure trace with a pointer to the page's method, so that one loop can
    // call each entry on the same page.
    const std::pair<const char*, void (UserCenterVC::*)()> gated[] = { { "recharge", &UserCenterVC::to_goldCharge },
        { "ledger", &UserCenterVC::to_detail }, { "messages", &UserCenterVC::to_msg }, { "recycling", &UserCenterVC::to_recycle } };
    for (const auto& [entry, open] : gated) {
        SCOPED_TRACE(entry);
        ((*page).*open)();
        driver->advance(1);
        settle();
        EXPECT_EQ(navigation->viewControllers().size(), depth);
        EXPECT_FALSE(std::dynamic_pointer_cast<RechargeVC>(navigation->topViewController()));
        // The login screen is presented from the tab bar, so it shows there while the stack stays
        // as it was.
        EXPECT_TRUE(tabs->presentedViewController());
        tabs->dismissViewController(false);
        settle();
    }

    // The home-page tag ends at its row's right edge.
    auto tag = driver->viewWithText("个人主页", false);
    // Both parents are dereferenced in the next step, so a missing one ends the test here.
    ASSERT_TRUE(tag && tag->superview() && tag->superview()->superview());
    EXPECT_DOUBLE_EQ(tag->superview()->frame().maxX(), tag->superview()->superview()->frame().width());
    // A grid title stands 5 under its picture, in the same cell.
    auto pictures = driver->findAll([](UI::View& view) {
        auto* picture = dynamic_cast<UI::ImageView*>(&view);
        return picture && picture->image() == UI::Image::named("mine_img_1_1");
    }, false);
    auto title = driver->viewWithText("我的礼券", false);
    // Exactly one view may show this picture; otherwise it would be unclear which cell the title
    // is compared with.
    ASSERT_TRUE(pictures.size() == 1 && title);
    EXPECT_EQ(title->superview(), pictures[0]->superview());
    // The gap is scaled from the 375-point design width: on a screen 414 wide it is 5 * 414 / 375
    // = 5.52.
    EXPECT_DOUBLE_EQ(title->frame().minY(), pictures[0]->frame().maxY() + 5 * UI::Screen::main().width() / 375);
    TestSupport::expectRealFlow(server);
}

// Logged in, the gated entries slide their screens in over the page.
TEST_F(UserCenterVCTest, LoggedInTheGatedEntriesSlideTheirScreensIn)
{
    auto page = open();
    settle();
    // Each entry stands beside the class name its screen must report.
    const std::pair<const char*, void (UserCenterVC::*)()> entries[] = { { "GameStrategyVC", &UserCenterVC::to_gameStrategy },
        { "ShareVC", &UserCenterVC::to_invite }, { "VipSystemVC", &UserCenterVC::to_vipVC }, { "MyCouponVC", &UserCenterVC::to_myCouponVC },
        { "ZRTaskCenterVC", &UserCenterVC::to_taskCenter }, { "VerifyRealNameVC", &UserCenterVC::to_verify },
        { "IntegralTurntableVC", &UserCenterVC::to_integralTurntableVC }, { "GoodVoucherVC", &UserCenterVC::to_btGuide } };
    for (const auto& [screen, entry] : entries) {
        SCOPED_TRACE(screen);
        ((*page).*entry)();
        // Asked before the clock moves. A screen that appeared without a slide would already have
        // finished here.
        EXPECT_TRUE(navigation->isTransitioning());
        EXPECT_EQ(navigation->topViewController()->className(), std::string(screen));
        driver->advance(1);
        settle();
        EXPECT_FALSE(navigation->isTransitioning());
        // Back to the page without animation, so that the next entry starts from the same stack.
        navigation->popToViewController(page, false);
        settle();
    }
}

// The member card and the badge by the user's level; the wallet cell's title; the health
// notice of the older panel centred in its grey box.
TEST_F(UserCenterVCTest, TheMemberBadgeFollowsTheLevelAndTheCardsAndNoticeRead)
{
    struct Case {
        int level;
        const char* card;
        bool badge;
    };
    // Level 0 offers the membership and has no badge, level 1 is the ordinary member and level 2
    // the PLUS member; both of these have the badge.
    for (const Case& c : { Case { 0, "立即开通", false }, Case { 1, "普通会员", true }, Case { 2, "PLUS会员", true } }) {
        SCOPED_TRACE(c.level);
        // The level is changed in the sandbox and not in the client's user, so it reaches the
        // labels only through the user request of the page.
        sql("UPDATE users SET vip_level = " + std::to_string(c.level) + " WHERE username = 'demo001'");
        auto page = open();
        page->viewWillAppear(false);
        settle();
        EXPECT_EQ(text(page->vipLab), c.card);
        EXPECT_EQ(page->m_vipStateImg->isHidden(), !c.badge);
        EXPECT_EQ(page->m_plusLab->isHidden(), !c.badge);
        // The wallet cell: its title over the balance, with the recharge link.
        ASSERT_TRUE(page->goldCell);
        std::vector<std::string> cellTexts;
        // Gathers the texts of the cell's direct labels; the whole list is printed when the title
        // is not among them.
        for (const auto& part : page->goldCell->subviews())
            if (auto label = std::dynamic_pointer_cast<UI::Label>(part))
                cellTexts.push_back(label->text().utf8());
        EXPECT_NE(std::find(cellTexts.begin(), cellTexts.end(), "我的代币"), cellTexts.end()) << testing::PrintToString(cellTexts);
        navigation->popToRootViewController(false);
        settle();
    }
    // The older panel's health notice, centred in its grey box.
    openPanel();
    auto notice = driver->findAll([](UI::View& view) {
        auto* label = dynamic_cast<UI::Label*>(&view);
        // rfind with position 0 matches only at the start, so this finds the label whose text
        // begins with the notice, whatever follows.
        return label && TestSupport::Driver::textOf(*label).utf8().rfind("游戏适合18岁以上", 0) == 0;
    }, false);
    ASSERT_EQ(notice.size(), 1u);
    ASSERT_TRUE(notice[0]->superview());
    // A label's frame is in its superview's coordinates, so its centre must lie at half the width
    // of the box.
    EXPECT_DOUBLE_EQ(notice[0]->frame().midX(), notice[0]->superview()->bounds().width() / 2);
}

// Follows a second user through the header, then feeds the voucher counter a series of replies.
// The first part separates the name the client holds from the one the server sends.
TEST_F(UserCenterVCTest, LoggedInTheHeaderShowsTheSandboxUserAndItsUnusedVouchers)
{
    logIn("demo002", "demo456");
    // Until the user comes, and after a user request that fails, the header shows the user the
    // client knows.
    for (const TestSupport::Reply& reply : { TestSupport::ReplyKind::Held, TestSupport::ReplyKind::ServerError }) {
        // Set anew in each round, because the held round ends with the server's name in the
        // client's user.
        TempData::getuserdata()->user_nickname = Fnd::Str("旧昵称");
        TestSupport::putReply(server, "get_userinfo", reply, -1);
        auto waiting = UserCenterVC::make();
        navigation->pushViewController(waiting, false);
        waiting->viewWillAppear(false);
        if (reply.isHeld()) {
            // A held request gets no answer yet, so the test waits only until it has reached the
            // server. The failing one can simply run to its end.
            ASSERT_TRUE(turnUntil([&] { return server.heldCount() >= 1; }));
        } else {
            settle();
        }
        // The fault goes before the held reply is released, so requests after this point are
        // answered normally.
        server.clearFaults();
        EXPECT_EQ(text(waiting->m_nameLab), "旧昵称");
        EXPECT_EQ(text(waiting->m_tipLab), "用户名：demo002\n绑定手机：13800138002");
        server.releaseHeld();
        settle();
        // A late answer replaces the old name; a failed one must leave it standing.
        EXPECT_EQ(text(waiting->m_nameLab), reply.isHeld() ? "老玩家" : "旧昵称");
        navigation->popToRootViewController(false);
        settle();
    }
    // The failing round left the old name behind. The client's user is put right before the normal
    // run.
    TempData::getuserdata()->user_nickname = Fnd::Str("老玩家");
    server.clearRequests();

    auto page = open();
    page->viewWillAppear(false);
    settle();
    // The service messages and the user, then the edition state and the voucher count.
    auto actions = apiActions();
    // Gives the position of an action's first call, or the length of the list when it was never
    // sent. That is why the two checks below compare with the size.
    auto at = [&](const char* action) { return std::find(actions.begin(), actions.end(), action) - actions.begin(); };
    ASSERT_LT(at("msg_kefumsg"), static_cast<long>(actions.size()));
    ASSERT_LT(at("get_userinfo"), static_cast<long>(actions.size()));
    EXPECT_LT(at("get_userinfo"), at("ios_personal_pop"));
    ASSERT_FALSE(requests("coupon_record").empty());
    EXPECT_EQ(requests("coupon_record").back().decoded->value("need_count"), "1");

    EXPECT_EQ(text(page->m_nameLab), "老玩家");
    EXPECT_EQ(text(page->m_tipLab), "用户名：demo002\n绑定手机：13800138002");
    EXPECT_EQ(text(page->goldLab), "88.50");
    EXPECT_EQ(text(page->m_pointLab), "3000");
    EXPECT_EQ(text(page->vipLab), "PLUS会员");
    EXPECT_FALSE(page->m_plusLab->isHidden());
    EXPECT_EQ(text(page->m_plusLab), "PLUS会员");
    EXPECT_FALSE(page->m_vipStateImg->isHidden());
    // The badge follows the name's right edge at a fixed 5 points, not scaled like the grid's
    // distances.
    EXPECT_EQ(page->m_plusLab->frame().x(), page->m_nameLab->frame().maxX() + 5);
    // Two dividers part the card's three cells.
    std::vector<double> dividers;
    // Dividers are told from the cells by their width of exactly 1 and are gathered in subview
    // order, left before right.
    for (const auto& part : page->vipCell->superview()->subviews())
        if (part->frame().width() == 1)
            dividers.push_back(part->frame().minX());
    ASSERT_EQ(dividers.size(), 2u);
    EXPECT_NEAR(dividers[0], page->goldCell->frame().minX(), 1e-9);
    EXPECT_NEAR(dividers[1], page->pointCell->frame().minX(), 1e-9);

    // The counter shows the sandbox's unused vouchers of demo002; its width follows the digits.
    // The unused tab's list, as the voucher page gets it.
    std::size_t unused = 0;
    // The callback writes to the local by reference, so the reply must have arrived, through the
    // settle after it, before the number is read. A reply without a list counts as 0.
    GameApi::getMyVouchersList(Fnd::Str("unused"), Fnd::Str(""), 1, 50,
        [&unused](const Fnd::Json& reply) { unused = reply["data"].isArray() ? reply["data"].size() : 0; }, [](const Fnd::Json&) { },
        [](const HTTPError&) { });
    settle();
    // With no vouchers the counter would be hidden, and the checks below would have nothing to
    // look at.
    ASSERT_GT(unused, 0u);
    EXPECT_FALSE(page->m_couponNumLab->isHidden());
    EXPECT_EQ(text(page->m_couponNumLab), std::to_string(unused));
    EXPECT_TRUE(page->m_couponNumLab->adjustsFontSizeToFitWidth());
    const double scale = UI::Screen::main().width() / 375;
    EXPECT_DOUBLE_EQ(page->m_couponNumLab->frame().x(), 33 * scale);
    EXPECT_DOUBLE_EQ(page->m_couponNumLab->frame().width(), 12 * scale);

    // The counter hides while a count is asked for (and shows the held count when it comes), and
    // stays hidden after a reply without a positive count, a refusal or a failure.
    const auto counted = [](const std::string& count) {
        // Wraps the count in a complete reply, as text: "12" becomes "count_v":"12".
        return TestSupport::Reply(R"({"state":"ok","msg":"","data":{"count_v":")" + count + "\"}}");
    };
    struct Case {
        TestSupport::Reply reply; // held or failing: the reply of the row before, held or failing
        bool shown;
        double x, width;
    };
    // The width grows by 6 per digit from 12: 18 for "12" and 24 for "100", while x moves left
    // from 33 to 30 and 28. The empty reply and the refusal each follow a shown count, so staying
    // hidden is a real change. The held row expects the frame of "100", the reply set just before
    // it.
    for (const Case& c : { Case { counted("0"), false, 0, 0 }, Case { counted("-1"), false, 0, 0 }, Case { counted("12"), true, 30, 18 },
             Case { counted("100"), true, 28, 24 }, Case { TestSupport::ReplyKind::Held, true, 28, 24 },
             Case { TestSupport::ReplyKind::ServerError, false, 0, 0 }, Case { counted("9"), true, 33, 12 },
             Case { R"({"state":"ok","msg":"","data":{}})", false, 0, 0 }, Case { counted("5"), true, 33, 12 },
             Case { R"({"state":"error","msg":"券繁忙"})", false, 0, 0 } }) {
        SCOPED_TRACE(c.reply.name());
        TestSupport::putReply(server, "coupon_record", c.reply);
        // Called directly, so that no other request of the page takes part in the round.
        page->getUnusedCouponCount();
        if (c.reply.isHeld()) {
            ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
            // The label must hide as soon as the count is asked for, not when the reply comes.
            EXPECT_TRUE(page->m_couponNumLab->isHidden()) << "while asked";
            server.releaseHeld();
        }
        settle();
        EXPECT_EQ(page->m_couponNumLab->isHidden(), !c.shown);
        if (c.shown) {
            // Frames are checked only for shown rows; a hidden counter may keep its last one.
            EXPECT_DOUBLE_EQ(page->m_couponNumLab->frame().x(), c.x * scale);
            EXPECT_DOUBLE_EQ(page->m_couponNumLab->frame().width(), c.width * scale);
        }
    }

    // A user without a bound number is told so where the number stands.
    sql("UPDATE users SET mobile = '' WHERE uid = 10002");
    page->viewWillAppear(false);
    settle();
    EXPECT_EQ(text(page->m_tipLab), "用户名：demo002\n绑定手机：未绑定");
    TestSupport::expectRealFlow(server);
}

// The badge counts kinds, not messages. User 10001 has kind 1 twice and kind 3 once, which makes
// 2; counting rows would give 3, and taking in user 10002 would give 4 kinds.
TEST_F(UserCenterVCTest, TheMessageBadgeCountsUnreadKindsOfTheUserAndSetsTheTabDot)
{
    storeMessage(9001, 10001, 1);
    storeMessage(9002, 10001, 1);
    storeMessage(9003, 10001, 3);
    storeMessage(9004, 10002, 2);
    storeMessage(9005, 10002, 3);
    storeMessage(9006, 10002, 4);
    auto page = open();
    page->viewWillAppear(false);
    settle();
    EXPECT_FALSE(page->m_msgRedPoint->isHidden());
    EXPECT_EQ(text(page->m_msgRedPoint), "2");
    // The tab's dot gets the same number as the page's badge.
    EXPECT_EQ(tabs->dot, 2);
    // "serviceMid" keeps the largest id the sandbox sent.
    std::int64_t largest = 0;
    server.withDatabase([&](Sandbox::Database& database) {
        // The rows for uid 0 belong to all users, so they take part in the maximum alongside the
        // user's own.
        largest = std::get<std::int64_t>(
            database.query("SELECT MAX(mid) AS m FROM messages WHERE message_type = 1 AND uid IN (0, 10001)")[0].at("m"));
    });
    EXPECT_EQ(Fnd::UserDefaults::standard().stringForKey("serviceMid").utf8(), std::to_string(largest));

    // "loginOut" hides the badge at once.
    Fnd::NotificationCenter::defaultCenter().post("loginOut");
    // Checked before settling: the badge must go while the notification is being posted, not after
    // some later reply.
    EXPECT_TRUE(page->m_msgRedPoint->isHidden());
    settle();
    TestSupport::expectRealFlow(server);
}

// The same code is used twice in one test: the first use succeeds and refreshes the user, the
// second is refused and must not.
TEST_F(UserCenterVCTest, AVipCodeShowsItsCardAndRefreshesTheUserOnceOnly)
{
    auto page = open();
    server.clearRequests();
    // An empty code sends nothing.
    ASSERT_TRUE(tapInPage(*page, page->exchangeBtn));
    EXPECT_TRUE(requests("user_exchange_gift_code").empty());
    const auto shown = toasts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "输入激活码"), shown.end());

    ASSERT_TRUE(driver->typeText(page->m_exchangeCodeText, "VIP7DAYS"));
    ASSERT_TRUE(tapInPage(*page, page->exchangeBtn));
    ASSERT_EQ(requests("user_exchange_gift_code").size(), 1u);
    EXPECT_EQ(requests("user_exchange_gift_code")[0].decoded->value("code_v"), "VIP7DAYS");
    // The field is emptied by the exchange, so the code has to be typed again for the second try.
    EXPECT_EQ(page->m_exchangeCodeText->text().utf8(), "");
    ASSERT_TRUE(page->m_exchangeView);
    EXPECT_TRUE(driver->viewWithText("兑换成功"));
    EXPECT_TRUE(driver->viewWithText("会员体验卡7天"));
    EXPECT_TRUE(driver->viewWithText("可在【我的】-【我的会员】中查看"));
    EXPECT_EQ(requests("get_userinfo").size(), 1u);
    EXPECT_EQ(text(page->vipLab), "普通会员");
    // Looks behind the card: the sandbox must have recorded the exchange as well as the
    // membership.
    server.withDatabase([&](Sandbox::Database& database) {
        EXPECT_EQ(database.query("SELECT 1 FROM gift_code_exchanges WHERE uid = 10001 AND code = 'VIP7DAYS'").size(), 1u);
        EXPECT_EQ(database.query("SELECT 1 FROM vip_members WHERE uid = 10001").size(), 1u);
    });
    page->closeExchangePopup();

    // The same code again: the failure card, no refresh.
    ASSERT_TRUE(driver->typeText(page->m_exchangeCodeText, "VIP7DAYS"));
    ASSERT_TRUE(tapInPage(*page, page->exchangeBtn));
    EXPECT_TRUE(driver->viewWithText("兑换失败"));
    auto hint = std::dynamic_pointer_cast<UI::Label>(driver->viewWithText("兑换码错误\n或已使用过此类型兑换码使码"));
    ASSERT_TRUE(hint);
    // The hint in the card's small 12-point type (at the 375-point design width).
    EXPECT_EQ(hint->font(), Gfx::Font::system(12 * UI::Screen::main().width() / 375));
    // The record was not cleared since the first exchange, so a count still at 1 means that the
    // refusal sent no further request.
    EXPECT_EQ(requests("get_userinfo").size(), 1u);
    page->closeExchangePopup();
    TestSupport::expectRealFlow(server);
}

// Two or three goods: the white card with one icon and text row per good and a user refresh
// for the membership row; four or more: the white card with its title alone, no refresh.
TEST_F(UserCenterVCTest, BundleCodesShowTheirGoodsInRowsUpToThreeAndATitleAloneBeyond)
{
    auto page = open();
    const double scale = UI::Screen::main().width() / 375;
    // The side of the square card: on a screen 375 wide the scale is 1 and the side 375 - 164 =
    // 211.
    const double side = UI::Screen::main().width() - 164 * scale;
    struct Case {
        const char* code;
        double titleY;
        std::vector<std::string> rows;
        std::size_t refreshes;
    };
    // The three-good card has its title at 36 and its rows below; the four-good card has it at 25
    // and no rows. The refresh comes only with the first.
    const Case cases[] = {
        { "BUNDLE3", 36, { "积分×50", "新人礼券 满6减3", "会员体验卡3天" }, 1 },
        { "BUNDLE4", 25, {}, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Cleared per code, so that the refresh count belongs to this exchange alone.
        server.clearRequests();
        ASSERT_TRUE(driver->typeText(page->m_exchangeCodeText, c.code));
        ASSERT_TRUE(tapInPage(*page, page->exchangeBtn));
        ASSERT_TRUE(page->m_exchangeView);
        std::shared_ptr<UI::ImageView> card;
        // The card is the image view directly inside the popup; if there were several, the last
        // would be taken.
        for (const auto& sub : page->m_exchangeView->subviews())
            if (auto image = std::dynamic_pointer_cast<UI::ImageView>(sub))
                card = image;
        ASSERT_TRUE(card);
        std::vector<std::shared_ptr<UI::Label>> labels;
        std::vector<std::shared_ptr<UI::ImageView>> icons;
        // Subviews come in the order they were added, so the labels can be addressed by index and
        // the icons line up with their rows.
        for (const auto& sub : card->subviews()) {
            if (auto label = std::dynamic_pointer_cast<UI::Label>(sub))
                labels.push_back(label);
            else if (auto icon = std::dynamic_pointer_cast<UI::ImageView>(sub))
                icons.push_back(icon);
        }
        // Title, middle line and hint, then one text per row.
        ASSERT_EQ(labels.size(), 3 + c.rows.size());
        EXPECT_EQ(text(labels[0]), "兑换成功");
        EXPECT_NEAR(labels[0]->frame().y(), c.titleY * scale, 1e-9);
        EXPECT_EQ(text(labels[1]), "");
        EXPECT_EQ(text(labels[2]), "");
        ASSERT_EQ(icons.size(), c.rows.size());
        // The steps differ, 40 and then 44, so the positions are listed and not calculated.
        const double rowY[] = { 86, 126, 170 };
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            expectFrame(icons[i]->frame(), { 26 * scale, rowY[i] * scale, 30 * scale, 30 * scale });
            // The icon ends at 26 + 30 = 56 and the text starts 10 further, at 66. At scale 1 this
            // leaves 211 - 66 = 145 for its width; the second row's text stands at 126 + 6 = 132.
            const double textX = 56 * scale + 10 * scale;
            EXPECT_EQ(text(labels[3 + i]), c.rows[i]);
            expectFrame(labels[3 + i]->frame(), { textX, (rowY[i] + 6) * scale, side - textX, 18 * scale });
        }
        EXPECT_EQ(requests("get_userinfo").size(), c.refreshes);
        page->closeExchangePopup();
    }
    TestSupport::expectRealFlow(server);
}

TEST_F(UserCenterVCTest, TheLanguageSwitchStoresTheOtherScriptAndTheRebuiltTabShowsIt)
{
    // The starting script is stored and applied explicitly, so the test does not depend on the
    // language of the machine.
    Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, Fnd::Str("zh-Hans"));
    LanguageManage::shared().setLanguage();
    auto page = open();
    // Button 10 of the grid is the language switch; a change in the grid's order has to be
    // followed here.
    ASSERT_TRUE(tapInPage(*page, page->gridButtons[10]));
    ASSERT_TRUE(presentedAlert());
    EXPECT_EQ(presentedAlert()->message().utf8(), "切换成繁体中文，需要重启APP生效");
    ASSERT_TRUE(tapAction("确认"));
    // Confirming only stores the choice. The texts change with the restart, as the alert says.
    EXPECT_EQ(Fnd::UserDefaults::standard().stringForKey(LanguageManage::languageDataKey).utf8(), "zh-Hant");

    // The next start reads the stored choice.
    restart();
    auto traditional = open();
    EXPECT_TRUE(driver->viewWithText("更多服務"));
    EXPECT_TRUE(driver->viewWithText("福利中心"));
    EXPECT_EQ(text(traditional->vipLab), "立即開通");

    ASSERT_TRUE(tapInPage(*traditional, traditional->gridButtons[10]));
    ASSERT_TRUE(presentedAlert());
    EXPECT_EQ(presentedAlert()->message().utf8(), "切換成簡體中文，需要重啓APP生效");
    // The action is now looked up by its traditional title, since the alert itself comes in the
    // stored language.
    ASSERT_TRUE(tapAction("確認"));
    EXPECT_EQ(Fnd::UserDefaults::standard().stringForKey(LanguageManage::languageDataKey).utf8(), "zh-Hans");
    restart();
    // The page is needed only on screen, where the search below finds its texts.
    open();
    EXPECT_TRUE(driver->viewWithText("更多服务"));
    TestSupport::expectRealFlow(server);
}

TEST_F(UserCenterVCTest, InvitingPushesTheSharePageAndShareSlidesThePanelUp)
{
    auto page = open();
    // Gives the page the client's user directly, so that the gated entry does not depend on a
    // finished user request.
    page->userModel = TempData::getuserdata();
    ASSERT_TRUE(tapInPage(*page, page->gridButtons[3]));
    EXPECT_TRUE(std::dynamic_pointer_cast<ShareVC>(navigation->topViewController()));
    navigation->popViewController(false);
    settle();

    // The number set here is what the request must carry as "invite_type".
    TempData::setInvitationData(1);
    server.clearRequests();
    page->share();
    settle();
    ASSERT_EQ(requests("invite_data").size(), 1u);
    EXPECT_EQ(requests("invite_data")[0].decoded->value("invite_type"), "1");
    ASSERT_TRUE(page->sharePanel.zrView);
    ASSERT_TRUE(page->sharePanel.mask);
    driver->advance(1);
    const double H = UI::Screen::main().height();
    // After the slide the sheet's top is 300 above the bottom edge: 367 on a screen 667 high. The
    // clock is moved first because the frame is compared at rest.
    EXPECT_DOUBLE_EQ(page->sharePanel.zrView->frame().y(), H - 300);
    // The address comes from the reply to "invite_data", so a filled value shows that the reply
    // reached the sheet.
    EXPECT_FALSE(page->sharePanel.zrView->dic["url"].text().empty());
    TestSupport::expectRealFlow(server);
}

// Follows the older panel from no user, through waiting and failing requests, to a loaded user,
// and then checks the dot on its points row.
TEST_F(UserCenterVCTest, OlderPanelLoggedOutHeaderAndRowsAndTheRefreshedCoinsOfAUser)
{
    TempData::setuserdata(nullptr);
    auto out = openPanel();
    EXPECT_TRUE(driver->viewWithText("请点击登录/注册"));
    EXPECT_TRUE(driver->viewWithText("欢迎您~"));
    EXPECT_EQ(out->goldLab->text(), "0.00");
    EXPECT_TRUE(driver->viewWithText("0"));
    EXPECT_TRUE(out->msgNumLab->isHidden());
    // The first panel is taken off before the next is built, since text searches look through the
    // views on screen.
    out->removeFromSuperview();

    sql("UPDATE users SET coins = '66.5', mobile = '' WHERE username = 'demo001'");
    logIn();
    // The coins the client knows until the user comes, and after a user request that fails.
    for (const TestSupport::Reply& reply : { TestSupport::ReplyKind::Held, TestSupport::ReplyKind::ServerError }) {
        // Neither the server's value nor the placeholder, so the label shows which source it was
        // filled from.
        TempData::getuserdata()->pingtaibi = Fnd::Str("1.25");
        TestSupport::putReply(server, "get_userinfo", reply);
        auto waiting = CenterView::make(UI::Screen::main().bounds());
        navigation->topViewController()->view()->addSubview(waiting);
        if (reply.isHeld()) {
            ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
        } else {
            settle();
        }
        EXPECT_EQ(waiting->goldLab->text(), "1.25");
        server.releaseHeld();
        settle();
        // The stored "66.5" is shown with two decimals; after a failure the client's own amount
        // stays.
        EXPECT_EQ(waiting->goldLab->text(), reply.isHeld() ? "66.50" : "1.25");
        waiting->removeFromSuperview();
    }
    server.clearRequests();
    auto in = openPanel();
    EXPECT_TRUE(driver->viewWithText("用户名：demo001\n绑定手机：未绑定"));
    // The record was cleared just before, so building one panel must ask for the user exactly
    // once.
    ASSERT_EQ(requests("get_userinfo").size(), 1u);
    EXPECT_EQ(in->goldLab->text(), "66.50");
    // A tap on the points row stores today's visit: the dot is gone in the next build.
    ASSERT_TRUE(in->pointTipLab);
    in->to_point();
    settle();
    auto again = openPanel();
    // The later panel must not create the dot at all, so the pointer is null and not merely a
    // hidden view.
    EXPECT_FALSE(again->pointTipLab);
    TestSupport::expectRealFlow(server);
}

// Unlike the page's badge, this one counts rows: the user's own message and the one for uid 0 make
// 2. The message of another user and the one of kind 2 are left out.
TEST_F(UserCenterVCTest, OlderPanelMessageBadgeCountsTheUsersAndEverybodysUnreadRowsOfKindOne)
{
    const int uid = TempData::getuserdata()->uid;
    storeMessage(1, uid, 1);
    storeMessage(2, 0, 1);
    storeMessage(3, uid + 1, 1);
    storeMessage(4, uid, 2);
    auto panel = openPanel();
    EXPECT_FALSE(panel->msgNumLab->isHidden());
    EXPECT_EQ(panel->msgNumLab->text(), "2");
    // Up to 99 the count, from 100 on "99+".
    int mid = 10;
    for (const auto& [unread, shown] : { std::pair { 99, "99" }, std::pair { 100, "99+" }, std::pair { 150, "99+" } }) {
        // Two rows already count, so each round fills up to unread - 2 further ones. For 99 these
        // are the ids 10 to 106, 97 rows; since mid keeps its value, the next round adds only id
        // 107 to reach 100.
        for (; mid < unread - 2 + 10; ++mid)
            storeMessage(mid, uid, 1);
        panel->getMsgNum();
        EXPECT_FALSE(panel->msgNumLab->isHidden());
        EXPECT_EQ(panel->msgNumLab->text(), shown) << unread;
    }
    EXPECT_TRUE(panel->msgNumLab->adjustsFontSizeToFitWidth());
    // Checks the drawn characters as well: the text must stay inside the label even as "99+".
    EXPECT_TRUE(TestSupport::LabelInk::of(*panel->msgNumLab).insideBounds(*panel->msgNumLab));
}

// The older panel's view user is the one known at the build: a login afterwards opens the current-user
// entries only; opening closes the panel.
TEST_F(UserCenterVCTest, OlderPanelGatesFollowTheViewUserOrTheCurrentUserAndPushingClosesThePanel)
{
    TempData::setuserdata(nullptr);
    auto panel = openPanel();
    logIn();
    // The recharge entry asks for the current user, who has logged in since, so the screen opens
    // and the panel leaves its superview.
    panel->to_goldCharge();
    driver->advance(1);
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<RechargeVC>(navigation->topViewController()));
    EXPECT_EQ(panel->superview(), nullptr);
    // This entry looks at the user kept when the panel was built, which was none, so the screen
    // stays closed despite the login. The local pointer keeps the removed panel alive for the
    // call.
    panel->to_myGame();
    driver->advance(1);
    settle();
    EXPECT_FALSE(std::dynamic_pointer_cast<MyInfoCenterVC>(navigation->topViewController()));
}

TEST_F(UserCenterVCTest, OlderPanelTheRepairOfferComesOncePerInstallation)
{
    // Undoes what the constructor stored, so that this panel is the first build of an
    // installation.
    Fnd::UserDefaults::standard().removeObjectForKey("is_install");
    auto first = openPanel();
    // Looks only at direct children, which separates an overlay on the panel from one on the tab
    // bar.
    auto hasOverlay = [](UI::View& view) {
        for (const auto& sub : view.subviews())
            if (std::dynamic_pointer_cast<InstallToolView>(sub))
                return true;
        return false;
    };
    EXPECT_TRUE(hasOverlay(*first));
    EXPECT_EQ(Fnd::UserDefaults::standard().stringForKey("is_install"), "yes");
    auto second = openPanel();
    EXPECT_FALSE(hasOverlay(*second));
    // Asked for by hand, the tool ignores the stored flag and lies over the whole tab bar instead
    // of the panel.
    second->installTool();
    EXPECT_TRUE(hasOverlay(*tabs->view()));
}

// The Me tab offers the repair tool (no install link) or the stable edition (a link and
// vip_show_2 1) once per installation; with neither nothing is stored and the next build tries again.
TEST_F(UserCenterVCTest, TheMeTabsInstallOfferComesOncePerInstallation)
{
    auto& defaults = Fnd::UserDefaults::standard();
    std::vector<Fnd::Json> offers;
    // The stable edition is offered through this notification and not through a view, so an
    // observer collects what was posted.
    auto observer = Fnd::NotificationCenter::defaultCenter().addObserver(
        "popSignViewNotification", nullptr, [&](const Fnd::Notification& note) { offers.push_back(note.userInfo); });
    auto overlays = [&] {
        std::size_t count = 0;
        // The comparison gives 0 or 1, so the sum is the number of tool views on the tab bar.
        for (const auto& sub : tabs->view()->subviews())
            count += std::dynamic_pointer_cast<InstallToolView>(sub) != nullptr;
        return count;
    };
    struct Case {
        const char* link;
        int vipShow2;
        std::size_t overlays, offers;
        bool stored;
    };
    const Case cases[] = {
        { "", 1, 1, 0, true },
        { "https://web.zentho.test/sign", 1, 0, 1, true },
        { "https://web.zentho.test/sign", 0, 0, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.link) + " " + std::to_string(c.vipShow2));
        defaults.removeObjectForKey("is_install");
        // Runs over a copy of the list, because removing a view changes the list being walked.
        for (const auto& sub : std::vector(tabs->view()->subviews()))
            if (std::dynamic_pointer_cast<InstallToolView>(sub))
                sub->removeFromSuperview();
        offers.clear();
        AppDelegate::shared().installUrlPersonSignApp = c.link;
        // Twice: a second build offers nothing more once the offer was made.
        for (int build = 0; build < 2; ++build) {
            ASSERT_TRUE(TempData::getuserdata());
            // Set before each build, as the page reads it from the client's user when it decides
            // about the offer.
            TempData::getuserdata()->vip_show_2 = c.vipShow2;
            open();
        }
        EXPECT_EQ(overlays(), c.overlays);
        ASSERT_EQ(offers.size(), c.offers);
        for (const auto& offer : offers) {
            EXPECT_EQ(offer["imgUrl"].text(), "");
            EXPECT_EQ(offer["downloadUrl"].text(), "");
        }
        // The flag may be stored only when something was offered. In the third case it stays away,
        // which the step after the loop relies on.
        EXPECT_EQ(defaults.stringForKey("is_install").utf8() == "yes", c.stored);
    }
    // Nothing was stored: the next build offers the edition once vip_show_2 says so.
    TempData::getuserdata()->vip_show_2 = 1;
    open();
    // The last round cleared the list and added nothing, so the single entry comes from this
    // build.
    EXPECT_EQ(offers.size(), 1u);
    EXPECT_EQ(defaults.stringForKey("is_install").utf8(), "yes");
    // The observer refers to local variables, so it has to go before they do.
    Fnd::NotificationCenter::defaultCenter().removeObserver(observer);
    AppDelegate::shared().installUrlPersonSignApp.clear();
}

TEST_F(UserCenterVCTest, OlderPanelShareSlidesThePanelUpAndTheMaskClosesBoth)
{
    TempData::setInvitationData(1);
    auto panel = openPanel();
    panel->share();
    settle();
    ASSERT_EQ(requests("invite_data").size(), 1u);
    ASSERT_TRUE(panel->sharePanel.zrView);
    driver->advance(1);
    // The local pointer keeps the sheet alive after it is closed, so that its missing superview
    // can still be checked.
    auto sheet = panel->sharePanel.zrView;
    EXPECT_DOUBLE_EQ(sheet->frame().y(), UI::Screen::main().height() - 300);
    // A click on the mask closes the sheet and the panel beneath it; the clock moves on before
    // both are looked at.
    panel->maskClick();
    driver->advance(1);
    EXPECT_EQ(sheet->superview(), nullptr);
    EXPECT_EQ(panel->superview(), nullptr);
    TestSupport::expectRealFlow(server);
}

}

}
