#include "account/MobileRegisterVC.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "shell/KBTabbarController.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "recharge/PaymentDateView.h"
#include "recharge/RechargeChannelSheet.h"
#include "recharge/RechargeChoseAmountView.h"
#include "recharge/RechargeErrorVC.h"
#include "recharge/RechargeVC.h"
#include "recharge/RecommendPaymentTipView.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/Actions.h"
#include "tests/recharge/RechargeVCFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"

#include <algorithm>

namespace RechargeTests {

namespace {

std::string labelText(const std::shared_ptr<UI::Label>& label) { return TestSupport::Driver::textOf(*label).utf8(); }

// The amount sheets on screen.
std::vector<std::shared_ptr<RechargeChoseAmountView>> amountSheets(const TestSupport::Driver& driver)
{
    std::vector<std::shared_ptr<RechargeChoseAmountView>> sheets;
    for (const auto& view : driver.viewsOfClass(RechargeChoseAmountView::staticClassName(), false))
        if (auto sheet = std::dynamic_pointer_cast<RechargeChoseAmountView>(view); sheet && sheet->superview())
            sheets.push_back(sheet);
    return sheets;
}

void removeAmountSheets(const TestSupport::Driver& driver)
{
    for (const auto& sheet : amountSheets(driver))
        sheet->removeFromSuperview();
}

}

// Logged out, the recharge tab opens the login itself: no recharge page, the tab stays.
TEST_F(RechargeVCFixture, LoggedOutTabOpensTheLoginAndNoPage)
{
    tapTab(1);
    ASSERT_EQ(tabs->selectedIndex(), 1u);
    EXPECT_EQ(openFromTab(), nullptr);
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    EXPECT_TRUE(loginShown());
    EXPECT_FALSE(driver->viewOfClass("RechargeVC", false));
    EXPECT_EQ(count("pay_gold_page"), 0u);
    TestSupport::expectRealFlow(server);
}

// Logged in: every appearance loads the configuration, subscribes the user on the recharge
// WebSocket and runs the failed-pay check; the page shows the header, the fixed channel
// order with its icons, the recommended card and the last-used channel.
TEST_F(RechargeVCFixture, AppearanceLoadsConfigurationAndShowsTheChannels)
{
    auto page = openLoggedIn();
    ASSERT_TRUE(page);
    EXPECT_EQ(count("pay_gold_page"), 1u);
    EXPECT_EQ(count("check_fail_pay"), 1u);
    ASSERT_TRUE(pumpUntil([&] { return !server.subscribers().empty(); }));
    EXPECT_EQ(server.subscribers(), std::vector<int> { 10002 });

    EXPECT_EQ(labelText(page->userNameLabel()), "demo002");
    EXPECT_EQ(labelText(page->goldLabel()), "我的代币：88.50");
    const struct {
        const char* title;
        const char* icon;
    } grid[] = { { "支付宝支付", "recharge_type_6" }, { "微信支付", "recharge_type_5" }, { "MyCard", "recharge_type_3" },
        { "PayPal", "recharge_type_1" }, { "GASH", "recharge_type_4" }, { "Razer Gold", "recharge_type_2" },
        { "微信极速支付", "recharge_type_5" }, { "UniPin", "recharge_type_unipin" }, { "银联支付", "recharge_type_8" },
        { "GASH电信支付", "recharge_type_4" } };
    for (std::size_t k = 0; k < 10; ++k) {
        EXPECT_FALSE(page->payTypeButton(k)->isHidden()) << k;
        EXPECT_EQ(labelText(page->payTypeLabel(k)), grid[k].title) << k;
        ASSERT_NE(UI::Image::named(grid[k].icon), nullptr) << k;
        EXPECT_EQ(page->payTypeImage(k)->image(), UI::Image::named(grid[k].icon)) << k;
    }
    // is_cn_ip "1": the card recommends UniPin, for the payment day.
    EXPECT_FALSE(page->activityView()->isHidden());
    EXPECT_TRUE(driver->viewWithText("UniPin", true));
    EXPECT_TRUE(driver->viewWithText("(支付日活动)"));
    EXPECT_DOUBLE_EQ(page->payTypeView()->frame().height(), 420);
    EXPECT_DOUBLE_EQ(page->payTypeView()->frame().minY(), 80);
    EXPECT_TRUE(page->tipsView()->isHidden());
    // The sample user paid last with Visa & Master.
    EXPECT_FALSE(page->lastPayTypeView()->isHidden());
    EXPECT_TRUE(driver->viewWithText("Visa & Master"));
    EXPECT_DOUBLE_EQ(page->lastPayTypeView()->frame().minY(), page->payTypeView()->frame().maxY());
    // The bank cards went to the shared list, the ad list too.
    EXPECT_EQ(AppDelegate::shared().bankCardList.size(), 1u);
    EXPECT_EQ(AppDelegate::shared().rechargeAdList.size(), 1u);
    EXPECT_EQ(AppDelegate::shared().ali_pay_type, "app");

    // A second appearance loads again.
    auto cover = BaseVC::make();
    page->navigationController()->pushViewController(cover, false);
    ASSERT_TRUE(driver->runUntilIdle());
    page->navigationController()->popViewController(false);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(count("check_fail_pay"), 2u);
    EXPECT_EQ(count("pay_gold_page"), 2u);
    TestSupport::expectRealFlow(server);
}

// A configuration that fails or is refused leaves the page as it stood before the reply: an
// empty balance line, no channel button, no recommended card, no last-used channel; the next
// good one fills it.
TEST_F(RechargeVCFixture, AFailedOrRefusedConfigurationLeavesThePageAsBuilt)
{
    TestSupport::putReply(server, "pay_gold_page", TestSupport::ReplyKind::ServerError);
    auto page = openLoggedIn();
    ASSERT_TRUE(page);
    auto asBuilt = [&] {
        EXPECT_EQ(labelText(page->goldLabel()), "");
        for (std::size_t k = 0; k < 10; ++k)
            EXPECT_TRUE(page->payTypeButton(k)->isHidden()) << k;
        EXPECT_TRUE(page->activityView()->isHidden());
        EXPECT_TRUE(page->lastPayTypeView()->isHidden());
        EXPECT_TRUE(AppDelegate::shared().bankCardList.empty());
    };
    asBuilt();
    auto reappear = [&] {
        page->navigationController()->pushViewController(BaseVC::make(), false);
        ASSERT_TRUE(driver->runUntilIdle());
        page->navigationController()->popViewController(false);
        ASSERT_TRUE(driver->runUntilIdle());
    };
    server.handlers().add("pay_gold_page", [](Sandbox::HandlerContext&) { return Sandbox::Reply::error("系统繁忙"); });
    reappear();
    EXPECT_EQ(count("pay_gold_page"), 2u);
    asBuilt();

    server.handlers().replaceWith(Sandbox::registerRechargePageActions);
    reappear();
    EXPECT_EQ(labelText(page->goldLabel()), "我的代币：88.50");
    EXPECT_EQ(labelText(page->payTypeLabel(0)), "支付宝支付");
    EXPECT_FALSE(page->activityView()->isHidden());
    EXPECT_FALSE(page->lastPayTypeView()->isHidden());
    EXPECT_EQ(AppDelegate::shared().bankCardList.size(), 1u);
}

// The channel section's height follows the number of grid titles, 70 less without a usable
// recommendation; more than ten titles show no button at all.
TEST_F(RechargeVCFixture, SectionHeights)
{
    auto page = openLoggedIn();
    ASSERT_TRUE(page);
    const std::vector<std::string> all { "2", "3", "4", "5", "6", "7", "8", "51", "26", "301" };
    struct Case {
        std::size_t codes;
        const char* recommended;
        double height;
    };
    const Case cases[] = { { 1, "51", 200 }, { 2, "51", 200 }, { 3, "51", 255 }, { 4, "51", 255 }, { 6, "51", 310 }, { 8, "51", 365 },
        { 10, "51", 420 }, { 10, "0", 350 }, { 10, "", 350 }, { 10, "(null)", 350 }, { 0, "51", 200 } };
    for (const auto& test : cases) {
        page->config.pay_sort.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(test.codes));
        page->config.m_recommend_ex_array
            = Fnd::Json::array({ Fnd::Json::object({ { "num_id", "2" }, { "paytype_1", test.recommended }, { "paytype_2", "7" } }) });
        page->updateData();
        page->updateUI();
        EXPECT_DOUBLE_EQ(page->payTypeView()->frame().height(), test.height) << test.codes << " " << test.recommended;
        for (std::size_t k = 0; k < 10; ++k)
            EXPECT_EQ(page->payTypeButton(k)->isHidden(), k >= test.codes) << test.codes << " button " << k;
    }
    // Eleven titles: no button; unknown codes are skipped.
    page->config.pay_sort = all;
    page->config.pay_sort.push_back("1");
    page->updateData();
    for (std::size_t k = 0; k < 10; ++k)
        EXPECT_TRUE(page->payTypeButton(k)->isHidden()) << k;
    page->config.pay_sort = { "99", "2" };
    page->updateData();
    EXPECT_EQ(page->m_defaultPayTypeData, std::vector<std::string> { "支付宝支付" });
    // No recommendation: the card hides.
    page->config.m_recommend_ex_array = Fnd::Json::array();
    page->updateData();
    EXPECT_TRUE(page->activityView()->isHidden());
    page->selectPayTypeClick(1000);
    EXPECT_TRUE(amountSheets(*driver).empty());
    TestSupport::expectRealFlow(server);
}

