#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/AlipayStandIn.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Hosts.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/VipOrderActions.h"
#include "tests/support/RealFlow.h"
#include "tests/support/TurnUntil.h"
#include "tests/vip/EditionFixture.h"
#include "tests/support/ReplyKind.h"
#include "vip/VipPayVC.h"
#include "vip/VipRecordCell.h"
#include "screenparts/payment/VipSuccessView.h"
#include "vip/VipSystemVC.h"

#include <string>
#include <vector>

namespace EditionTests {
namespace {

// Midnight UTC+8 of Saturday 2024-03-02 and of Tuesday 2024-03-05.
constexpr double saturday = 1709308800;
constexpr double tuesday = 1709568000;

class VipCentre : public EditionFixture {
protected:
    VipCentre()
    {
        Fnd::Config::shared().set(UserApi::webHostKey, std::string(Sandbox::Hosts::web) + ":" + std::to_string(peer.ports.tls));
    }

    // Logs the user in and pushes the centre.
    void open(const std::string& name, const std::string& password)
    {
        logIn(name, password);
        page = VipSystemVC::make();
        navigation->pushViewController(page, false);
        settle();
        ASSERT_TRUE(page->m_view1) << "the sections are built by the first reply";
    }
    // Scrolls the view into the page and taps it a second after the last tap (past the
    // buttons' repeated-tap guard).
    bool tapOnPage(const std::shared_ptr<UI::View>& view)
    {
        driver->advance(1);
        const Gfx::Rect inScroll = view->convertRectTo(view->bounds(), page->m_scrollView.get());
        page->m_scrollView->setContentOffset({ 0, std::max(0.0, inScroll.y() - 100) });
        settle();
        return driver->tap(view);
    }
    std::vector<std::string> webPosts(const std::string& path) const
    {
        std::vector<std::string> tokens;
        for (const auto& request : server.requests())
            if (request.host == Sandbox::Hosts::web && request.path == path && request.method == "POST")
                tokens.push_back(request.decoded ? request.decoded->value("token") : "");
        return tokens;
    }
    std::string coins(std::int64_t uid)
    {
        std::string value;
        server.withDatabase([&](Sandbox::Database& database) {
            value = Sandbox::Database::text(database.query("SELECT coins FROM users WHERE uid = ?", { uid }).front(), "coins");
        });
        return value;
    }
    // Runs until only transitions are left, so the toasts shown are still on the window.
    void idle() { ASSERT_TRUE(Fnd::RunLoop::main().runUntilOnlyTransitions()); }
    std::shared_ptr<VipPayVC> payPage() const { return std::dynamic_pointer_cast<VipPayVC>(navigation->topViewController()); }
    static double coinsValue(const std::string& text) { return std::stod(text); }

