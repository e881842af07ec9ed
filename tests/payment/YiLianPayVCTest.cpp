/*
 * Checks the page that pays with a saved card, from the card list through to the credited coins.
 * The list in AppDelegate feeds the page, and the chosen card decides what the code request sends.
 * The reply brings an order id and tells whether expiry and security code are needed, and the
 * payment sends these back with the code. That order state belongs to one card, so several tests
 * check that it is dropped when the card changes or disappears. Two tests leave the page out: one
 * calls the API to check the sandbox's own payment rules, the other the static rule for the pwd
 * text.
 */
#include "account/VerifyRealNameVC.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/AppDelegate.h"
#include "payment/BankDateChoseView.h"
#include "payment/YiLianPayInfoViewController.h"
#include "payment/YiLianPayVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "sandbox/Database.h"
#include "sandbox/actions/YiLianActions.h"
#include "tests/payment/PaymentFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace PaymentTests {
namespace {

// demo002 holds the catalogue's debit card and, added here, a credit card whose phone ends in
// 4180 (the sandbox asks for the expiry and security code of a credit card).
class YiLianPayVCTest : public PaymentFixture {
protected:
    // The card is in the database before a test body runs, so loadSavedCards() brings two cards
    // for demo002: the debit card at row 0 and this credit card at row 1. The tests rely on these
    // positions.
    void SetUp() override
    {
        server.withDatabase([](Sandbox::Database& database) {
            database.run("INSERT INTO bank_cards (uid, bank_id, bank_name, acc_type, account_number, real_name, idcard, mobile) "
                         "VALUES (10002, 'CCB', '建设银行', '2', '4367420012346429', '张三', '11010519491231002X', "
                         "'13912344180')");
        });
    }
    void TearDown() override { TestSupport::expectRealFlow(server); }

    // The saved cards as the recharge page's configuration brings them.
    void loadSavedCards()
    {
        // The reply goes into the shared list the page reads, so call this after logIn() and
        // before open(). A transport failure is recorded with ADD_FAILURE because a callback
        // cannot end the test itself.
        UserApi::payorder([](const Fnd::Json& reply) { AppDelegate::shared().bankCardList = reply["data"]["bank_list"]; },
            [](const HTTPError&) { ADD_FAILURE() << "pay_gold_page failed"; });
        settle();
    }

    std::shared_ptr<YiLianPayVC> open(const std::string& amount = "100")
    {
        // The setters run before the push, so the page has its currency, pay type and amount when
        // it appears.
        auto page = YiLianPayVC::make();
        page->setCurrency_code(Fnd::Str("CNY"));
        page->setPayType(26);
        page->setAmountStr(Fnd::Str(amount));
        page->setIsPay(true);
        navigation->pushViewController(page, false);
        settle();
        return page;
    }

    // Goes the user's way: open the sheet, tap the row, confirm. Rows count from 0. The waits of
    // 0.3 s outlast the sheet's slide of 0.25 s; without the first one the row might be tapped
    // while still moving.
    void chooseCard(YiLianPayVC& page, int row)
    {
        ASSERT_TRUE(driver->tap(page.chooserButton()));
        driver->advance(0.3);
        auto& table = *page.bankCardTableView();
        table.layoutIfNeeded();
        auto cell = table.cellForRowAtIndexPath(UI::IndexPath::forRow(row, 0));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(driver->tap(cell));
        ASSERT_TRUE(driver->tapText("确定"));
        driver->advance(0.3);
    }

    // A button takes one tap in 0.2 s of the clock.
    void getCode(YiLianPayVC& page)
    {
        // The pause comes before the tap, so that an earlier tap cannot block this one and the
        // countdown started here has lost no time when the helper returns.
        driver->advance(0.5);
        ASSERT_TRUE(driver->tap(page.getCodeButton()));
        settle();
    }

    // Copies the matching requests in the order the server holds them, so back() is the latest
    // one.
    std::vector<Sandbox::RecordedRequest> sent(const std::string& action) const
    {
        std::vector<Sandbox::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.action() == action)
                found.push_back(request);
        return found;
    }