// A grid channel with sub-channels opens the 380-point sheet; its rows share 270 points, at
// least five rows' worth; a row hands its channel on; the close button resets the state.
TEST_F(RechargeVCFixture, SubChannelSheet)
{
    auto page = openLoggedIn();
    ASSERT_TRUE(page);
    auto sheet = page->channelSheet();
    ASSERT_TRUE(sheet->isHidden());

    ASSERT_TRUE(driver->tap(page->payTypeButton(5))); // Razer Gold
    settle();
    EXPECT_FALSE(sheet->isHidden());
    EXPECT_EQ(page->payTypeChoseState, RechargeVC::stateRazerGold);
    EXPECT_EQ(labelText(sheet->titleLabel()), "Razer Gold");
    auto& table = *sheet->tableView();
    ASSERT_EQ(table.numberOfRowsInSection(0), 3);
    EXPECT_DOUBLE_EQ(*sheet->heightForRowAtIndexPath(table, { 0, 0 }), 54);
    EXPECT_DOUBLE_EQ(sheet->panel()->frame().height(), 380);
    EXPECT_DOUBLE_EQ(sheet->panel()->frame().minY(), sheet->frame().height() - 380);

    // Razer Gold itself: currency MYR, variant 1.
    sheet->didSelectRowAtIndexPath(table, { 0, 0 });
    settle();
    EXPECT_EQ(page->paytype, "7");
    EXPECT_EQ(page->currency_code, "MYR");
    EXPECT_EQ(page->paytype_code_id, "0");
    ASSERT_EQ(amountSheets(*driver).size(), 1u);
    removeAmountSheets(*driver);

    // The close button: the state goes back to none, the sheet hides.
    ASSERT_TRUE(driver->runUntilIdle());
    ASSERT_TRUE(driver->tapText("关闭"));
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(page->payTypeChoseState, RechargeVC::stateNone);
    EXPECT_TRUE(sheet->isHidden());

    // GASH telecoms: four rows; "远传电信" is 6 / 211 / 0.
    ASSERT_TRUE(driver->tap(page->payTypeButton(9)));
    settle();
    EXPECT_EQ(labelText(sheet->titleLabel()), "GASH电信支付");
    ASSERT_EQ(table.numberOfRowsInSection(0), 4);
    sheet->didSelectRowAtIndexPath(table, { 0, 3 });
    settle();
    EXPECT_EQ(page->paytype + "/" + page->paytype_code_id + "/" + page->currency_code, "6/211/0");
    removeAmountSheets(*driver);

    // The channel and currency lists: rows change nothing.
    page->paytype = "x";
    for (std::int32_t state : { RechargeVC::stateChannels, RechargeVC::stateCurrencies }) {
        page->showSheet(state);
        settle();
        EXPECT_EQ(labelText(sheet->titleLabel()), "选择货币类型");
        sheet->didSelectRowAtIndexPath(table, { 0, 0 });
        settle();
        EXPECT_EQ(page->paytype, "x");
        EXPECT_TRUE(amountSheets(*driver).empty());
    }
    EXPECT_EQ(table.numberOfRowsInSection(0), 8); // the currencies
    EXPECT_DOUBLE_EQ(*sheet->heightForRowAtIndexPath(table, { 0, 0 }), 33.75);
    TestSupport::expectRealFlow(server);
}