    std::shared_ptr<VipSystemVC> page;
};

// Until the first good reply only the scroll view shows: after a failed reply, after a refused
// one (its message shown) and while the next is on its way.
TEST_F(VipCentre, TheSectionsWaitForTheFirstGoodReply)
{
    logIn("demo002", "demo456");
    TestSupport::putReply(server, "user_vip_center_v2", TestSupport::ReplyKind::ServerError);
    page = VipSystemVC::make();
    navigation->pushViewController(page, false);
    settle();
    EXPECT_TRUE(page->m_scrollView);
    EXPECT_FALSE(page->m_view1);

    server.handlers().add("user_vip_center_v2", [](Sandbox::HandlerContext&) { return Sandbox::Reply::error("系统繁忙"); });
    page->userVipCenter();
    idle();
    EXPECT_EQ(toasts(), (std::vector<std::string> { "系统繁忙" }));
    EXPECT_FALSE(page->m_view1);

    server.handlers().replaceWith(Sandbox::registerVipCentreActions);
    TestSupport::putReply(server, "user_vip_center_v2", TestSupport::ReplyKind::Held);
    page->userVipCenter();
    ASSERT_TRUE(TestSupport::turnUntil([&] { return server.heldCount() == 1; }));
    EXPECT_FALSE(page->m_view1);
    server.releaseHeld();
    settle();
    EXPECT_TRUE(page->m_view1);
}

// A user without membership: grey header, "vipSystem_vip0", "立即开通"; the buy bar opens the
// ninety-day term at first, the seven-day term once its card is tapped; back reloads the page.
TEST_F(VipCentre, NoMemberOpensTheChosenTermWithItsPrices)
{
    server.withDatabase([](Sandbox::Database& database) { database.run("UPDATE users SET nickname = '一二三四五六七八九十一二' WHERE uid = 10007"); });
    open("demo003", "demo789");
    EXPECT_EQ(page->m_kind, 0);
    EXPECT_EQ(page->m_tipLab->text().utf8(), "您未开通PLUS会员");
    // A long name takes at most a third of the width; the line under it starts where the name does.
    EXPECT_EQ(page->m_nameLab->text().utf8(), "一二三四五六七八九十一二");
    EXPECT_GT(page->m_nameLab->frame().width(), UI::Screen::main().width() / 4);
    EXPECT_LE(page->m_nameLab->frame().width(), UI::Screen::main().width() / 3);
    EXPECT_DOUBLE_EQ(page->m_tipLab->frame().minX(), page->m_nameLab->frame().minX());
    // The daily note keeps equal margins in its panel; each section's title is centred on its bar.
    EXPECT_DOUBLE_EQ(page->m_getTipLab->frame().maxX(), page->m_getView->frame().width() - page->m_getTipLab->frame().minX());
    for (const auto& section : { page->m_view1, page->m_view2, page->m_view3 }) {
        ASSERT_TRUE(section && section->subviews().size() >= 2);
        EXPECT_DOUBLE_EQ(section->subviews()[1]->frame().midY(), section->subviews()[0]->frame().midY());
    }
    EXPECT_EQ(page->m_vipIcon->image(), UI::Image::named("vipSystem_vip0"));
    EXPECT_TRUE(page->m_plusLab->isHidden());
    EXPECT_TRUE(page->m_vipStateImg->isHidden());
    EXPECT_EQ(page->m_btn_buy->currentTitle().utf8(), "立即开通");
    EXPECT_EQ(page->m_getBtn->currentTitle().utf8(), "立即开通");
    EXPECT_EQ(page->m_lab2[1][0]->text().utf8(), "7天");
    EXPECT_EQ(page->m_lab2[0][0]->text().utf8(), "90天(多赠送10%代币)");
    EXPECT_EQ(page->m_lab2[0][3]->text().utf8(), "赠送68代币");
    EXPECT_EQ(page->m_lab2[1][3]->text().utf8(), "每天领5代币");
    EXPECT_EQ(page->m_vipCountLab->attributedText()->string(), "已有2人开通");
    EXPECT_EQ(page->m_btn2[0]->layer().borderWidth(), 2) << "the wide card is chosen at first";
    EXPECT_EQ(requests("user_vip_center_v2").size(), 1u);
    EXPECT_EQ(requests("get_userinfo").size(), 1u);

    ASSERT_TRUE(driver->tap(page->m_btn_buy));
    settle();
    auto pay = payPage();
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->payType(), "4");
    EXPECT_EQ(pay->numCny(), "68");
    EXPECT_EQ(pay->numTwd(), "322");
    EXPECT_EQ(pay->paySort(), (std::vector<std::string> { "2", "3", "8", "1", "5", "4", "7", "51" }));
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(requests("user_vip_center_v2").size(), 2u) << "every appearance reloads";

    ASSERT_TRUE(tapOnPage(page->m_btn2[1]));
    EXPECT_EQ(page->m_choseVipState, 1);
    EXPECT_EQ(page->m_btn2[1]->layer().borderWidth(), 2);
    EXPECT_EQ(page->m_btn2[0]->layer().borderWidth(), 0.5);
    ASSERT_TRUE(driver->tap(page->m_btn_buy));
    settle();
    pay = payPage();
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->payType(), "1");
    EXPECT_EQ(pay->numCny(), "15");
    EXPECT_EQ(pay->numTwd(), "71");
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(page->m_choseVipState, 1) << "the chosen card survives the reload";

