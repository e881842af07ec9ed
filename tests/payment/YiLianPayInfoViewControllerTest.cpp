/*
 * Drives the form for paying with a new bank card through simulated taps and typing, then checks
 * what it shows and which requests reach the sandbox server. Control follows one path: identity
 * fields, code request, order id from the reply, then a payment that sends the order id back with
 * the code. Some tests put canned replies in with answer(), while the later ones let the sandbox
 * create the order, fetch its code with codeOf() and go on to compare coins and saved cards. The
 * closing test calls the static text rules without a form.
 */
#include "account/VerifyRealNameVC.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/AppDelegate.h"
#include "payment/BankDateChoseView.h"
#include "payment/YiLianPayInfoViewController.h"
#include "payment/YiLianPayMyBankCardVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "recharge/RechargeChoseAmountView.h"
#include "sandbox/Database.h"
#include "sandbox/actions/YiLianActions.h"
#include "tests/payment/BankCardFixture.h"
#include "tests/support/Toasts.h"

#include <string>
#include <vector>

namespace LedgerTests {

namespace {

// Canned reply to a code request. NeedPwd "1" is what makes the form reveal rows 6 and 7, and the
// order id must come back unchanged as orderid in the payment.
const char* const okCode = R"({"state":"ok","msg":"","data":{"orderid":"PG00000042","NeedPwd":"1"}})";

}

class YiLianPayInfoViewControllerTest : public BankCardFixture {
protected:
    // The currency, pay type and amount are set before the push, so the form already has them when
    // it comes on screen. An empty amount is accepted and stands for a form opened without one.
    std::shared_ptr<YiLianPayInfoViewController> open(const std::string& amount = "100")
    {
        auto form = YiLianPayInfoViewController::make();
        form->setCurrency_code(Fnd::Str("CNY"));
        form->setPayType(26);
        form->setAmountStr(Fnd::Str(amount));
        push(form);
        return form;
    }
    // The form numbers its fields from 1, so texts[0] goes into inputField(1): card number, name,
    // identity number, phone. An empty text leaves its field untouched. The ASSERT ends just this
    // helper on failure; the calling test runs on.
    void fillIdentity(const YiLianPayInfoViewController& form, const std::vector<std::string>& texts)
    {
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (!texts[i].empty()) {
                ASSERT_TRUE(driver->typeText(form.inputField(static_cast<int>(i) + 1), texts[i]));
            }
    }
    // Reads the balance from the sandbox database and not from the app, as text, so tests compare
    // exact strings such as "88.50". The uid must exist, because the first row is taken directly.
    std::string coins(int uid)
    {
        std::string value;
        server.withDatabase([&](Sandbox::Database& database) {
            value = Sandbox::Database::text(database.query("SELECT coins FROM users WHERE uid = ?", { uid }).front(), "coins");
        });
        return value;
    }
    // Waits, taps, then lets the reply be handled, so the caller can check the outcome at once.
    // The second passes before the tap; a countdown started by the tap therefore still has its
    // full length when this returns.
    void tapAndSettle(const std::shared_ptr<UI::Button>& button)
    {
        // The user takes a moment between two taps on the same button.
        driver->advance(1);
        ASSERT_TRUE(driver->tap(button));
        settle();
    }
};

TEST_F(YiLianPayInfoViewControllerTest, TheFirstEmptyIdentityFieldStopsTheCodeRequest)
{
    struct Case {
        std::vector<std::string> fields;
        const char* toast;
    };
    // The cases fix the order of the checks: card number, name, identity number, phone. In the
    // first, four fields are empty and just the card number is named; in the second, the fields
    // after the missing name are filled and change nothing.
    const Case cases[] = {
        { { "", "", "", "" }, "请输入银行卡号！" },
        { { "6217000011112222333", "", "110105199001010011", "13800138002" }, "请输入姓名！" },
        { { "6217000011112222333", "张三", "", "" }, "请输入身份证号！" },
        { { "6217000011112222333", "张三", "110105199001010011", "" }, "请输入手机号！" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        auto form = open();
        fillIdentity(*form, c.fields);
        tapAndSettle(form->getCodeBtn());
        EXPECT_EQ(toasts(), (std::vector<std::string> { c.toast }));
        EXPECT_TRUE(requests("pay_gold").empty());
        // The toasts are compared as a whole list, so one left over from this case would fail the
        // next. Popping the form lets the next case start from an untouched one.
        TestSupport::removeToasts(*window);
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(YiLianPayInfoViewControllerTest, TheCodeAsksForCardDataAndCountsDownOnce)
{
    answer("pay_gold", okCode);
    // Opened without an amount: the label shows a formatted zero, while the request checked
    // further down carries the raw empty text.
    auto form = open("");
    EXPECT_EQ(form->payValueLabel()->text().utf8(), "￥0.00");
    EXPECT_TRUE(form->inputRow(6)->isHidden());
    EXPECT_TRUE(form->inputRow(7)->isHidden());
    // Fields 6 and 7 are already masked while their rows are hidden, so nothing shows in clear
    // when the reply reveals them.
    EXPECT_TRUE(form->inputField(6)->isSecureTextEntry());
    EXPECT_TRUE(form->inputField(7)->isSecureTextEntry());
    fillIdentity(*form, { "6217000011112222333", "张三", "110105199001010011", "13800138002" });

    // A second tap while the first request is under way sends nothing.
    ASSERT_TRUE(driver->tap(form->getCodeBtn()));
    ASSERT_TRUE(driver->tap(form->getCodeBtn()));
    settle();
    auto sent = requests("pay_gold");
    ASSERT_EQ(sent.size(), 1u);
    const auto& values = *sent[0].decoded;
    EXPECT_EQ(values.value("paytype"), "26");
    EXPECT_EQ(values.value("amount"), "");
    EXPECT_EQ(values.value("account_number"), "6217000011112222333");
    EXPECT_EQ(values.value("real_name"), "张三");
    EXPECT_EQ(values.value("idcard"), "110105199001010011");
    EXPECT_EQ(values.value("mobile"), "13800138002");

    EXPECT_EQ(toasts(), (std::vector<std::string> { "验证码已发送，注意查收！" }));
    EXPECT_EQ(form->orderId().utf8(), "PG00000042");
    EXPECT_EQ(form->needPwd().utf8(), "1");
    EXPECT_FALSE(form->inputRow(6)->isHidden());
    EXPECT_FALSE(form->inputRow(7)->isHidden());
    // The code row leaves room for its button beside it; the others span the form.
    EXPECT_DOUBLE_EQ(form->inputRow(5)->frame().width(), 210);
    EXPECT_LT(form->inputRow(5)->frame().maxX(), form->getCodeBtn()->frame().minX());
    // The revealed rows take their place in the column: row 6 is 10 points below row 5, the pay
    // button 15 below row 7 and the info text 15 below the button. Moving one gap shifts what
    // follows it.
    EXPECT_DOUBLE_EQ(form->inputRow(6)->frame().width(), form->inputRow(4)->frame().width());
    EXPECT_DOUBLE_EQ(form->inputRow(6)->frame().y(), form->inputRow(5)->frame().maxY() + 10);
    EXPECT_DOUBLE_EQ(form->payBtn()->frame().y(), form->inputRow(7)->frame().maxY() + 15);
    EXPECT_DOUBLE_EQ(form->infoLabel()->frame().y(), form->payBtn()->frame().maxY() + 15);

    EXPECT_FALSE(form->getCodeBtn()->isUserInteractionEnabled());
    // The countdown lasts 59 seconds: after 1 the title reads 58, after 1 + 57 = 58 it reads 1,
    // and after 59 the plain title is back and the button takes taps again.
    driver->advance(1);
    EXPECT_EQ(form->getCodeBtn()->currentTitle().utf8(), "重发(58)");
    driver->advance(57);
    EXPECT_EQ(form->getCodeBtn()->currentTitle().utf8(), "重发(1)");
    EXPECT_FALSE(form->getCodeBtn()->isUserInteractionEnabled());
    driver->advance(1);
    EXPECT_EQ(form->getCodeBtn()->currentTitle().utf8(), "获取验证码");
    EXPECT_TRUE(form->getCodeBtn()->isUserInteractionEnabled());
    EXPECT_TRUE(form->timer.expired());
}

TEST_F(YiLianPayInfoViewControllerTest, PayChecksTheCodeThenTheCardDataAndSendsExpiryAndSecurityCode)
{
    answer("pay_gold", okCode);
    // The payment is answered with a refusal, so the test can check that the form survives it. The
    // two local checks before it must stop without reaching this reply.
    answer("pay_gold_yilian", R"({"state":"error","msg":"验证码错误","data":""})");
    auto form = open();
    fillIdentity(*form, { "6217000011112222333", "张三", "110105199001010011", "13800138002" });
    tapAndSettle(form->getCodeBtn());
    TestSupport::removeToasts(*window);

    tapAndSettle(form->payBtn());
    EXPECT_EQ(toasts(), (std::vector<std::string> { "请输入验证码！" }));
    TestSupport::removeToasts(*window);

    ASSERT_TRUE(driver->typeText(form->inputField(5), "654321"));
    tapAndSettle(form->payBtn());
    EXPECT_EQ(toasts(), (std::vector<std::string> { "信用卡有效期！" }));
    TestSupport::removeToasts(*window);
    EXPECT_TRUE(requests("pay_gold_yilian").empty());

    // The expiry field opens the picker, never the keyboard; the picker's date fills it.
    ASSERT_TRUE(driver->tap(form->dateButton()));
    settle();
    EXPECT_FALSE(form->inputField(6)->isFirstResponder());
    auto picker = driver->first<BankDateChoseView>();
    ASSERT_TRUE(picker);
    // Calls the callback the form gave the picker, as choosing a date would, and then removes the
    // picker by hand, since no button of it was tapped.
    picker->choseDate()(Fnd::Str("09/27"));
    picker->removeFromSuperview();
    EXPECT_EQ(form->inputField(6)->text().utf8(), "09/27");
    ASSERT_TRUE(driver->typeText(form->inputField(7), "123"));

    tapAndSettle(form->payBtn());
    auto paid = requests("pay_gold_yilian");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].decoded->value("orderid"), "PG00000042");
    EXPECT_EQ(paid[0].decoded->value("code"), "654321");
    // The slash is dropped from the expiry and the security code is appended: "09/27" and "123"
    // give "0927" + "123".
    EXPECT_EQ(paid[0].decoded->value("pwd"), "0927123");
    // Refused: the server's message, and the form stays as it was, usable again.
    EXPECT_EQ(toasts(), (std::vector<std::string> { "验证码错误" }));
    EXPECT_EQ(navigation->topViewController(), form);
    EXPECT_TRUE(form->payBtn()->isUserInteractionEnabled());
    EXPECT_EQ(form->inputField(7)->text().utf8(), "123");

    // Leaving the form clears the card's expiry and security code.
    navigation->popViewController(false);
    settle();
    // The form can still be read after the pop because the test holds its own shared pointer to
    // it.
    EXPECT_EQ(form->inputField(6)->text().utf8(), "");
    EXPECT_EQ(form->inputField(7)->text().utf8(), "");
}

TEST_F(YiLianPayInfoViewControllerTest, WithoutARealNameTheCodeRequestOpensTheRealNamePage)
{
    auto form = open();
    fillIdentity(*form, { "6217000011112222333", "张三", "110105199001010011", "13800138001" });
    tapAndSettle(form->getCodeBtn());
    // No canned reply here: the request does reach the sandbox, and its answer leads to the
    // real-name page. No order id is stored and the button stays enabled, so no countdown has
    // begun.
    ASSERT_EQ(requests("pay_gold").size(), 1u);
    EXPECT_TRUE(form->orderId().utf8().empty());
    ASSERT_TRUE(driver->runUntilIdle());
    auto presented = std::dynamic_pointer_cast<BaseNavVC>(topScreen()->navigationController());
    ASSERT_TRUE(presented);
    EXPECT_TRUE(std::dynamic_pointer_cast<VerifyRealNameVC>(presented->topViewController()));
    EXPECT_TRUE(form->getCodeBtn()->isUserInteractionEnabled());
}

// demo002 (a real name on record) without saved cards pays 100 yuan with a new debit card: the
// amount sheet opens the form, the sandbox's code pays the order after a wrong one is refused.
TEST_F(YiLianPayInfoViewControllerTest, ANewCardPaysFromTheAmountSheetAndTheCoinsArrive)
{
    logIn("demo002", "demo456");
    // The cards are deleted in the database first and the app's list is loaded afterwards; the
    // other way round the app would still hold the old cards and the sheet would not lead to the
    // new-card form.
    sql("DELETE FROM bank_cards WHERE uid = 10002");
    loadSavedCards();
    ASSERT_TRUE(AppDelegate::shared().bankCardList.empty());

    auto sheet = RechargeChoseAmountView::make(UI::Screen::main().bounds());
    sheet->setCnyData(Fnd::Json::array({ 10, 30, 50, 100, 200, 500, 1000, 2000 }));
    sheet->setPayType(26);
    sheet->setIsQuickPay(true);
    sheet->updateData(26);
    navigation->view()->addSubview(sheet);
    // The index counts from one: "4" picks the fourth amount of 10, 30, 50, 100, which is the 100
    // the form receives.
    sheet->setDefaultAmountIndex(Fnd::Json("4"));
    settle();
    driver->advance(1);
    ASSERT_TRUE(driver->tap(sheet->payButton()));
    ASSERT_TRUE(driver->runUntilIdle());
    auto form = std::dynamic_pointer_cast<YiLianPayInfoViewController>(navigation->topViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->amountStr.utf8(), "100");
    EXPECT_EQ(form->payValueLabel()->text().utf8(), "￥100.00");

    fillIdentity(*form, { "6217000099998888777", "张三", "11010519491231002X", "13800138002" });
    tapAndSettle(form->getCodeBtn());
    ASSERT_FALSE(form->orderId().utf8().empty());
    // For this card the sandbox answers NeedPwd "0", so the expiry row stays hidden and the
    // payment goes out with an empty pwd.
    EXPECT_EQ(form->needPwd().utf8(), "0");
    EXPECT_TRUE(form->inputRow(6)->isHidden());
    driver->advance(1);
    EXPECT_EQ(form->getCodeBtn()->currentTitle().utf8(), "重发(58)");
    const std::string code = Sandbox::YiLianActions::codeOf(server, form->orderId().utf8());
    ASSERT_EQ(code.size(), 6u);

    // Guarantees a wrong code whatever the sandbox drew: "000000" is typed unless that happens to
    // be the right one, and then "111111" is.
    ASSERT_TRUE(driver->typeText(form->inputField(5), code == "000000" ? "111111" : "000000"));
    tapAndSettle(form->payBtn());
    EXPECT_EQ(toasts().back(), "验证码错误");
    EXPECT_EQ(navigation->topViewController(), form);
    EXPECT_EQ(coins(10002), "88.50");

    // A refused form keeps what was typed, so the wrong code is cleared before the right one goes
    // in.
    form->inputField(5)->setText(Fnd::Str(""));
    ASSERT_TRUE(driver->typeText(form->inputField(5), code));
    tapAndSettle(form->payBtn());
    auto paid = requests("pay_gold_yilian");
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[1].decoded->value("pwd"), "");
    EXPECT_EQ(toasts().back(), "充值成功");
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    // 88.50 + 100 = 188.50. The refused attempt before it moved nothing, and the single ledger row
    // below confirms that the order was credited once.
    EXPECT_EQ(coins(10002), "188.50");
    int ledgerRows = 0;
    server.withDatabase([&](Sandbox::Database& database) {
        ledgerRows = static_cast<int>(database
                                          .query("SELECT id FROM ledger_entries WHERE uid = 10002 AND ledger = 'gold' AND direction = 1 "
                                                 "AND amount = '+100.00' AND content = '100 CNY'")
                                          .size());
    });
    EXPECT_EQ(ledgerRows, 1);

    // The card that paid is now among the user's saved cards.
    loadSavedCards();
    const Fnd::Json& cards = AppDelegate::shared().bankCardList;
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]["account_number"].text(), "6217000099998888777");
    EXPECT_EQ(cards[0]["real_name"].text(), "张三");
}