// changePay: Razer Gold PIN orders at once; other choices open the amount sheet with the
// variant and sub-code of the table.
TEST_F(RechargeVCFixture, ChangePayTable)
{
    auto page = openLoggedIn();
    ASSERT_TRUE(page);
    struct Case {
        const char* code;
        const char* currency;
        const char* subCode;
        std::int32_t variant;
        const char* sheetSubCode;
    };
    const Case cases[] = { { "7", "X", "302", 3, "302" }, { "7", "MYR", "0", 1, "0" }, { "4", "0", "28", 0, "28" },
        { "2", "cny", "0", 0, "0" }, { "5", "usd", "0", 0, "0" } };
    for (const auto& test : cases) {
        page->changePay(test.code, test.currency, test.subCode);
        settle();
        auto sheets = amountSheets(*driver);
        ASSERT_EQ(sheets.size(), 1u) << test.code << "/" << test.subCode;
        EXPECT_EQ(sheets[0]->payType, std::atoi(test.code));
        EXPECT_EQ(sheets[0]->molpayType, test.variant) << test.code << "/" << test.subCode;
        EXPECT_EQ(sheets[0]->paytype_code_id.utf8(), test.sheetSubCode);
        EXPECT_EQ(sheets[0]->changeCurrencyCode.utf8(), test.currency);
        EXPECT_TRUE(sheets[0]->isQuickPay);
        EXPECT_EQ(sheets[0]->cnyData, page->config.amountsJson("cny"));
        removeAmountSheets(*driver);
    }
    EXPECT_EQ(count("pay_gold"), 0u);
    TestSupport::expectRealFlow(server);
}