    // Every card's own term, the 360-day card's included, and back to the wide card.
    const struct {
        int card;
        const char* payType;
        const char* cny;
    } terms[] = { { 2, "2", "30" }, { 3, "3", "198" }, { 0, "4", "68" } };
    for (const auto& c : terms) {
        SCOPED_TRACE(c.card);
        ASSERT_TRUE(tapOnPage(page->m_btn2[c.card]));
        ASSERT_TRUE(driver->tap(page->m_btn_buy));
        settle();
        pay = payPage();
        ASSERT_TRUE(pay);
        EXPECT_EQ(pay->payType(), c.payType);
        EXPECT_EQ(pay->numCny(), c.cny);
        navigation->popViewController(false);
        settle();
    }
    ASSERT_TRUE(tapOnPage(page->m_btn2[1]));
    EXPECT_EQ(page->m_choseVipState, 1);

    // The daily claim of a no-member leads to the purchase page of the chosen card.
    page->getVipPTB();
    settle();
    ASSERT_TRUE(payPage());
    EXPECT_EQ(payPage()->payType(), "1");
    EXPECT_TRUE(requests("get_vip_ptb").empty());
    TestSupport::expectRealFlow(server);
}

// The header by kind: an ordinary member shows "普通会员" and the end of the membership, a PLUS
// member the end of the PLUS period and "立即续费".
TEST_F(VipCentre, HeaderShowsTheKindTheSandboxDatesGive)
{
    struct Case {
        const char* name;
        const char* password;
        int kind;
        const char* plus;
        const char* badge;
        const char* buy;
    };
    const Case cases[] = { { "demo004", "demo246", 1, "普通会员", "vipSystem_vip1", "立即开通" },
        { "demo002", "demo456", 2, "PLUS会员", "vipSystem_vip2", "立即续费" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.name, c.password);
        EXPECT_EQ(page->m_kind, c.kind);
        EXPECT_EQ(page->m_tipLab->text().utf8(), "会员到期：2030-01-01");
        EXPECT_FALSE(page->m_plusLab->isHidden());
        EXPECT_EQ(page->m_plusLab->text().utf8(), c.plus);
        EXPECT_EQ(page->m_vipIcon->image(), UI::Image::named(c.badge));
        EXPECT_EQ(page->m_btn_buy->currentTitle().utf8(), c.buy);
        EXPECT_EQ(page->m_getTipLab_2->isHidden(), c.kind == 1);
        navigation->popViewController(false);
        settle();
    }
    // The ordinary member's tip shows E, the PLUS member's V.
    const char* replies[] = { R"({"state":"ok","data":{"user_vip":{"endtime":1735574399,"endtime_vip":1704067200}}})",
        R"({"state":"ok","data":{"user_vip":{"endtime":1893456000,"endtime_vip":"1735574399"}}})" };
    for (const char* reply : replies) {
        page->centreReply(Fnd::Json::parse(reply));
        EXPECT_EQ(page->m_tipLab->text().utf8(), "会员到期：2024-12-30") << reply;
    }
    EXPECT_EQ(page->m_kind, 2);
    TestSupport::expectRealFlow(server);
}

// An ordinary member claims the 3-yuan voucher whatever row was chosen; the claim turns the
// button grey, and a second tap the same day sends nothing.
TEST_F(VipCentre, OrdinaryMemberClaimsTheVoucherOnce)
{
    open("demo004", "demo246");
    page->choseGetType(1002);
    page->updateGetView(page->m_kind);
    EXPECT_EQ(page->m_getChoseTypeStr, "3");
    EXPECT_EQ(page->m_getBtn->currentTitle().utf8(), "立即领取");
    ASSERT_TRUE(tapOnPage(page->m_getBtn));
    idle();
    auto claims = requests("get_vip_ptb");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].decoded->value("typeid"), "3");
    EXPECT_EQ(toasts(), (std::vector<std::string> { "领取成功" }));
    EXPECT_EQ(page->m_get_ptb_value, 1);
    EXPECT_EQ(page->m_getBtn->currentTitle().utf8(), "已领取");
    EXPECT_EQ(page->getBtnBg0->backgroundColor(), Gfx::Color::rgb(0x666666));
    clearToasts();
    page->getVipPTB();
    idle();
    EXPECT_EQ(requests("get_vip_ptb").size(), 1u);
    EXPECT_EQ(toasts(), (std::vector<std::string> { "已领取" }));
    TestSupport::expectRealFlow(server);
}