    // The balance as the sandbox stores it, as text. The user must exist, because the first row is
    // taken directly.
    std::string coins(std::int64_t uid)
    {
        std::string value;
        server.withDatabase([&](Sandbox::Database& database) {
            value = Sandbox::Database::text(database.query("SELECT coins FROM users WHERE uid = ?", { uid }).front(), "coins");
        });
        return value;
    }

    // Looks through the toasts present and ignores the others. A text left from an earlier step
    // would match too, so it proves that a toast appeared, not when.
    bool toasted(const std::string& text) const
    {
        auto all = toasts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
};

TEST_F(YiLianPayVCTest, TheChooserOpensOnTheSavedCardsAndSwitchingCardsResetsTheCodeState)
{
    logIn();
    loadSavedCards();
    ASSERT_EQ(AppDelegate::shared().bankCardList.size(), 2u);
    auto page = open();
    // The label is made of bank, kind and the last four digits of the number; the first card is
    // chosen without a tap.
    EXPECT_EQ(page->chosePayTypeLabel()->text().utf8(), "工商银行 储蓄卡 (3445)");

    // The sheet slides up to a quarter of the screen over 0.25 s: two cards and the add row.
    ASSERT_TRUE(driver->tap(page->chooserButton()));
    driver->advance(0.3);
    const double H = UI::Screen::main().height();
    EXPECT_DOUBLE_EQ(page->bankListView()->frame().y(), 0.25 * H);
    EXPECT_EQ(page->bankCardTableView()->numberOfRowsInSection(0), 3);
    // The sheet's untitled close button: 40 × 40 at (5, 10) on a 375-point width.
    const double s = UI::Screen::main().width() / 375;
    const auto& parts = page->bankListView()->subviews();
    auto close = std::find_if(parts.begin(), parts.end(), [](const auto& part) {
        auto button = std::dynamic_pointer_cast<UI::Button>(part);
        return button && button->currentTitle().utf8().empty();
    });
    // Must stay an ASSERT: the iterator is dereferenced right below, which is not allowed at the
    // end of the list.
    ASSERT_NE(close, parts.end());
    EXPECT_DOUBLE_EQ((*close)->frame().minX(), 5 * s);
    EXPECT_DOUBLE_EQ((*close)->frame().minY(), 10 * s);
    EXPECT_DOUBLE_EQ((*close)->frame().width(), 40 * s);
    EXPECT_DOUBLE_EQ((*close)->frame().height(), 40 * s);
    // A tap on the dimmed part above the sheet closes it.
    EXPECT_EQ(driver->tapAt({ 10, 0.25 * H - 20 }), page->bankListMask());
    driver->advance(0.3);
    // Closed means moved to the bottom edge of the screen, at y = H, and not removed; the mask is
    // hidden as well, so that it no longer catches taps.
    EXPECT_DOUBLE_EQ(page->bankListView()->frame().y(), H);
    EXPECT_TRUE(page->bankListMask()->isHidden());

    getCode(*page);
    EXPECT_FALSE(page->yiLianOrderid().utf8().empty());
    EXPECT_EQ(page->needPwd().utf8(), "0");
    // A debit card asks for neither the expiry nor the security code.
    EXPECT_TRUE(page->expiryRow()->isHidden());
    EXPECT_TRUE(page->securityCodeRow()->isHidden());
    driver->advance(1);
    EXPECT_EQ(page->getCodeButton()->currentTitle().utf8(), "重发(58)");

    // The card is switched while the countdown of the first card's code is running, which is the
    // case in which leftovers could survive.
    chooseCard(*page, 1);
    EXPECT_EQ(page->choseBankIndex(), 1);
    EXPECT_EQ(page->chosePayTypeLabel()->text().utf8(), "建设银行 信用卡 (6429)");
    // The order was made for the previous card, so its id, its countdown and the line naming the
    // phone have to go. If the id stayed, a payment could settle the old card's order under the
    // new card's name.
    EXPECT_TRUE(page->yiLianOrderid().utf8().empty());
    EXPECT_EQ(page->needPwd().utf8(), "0");
    EXPECT_FALSE(page->timer());
    EXPECT_EQ(page->getCodeButton()->currentTitle().utf8(), "获取验证码");
    EXPECT_TRUE(page->getCodeButton()->isUserInteractionEnabled());
    EXPECT_TRUE(page->phoneNumberLabel()->isHidden());

    // The new card's code is asked for that card.
    getCode(*page);
    auto codes = sent("pay_gold");
    ASSERT_EQ(codes.size(), 2u);
    // The second request must carry the newly chosen number, and its reply switches needPwd to "1"
    // because this is the credit card.
    EXPECT_EQ(codes.back().decoded->value("account_number"), "4367420012346429");
    EXPECT_EQ(page->needPwd().utf8(), "1");
}

TEST_F(YiLianPayVCTest, ACreditCardPaysWithTheExpiryDigitsAndSecurityCodeThenPopsToRoot)
{
    logIn();
    loadSavedCards();
    auto page = open("100");
    chooseCard(*page, 1);
    getCode(*page);
    EXPECT_TRUE(toasted("验证码已发送，注意查收！"));
    EXPECT_FALSE(page->expiryRow()->isHidden());
    EXPECT_FALSE(page->securityCodeRow()->isHidden());
    // The two revealed rows push the pay button down, so that it does not lie over them.
    EXPECT_GT(page->payButton()->frame().y(), page->securityCodeRow()->frame().maxY());
    EXPECT_TRUE(page->expiryField()->isSecureTextEntry());
    EXPECT_TRUE(page->securityCodeField()->isSecureTextEntry());

    // The code-sent line: the phone's last four digits in orange.
    auto line = page->phoneNumberLabel();
    EXPECT_FALSE(line->isHidden());
    EXPECT_EQ(line->text().utf8(), "验证码已发送至尾号4180的手机");
    ASSERT_TRUE(line->attributedText());
    // Counted from 0, the digits 4180 stand at positions 9 to 12 of the line. The checks take both
    // ends of that range and its neighbours 8 and 13, which must keep another colour.
    EXPECT_EQ(line->attributedText()->attributesAt(9).color, Gfx::Color::rgb(0xFF9100));
    EXPECT_EQ(line->attributedText()->attributesAt(12).color, Gfx::Color::rgb(0xFF9100));
    EXPECT_NE(line->attributedText()->attributesAt(8).color, Gfx::Color::rgb(0xFF9100));
    EXPECT_NE(line->attributedText()->attributesAt(13).color, Gfx::Color::rgb(0xFF9100));

    // The expiry comes from the picker: September of the fourth year on the wheel (2027).
    ASSERT_TRUE(driver->tap(page->expiryButton()));
    auto picker = driver->first<BankDateChoseView>();
    ASSERT_TRUE(picker);
    // The arguments are row, then column: column 0 holds the years and column 1 the months. Rows
    // count from 0, so row 8 is September.
    picker->didSelectRow(*picker->pickerView(), 3, 0);
    picker->didSelectRow(*picker->pickerView(), 8, 1);
    // The field follows the wheels at once; the done button below just closes the picker.
    EXPECT_EQ(page->expiryField()->text().utf8(), "09/27");
    ASSERT_TRUE(driver->tap(picker->doneButton()));
    EXPECT_FALSE(driver->first<BankDateChoseView>());

    ASSERT_TRUE(driver->typeText(page->securityCodeField(), "123"));
    const std::string code = Sandbox::YiLianActions::codeOf(server, page->yiLianOrderid().utf8());
    ASSERT_EQ(code.size(), 6u);
    ASSERT_TRUE(driver->typeText(page->codeField(), code));
    ASSERT_TRUE(driver->tap(page->payButton()));
    settle();

    auto pays = sent("pay_gold_yilian");
    ASSERT_EQ(pays.size(), 1u);
    // The expiry without its slash, "0927", followed by the security code "123".
    EXPECT_EQ(pays[0].decoded->value("pwd"), "0927123");
    EXPECT_EQ(pays[0].decoded->value("code"), code);
    EXPECT_EQ(pays[0].decoded->value("orderid"), page->yiLianOrderid().utf8());
    EXPECT_TRUE(toasted("充值成功"));
    driver->advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    // 88.50 + 100 = 188.50, read from the sandbox after the page has gone back to the root.
    EXPECT_EQ(coins(10002), "188.50");
    // Leaving the page empties both secret fields. They can still be read because the test keeps
    // the page alive.
    EXPECT_TRUE(page->expiryField()->text().utf8().empty());
    EXPECT_TRUE(page->securityCodeField()->text().utf8().empty());
}

TEST_F(YiLianPayVCTest, AWrongCodeShowsTheServersMessageAndKeepsTheForm)
{
    logIn();
    loadSavedCards();
    auto page = open();
    getCode(*page);
    EXPECT_TRUE(page->expiryRow()->isHidden());
    // Sandbox codes have six characters, so this five-letter text cannot match by chance. The page
    // sends it as it is; the refusal comes from the server.
    ASSERT_TRUE(driver->typeText(page->codeField(), "wrong"));
    ASSERT_TRUE(driver->tap(page->payButton()));
    settle();
    auto pays = sent("pay_gold_yilian");
    ASSERT_EQ(pays.size(), 1u);
    EXPECT_EQ(pays[0].decoded->value("pwd"), "");
    EXPECT_TRUE(toasted("验证码错误"));
    EXPECT_EQ(navigation->topViewController(), page);
    EXPECT_TRUE(page->payButton()->isUserInteractionEnabled());
    EXPECT_EQ(coins(10002), "88.50");
}

TEST_F(YiLianPayVCTest, TheResendCountDownRunsFiftyNineSecondsAndTapsWaitForTheReply)
{
    logIn();
    loadSavedCards();
    auto page = open();
    // A second tap before the reply sends no second code.
    ASSERT_TRUE(driver->tap(page->getCodeButton()));
    // Half a second is longer than the 0.2 s in which a button ignores a repeated tap, so it is
    // the page waiting for its reply that holds back the second request, not the button.
    driver->advance(0.5);
    ASSERT_TRUE(driver->tap(page->getCodeButton()));
    settle();
    EXPECT_EQ(sent("pay_gold").size(), 1u);
    EXPECT_FALSE(page->getCodeButton()->isUserInteractionEnabled());

    // The steps add up to 59 seconds: after 1 the title reads 58, after 58 it reads 1, and after
    // 59 the button is free again and the page has let go of its timer.
    driver->advance(1);
    EXPECT_EQ(page->getCodeButton()->currentTitle().utf8(), "重发(58)");
    driver->advance(57);
    EXPECT_EQ(page->getCodeButton()->currentTitle().utf8(), "重发(1)");
    EXPECT_FALSE(page->getCodeButton()->isUserInteractionEnabled());
    driver->advance(1);
    EXPECT_EQ(page->getCodeButton()->currentTitle().utf8(), "获取验证码");
    EXPECT_TRUE(page->getCodeButton()->isUserInteractionEnabled());
    EXPECT_FALSE(page->timer());
}

TEST_F(YiLianPayVCTest, LocalChecksStopThePaymentInOrder)
{
    logIn();
    loadSavedCards();
    auto page = open();
    chooseCard(*page, 1);
    // No code has been requested yet, and the first check already stops at the empty code field.
    ASSERT_TRUE(driver->tap(page->payButton()));
    EXPECT_TRUE(toasted("请输入验证码！"));
    getCode(*page);
    // The value of the code is irrelevant here, since the missing expiry stops the payment before
    // the server could compare it. The security code is filled so that the expiry is the one thing
    // missing.
    ASSERT_TRUE(driver->typeText(page->codeField(), "123456"));
    ASSERT_TRUE(driver->typeText(page->securityCodeField(), "123"));
    driver->advance(0.5);
    ASSERT_TRUE(driver->tap(page->payButton()));
    EXPECT_TRUE(toasted("信用卡有效期！"));
    settle();
    EXPECT_TRUE(sent("pay_gold_yilian").empty());
}

TEST_F(YiLianPayVCTest, AnUnboundChosenCardFallsBackToTheFirstAndDropsItsOrder)
{
    logIn();
    loadSavedCards();
    auto page = open();
    chooseCard(*page, 1);
    getCode(*page);
    ASSERT_FALSE(page->yiLianOrderid().utf8().empty());

    // Away and back with the credit card gone from the list.
    navigation->pushViewController(BaseVC::make(), false);
    settle();
    // Shortens the shared list while another page is on top. The payment page takes notice when it
    // appears again, which is why the test pushes a page and pops it.
    AppDelegate::shared().bankCardList = Fnd::Json::array({ AppDelegate::shared().bankCardList[std::size_t(0)] });
    navigation->popViewController(false);
    settle();
    // The old index 1 no longer exists in a list of one card, so the choice falls back to 0 and
    // the order state goes the same way as on a switch by hand.
    EXPECT_EQ(page->choseBankIndex(), 0);
    EXPECT_EQ(page->chosePayTypeLabel()->text().utf8(), "工商银行 储蓄卡 (3445)");
    EXPECT_TRUE(page->yiLianOrderid().utf8().empty());
    EXPECT_EQ(page->needPwd().utf8(), "0");
    EXPECT_TRUE(page->expiryRow()->isHidden());
    EXPECT_EQ(page->getCodeButton()->currentTitle().utf8(), "获取验证码");

    // With no card left: the chooser asks to add one and the code opens the new-card form.
    navigation->pushViewController(BaseVC::make(), false);
    settle();
    AppDelegate::shared().bankCardList = Fnd::Json::array();
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(page->chosePayTypeLabel()->text().utf8(), "请点击添加银行卡");
    getCode(*page);
    EXPECT_TRUE(toasted("没有银行卡信息，请添加并支付"));
    auto form = std::dynamic_pointer_cast<YiLianPayInfoViewController>(navigation->topViewController());
    ASSERT_TRUE(form);
    // The amount travels on to the new-card form, so the user does not lose it on the detour.
    EXPECT_EQ(form->amountStr.utf8(), "100");
}

TEST_F(YiLianPayVCTest, AUserWithoutARealNameIsAskedForOneWhenTheCodeIsRequested)
{
    logIn("demo001", "demo123");
    // The card is written straight into the app's list without asking the server. The page then
    // has a card to send, and the request gets as far as the missing real name.
    AppDelegate::shared().bankCardList = Fnd::Json::parse(
        R"([{"bank_id":"ICBC","bank_name":"工商银行","acc_type":"1","account_number":"6222020200112233445","real_name":"李四","idcard":"110105199001011234","mobile":"13800138001"}])");
    auto page = open();
    getCode(*page);
    EXPECT_TRUE(page->yiLianOrderid().utf8().empty());
    // The real-name page may be presented by this page or by the tab controller, so the test takes
    // whichever has one.
    auto presented = std::dynamic_pointer_cast<BaseNavVC>(page->presentedViewController()
            ? page->presentedViewController()
            : tabs->presentedViewController());
    ASSERT_TRUE(presented);
    auto verify = std::dynamic_pointer_cast<VerifyRealNameVC>(presented->topViewController());
    ASSERT_TRUE(verify);
    EXPECT_EQ(verify->type, 1);
    EXPECT_EQ(verify->backFlag.utf8(), "1");
}

// The sandbox's side: an order pays once, only for its user, with its code and, for a credit
// card, a month/year and a security code; the coins and the ledger row come once.
TEST_F(YiLianPayVCTest, TheSandboxPaysABankCardOrderOnceWithItsCodeAndCardData)
{
    logIn();
    // Asks for a code through the API, without a page. settle() has to come before the return,
    // because the callback writes into the local variable by reference.
    auto ask = [&](const char* account) {
        Fnd::Json data;
        UserApi::getYiLianCode(26, Fnd::Str("30"), Fnd::Str("CNY"), Fnd::Str(""), Fnd::Str(""), Fnd::Str(account),
            Fnd::Str("11010519491231002X"), Fnd::Str("张三"), Fnd::Str("13912344180"),
            [&data](const Fnd::Json& reply) { data = reply["data"]; }, [](const Fnd::Json&) { }, [](const HTTPError&) { });
        settle();
        return data;
    };
    // Returns state and message joined by a space, so a success without a message reads "ok " with
    // the space at its end. Refusals arrive in the same first callback, as the error texts below
    // show.
    auto pay = [&](const std::string& orderid, const std::string& code, const char* pwd) {
        std::string answer;
        UserApi::payGoldYilian(Fnd::Str(orderid), Fnd::Str(code), Fnd::Str(pwd),
            [&answer](const Fnd::Json& reply) { answer = reply["state"].str().utf8() + " " + reply["msg"].str().utf8(); },
            [](const Fnd::Json&) { }, [](const HTTPError&) { });
        settle();
        return answer;
    };
    Fnd::Json credit = ask("4367420012346429");
    EXPECT_EQ(credit["NeedPwd"].str().utf8(), "1");
    EXPECT_EQ(ask("6222020200112233445")["NeedPwd"].str().utf8(), "0");
    const std::string orderid = credit["orderid"].str().utf8();
    const std::string code = Sandbox::YiLianActions::codeOf(server, orderid);

    EXPECT_EQ(pay(orderid, code, ""), "error 信用卡有效期或安全码不正确");
    // "1327123" reads as month 13, year 27 and security code 123, and is refused for the month.
    // Neither refusal uses up the order: the same id and code pay it below.
    EXPECT_EQ(pay(orderid, code, "1327123"), "error 信用卡有效期或安全码不正确");
    EXPECT_EQ(coins(10002), "88.50");
    EXPECT_EQ(pay(orderid, code, "0927123"), "ok ");
    // 88.50 + 30 = 118.50. The repeated payment below is refused and leaves this balance as it is.
    EXPECT_EQ(coins(10002), "118.50");
    EXPECT_EQ(pay(orderid, code, "0927123"), "error 订单已支付");
    EXPECT_EQ(coins(10002), "118.50");
    std::int64_t ledgerRows = 0;
    server.withDatabase([&](Sandbox::Database& database) {
        ledgerRows = database.query("SELECT * FROM ledger_entries WHERE uid = 10002 AND ledger = 'gold' AND amount = '+30.00'").size();
    });
    EXPECT_EQ(ledgerRows, 1);

    // Another user's order is not theirs to pay.
    Fnd::Json other = ask("6222020200112233445");
    // The order was made as demo002 and is paid as demo001 with its correct code, so the user is
    // the one reason left for the refusal.
    logIn("demo001", "demo123");
    const std::string otherId = other["orderid"].str().utf8();
    EXPECT_EQ(pay(otherId, Sandbox::YiLianActions::codeOf(server, otherId), ""), "error 订单不存在，请重新获取验证码");
}

TEST(YiLianPayVCRules, ThePwdIsTheExpiryDigitsFollowedByTheSecurityCode)
{
    struct Case {
        const char* needPwd;
        const char* expiry;
        const char* code;
        const char* pwd;
    };
    // With "0" the result is empty even though expiry and security code are filled in. "1" and "2"
    // both join them: "12/30" and "4567" give "12304567".
    for (const auto& c : { Case { "0", "09/27", "123", "" }, Case { "1", "09/27", "123", "0927123" },
             Case { "2", "12/30", "4567", "12304567" } }) {
        EXPECT_EQ(YiLianPayVC::cardPwd(Fnd::Str(c.needPwd), Fnd::Str(c.expiry), Fnd::Str(c.code)).utf8(), c.pwd) << c.needPwd;
    }
}

}
}