// Quick pay: the last-used channel opens the amount sheet with its sub-code unchanged.
TEST_F(RechargeVCFixture, QuickPayKeepsTheLastSubCode)
{
    auto page = openLoggedIn();
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver->tapText("Visa & Master"));
    settle();
    auto sheets = amountSheets(*driver);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->payType, 7);
    EXPECT_EQ(sheets[0]->paytype_code_id.utf8(), "302");
    EXPECT_EQ(page->paytype, "7");
    TestSupport::expectRealFlow(server);
}

// The web cashier's results and the "PayResult" broadcast: toasts for 3 s, and every accepted
// result refreshes the balance and reloads the configuration.
TEST_F(RechargeVCFixture, PayDataAndPayResultTables)
{
    auto page = openLoggedIn();
    ASSERT_TRUE(page);
    struct Case {
        const char* name;
        std::function<void()> deliver;
        const char* toast;
        bool reloads;
    };
    auto payData = [page](const char* json) { return [page, json] { page->payData(Fnd::Json::parse(json)); }; };
    auto payResult = [](Fnd::Json userInfo) {
        return [userInfo] { Fnd::NotificationCenter::defaultCenter().post("PayResult", nullptr, userInfo); };
    };
    auto result = [](const char* text) { return Fnd::Json::object({ { "result", text } }); };
    const Case cases[] = {
        { "cashier paid", payData(R"({"state":"1"})"), "储值成功", true },
        { "cashier left", payData(R"({"state":"675545345"})"), nullptr, true },
        { "cashier nothing", payData(R"({"state":"2"})"), nullptr, false },
        { "cashier failed", payData(R"({"state":"0"})"), "储值失败", false },
        { "cashier empty", payData("{}"), "储值失败", false },
        { "cashier not JSON", [page] { page->payData(Fnd::Json::missing()); }, "储值失败", false },
        { "H5 success", payResult(result("H5_TRADE_SUCCESS")), "储值成功", true },
        { "H5 fail", payResult(result("H5_TRADE_FAIL")), "储值失败", false },
        { "lower-case fail", payResult(result("h5_TRADE_FAIL")), "储值失败", false },
        { "query success", payResult(result("out_trade_no=12&resultStatus=success")), "储值成功", true },
        { "query zero", payResult(result("a=1&errCode=0&c=3")), "储值成功", true },
        { "single pair", payResult(result("errCode=0")), "储值成功", true },
        { "bare zero", payResult(result("0")), "储值失败", false },
        { "query failure", payResult(result("a=1&errCode=-2")), "储值失败", false },
        { "no user info", payResult(Fnd::Json()), "储值失败", false },
    };
    for (const auto& test : cases) {
        const auto userInfoBefore = count("get_userinfo");
        const auto configBefore = count("pay_gold_page");
        test.deliver();
        settle();
        const auto shown = toasts();
        if (test.toast)
            EXPECT_NE(std::find(shown.begin(), shown.end(), test.toast), shown.end()) << test.name;
        else
            EXPECT_TRUE(shown.empty()) << test.name;
        EXPECT_EQ(count("get_userinfo") - userInfoBefore, test.reloads ? 1u : 0u) << test.name;
        EXPECT_EQ(count("pay_gold_page") - configBefore, test.reloads ? 1u : 0u) << test.name;
        // The toast stays 3 s, then fades.
        driver->advance(3 + 3.5);
        EXPECT_TRUE(toasts().empty()) << test.name;
    }
    // payCallback from the amount sheet: only "1" reloads.
    for (const char* code : { "0", "(null)", "" }) {
        const auto before = count("pay_gold_page");
        page->payCallback(Fnd::Str(code));
        settle();
        EXPECT_EQ(count("pay_gold_page"), before) << code;
    }
    page->payCallback(Fnd::Str());
    page->payCallback(Fnd::Str("1"));
    settle();
    EXPECT_EQ(count("get_userinfo") >= 1u, true);
    TestSupport::expectRealFlow(server);
}