// The daily coins once per sandbox day: the sandbox refuses a second claim the same day and
// takes one again after midnight UTC+8.
TEST_F(VipCentre, DailyClaimOncePerSandboxDay)
{
    open("demo002", "demo456");
    const double before = coinsValue(coins(10002));
    EXPECT_EQ(page->m_getChoseTypeStr, "1");
    page->getVipPTB();
    settle();
    EXPECT_DOUBLE_EQ(coinsValue(coins(10002)), before + 5);
    EXPECT_EQ(page->m_getBtn->currentTitle().utf8(), "已领取");

    std::string second;
    UserApi::getVipPTB(Fnd::Str("1"), [&](const Fnd::Json& reply) { second = reply["msg"].text(); }, {}, {});
    settle();
    EXPECT_EQ(second, "今日已领取");
    EXPECT_DOUBLE_EQ(coinsValue(coins(10002)), before + 5);

    Fnd::Clock::main().setWallTime(saturday + 1);
    page->userVipCenter();
    settle();
    EXPECT_EQ(page->m_get_ptb_value, 0);
    EXPECT_EQ(page->m_getBtn->currentTitle().utf8(), "立即领取");
    EXPECT_EQ(page->getBtnBg0->backgroundColor(), Gfx::Color::rgb(0xC44300));
    page->choseGetType(1002);
    page->getVipPTB();
    settle();
    auto claims = requests("get_vip_ptb");
    ASSERT_EQ(claims.size(), 3u);
    EXPECT_EQ(claims[2].decoded->value("typeid"), "2");
    EXPECT_EQ(page->m_getBtn->currentTitle().utf8(), "已领取");
    EXPECT_DOUBLE_EQ(coinsValue(coins(10002)), before + 5) << "the voucher gives no coins";
    TestSupport::expectRealFlow(server);
}

// Outside member day the button says so, whatever amount is shown; on Tuesday the amount is
// claimed through the web host's post, once.
TEST_F(VipCentre, MemberDayAmountIsClaimedOnTuesdayOnly)
{
    open("demo002", "demo456");
    EXPECT_EQ(webPosts("/index.php/VipActivity/init").size(), 1u);
    EXPECT_EQ(page->m_vip_day, 0);
    ASSERT_TRUE(tapOnPage(page->m_getTypeBtn_2));
    EXPECT_TRUE(page->m_getView->isHidden());
    EXPECT_FALSE(page->m_memberDayView->isHidden());
    EXPECT_EQ(page->m_view2->frame().y(), page->m_memberDayView->frame().maxY() + 10);
    ASSERT_TRUE(tapOnPage(driver->viewWithText("领取")));
    idle();
    EXPECT_EQ(toasts(), (std::vector<std::string> { "当前不是会员日！" }));
    EXPECT_TRUE(webPosts("/index.php/VipActivity/getPtb").empty());
    clearToasts();

    Fnd::Clock::main().setWallTime(tuesday + 10 * 3600);
    page->userVipCenter();
    settle();
    EXPECT_EQ(page->m_vip_day, 1);
    EXPECT_EQ(page->m_memberDayLab_8->attributedText()->string(), "会员日可领额度：22.50");
    const double before = coinsValue(coins(10002));
    ASSERT_TRUE(tapOnPage(driver->viewWithText("领取")));
    idle();
    const auto posts = webPosts("/index.php/VipActivity/getPtb");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_FALSE(posts[0].empty()) << "the post carries the session token";
    EXPECT_EQ(toasts(), (std::vector<std::string> { "领取成功！" }));
    EXPECT_DOUBLE_EQ(coinsValue(coins(10002)), before + 22.5);
    EXPECT_EQ(page->m_memberDayLab_8->attributedText()->string(), "会员日可领额度：0.00");
    clearToasts();
    ASSERT_TRUE(tapOnPage(driver->viewWithText("领取")));
    idle();
    EXPECT_EQ(toasts(), (std::vector<std::string> { "没有可领取的额度！" }));
    EXPECT_EQ(webPosts("/index.php/VipActivity/getPtb").size(), 1u);
    TestSupport::expectRealFlow(server);
}

