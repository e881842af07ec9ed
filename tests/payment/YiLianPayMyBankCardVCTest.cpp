/*
 * Checks the page that lists the user's saved cards, together with the cell that draws one row.
 * The cell tests call its mask and setters directly. The page tests follow the whole path: the
 * list in AppDelegate is drawn, a tap on a card opens a confirmation sheet, the confirmed unbind
 * goes to the sandbox, and a refresh then replaces the list. The database and the app's list are
 * separate copies, so tests look at both; those that need a card load the list before they open
 * the page.
 */
#include "account/VerifyRealNameVC.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/AppDelegate.h"
#include "payment/YiLianPayInfoViewController.h"
#include "payment/YiLianPayMyBankCardCell.h"
#include "payment/YiLianPayMyBankCardVC.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/payment/BankCardFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ReplyKind.h"

#include <string>

namespace LedgerTests {

TEST(YiLianPayMyBankCardCellTest, ShowsOnlyTheFirstAndLastFourCharacters)
{
    struct Case {
        std::string number;
        std::string masked;
    };
    // The mask has a fixed middle that does not reveal the number's length. The first and last
    // four characters may overlap: "12345" shows 1234 and 2345. With fewer than four, the whole
    // text stands on both sides, as with "12".
    const Case cases[] = {
        { "6222020200112233445", "6222 **** **** *** 3445" },
        { "12345678", "1234 **** **** *** 5678" },
        { "12345", "1234 **** **** *** 2345" },
        { "622202020011223344556677", "6222 **** **** *** 6677" },
        { "12", "12 **** **** *** 12" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(YiLianPayMyBankCardCell::maskedNumber(c.number), c.masked) << c.number;
}

TEST(YiLianPayMyBankCardCellTest, OnlyTheText1IsADebitCard)
{
    // The environment is set up before the cell is made and outlives it.
    TestSupport::TestEnvironment environment;
    auto cell = BaseTableViewCell::makeWithReuseIdentifier<YiLianPayMyBankCardCell>(YiLianPayMyBankCardCell::reuseIdentifier);
    // The comparison is with the text "1". The number 1, a null and an empty text all fall to the
    // credit card word, so a reply that sent the type as a number would change what the row shows.
    const std::pair<Fnd::Json, const char*> cases[] = { { Fnd::Json("1"), "储蓄卡" }, { Fnd::Json("2"), "信用卡" }, { Fnd::Json("0"), "信用卡" },
        { Fnd::Json(1), "信用卡" }, { Fnd::Json(), "信用卡" }, { Fnd::Json(""), "信用卡" } };
    // One cell takes the cases in turn, as a reused table cell would, so the second case also
    // shows that the first one's word is replaced.
    for (const auto& [kind, word] : cases) {
        SCOPED_TRACE(kind.dump());
        cell->setBankCardData(Fnd::Json::object({ { "acc_type", kind }, { "bank_name", "建设银行" }, { "account_number", "6217000011112222" } }));
        EXPECT_EQ(cell->bankTypeLab()->text().utf8(), word);
    }
}

// The card face for a card; for the add row, the placeholder only when no card is saved (with
// cards it keeps what it showed).
TEST(YiLianPayMyBankCardCellTest, CardFaceOrPlaceholderByTheAddFlagAndCount)
{
    TestSupport::TestEnvironment environment;
    struct Case {
        bool placeholderBefore;
        bool add;
        int count;
        bool face;
        bool placeholder;
    };
    // Without the add flag the card face appears whatever the count. With it the face is hidden,
    // and the placeholder is switched on at a count of exactly 0; 2 and -1 leave it as it was. In
    // the last two cases neither view is visible.
    const Case cases[] = {
        { true, false, 1, true, false },
        { true, false, 0, true, false },
        { false, true, 0, false, true },
        { true, true, 2, false, true },
        { false, true, 2, false, false },
        { false, true, -1, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.placeholderBefore << " " << c.add << " " << c.count);
        auto cell = BaseTableViewCell::makeWithReuseIdentifier<YiLianPayMyBankCardCell>(YiLianPayMyBankCardCell::reuseIdentifier);
        // Puts the cell into its earlier state: true with 0 shows the placeholder, false with 0
        // the card face. The next call is the one under test.
        cell->isAddBankCard(c.placeholderBefore, 0);
        cell->isAddBankCard(c.add, c.count);
        EXPECT_EQ(!cell->backView()->isHidden(), c.face);
        EXPECT_EQ(!cell->noBankCardView()->isHidden(), c.placeholder);
    }
}

class YiLianPayMyBankCardVCTest : public BankCardFixture {
protected:
    std::shared_ptr<YiLianPayMyBankCardVC> open()
    {
        auto page = YiLianPayMyBankCardVC::make();
        push(page);
        page->bankCardTableView()->layoutIfNeeded();
        return page;
    }
    // Gives null if the row has no cell or one of another class, so callers assert the result
    // before they use it where a miss is possible.
    std::shared_ptr<YiLianPayMyBankCardCell> cell(const YiLianPayMyBankCardVC& page, int row)
    {
        return std::dynamic_pointer_cast<YiLianPayMyBankCardCell>(page.bankCardTableView()->cellForRowAtIndexPath(UI::IndexPath::forRow(row, 0)));
    }
    // The confirmation the page currently presents, or null when it presents nothing or something
    // else.
    std::shared_ptr<UI::AlertController> sheet(const YiLianPayMyBankCardVC& page)
    {
        return std::dynamic_pointer_cast<UI::AlertController>(page.presentedViewController());
    }
    // The sheet must have finished appearing before its button can be found by its text, hence the
    // wait in front of the tap.
    void tapSheetAction(const std::string& title)
    {
        ASSERT_TRUE(driver->runUntilIdle());
        ASSERT_TRUE(driver->tapText(title));
        // The sheet fades out before its action runs; the toasts of the reply stay up.
        driver->advance(0.5);
        settle();
    }
    // Counts the rows in the sandbox database, so a test can tell a card that is really unbound
    // from one that has merely left the app's list.
    int storedCards(int uid)
    {
        int count = 0;
        server.withDatabase([&](Sandbox::Database& database) {
            count = static_cast<int>(database.query("SELECT id FROM bank_cards WHERE uid = ?", { uid }).size());
        });
        return count;
    }
};

TEST_F(YiLianPayMyBankCardVCTest, WithoutCardsThePlaceholderRowOpensTheNewCardFormWithNoAmount)
{
    auto page = open();
    const double width = UI::Screen::main().width();
    ASSERT_EQ(page->bankCardTableView()->numberOfRowsInSection(0), 1);
    // Sizes scale from a 375-point width: there the row is 291 high and the placeholder 231, which
    // leaves 60 points below it.
    EXPECT_DOUBLE_EQ(page->bankCardTableView()->rectForRowAtIndexPath(UI::IndexPath::forRow(0, 0)).height(), width * 291 / 375);
    auto placeholder = cell(*page, 0);
    ASSERT_TRUE(placeholder);
    EXPECT_TRUE(placeholder->backView()->isHidden());
    EXPECT_FALSE(placeholder->noBankCardView()->isHidden());
    // The placeholder fills the row's top from its first point, across the whole width.
    const Gfx::Rect empty = placeholder->noBankCardView()->frame();
    EXPECT_EQ(empty.origin, (Gfx::Point { 0, 0 }));
    EXPECT_DOUBLE_EQ(empty.width(), width);
    EXPECT_DOUBLE_EQ(empty.height(), width * 231 / 375);

    ASSERT_TRUE(driver->tap(placeholder));
    ASSERT_TRUE(driver->runUntilIdle());
    auto form = std::dynamic_pointer_cast<YiLianPayInfoViewController>(navigation->topViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->amountStr.utf8(), "");
    // Nobody chose an amount on this route, so the page itself has to supply the pay type and
    // currency the form needs.
    EXPECT_EQ(form->payType, 26);
    EXPECT_EQ(form->currency_code.utf8(), "CNY");
    EXPECT_EQ(form->payValueLabel()->text().utf8(), "￥0.00");
}

TEST_F(YiLianPayMyBankCardVCTest, UnbindingTheLastCardRefreshesToThePlaceholder)
{
    logIn("demo002", "demo456");
    loadSavedCards();
    auto page = open();
    ASSERT_EQ(page->bankCardTableView()->numberOfRowsInSection(0), 1);
    auto card = cell(*page, 0);
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->backView()->isHidden());
    EXPECT_TRUE(card->noBankCardView()->isHidden());
    EXPECT_EQ(card->bankNameLab()->text().utf8(), "工商银行");
    EXPECT_EQ(card->bankTypeLab()->text().utf8(), "储蓄卡");
    EXPECT_EQ(card->bankNumberLab()->text().utf8(), "6222 **** **** *** 3445");
    // The kind lies right under the name, at its left edge, 14 points high on a 375-point width.
    const double k = UI::Screen::main().width() / 375;
    EXPECT_DOUBLE_EQ(card->bankTypeLab()->frame().minX(), card->bankNameLab()->frame().minX());
    EXPECT_DOUBLE_EQ(card->bankTypeLab()->frame().minY(), card->bankNameLab()->frame().maxY());
    EXPECT_DOUBLE_EQ(card->bankTypeLab()->frame().height(), 14 * k);
    // Compares the last 15 characters, the length of "/banks/ICBC.png", so the host in front of
    // the path does not matter.
    EXPECT_EQ(card->bankIcon()->imageURL().substr(card->bankIcon()->imageURL().size() - 15), "/banks/ICBC.png");
    EXPECT_EQ(driver->viewWithText("6222020200112233445"), nullptr) << "the full number is never on screen";

    // Cancelling sends nothing.
    ASSERT_TRUE(driver->tap(card));
    ASSERT_TRUE(driver->runUntilIdle());
    auto confirm = sheet(*page);
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->title().utf8(), "解除绑定工商银行储蓄卡");
    EXPECT_EQ(confirm->message().utf8(), "6222 **** **** *** 3445");
    tapSheetAction("取消");
    EXPECT_TRUE(requests("unbound_bandcard").empty());
    EXPECT_EQ(storedCards(10002), 1);

    // The cell is fetched again and not taken from the earlier variable, because the table may
    // have replaced it meanwhile.
    ASSERT_TRUE(driver->tap(cell(*page, 0)));
    tapSheetAction("解除绑定");
    auto unbind = requests("unbound_bandcard");
    ASSERT_EQ(unbind.size(), 1u);
    // Despite its name, the parameter carries the id of the saved card's row and not the bank's
    // code, which for this card is ICBC.
    EXPECT_EQ(unbind[0].decoded->value("bank_id"), "1");
    EXPECT_EQ(requests("pay_gold_page").size(), 1u);
    EXPECT_EQ(storedCards(10002), 0);
    // The refreshed list must still be an array, merely an empty one; the page then falls back to
    // a single placeholder row.
    EXPECT_TRUE(AppDelegate::shared().bankCardList.isArray() && AppDelegate::shared().bankCardList.empty());
    page->bankCardTableView()->layoutIfNeeded();
    ASSERT_EQ(page->bankCardTableView()->numberOfRowsInSection(0), 1);
    EXPECT_FALSE(cell(*page, 0)->noBankCardView()->isHidden());
}

TEST_F(YiLianPayMyBankCardVCTest, ARefusedUnbindShowsTheMessageAndKeepsTheList)
{
    logIn("demo002", "demo456");
    loadSavedCards();
    // Deleted after the list was loaded, so the app still shows a card the server no longer has.
    // Its unbind is therefore refused, and a refusal triggers no refresh.
    sql("DELETE FROM bank_cards WHERE id = 1");
    auto page = open();
    ASSERT_TRUE(driver->tap(cell(*page, 0)));
    tapSheetAction("解除绑定");
    EXPECT_EQ(toasts(), (std::vector<std::string> { "银行卡不存在" }));
    EXPECT_TRUE(requests("pay_gold_page").empty());
    EXPECT_EQ(AppDelegate::shared().bankCardList.size(), 1u);
}

// After an unbind, a refresh that fails keeps the old list (a log line only); one the server
// refuses shows its message and keeps it too.
TEST_F(YiLianPayMyBankCardVCTest, ARefreshThatFailsOrIsRefusedKeepsTheOldList)
{
    logIn("demo002", "demo456");
    loadSavedCards();
    auto page = open();
    // Replaces the reply of the refresh alone. The unbind still succeeds in the sandbox, so the
    // database ends with 0 cards while the app goes on showing 1.
    TestSupport::putReply(server, "pay_gold_page", TestSupport::ReplyKind::ServerError);
    ASSERT_TRUE(driver->tap(cell(*page, 0)));
    tapSheetAction("解除绑定");
    EXPECT_EQ(storedCards(10002), 0);
    EXPECT_EQ(requests("pay_gold_page").size(), 1u);
    EXPECT_EQ(AppDelegate::shared().bankCardList.size(), 1u);
    page->bankCardTableView()->layoutIfNeeded();
    ASSERT_EQ(page->bankCardTableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(cell(*page, 0)->bankNameLab()->text().utf8(), "工商银行");
    EXPECT_TRUE(cell(*page, 0)->noBankCardView()->isHidden());

    server.handlers().add("pay_gold_page", [](Sandbox::HandlerContext&) { return Sandbox::Reply::error("系统繁忙"); });
    // The refresh is called directly, since the stored card is already gone and a second unbind
    // would not get as far as a refresh.
    page->payorder();
    settle();
    EXPECT_EQ(toasts().back(), "系统繁忙");
    EXPECT_EQ(AppDelegate::shared().bankCardList.size(), 1u);
    page->bankCardTableView()->layoutIfNeeded();
    EXPECT_EQ(cell(*page, 0)->bankNameLab()->text().utf8(), "工商银行");
}

TEST_F(YiLianPayMyBankCardVCTest, UnbindingWithoutARealNameOpensTheRealNamePage)
{
    // The card belongs to user 10001, for whom the tests run when they do not log in as someone
    // else. Type '2' makes it a credit card, which the sheet's title below has to say.
    sql("INSERT INTO bank_cards (id, uid, bank_id, bank_name, acc_type, account_number, real_name, idcard, mobile) VALUES "
        "(7, 10001, 'CCB', '建设银行', '2', '6217000011112222333', '李四', '110105199001010011', '13800138001')");
    loadSavedCards();
    auto page = open();
    ASSERT_TRUE(driver->tap(cell(*page, 0)));
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(sheet(*page)->title().utf8(), "解除绑定建设银行信用卡");
    tapSheetAction("解除绑定");
    // The card is still stored, so the request was turned down and not carried out before the
    // real-name page opened. No refresh follows either.
    EXPECT_EQ(storedCards(10001), 1);
    auto presented = std::dynamic_pointer_cast<BaseNavVC>(topScreen()->navigationController());
    ASSERT_TRUE(presented);
    auto verify = std::dynamic_pointer_cast<VerifyRealNameVC>(presented->topViewController());
    ASSERT_TRUE(verify);
    EXPECT_EQ(verify->type, 1);
    EXPECT_EQ(verify->backFlag.utf8(), "1");
    EXPECT_TRUE(requests("pay_gold_page").empty());
}

}
