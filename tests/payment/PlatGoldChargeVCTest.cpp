/*
 * Checks the wallet top-up page from amount and payment choice through to the "pay_gold" order,
 * the payment result and the refreshed balance. Tests act through the page's buttons and text
 * field or post a "PayResult" notification, then read toasts, labels and the sandbox's recorded
 * requests. The server keeps its requests for the length of a test, so orders() and count() give
 * running totals, and tests that need a difference take a baseline first. The stored user in
 * TempData matters throughout: it supplies the balance shown and decides whether the real-name
 * page comes before an order.
 */
#include "account/VerifyRealNameVC.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/TempData.h"
#include "payment/PlatGoldChargeVC.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/AlipayStandIn.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/payment/PaymentFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"

namespace PaymentTests {

namespace {

class PlatGoldChargeVCTest : public PaymentFixture {
protected:
    // Pushes a new page each time, so amount, payment choice and typed text start from their
    // defaults.
    std::shared_ptr<PlatGoldChargeVC> open()
    {
        auto page = PlatGoldChargeVC::make();
        navigation->pushViewController(page, false);
        settle();
        return page;
    }

    // Returns copies of the orders recorded so far, oldest first, so back() is the latest one.
    std::vector<Sandbox::RecordedRequest> orders() const
    {
        std::vector<Sandbox::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.action() == "pay_gold")
                found.push_back(request);
        return found;
    }

    std::size_t count(const std::string& action) const
    {
        std::size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& request : server.requests())
            n += request.action() == action;
        return n;
    }
};