// The records pop-up lists the sandbox's records over the navigation bar; without records only
// the toast shows.
TEST_F(VipCentre, RecordsPopUpListsThePurchases)
{
    open("demo002", "demo456");
    ASSERT_TRUE(driver->tapText("购买记录"));
    settle();
    EXPECT_EQ(requests("user_vip_record").size(), 1u);
    ASSERT_TRUE(page->m_recordView);
    EXPECT_EQ(page->m_recordView->superview().get(), navigation->view().get());
    EXPECT_EQ(page->m_recordTableView->frame().height(), 141);
    ASSERT_EQ(page->m_recordTableView->numberOfRowsInSection(0), 2);
    auto cell = std::dynamic_pointer_cast<VipRecordCell>(page->m_recordTableView->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->m_lab1->text().utf8(), "2024/02/01");
    EXPECT_EQ(cell->m_lab12->text().utf8(), "08:00:00");
    EXPECT_EQ(cell->m_lab2->text().utf8(), "PLUS会员年卡");
    EXPECT_EQ(cell->m_lab3->text().utf8(), "360");
    ASSERT_TRUE(driver->tapText("我知道了"));
    settle();
    EXPECT_FALSE(page->m_recordView->superview());
    navigation->popViewController(false);
    settle();

    open("demo003", "demo789");
    ASSERT_TRUE(driver->tapText("购买记录"));
    idle();
    EXPECT_EQ(toasts(), (std::vector<std::string> { "没有购买记录！" }));
    EXPECT_FALSE(page->m_recordView);
    TestSupport::expectRealFlow(server);
}

// demo003 buys seven days from the centre through the Alipay client, the provider's notice
// (the sandbox's switch) arriving before the client's "9000": the purchase page pops, the
// centre reloads as a PLUS member under the membership-opened pop-up, and its records list the
// purchase. The membership shown is the server's, never one the client assumes.
TEST_F(VipCentre, PurchaseFromTheCentreShowsTheServersNewMembership)
{
    open("demo003", "demo789");
    const std::int64_t uid = TempData::getuserdata()->uid;
    ASSERT_EQ(page->m_kind, 0);
    ASSERT_TRUE(tapOnPage(page->m_btn2[1]));
    ASSERT_TRUE(driver->tap(page->m_btn_buy));
    settle();
    auto pay = payPage();
    ASSERT_TRUE(pay);
    ASSERT_EQ(pay->payType(), "1");

    auto& alipay = Svc::AlipayStandIn::shared();
    alipay.setAnswerer([&](const Svc::CallRecord&, Svc::ServiceStandIn::Reply reply) {
        auto order = Sandbox::VipOrderActions::lastOrder(server, uid);
        ASSERT_TRUE(order && Sandbox::VipOrderActions::markPaid(server, order->outTradeNo));
        reply(Svc::Outcome::success());
    });
    const size_t centreReplies = requests("user_vip_center_v2").size();
    ASSERT_TRUE(driver->tap(pay->confirmButton()));
    settle();
    alipay.resetAnswers();
    pay.reset();

    EXPECT_EQ(navigation->topViewController(), page) << "the purchase page pops to the centre";
    EXPECT_EQ(requests("user_vip_center_v2").size(), centreReplies + 1) << "the centre asks again";
    EXPECT_EQ(page->m_kind, 2);
    EXPECT_EQ(page->m_vipIcon->image(), UI::Image::named("vipSystem_vip2"));
    EXPECT_EQ(page->m_btn_buy->currentTitle().utf8(), "立即续费");
    EXPECT_EQ(page->m_tipLab->text().utf8(), "会员到期：2024-03-08");
    auto success = driver->first<VipSuccessView>();
    ASSERT_TRUE(success);
    EXPECT_TRUE(driver->isVisible(*success)) << "the membership-opened pop-up covers the centre";
    success->removeFromSuperview();

    ASSERT_TRUE(driver->tapText("购买记录"));
    settle();
    ASSERT_TRUE(page->m_recordTableView);
    ASSERT_EQ(page->m_recordTableView->numberOfRowsInSection(0), 1);
    auto cell = std::dynamic_pointer_cast<VipRecordCell>(page->m_recordTableView->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->m_lab1->text().utf8(), "2024/03/01");
    EXPECT_EQ(cell->m_lab2->text().utf8(), "PLUS会员（7天）");
    EXPECT_EQ(cell->m_lab3->text().utf8(), "7");
    TestSupport::expectRealFlow(server);
}

