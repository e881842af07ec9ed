/*
 * Walks the rebate application form through its whole life against a sandbox server: opened from
 * the game list or built from a JSON row, filled in, submitted, and checked in the request sent,
 * the toast, the next page and the stored record. Screens are driven by taps and typing, and
 * settle() follows the steps whose result is checked, so that replies have arrived by then.
 * Requests, toasts and the navigation stack are shared through the fixture, which is why the loop
 * over amounts clears requests and pops its form in each round. The last tests need no screen flow
 * and check the picker's sizes, the row veil and the model's conversions directly.
 */
#include "api/facades/RebateApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyPrizeVC.h"
#include "rebate/ApplySuccessVC.h"
#include "rebate/BTCanApplyGameVC.h"
#include "rebate/ChooseApplyGameTypeVC.h"
#include "rebate/HistoryView.h"
#include "rebate/HistoryViewCell.h"
#include "rebate/WritePropVC.h"
#include "sandbox/Database.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/ReplyKind.h"

#include <chrono>
#include <memory>
#include <tuple>
#include <string>

namespace LedgerTests {

class ApplyPrizeFormTest : public LedgerFixture {
protected:
    // Lays the table out first, so that the row has a cell to tap, and works on section 0. The
    // checks are EXPECT because a function that returns a value cannot hold a fatal gtest
    // assertion; callers therefore check the page they expect next.
    std::shared_ptr<UI::TableViewCell> tapRow(UI::TableView& table, std::int64_t row)
    {
        table.layoutIfNeeded();
        auto cell = table.cellForRowAtIndexPath(UI::IndexPath::forRow(row, 0));
        EXPECT_TRUE(cell && driver->tap(cell));
        settle();
        return cell;
    }

    // A form for a game row of demo002 with this usable amount.
    std::shared_ptr<ApplyPrizeVC> openForm(const Fnd::Json& row)
    {
        // The model goes in before the push, so the form already has its row when it comes on
        // screen. Nothing else is set here, so a test that replaces an earlier application has to
        // build its form by hand.
        auto form = ApplyPrizeVC::make();
        form->setApplyModel(ApplyModel::modelWithDict(row));
        push(form);
        return form;
    }

    int posts = 0;
    // The number inside is not read; the object only stands as the observer under which the
    // counting block is registered.
    std::shared_ptr<int> observer = std::make_shared<int>(0);