// "My bank cards" without cards: its placeholder opens the form without an amount, and the
// sandbox's code binds the card; the form's success path runs and no coin moves.
TEST_F(YiLianPayInfoViewControllerTest, ACardAddedFromMyBankCardsIsBoundWithoutMovingCoins)
{
    logIn("demo002", "demo456");
    sql("DELETE FROM bank_cards WHERE uid = 10002");
    loadSavedCards();
    auto page = YiLianPayMyBankCardVC::make();
    push(page);
    // The table must be laid out before it can hand over the cell of row 0.
    page->bankCardTableView()->layoutIfNeeded();
    auto placeholder = page->bankCardTableView()->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0));
    ASSERT_TRUE(placeholder);
    ASSERT_TRUE(driver->tap(placeholder));
    ASSERT_TRUE(driver->runUntilIdle());
    auto form = std::dynamic_pointer_cast<YiLianPayInfoViewController>(navigation->topViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->amountStr.utf8(), "");

    fillIdentity(*form, { "6217000099998888777", "张三", "11010519491231002X", "13800138002" });
    tapAndSettle(form->getCodeBtn());
    EXPECT_EQ(toasts().back(), "验证码已发送，注意查收！");
    ASSERT_FALSE(form->orderId().utf8().empty());
    const std::string code = Sandbox::YiLianActions::codeOf(server, form->orderId().utf8());
    ASSERT_EQ(code.size(), 6u);
    ASSERT_TRUE(driver->typeText(form->inputField(5), code));
    tapAndSettle(form->payBtn());
    // Binding a card ends with the same success toast as a payment, so the toast alone does not
    // tell the two apart; the unchanged balance below does.
    EXPECT_EQ(toasts().back(), "充值成功");
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(coins(10002), "88.50");

    loadSavedCards();
    const Fnd::Json& cards = AppDelegate::shared().bankCardList;
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]["account_number"].text(), "6217000099998888777");
}

TEST(YiLianPayInfoViewControllerRules, AmountAndPwdTexts)
{
    EXPECT_EQ(YiLianPayInfoViewController::amountText(Fnd::Str("100")), "￥100.00");
    EXPECT_EQ(YiLianPayInfoViewController::amountText(Fnd::Str("")), "￥0.00");
    // The amount is rounded to two decimals, not cut off: 12.345 becomes 12.35. An empty text
    // counts as zero.
    EXPECT_EQ(YiLianPayInfoViewController::amountText(Fnd::Str("12.345")), "￥12.35");
    EXPECT_EQ(YiLianPayInfoViewController::pwdFrom(Fnd::Str("09/27"), Fnd::Str("123")), "0927123");
    // Slashes are removed wherever they stand, not just the one after the month: "0/9/27" gives
    // "0927", and the "1" follows it.
    EXPECT_EQ(YiLianPayInfoViewController::pwdFrom(Fnd::Str("0/9/27"), Fnd::Str("1")), "09271");
}

}