// The failed-pay check asks at most once a day: with "failPayTime" of today nothing is asked;
// with yesterday's and the answer "1" the help page opens and the time becomes now.
TEST_F(RechargeVCFixture, FailedPayCheckOncePerDay)
{
    logIn();
    sql("INSERT INTO failed_pay_users (uid) VALUES (10002)");
    auto& defaults = Fnd::UserDefaults::standard();
    const std::int64_t now = ToolClass::getCurrentTime();
    defaults.setString(RechargeVC::failPayTimeKey, Fnd::Str(std::to_string(now)));
    auto page = openFromTab();
    ASSERT_TRUE(page);
    EXPECT_EQ(count("check_fail_pay"), 0u);
    EXPECT_FALSE(std::dynamic_pointer_cast<RechargeErrorVC>(page->navigationController()->topViewController()));
    page->dismissViewController(false);
    settle();

    defaults.setString(RechargeVC::failPayTimeKey, Fnd::Str(std::to_string(now - 86400)));
    page = openFromTab();
    ASSERT_TRUE(page);
    EXPECT_EQ(count("check_fail_pay"), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<RechargeErrorVC>(page->navigationController()->topViewController()));
    EXPECT_EQ(page->fail_pay_max, "1");
    EXPECT_TRUE(RechargeVC::failPayShownToday());
    EXPECT_GE(std::atoll(defaults.stringForKey(RechargeVC::failPayTimeKey).c_str()), now);
    TestSupport::expectRealFlow(server);
}