    // Call this before the step that posts, since an earlier notification would not be counted.
    // The block raises the fixture's own counter, so the count still works after a form is gone.
    void countPosts()
    {
        Fnd::NotificationCenter::defaultCenter().addObserver(observer, "applyRebateSuccess", nullptr,
            [this](const Fnd::Notification&) { ++posts; });
    }
};

TEST_F(ApplyPrizeFormTest, Demo002AppliesFromTheEntryThroughThePickerAndTheWish)
{
    logIn("demo002", "demo456");
    countPosts();
    // Must be in place before the chooser is made, as the row count checked below is taken right
    // after its push.
    AppDelegate::shared().frameAry = Fnd::Json::parse(R"(["1234","1","2","3","5"])");
    auto entry = ChooseApplyGameTypeVC::make();
    push(entry);
    ASSERT_EQ(entry->chooseTable->numberOfRowsInSection(0), 4);
    tapRow(*entry->chooseTable, 0);
    auto games = std::dynamic_pointer_cast<BTCanApplyGameVC>(navigation->topViewController());
    ASSERT_TRUE(games);
    ASSERT_EQ(games->gameAry.size(), 3u);
    // The 200-yuan day of 龙渊小号1, which has applied before.
    ASSERT_EQ(games->gameAry[1]->usable_total.utf8(), "200");
    // Copied now because the list is loaded again after the submit and this row is then gone from
    // gameAry, while the sid is still needed to check the request.
    const std::string sid = games->gameAry[1]->sid.utf8();
    tapRow(*games->gameTable, 1);
    auto form = std::dynamic_pointer_cast<ApplyPrizeVC>(navigation->topViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title().utf8(), "储值回馈申请");
    EXPECT_EQ(form->apply_id.utf8(), "0");
    EXPECT_EQ(form->accText->text().utf8(), "龙渊小号1");
    EXPECT_EQ(form->numText->text().utf8(), "200");
    EXPECT_EQ(form->numLab->text().utf8(), "可申请金额：200元");
    EXPECT_FALSE(form->idText); // game 102 asks for no role id
    // Blue means that the amount can be applied for; the amount table in the next test also covers
    // the grey button.
    EXPECT_EQ(form->submitBtn->backgroundColor(), ToolClass::colorWithHex(0x288DFF));

    // The history picker: the earlier server of this sub-account, chosen and confirmed.
    ASSERT_TRUE(driver->tap(form->historyBtn));
    settle();
    auto history = requests("rebate_server_history");
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].decoded->value("xh_username"), "d2xh102a");
    EXPECT_EQ(history[0].decoded->value("gameid"), "102");
    auto picker = driver->first<HistoryView>();
    ASSERT_TRUE(picker);
    ASSERT_EQ(picker->accAry.size(), 1u);
    // One entry takes 72 and the rest of the card 96, so the card is 168 high, the same figure
    // HistoryView::cardHeight gives for a count of 1.
    EXPECT_DOUBLE_EQ(picker->card->frame().size.height, 72 + 96);
    EXPECT_TRUE(driver->viewWithText("江湖2区，剑影无双"));
    // Two tags belong to the first entry: 100 finds its cell and 1000 the view that takes the tap.
    // The mask covers the cell until it is chosen, so its state is read before and after the tap.
    auto chosen = std::dynamic_pointer_cast<HistoryViewCell>(picker->mainScroll->viewWithTag(100));
    ASSERT_TRUE(chosen);
    EXPECT_FALSE(chosen->mask->isHidden());
    ASSERT_TRUE(driver->tap(picker->mainScroll->viewWithTag(1000)));
    EXPECT_TRUE(chosen->mask->isHidden());
    ASSERT_TRUE(driver->tapText("确定"));
    settle();
    // Confirming takes the picker off the screen, and only then are the form's fields compared
    // with the chosen entry.
    EXPECT_FALSE(picker->superview());
    EXPECT_EQ(form->serverText->text().utf8(), "江湖2区");
    EXPECT_EQ(form->nameText->text().utf8(), "剑影无双");

    // The wish form opens instead of a keyboard and saves into the field.
    ASSERT_TRUE(driver->tap(form->propText));
    ASSERT_TRUE(driver->runUntilIdle()); // the push's animation ends
    auto wish = std::dynamic_pointer_cast<WritePropVC>(navigation->topViewController());
    ASSERT_TRUE(wish);
    // Focus has to move to the wish page. If the form's field kept it, the text inserted next
    // would have no reason to land in the wish.
    EXPECT_FALSE(form->propText->isFirstResponder());
    EXPECT_TRUE(wish->contentText->isFirstResponder());
    EXPECT_FALSE(wish->placeLab->isHidden());
    wish->contentText->insertText("屠龙刀");
    EXPECT_TRUE(wish->placeLab->isHidden());
    ASSERT_TRUE(driver->tap(wish->saveBtn));
    settle();
    EXPECT_EQ(navigation->topViewController(), form);
    EXPECT_EQ(form->propText->text().utf8(), "屠龙刀");

    form->remarkView->becomeFirstResponder();
    form->remarkView->insertText("尽快");
    form->remarkView->resignFirstResponder();
    // Empties the prefilled 200 first. Typing adds to what a field holds, so without this step the
    // 150 would follow the old digits instead of replacing them.
    form->clearNum();
    ASSERT_TRUE(driver->typeText(form->numText, "150"));
    ASSERT_TRUE(driver->tap(form->submitBtn));
    settle();

    auto sent = requests("rebate_apply");
    ASSERT_EQ(sent.size(), 1u);
    // A reference into the request held by sent, so sent has to stay alive for as long as keys is
    // read.
    const auto& keys = *sent[0].decoded;
    EXPECT_EQ(keys.value("sid"), sid);
    EXPECT_EQ(keys.value("xh_username"), "d2xh102a");
    EXPECT_EQ(keys.value("apply_id"), "0");
    EXPECT_EQ(keys.value("servername"), "江湖2区");
    EXPECT_EQ(keys.value("role_name"), "剑影无双");
    // The key must be sent even though this game shows no role id field. has() tells an empty
    // value from a missing key, which comparing with an empty string alone may not do.
    EXPECT_TRUE(keys.has("role_id"));
    EXPECT_EQ(keys.value("role_id"), "");
    EXPECT_EQ(keys.value("user_beizhu"), "尽快");
    EXPECT_EQ(keys.value("prop_beizhu"), "屠龙刀");
    // Less than the 200 available, which shows that the typed amount is sent and not the usable
    // total.
    EXPECT_EQ(keys.value("apply_amount"), "150");
    EXPECT_EQ(posts, 1);
    auto detail = std::dynamic_pointer_cast<ApplySuccessVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->comeType, 1);
    EXPECT_TRUE(driver->viewWithText("等待受理"));
    std::string stored;
    server.withDatabase([&](Sandbox::Database& database) {
        // The highest apply_id is the application just filed. Its id, server and status are joined
        // with slashes into one text, so a single comparison covers all three; the status 1 at the
        // end is the state shown as 等待受理.
        auto rows = database.query("SELECT apply_id, servername, status FROM rebate_applications ORDER BY apply_id DESC LIMIT 1");
        stored = Sandbox::Database::text(rows[0], "apply_id") + "/" + Sandbox::Database::text(rows[0], "servername") + "/"
            + Sandbox::Database::text(rows[0], "status");
    });
    EXPECT_EQ(stored, detail->aid.utf8() + "/江湖2区/1");
    // The lists reloaded; the applied day is no longer claimable.
    EXPECT_EQ(requests("rebate_gamelist").size(), 2u);
    // Down from three to two: applying for 150 of the 200 takes the whole day off the list, not
    // just the part applied for.
    EXPECT_EQ(games->gameAry.size(), 2u);
    TestSupport::expectRealFlow(server);
}