// The confirm rules in their order: the custom text replaces the chosen amount, the minimum
// of 10 and WeChat's ceiling of 49999; what passes them becomes a "pay_gold" order.
TEST_F(PlatGoldChargeVCTest, AmountRulesDecideTheOrder)
{
    logIn();
    // Needed by the WeChat rows: without this scheme, confirming a WeChat payment brings up the
    // plug-in question instead.
    Fnd::Application::shared().addInstalledScheme("zenthocashier");
    struct Case {
        const char* label;
        int amountTag; // 0: the custom field
        const char* typed;
        int payTag;
        const char* toast; // nullptr: an order is sent
        const char* paytype;
        const char* amount;
    };
    // The rows sit on both sides of each limit: 9 is refused and 10 passes, 49999 passes and 50000
    // is refused. The same 50000 goes through with Alipay, which shows that the ceiling belongs to
    // WeChat alone. The last row picks 500 by button and then focuses the custom field; that drops
    // the button's choice, so the empty text is judged and falls under the minimum.
    const Case cases[] = {
        { "custom 9", 0, "9", PlatGoldChargeVC::alipayTag, "钱包数量10元起充", nullptr, nullptr },
        { "custom 10 Alipay", 0, "10", PlatGoldChargeVC::alipayTag, nullptr, "2", "10" },
        { "custom 50000 WeChat", 0, "50000", PlatGoldChargeVC::weChatTag, "微信支付金额不可大于49999", nullptr, nullptr },
        { "custom 49999 WeChat", 0, "49999", PlatGoldChargeVC::weChatTag, nullptr, "3", "49999" },
        { "custom 50000 Alipay", 0, "50000", PlatGoldChargeVC::alipayTag, nullptr, "2", "50000" },
        { "button 30 WeChat", 101, "", PlatGoldChargeVC::weChatTag, nullptr, "3", "30" },
        { "custom field left empty after 500", 104, "", PlatGoldChargeVC::alipayTag, "钱包数量10元起充", nullptr, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto page = open();
        // Orders of earlier cases are still in the list, so each case is measured against the
        // count before its own confirm.
        const std::size_t before = orders().size();
        if (c.amountTag)
            page->btnClick(c.amountTag);
        if (*c.typed) {
            ASSERT_TRUE(driver->typeText(page->zdyText(), c.typed));
        } else if (c.amountTag == 104) {
            // Focus alone, with no typing, is what this row is about; typeText() with an empty
            // string is therefore not used.
            ASSERT_TRUE(page->zdyText()->becomeFirstResponder());
        }
        page->btnClick1(c.payTag);
        ASSERT_TRUE(driver->tap(page->confirmButton()));
        settle();
        auto sent = orders();
        if (c.toast) {
            EXPECT_EQ(sent.size(), before);
            // The clock does not move between the cases, so older toasts may still be listed; the
            // newest is last.
            EXPECT_EQ(toasts().back(), c.toast);
        } else {
            ASSERT_EQ(sent.size(), before + 1);
            auto& fields = *sent.back().decoded;
            EXPECT_EQ(fields.value("paytype"), c.paytype);
            EXPECT_EQ(fields.value("amount"), c.amount);
            EXPECT_EQ(fields.value("currency_code"), "CNY");
            EXPECT_EQ(fields.value("paytype_code_id"), "0");
        }
        // Removes this case's page, so the next open() starts from the root again.
        navigation->popToRootViewController(false);
        settle();
    }
    TestSupport::expectRealFlow(server);
}

// The custom field: a first "0" is refused with a toast, a sixth digit is refused, deletions
// pass; focusing it clears the amount buttons' choice.
TEST_F(PlatGoldChargeVCTest, CustomFieldInput)
{
    logIn();
    auto page = open();
    auto field = page->zdyText();
    // typeText() returns false when the field refuses a character, and the text stays as it was.
    EXPECT_FALSE(driver->typeText(field, "0"));
    EXPECT_EQ(field->text().utf8(), "");
    EXPECT_EQ(toasts().back(), "第一个数字不能为0");
    // chooseType is 2 while the custom field supplies the amount and 1 after an amount button, as
    // the check after btnClick(102) shows.
    EXPECT_EQ(page->chooseType, 2);
    EXPECT_EQ(page->amountButtons()[3]->backgroundColor(), Gfx::Color::rgb(0xFFFFFF));
    // Five digits fill the field; the sixth is refused and leaves "12345" in place.
    ASSERT_TRUE(driver->typeText(field, "12345"));
    EXPECT_FALSE(driver->typeText(field, "6"));
    EXPECT_EQ(field->text().utf8(), "12345");
    // Asks whether the fifth digit (position 4, length 1) may be deleted. It only asks: the text
    // is still "12345" at the end of the test.
    EXPECT_TRUE(field->shouldChangeCharacters(*field, { 4, 1 }, ""));
    // A choice of a button keeps the typed text.
    page->btnClick(102);
    EXPECT_EQ(page->chooseType, 1);
    EXPECT_EQ(page->money.utf8(), "50");
    EXPECT_EQ(field->text().utf8(), "12345");
}

// A user without a legal name, or nobody, gets the real-name page and no order.
TEST_F(PlatGoldChargeVCTest, RealNameComesFirst)
{
    logIn("demo001", "demo123");
    // The logged-in round has to come first, because the second one clears the stored user and
    // nothing logs in again.
    for (bool loggedIn : { true, false }) {
        SCOPED_TRACE(loggedIn);
        if (!loggedIn)
            TempData::setuserdata(nullptr);
        auto page = open();
        ASSERT_TRUE(driver->tap(page->confirmButton()));
        settle();
        driver->runUntilIdle();
        auto verify = std::dynamic_pointer_cast<VerifyRealNameVC>(navigation->topViewController());
        ASSERT_NE(verify, nullptr);
        EXPECT_EQ(verify->type, 1);
        EXPECT_FALSE(verify->IsAgainVerify);
        // Counts over the whole test, so it also proves that the earlier round sent no order.
        EXPECT_EQ(count("pay_gold"), 0u);
        navigation->popToRootViewController(false);
        settle();
    }
    TestSupport::expectRealFlow(server);
}

// An Alipay order end to end: "pay_gold" with the default 100, the Alipay client paid, the
// success toast and the balance read again into the label.
TEST_F(PlatGoldChargeVCTest, AlipayOrderEndToEnd)
{
    logIn();
    auto page = open();
    // The baseline keeps reads made before the payment, such as any during login, from passing as
    // the refresh.
    const std::size_t userReads = count("get_userinfo");
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    settle();
    auto sent = orders();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].decoded->value("paytype"), "2");
    EXPECT_EQ(sent[0].decoded->value("amount"), "100");
    auto& alipay = Svc::AlipayStandIn::shared();
    ASSERT_EQ(alipay.callCount("payOrder"), 1);
    ASSERT_FALSE(page->out_trade_no.utf8().empty());
    // Ties the two halves together: the trade number the page kept must appear in the order string
    // handed to the Alipay client.
    EXPECT_NE(alipay.lastCall("payOrder").arguments["orderString"].text().find(page->out_trade_no.utf8()), std::string::npos);
    EXPECT_EQ(toasts().back(), "充值成功");
    EXPECT_GT(count("get_userinfo"), userReads);
    auto user = TempData::getuserdata();
    ASSERT_TRUE(user);
    EXPECT_EQ(page->goldLab()->attributedText()->string(), "钱包 " + user->pingtaibi.utf8());
    TestSupport::expectRealFlow(server);
}