// Logged out, the check still runs (the sandbox answers "0" to a visitor).
TEST_F(RechargeVCFixture, FailedPayCheckRunsLoggedOut)
{
    auto page = RechargeVC::make();
    auto navigation = BaseNavVC::make(BaseVC::make());
    tabs->presentViewController(navigation, false);
    settle();
    navigation->pushViewController(page, false);
    settle();
    EXPECT_EQ(count("check_fail_pay"), 1u);
    EXPECT_EQ(page->fail_pay_max, "0");
    EXPECT_TRUE(loginShown());
    EXPECT_FALSE(RechargeVC::failPayShownToday());
    TestSupport::expectRealFlow(server);
}

// A page inside a tab's stack whose user is cleared by a refused balance refresh opens the
// login on its next appearance; closing that login (the hand-over marker) returns to Home
// and does not open the login again.
TEST_F(RechargeVCFixture, HandOverMarkerReturnsToHome)
{
    logIn();
    tapTab(1);
    auto navigation = std::dynamic_pointer_cast<UI::NavigationController>(tabs->selectedViewController());
    ASSERT_TRUE(navigation);
    auto page = RechargeVC::make();
    navigation->pushViewController(page, false);
    settle();
    server.handlers().add("get_userinfo", [](Sandbox::HandlerContext&) { return Sandbox::Reply::error("账号异常"); });
    page->setGold();
    settle();
    ASSERT_EQ(TempData::getuserdata(), nullptr);

    navigation->pushViewController(BaseVC::make(), false);
    settle();
    navigation->popViewController(false);
    settle();
    ASSERT_TRUE(loginShown());
    auto login = std::dynamic_pointer_cast<MobileRegisterVC>(driver->topViewController());
    ASSERT_TRUE(login);
    login->back();
    settle();
    EXPECT_FALSE(loginShown());
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_EQ(RechargePayConfig::textOf(TempData::getcontrollerdata()["flag"]), "0");
    TestSupport::expectRealFlow(server);
}