// Each round opens a form whose row differs only in usable_total. A missing, null, empty or
// "(null)" total is shown as 0, and other values keep their text. The button goes by the number:
// "0.00", "-5" and "abc" give nothing above zero and stay grey, while "0.01" is enough to turn it
// blue.
TEST_F(ApplyPrizeFormTest, UsableAmountDecidesTheButtonAndTheRefusal)
{
    struct Case {
        const char* json; // the "usable_total" entry, or nothing
        const char* shown;
        bool usable;
    };
    // Each filled entry starts with its own comma because it is spliced in just before the closing
    // brace, and the empty one leaves the key out. The "(null)" entry needs the x delimiter, since
    // its bracket followed by a quote would otherwise end the raw string early.
    const Case cases[] = {
        { "", "0", false },
        { R"(,"usable_total":null)", "0", false },
        { R"(,"usable_total":"")", "0", false },
        { R"x(,"usable_total":"(null)")x", "0", false },
        { R"(,"usable_total":"0.00")", "0.00", false },
        { R"(,"usable_total":"-5")", "-5", false },
        { R"(,"usable_total":"abc")", "abc", false },
        { R"(,"usable_total":"0.01")", "0.01", true },
        { R"(,"usable_total":12.5)", "12.5", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Requests from the round before would spoil the counts below, where a usable amount must
        // send exactly one and an unusable amount none.
        server.clearRequests();
        auto form = openForm(Fnd::Json::parse(std::string(R"({"gameid":"102","gamename":"龙渊剑歌","sid":"999999","xh_username":"nobody")") + c.json + "}"));
        EXPECT_EQ(form->numText->text().utf8(), c.shown);
        EXPECT_EQ(form->numLab->text().utf8(), std::string("可申请金额：") + c.shown + "元");
        ASSERT_TRUE(form->numLab->attributedText());
        // The label's lead-in 可申请金额： is six characters long, at indexes 0 to 5, so index 6 is the
        // first character of the amount, which has its own colour. The index counts characters,
        // not UTF-8 bytes.
        EXPECT_EQ(form->numLab->attributedText()->attributesAt(6).color, ToolClass::colorWithHex(0xFF8F19));
        EXPECT_EQ(form->submitBtn->backgroundColor(), ToolClass::colorWithHex(c.usable ? 0x288DFF : 0xB3B3B3));
        // The grey button still takes the tap. An unusable amount is refused by the form with a
        // toast, before a request is made.
        ASSERT_TRUE(driver->tap(form->submitBtn));
        settle();
        if (c.usable) {
            // Sent with empty fields; the sandbox refuses a day that is not the user's.
            ASSERT_EQ(requests("rebate_apply").size(), 1u);
            EXPECT_EQ(requests("rebate_apply")[0].decoded->value("servername"), "");
            EXPECT_EQ(toasts().back(), "该充值不可申请回馈");
        } else {
            EXPECT_TRUE(requests("rebate_apply").empty());
            EXPECT_EQ(toasts().back(), "您的储值未达到申请条件！");
        }
        // Both kinds of refusal leave the user on the form. It is then popped, so the next round
        // starts from the same stack.
        EXPECT_EQ(navigation->topViewController(), form);
        navigation->popViewController(false);
        settle();
    }
    TestSupport::expectRealFlow(server);
}

// Server and role name hold 10 characters, role id and remark 50. The limit counts characters: ten
// Chinese ones, 30 bytes in UTF-8, fit whole, and the eleventh is dropped.
TEST_F(ApplyPrizeFormTest, FieldsAreCutAfterTheChangeAndTheRoleIdRowFollowsTheGame)
{
    logIn("demo002", "demo456");
    auto form = openForm(Fnd::Json::parse(
        R"({"gameid":"201","gamename":"苍穹之翼","role_id_title":"角色ID","role_id_tip":"请输入游戏内角色ID","usable_total":"98","xh_username":"d2xh201b"})"));
    // The role id field exists for this row, which carries a title for it, and the row's tip
    // becomes the placeholder.
    ASSERT_TRUE(form->idText);
    EXPECT_EQ(form->idText->placeholder().utf8(), "请输入游戏内角色ID");
    ASSERT_TRUE(driver->typeText(form->serverText, "一二三四五六七八九十"));
    EXPECT_EQ(form->serverText->text().utf8(), "一二三四五六七八九十");
    ASSERT_TRUE(driver->typeText(form->serverText, "冗"));
    EXPECT_EQ(form->serverText->text().utf8(), "一二三四五六七八九十");
    // Twelve letters go in and the last two, k and l, are cut, so the start of the text is what
    // stays.
    ASSERT_TRUE(driver->typeText(form->nameText, "abcdefghijkl"));
    EXPECT_EQ(form->nameText->text().utf8(), "abcdefghij");
    ASSERT_TRUE(driver->typeText(form->idText, std::string(52, '7')));
    EXPECT_EQ(form->idText->text().utf8(), std::string(50, '7'));
    form->remarkView->becomeFirstResponder();
    // All 55 characters arrive in one insertion, so the cut has to work on the resulting text and
    // cannot just refuse single keystrokes once the field is full.
    form->remarkView->insertText(std::string(55, 'r'));
    EXPECT_EQ(form->remarkView->text().utf8(), std::string(50, 'r'));
    EXPECT_TRUE(form->placeLab->isHidden());
    // Selects the whole text, 50 characters from position 0, so that one deletion empties the
    // field and the hint has to come back.
    form->remarkView->setSelectedRange({ 0, 50 });
    form->remarkView->deleteBackward();
    EXPECT_FALSE(form->placeLab->isHidden());
    form->remarkView->resignFirstResponder();

    // No history for this sub-account: the toast, no picker.
    ASSERT_TRUE(driver->tap(form->historyBtn));
    settle();
    EXPECT_EQ(toasts().back(), "无历史记录");
    EXPECT_FALSE(driver->first<HistoryView>());
    // A confirm without a choice empties server, role and role id.
    form->chooseHistoryAcc(Fnd::Json());
    // Server and role id were still full from the typing above, so empty texts here prove that the
    // call cleared them.
    EXPECT_EQ(form->serverText->text().utf8(), "");
    EXPECT_EQ(form->idText->text().utf8(), "");
    // The sub-account chooser's answer.
    form->chooseTrumpet(Fnd::Json::parse(R"({"username":"苍穹小号9"})"));
    EXPECT_EQ(form->accText->text().utf8(), "苍穹小号9");
    TestSupport::expectRealFlow(server);
}

TEST_F(ApplyPrizeFormTest, ApplyingAgainFillsTheFormAndReplacesTheEarlierApplication)
{
    logIn("demo002", "demo456");
    // The refused application of 苍穹小号1 (74-rebates.sql).
    std::string earlier;
    server.withDatabase([&](Sandbox::Database& database) {
        // Taking row 0 relies on the seed data holding a refused application for this user. The id
        // is looked up rather than written down, so the test does not depend on its number.
        earlier = Sandbox::Database::text(database.query("SELECT apply_id FROM rebate_applications WHERE status = -2 AND uid = 10002")[0], "apply_id");
    });
    // Built by hand because openForm sets only the model, and this form also needs the id of the
    // application it is to replace.
    auto form = ApplyPrizeVC::make();
    form->setVerifyInfo(1);
    form->setApply_id(Fnd::Str(earlier));
    form->setApplyModel(ApplyModel::modelWithDict(Fnd::Json::parse(
        R"({"gameid":"201","gamename":"苍穹之翼","sid":"1","xh_username":"d2xh201a","usable_total":"60","role_id_title":"角色ID","servername":"云端1服","role_name":"苍穹飞鹰","role_id":"A9","prop_beizhu":"坐骑","user_beizhu":""})")));
    push(form);
    EXPECT_EQ(form->serverText->text().utf8(), "云端1服");
    EXPECT_EQ(form->nameText->text().utf8(), "苍穹飞鹰");
    ASSERT_TRUE(form->idText);
    EXPECT_EQ(form->idText->text().utf8(), "A9");
    EXPECT_EQ(form->propText->text().utf8(), "坐骑");
    EXPECT_TRUE(form->placeLab->isHidden());
    ASSERT_TRUE(driver->tap(form->submitBtn));
    settle();
    ASSERT_EQ(requests("rebate_apply").size(), 1u);
    EXPECT_EQ(requests("rebate_apply")[0].decoded->value("apply_id"), earlier);
    auto detail = std::dynamic_pointer_cast<ApplySuccessVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    // The reply names the same id that was sent, so the earlier application was taken up again and
    // no second one was filed.
    EXPECT_EQ(detail->aid.utf8(), earlier);
    std::string status;
    server.withDatabase([&](Sandbox::Database& database) {
        status = Sandbox::Database::text(database.query("SELECT status FROM rebate_applications WHERE apply_id = ?", { earlier })[0], "status");
    });
    // The same record has gone from -2, refused, to 1, waiting.
    EXPECT_EQ(status, "1");
    // Once waiting, it cannot be made again.
    navigation->popViewController(false);
    settle();
    driver->advance(1); // past the button's repeated-tap guard
    // This is the same form and it still carries the earlier id, so the second submit meets an
    // application that is now waiting.
    ASSERT_TRUE(driver->tap(form->submitBtn));
    settle();
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), "该申请正在处理中");
    TestSupport::expectRealFlow(server);
}