// Replies with gaps: no user_vip keeps the dates, no get_ptb counts 0, a null or "(null)" rate
// keeps its value, fewer than five terms leave the missing cards empty and inert.
TEST_F(VipCentre, RepliesWithGapsKeepWhatTheyDoNotName)
{
    open("demo004", "demo246");
    auto& app = AppDelegate::shared();
    const std::string usd = app.rate_USD_CNY;
    const std::string myr = app.rate_MYR_CNY;
    page->centreReply(Fnd::Json::parse(R"J({"state":"ok","data":{"amount_arr":[{},{"total":"9","total_twd":"43","expiry_time":"7"},
        {"total":"20","expiry_time":"30"}],"rate_arr":{"CNY_TWD":"5.1","USD_CNY":"","MYR_CNY":"(null)"}}})J"));
    EXPECT_EQ(page->m_kind, 1) << "the dates stay";
    EXPECT_EQ(page->m_get_ptb_value, 0);
    EXPECT_EQ(app.rate_CNY_TWD, "5.1");
    EXPECT_EQ(app.rate_USD_CNY, usd);
    EXPECT_EQ(app.rate_MYR_CNY, myr);
    EXPECT_TRUE(page->m_pay_sort.empty());
    EXPECT_EQ(page->m_lab2[0][0]->text().utf8(), "");
    EXPECT_EQ(page->m_lab2[3][1]->text().utf8(), "");
    EXPECT_EQ(page->m_lab2[2][0]->text().utf8(), "30天");
    EXPECT_EQ(page->m_lab2[2][2]->text().utf8(), "预计省元") << "a missing value shows empty";

    page->choseVipType(8003);
    EXPECT_EQ(page->m_choseVipState, 4) << "a card without its term is inert";
    page->toVipPayVC();
    page->getBtnClick();
    settle();
    EXPECT_EQ(navigation->topViewController(), page);
    page->choseVipType(8002);
    page->toVipPayVC();
    settle();
    ASSERT_TRUE(payPage());
    EXPECT_EQ(payPage()->payType(), "2");
    EXPECT_EQ(payPage()->numTwd(), "");
    TestSupport::expectRealFlow(server);
}

// The web posts act only for the live session they carry: another token is "no_login" and
// claims nothing.
TEST_F(VipCentre, WebPostsTakeTheUserFromTheLiveSessionOnly)
{
    Fnd::Clock::main().setWallTime(tuesday + 3600);
    logIn("demo002", "demo456");
    const std::string before = coins(10002);
    TempData::getuserdata()->token = Fnd::Str("0123456789abcdef0123456789abcdef");
    int logins = 0;
    UserApi::getVipActivityPtb({}, [&](const Fnd::Json&) { ++logins; }, {});
    settle();
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(coins(10002), before);
    EXPECT_EQ(webPosts("/index.php/VipActivity/getPtb").size(), 1u);
    TestSupport::expectRealFlow(server);
}

// Member kinds at the edges of the dates.
TEST(VipCentreKind, EdgesOfTheDates)
{
    struct Case {
        const char* userVip;
        std::int64_t now;
        int kind;
    };
    const Case cases[] = {
        { "{}", 50, 0 },
        { R"({"endtime":100,"endtime_vip":200})", 150, 0 }, // past E, V ahead
        { R"({"endtime":200,"endtime_vip":100})", 150, 1 },
        { R"({"endtime":"200","endtime_vip":"100"})", 100, 0 }, // now = V
        { R"({"endtime":200,"endtime_vip":100})", 200, 0 }, // now = E
        { R"({"endtime":200,"endtime_vip":300})", 200, 2 }, // now = E, V later
        { R"({"endtime":300,"endtime_vip":250})", 100, 2 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(VipSystemVC::memberKind(Fnd::Json::parse(c.userVip), c.now), c.kind) << c.userVip << " at " << c.now;
}

}
}