// The card's corner tag opens the payment-day sheet for num_id "2" (nothing for other ids);
// the lines show with their highlights, a seventh line replacing the sixth.
TEST_F(RechargeVCFixture, PaymentDaySheet)
{
    auto page = openLoggedIn();
    ASSERT_TRUE(page);
    page->activityTipClick();
    settle();
    auto sheet = page->paymentDateView();
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->isHidden());
    // The note's heading and its text share one font.
    auto heading = std::dynamic_pointer_cast<UI::Label>(driver->viewWithText("温馨提示：", false));
    ASSERT_TRUE(heading);
    EXPECT_DOUBLE_EQ(heading->font().size, UI::Screen::main().fit(13));
    const auto& labels = sheet->lineLabels();
    // Each line of the rules as the page shows it, brackets taken out.
    const char* const shown[] = { "活动期间PLUS会员使用此支付储值", "单笔100 ~ 499代币，立返5%代币；", "单笔500 ~ 999代币，立返7%代币；",
        "单笔1000及以上代币，立返10%代币；", "非PLUS会员单笔100及以上代币立返4.8%代币。", "以上活动，不限次数。" };
    ASSERT_EQ(labels.size(), std::size(shown));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labelText(labels[i]), shown[i]) << i;
        EXPECT_FALSE(labels[i]->isHidden()) << i;
    }
    auto attributed = labels[4]->attributedText();
    ASSERT_TRUE(attributed);
    EXPECT_EQ(attributed->attributesAt(0).color, Gfx::Color::rgb(0xFF5342));
    EXPECT_EQ(attributed->attributesAt(6).color, Gfx::Color::rgb(0xFF5342));
    EXPECT_FALSE(attributed->attributesAt(7).color == Gfx::Color::rgb(0xFF5342));
    EXPECT_EQ(attributed->attributesAt(19).color, Gfx::Color::rgb(0xFF5543));
    EXPECT_EQ(attributed->attributesAt(24).color, Gfx::Color::rgb(0xFF5543));
    // The notice under "温馨提示：" wraps: its label is as high as all its lines.
    auto notices = driver->findAll([](UI::View& view) {
        auto* label = dynamic_cast<UI::Label*>(&view);
        return label && TestSupport::Driver::textOf(*label).utf8().find("平台币仅限") != std::string::npos;
    }, false);
    ASSERT_EQ(notices.size(), 1u);
    auto notice = std::static_pointer_cast<UI::Label>(notices[0]);
    EXPECT_GT(notice->frame().height(), 1.5 * notice->font().size);
    EXPECT_NEAR(notice->sizeThatFits({ notice->frame().width(), 1000 }).height, notice->frame().height(), 1);

    // "去充值" pays through the recommended channel (UniPin) with the sheet left open.
    ASSERT_TRUE(driver->tap(sheet->rechargeButton()));
    settle();
    auto sheets = amountSheets(*driver);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->payType, 51);
    EXPECT_FALSE(sheet->isHidden());
    removeAmountSheets(*driver);

    sheet->setHidden(true);
    page->config.setRuleLines({ "l0", "l1", "l2", "l3", "l4", "l5", "l6" });
    page->showPaymentDateView();
    EXPECT_EQ(labelText(labels[4]), "l4");
    EXPECT_EQ(labelText(labels[5]), "l6");
    page->config.setRuleLines({ "only" });
    page->showPaymentDateView();
    EXPECT_FALSE(labels[0]->isHidden());
    EXPECT_TRUE(labels[1]->isHidden());

    sheet->setHidden(true);
    page->config.m_recommend_ex_array = Fnd::Json::array({ Fnd::Json::object({ { "num_id", "3" } }) });
    page->activityTipClick();
    EXPECT_TRUE(sheet->isHidden());
    EXPECT_FALSE(page->recommendPaymentTipView());
    page->config.m_recommend_ex_array = Fnd::Json::array({ Fnd::Json::object({ { "num_id", "1" } }) });
    page->activityTipClick();
    ASSERT_TRUE(page->recommendPaymentTipView());
    EXPECT_FALSE(page->recommendPaymentTipView()->isHidden());
    TestSupport::expectRealFlow(server);
}

}

namespace RechargeTests {

// Kept with the page though nothing opens them: the currency list, the way back to the
// channel list, and the payment-day claim with nothing to claim.
TEST_F(RechargeVCFixture, UncalledHelpers)
{
    auto page = openLoggedIn();
    ASSERT_TRUE(page);
    page->showCurrencyTypeClick();
    EXPECT_EQ(page->payTypeChoseState, RechargeVC::stateCurrencies);
    EXPECT_FALSE(page->channelSheet()->isHidden());
    EXPECT_EQ(page->channelSheet()->tableView()->numberOfRowsInSection(0), 8);
    page->payTypeBackClick();
    EXPECT_EQ(page->payTypeChoseState, RechargeVC::stateChannels);
    EXPECT_EQ(page->channelSheet()->tableView()->numberOfRowsInSection(0), 10);

    ASSERT_FLOAT_EQ(page->config.m_payment_days_ptb_mount, 0.f);
    page->getPaymentDaysPtb();
    settle();
    EXPECT_EQ(toasts(), std::vector<std::string> { "没有可领取的额度!" });
    EXPECT_EQ(count("get_payment_days_ptb"), 0u);
    TestSupport::expectRealFlow(server);
}

}