// The order matters: the reply is held back before the submit, the request is known to have
// reached the server before the form goes, and the reply is let go only after the pop and the
// reset. The success notification must still come, because other screens reload on it.
TEST_F(ApplyPrizeFormTest, AReplyAfterTheFormClosedStillPostsOnce)
{
    logIn("demo002", "demo456");
    countPosts();
    auto form = openForm(Fnd::Json::parse(R"({"gameid":"102","sid":"7","xh_username":"d2xh102b","usable_total":"50"})"));
    TestSupport::putReply(server, "rebate_apply", TestSupport::ReplyKind::Held);
    form->submitApply();
    ASSERT_TRUE(server.waitForHeld(1, TestSupport::realWaitDuration()));
    navigation->popViewController(false);
    form.reset();
    server.releaseHeld();
    // Waits for the first post. The settle() and second look at the counter that follow would
    // catch a further one arriving late.
    ASSERT_TRUE(turnUntil([&] { return posts == 1; }));
    settle();
    EXPECT_EQ(posts, 1);
    // With the form gone, the success page must not be pushed over whatever the user is looking at
    // now.
    EXPECT_FALSE(std::dynamic_pointer_cast<ApplySuccessVC>(navigation->topViewController()));
    TestSupport::expectRealFlow(server);
}