// "PayResult": "…=0" is a payment; any other value, or a text without "=", a failure toast,
// and the page goes on.
TEST_F(PlatGoldChargeVCTest, PayResultTexts)
{
    struct Case {
        const char* result;
        bool paid;
    };
    // The piece after the first "=" decides. "result=0=x" splits into "result", "0" and "x" and
    // counts as paid; "=" leaves an empty piece and "-2" has none, so both count as failures.
    const Case cases[] = { { "resultStatus=0", true }, { "result=0=x", true }, { "result=1", false }, { "-2", false },
        { "", false }, { "=", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(PlatGoldChargeVC::isPaidResult(c.result), c.paid);
    }

    logIn();
    auto page = open();
    // The stored balance until a payment's refresh answers.
    const std::string stored = "钱包 " + TempData::getuserdata()->pingtaibi.utf8();
    EXPECT_EQ(driver->textOf(*page->goldLab()).utf8(), stored);
    // Changes the balance behind the app's back, after the page was opened. The label can then
    // show 4321 only if the page asks the server again.
    server.withDatabase([](Sandbox::Database& database) { database.run("UPDATE users SET coins = 4321 WHERE uid = 10002"); });
    Fnd::NotificationCenter::defaultCenter().post("PayResult", nullptr, Fnd::Json::object({ { "result", "-2" } }));
    settle();
    EXPECT_EQ(toasts().back(), "支付失败");
    // A failed payment triggers no refresh, so the old balance stays although the server already
    // holds the new one.
    EXPECT_EQ(driver->textOf(*page->goldLab()).utf8(), stored);
    Fnd::NotificationCenter::defaultCenter().post("PayResult", nullptr, Fnd::Json::object({ { "result", "code=0" } }));
    settle();
    EXPECT_EQ(toasts().back(), "充值成功");
    const std::string refreshed = "钱包 4321.00";
    EXPECT_EQ(driver->textOf(*page->goldLab()).utf8(), refreshed);
    ASSERT_TRUE(page->goldLab()->attributedText());
    // "钱包 " takes positions 0 to 2, so position 3 is the first digit.
    EXPECT_EQ(page->goldLab()->attributedText()->attributesAt(3).color, Gfx::Color::rgb(0xFF0000)) << "the number in red";

    // A failed refresh leaves the label and the user; a refused one logs the user out.
    TestSupport::putReply(server, "get_userinfo", TestSupport::ReplyKind::ServerError);
    Fnd::NotificationCenter::defaultCenter().post("PayResult", nullptr, Fnd::Json::object({ { "result", "code=0" } }));
    settle();
    EXPECT_EQ(driver->textOf(*page->goldLab()).utf8(), refreshed);
    EXPECT_TRUE(TempData::getuserdata());
    // The refusal comes last because it removes the stored user, and the failed refresh before it
    // checks that the user is still there.
    server.handlers().add("get_userinfo", [](Sandbox::HandlerContext&) { return Sandbox::Reply::error("系统繁忙"); });
    Fnd::NotificationCenter::defaultCenter().post("PayResult", nullptr, Fnd::Json::object({ { "result", "code=0" } }));
    settle();
    EXPECT_EQ(driver->textOf(*page->goldLab()).utf8(), refreshed);
    EXPECT_FALSE(TempData::getuserdata());
    TestSupport::expectRealFlow(server);
}

// Without the cashier app, in this client's flavour: the plug-in question; "不可以" only closes.
TEST_F(PlatGoldChargeVCTest, MissingCashierAppOffersThePlugIn)
{
    logIn();
    // Removed explicitly, so the test does not depend on which schemes were installed before it.
    Fnd::Application::shared().removeInstalledScheme("zenthocashier");
    auto page = open();
    page->btnClick1(PlatGoldChargeVC::weChatTag);
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    settle();
    auto alert = std::dynamic_pointer_cast<UI::AlertController>(driver->topViewController());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "将为您下载安装最新微信收银插件，可以吗？");
    // Taken while the alert is open, so the later comparison covers just what the "不可以" button
    // does.
    const std::size_t opened = Fnd::Application::shared().openedURLs().size();
    ASSERT_TRUE(driver->tapText("不可以"));
    settle();
    EXPECT_EQ(driver->topViewController(), page);
    EXPECT_EQ(Fnd::Application::shared().openedURLs().size(), opened);
    EXPECT_EQ(count("ios_vip_download"), 0u);
    TestSupport::expectRealFlow(server);
}

// The member flavour's fetch of the cashier app: "ios_vip_download" for the cashier package
// with the device's UDID, its answer shown over the navigation view.
TEST_F(PlatGoldChargeVCTest, CashierPackageFetch)
{
    logIn();
    auto page = open();
    // The answer is added as a subview of the navigation view, so a growing count is the sign that
    // it was shown.
    const std::size_t before = navigation->view()->subviews().size();
    page->getDownloadInfo1();
    settle();
    std::vector<Sandbox::RecordedRequest> asked;
    for (const auto& request : server.requests())
        if (request.action() == "ios_vip_download")
            asked.push_back(request);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].decoded->value("gameid"), "100002");
    EXPECT_GT(navigation->view()->subviews().size(), before);
    TestSupport::expectRealFlow(server);
}

}

}