// The table tests need the texts of an environment.
class RebateTables : public testing::Test {
protected:
    TestSupport::TestEnvironment environment;
};

TEST_F(RebateTables, HistoryCardAndListByNumberOfEntries)
{
    // Number of entries, card height, list height. The list grows by 72 an entry and stops at
    // five: 4 entries give 288, while 5 and 8 both give 360. The card is the list plus 96, hence
    // 384 and 456.
    const std::tuple<std::size_t, double, double> cases[] = {
        { 0, 96, 0 },
        { 1, 168, 72 },
        { 4, 384, 288 },
        { 5, 456, 360 },
        { 8, 456, 360 },
    };
    for (const auto& [count, card, list] : cases) {
        EXPECT_DOUBLE_EQ(HistoryView::cardHeight(count), card) << count;
        EXPECT_DOUBLE_EQ(HistoryView::listHeight(count), list) << count;
    }
    // The parts are joined with a full-width comma, and an empty role id is left out together with
    // its comma.
    EXPECT_EQ(HistoryView::rowText(Fnd::Json::parse(R"({"servername":"1服","role_name":"甲","role_id":""})")), "1服，甲");
    EXPECT_EQ(HistoryView::rowText(Fnd::Json::parse(R"({"servername":"1服","role_name":"甲","role_id":"77"})")), "1服，甲，77");

    // A row's veil shows only for "0": every other value, nil included, is the chosen row.
    auto row = HistoryViewCell::make(Gfx::Rect { 0, 0, 300, 48 });
    const std::pair<Fnd::Str, bool> veils[] = { { Fnd::Str("0"), true }, { Fnd::Str("1"), false }, { Fnd::Str("2"), false },
        { Fnd::Str(""), false }, { Fnd::Str(), false }, { Fnd::Str("00"), false } };
    for (const auto& [chosed, veiled] : veils) {
        // Puts the row into the opposite state first. Otherwise a setter that did nothing could
        // pass on what the previous value left behind.
        row->setChosed(Fnd::Str(veiled ? "1" : "0"));
        row->setChosed(chosed);
        EXPECT_EQ(!row->mask->isHidden(), veiled) << (chosed.isNil() ? "nil" : chosed.utf8());
    }
}

// The reply may send a number as text or a text as number, and the field's own type wins: "10"
// becomes 10 and 15 becomes "15". The unknown key does no harm. A missing text stays nil and a
// missing status becomes 0.
TEST_F(RebateTables, ApplyModelTextsAndNumbersCrossOver)
{
    auto model = ApplyModel::modelWithDict(Fnd::Json::parse(R"({"status":"10","max_rate":15,"extra":"x"})"));
    EXPECT_EQ(model->status, 10);
    EXPECT_EQ(model->max_rate.utf8(), "15");
    EXPECT_TRUE(model->gameicon.isNil());
    auto marker = ApplyModel::modelWithDict(Fnd::Json::parse(R"({"cellType":"title2"})"));
    EXPECT_EQ(marker->cellType.utf8(), "title2");
    EXPECT_TRUE(marker->gamename.isNil());
    EXPECT_EQ(marker->status, 0);
}

}
