/*
 * Walks through moving points from a closed game into another one, driving the real pages by taps
 * and comparing labels, models, received requests and sandbox rows. The flow tests log in, push a
 * page and read what it loaded; the helpers of TransferFlowTest do the tapping, form filling and
 * database reading. A submitted form posts a notification, the stack pops and the game page shows
 * the new balance, so the order of these steps is checked as well. The TransferCells tests build
 * cells straight from JSON records, without pages or a login.
 */
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text16.h"
#include "platform/render/AttributedText.h"
#include "platform/services/Pasteboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "kernel/base/BaseNavVC.h"
#include "rebate/ApplyMoveGameCell.h"
#include "rebate/ApplyMoveSuccessVC.h"
#include "rebate/ApplyMoveVC.h"
#include "rebate/MoveGameDetailVC.h"
#include "rebate/MoveGameModel.h"
#include "rebate/MoveGameSubAccountView.h"
#include "rebate/MoveGameVC.h"
#include "rebate/MovePointDetailCell.h"
#include "rebate/MovePointDetailVC.h"
#include "rebate/TransferTitleBar.h"
#include "rebate/MoveGameCollectionCell.h"
#include "sandbox/Database.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ReplyKind.h"

#include <memory>
#include <optional>
#include <string>

namespace LedgerTests {

// The helpers that contain ASSERT_* return void, as gtest demands, and a failure there ends only
// the helper. A test therefore checks the outcome itself afterwards, mostly through top<T>().
class TransferFlowTest : public LedgerFixture {
protected:
    // Layout comes first because a collection view creates its cells then; before that the lookup
    // could find nothing. Reaches only items that are on screen, as it does not scroll.
    void tapItem(UI::CollectionView& collection, std::int64_t item)
    {
        collection.layoutIfNeeded();
        auto cell = collection.cellForItemAtIndexPath(UI::IndexPath::forItem(item, 0));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(driver->tap(cell));
        settle();
    }

    // Scrolls the row into view without animation, since a row off screen has no cell to tap. The
    // layout call then creates the cell for the new position.
    void tapRow(UI::TableView& table, std::int64_t row)
    {
        table.scrollToRowAtIndexPath(UI::IndexPath::forRow(row, 0), UI::TableViewScrollPosition::Middle, false);
        table.layoutIfNeeded();
        auto cell = table.cellForRowAtIndexPath(UI::IndexPath::forRow(row, 0));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(driver->tap(cell));
        settle();
    }

    // Gives null when the top page is of another type, so one ASSERT_TRUE on the result checks
    // both that a page was opened and which one. Going idle first lets a running transition
    // finish.
    template<class T>
    std::shared_ptr<T> top()
    {
        driver->runUntilIdle();
        return std::dynamic_pointer_cast<T>(navigation->topViewController());
    }

    // Opens the form directly, without the game page and its levels below it. The level id is set
    // before the push because the tests read the sub-accounts for that level right after it.
    std::shared_ptr<ApplyMoveVC> openForm(const std::string& level)
    {
        auto form = ApplyMoveVC::make();
        form->setIndex_id(Fnd::Str(level));
        push(form);
        return form;
    }

    // Chooses entry `index` in a new chooser and fills the role fields.
    void fillForm(ApplyMoveVC& form, std::int64_t index)
    {
        ASSERT_TRUE(driver->tap(form.moreBtn));
        // The chooser is searched for on screen, since the form does not hand it out.
        auto chooser = driver->first<MoveGameSubAccountView>();
        ASSERT_TRUE(chooser);
        // Entry views carry the tag 100 + index, so index 1 is the view with tag 101. The tap
        // fills the account field and closes the chooser; the other three fields are typed.
        ASSERT_TRUE(driver->tap(chooser->boxView->viewWithTag(100 + index)));
        EXPECT_FALSE(chooser->superview());
        ASSERT_TRUE(driver->typeText(form.serverText, "龙渊2服"));
        ASSERT_TRUE(driver->typeText(form.nameText, "白衣胜雪"));
        ASSERT_TRUE(driver->typeText(form.idText, "99012"));
    }

    // The first column of the first row of `query` ("value" names it), as text.
    std::string cell(const std::string& query)
    {
        std::string value;
        // Without a row the result stays an empty string, which then fails against an expected
        // number. The query has to name its column "value", as that is the key read here.
        server.withDatabase([&](Sandbox::Database& database) {
            auto rows = database.query(query);
            if (!rows.empty())
                value = Sandbox::Database::text(rows.front(), "value");
        });
        return value;
    }

    // `at` counts UTF-16 units. A missing text gives "plain", like any colour other than pure red.
    // Words instead of a bool make a failed comparison readable.
    static std::string red(const std::optional<Gfx::AttributedText>& text, std::size_t at)
    {
        return text && text->attributesAt(at).color == Gfx::Color::rgb(0xFF0000) ? "red" : "plain";
    }

    // Looks through all toasts so far for an exact match, so a later toast does not hide the one
    // expected.
    bool toasted(const std::string& text) const
    {
        for (const auto& toast : toasts())
            if (toast == text)
                return true;
        return false;
    }

    // Serves only as an identity for the notification center; its number is not used. As a member
    // it lives as long as the test.
    std::shared_ptr<int> observer = std::make_shared<int>(0);
};

// The whole road of demo002: page → game → level → form → chooser → submit, back on the page
// with the new points and application, its code copied, and the cost row of the record.
TEST_F(TransferFlowTest, Demo002TransfersIntoAGameAndFindsItEverywhere)
{
    logIn("demo002", "demo456");
    auto page = MoveGameVC::make();
    push(page);
    EXPECT_EQ(page->title().utf8(), "停运转游");
    // The seeded balance. The level chosen below costs 100, which leads to the 1205 expected after
    // the submit.
    EXPECT_EQ(page->pointLab->text().utf8(), "我的转游点数：1305");
    ASSERT_EQ(page->myMoveGameAry.size(), 2u);
    ASSERT_EQ(page->canMoveGameAry.size(), 6u);
    // With applications present the head block is size.height + 245. The collapsed form, checked
    // in another test, is 105 lower.
    EXPECT_DOUBLE_EQ(page->headView->frame().height(), page->size.height + 245);
    // An item just past either list (a tap that outlived a reload) opens nothing.
    page->didSelectItemAtIndexPath(*page->moveGameCollectView, UI::IndexPath::forItem(6, 0));
    page->didSelectItemAtIndexPath(*page->myGameCollectView, UI::IndexPath::forItem(2, 0));
    settle();
    EXPECT_EQ(top<MoveGameVC>(), page);

    tapItem(*page->moveGameCollectView, 0);
    auto detail = top<MoveGameDetailVC>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(requests("transfer_gameinfo").back().decoded->value("gameid"), "102");
    // The detail page shows its own title bar, navView, in place of the system one. Coming back
    // must show the system bar again, which is checked after the submit.
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    ASSERT_EQ(detail->applyAry.size(), 3u);
    EXPECT_EQ(detail->navView->titleLab->text().utf8(), "龙渊剑歌");
    // 1 means that the level may be applied for; otherwise the tap on this row would open nothing.
    EXPECT_EQ(detail->applyAry[0]->rewark_able, 1);

    tapRow(*detail->applyTable, 0);
    auto form = top<ApplyMoveVC>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->index_id.utf8(), "1");
    ASSERT_EQ(form->subAccountAry.size(), 2u);
    EXPECT_EQ(form->accText->text().utf8(), "demo002");
    // Index 1 is the second sub-account. The field shows its display name, "龙渊小号2", while the
    // request below must carry its user name, "d2xh102b".
    fillForm(*form, 1);
    EXPECT_EQ(form->numText->text().utf8(), "龙渊小号2");

    // The page hears of the success while the form is still on top.
    std::size_t stackAtPost = 0;
    // Stores the height of the stack at the moment of the post, because after settle() the pages
    // have already been popped.
    Fnd::NotificationCenter::defaultCenter().addObserver(observer, "applyMoveGameSuccess", nullptr,
        [this, &stackAtPost](const Fnd::Notification&) { stackAtPost = navigation->viewControllers().size(); });
    ASSERT_TRUE(driver->tap(form->submitBtn));
    settle();
    auto sent = requests("transfer_apply_do");
    // One tap, one request; the size is asserted before sent[0] is read.
    ASSERT_EQ(sent.size(), 1u);
    const auto& keys = *sent[0].decoded;
    EXPECT_EQ(keys.value("index_id"), "1");
    EXPECT_EQ(keys.value("role_id"), "99012");
    EXPECT_EQ(keys.value("rolename"), "白衣胜雪");
    EXPECT_EQ(keys.value("servername"), "龙渊2服");
    EXPECT_EQ(keys.value("xh_username"), "d2xh102b");
    // The root, the game page, the detail and the form: nothing had been popped when the
    // notification went out.
    EXPECT_EQ(stackAtPost, 4u);
    // It must be the very instance pushed at the start, so the stack was popped back to it and no
    // second game page was opened.
    ASSERT_EQ(top<MoveGameVC>(), page);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_EQ(page->pointLab->text().utf8(), "我的转游点数：1205");
    ASSERT_EQ(page->myMoveGameAry.size(), 3u);
    // Ids grow, so the largest one belongs to the application just made. The page lists it first,
    // at index 0.
    const std::string newId = cell("SELECT MAX(index_id) AS value FROM transfer_applications");
    EXPECT_EQ(page->myMoveGameAry[0]->index_id.utf8(), newId);
    // The code is read from the database, so the labels are compared with what was really stored
    // and not with a fixed text.
    const std::string card = cell("SELECT card_id AS value FROM transfer_applications WHERE index_id = " + newId);
    ASSERT_FALSE(card.empty());

    // Its detail: the code, copied exactly.
    tapItem(*page->myGameCollectView, 0);
    auto success = top<ApplyMoveSuccessVC>();
    ASSERT_TRUE(success);
    EXPECT_EQ(success->index_id.utf8(), newId);
    EXPECT_EQ(success->codeLab->text().utf8(), "奖励码：" + card);
    // An application with a code has a copy button and no period line. Application 2, in the test
    // of the end time, is the opposite case.
    EXPECT_FALSE(success->periodLab);
    ASSERT_TRUE(success->copyBtn);
    ASSERT_TRUE(driver->tap(success->copyBtn));
    // The copied text is the bare code, without the "奖励码：" in front of it on the label.
    EXPECT_EQ(Svc::Pasteboard::general().string().utf8(), card);
    EXPECT_TRUE(toasted("已复制到剪切板"));
    // Back to the game page, which holds the "明细" button tapped next.
    navigation->popViewController(false);
    settle();

    // The record: the cost first, in red, opening the same detail.
    ASSERT_TRUE(driver->tapText("明细"));
    settle();
    auto record = top<MovePointDetailVC>();
    ASSERT_TRUE(record);
    ASSERT_FALSE(record->pointAry.empty());
    EXPECT_EQ(record->pointAry[0]->points, -100);
    // The balance of a booking is the one after it: 1305 - 100 = 1205.
    EXPECT_EQ(record->pointAry[0]->balance, 1205);
    record->pointTable->layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<MovePointDetailCell>(record->pointTable->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->numLabel->text().utf8(), "-100");
    EXPECT_EQ(row->numLabel->textColor(), Gfx::Color::rgb(0xFF0000));
    // A cost row leads to the application that caused it, so the same id and code must appear as
    // through the game page.
    tapRow(*record->pointTable, 0);
    auto again = top<ApplyMoveSuccessVC>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->index_id.utf8(), newId);
    EXPECT_EQ(again->codeLab->text().utf8(), "奖励码：" + card);
    TestSupport::expectRealFlow(server);
}

// A level that is not open yet stays grey and opens nothing.
TEST_F(TransferFlowTest, ALevelNotYetOpenOpensNothing)
{
    logIn("demo002", "demo456");
    auto detail = MoveGameDetailVC::make();
    // Set before the push, since the levels of this game are read directly after it.
    detail->setGameid(Fnd::Str("102"));
    push(detail);
    ASSERT_EQ(detail->applyAry.size(), 3u);
    ASSERT_EQ(detail->applyAry[2]->rewark_able, 0);
    detail->applyTable->layoutIfNeeded();
    auto level = std::dynamic_pointer_cast<ApplyMoveGameCell>(detail->applyTable->cellForRowAtIndexPath(UI::IndexPath::forRow(2, 0)));
    ASSERT_TRUE(level);
    EXPECT_EQ(level->applyLab->backgroundColor(), Gfx::Color::rgb(0xCCCCCC));
    // The method returns an optional; an absent height becomes 0 and fails. The 20 between the two
    // rows is the requirement line that row 2 has and row 0 lacks.
    EXPECT_DOUBLE_EQ(detail->heightForRowAtIndexPath(*detail->applyTable, UI::IndexPath::forRow(2, 0)).value_or(0), 125);
    EXPECT_DOUBLE_EQ(detail->heightForRowAtIndexPath(*detail->applyTable, UI::IndexPath::forRow(0, 0)).value_or(0), 105);
    tapRow(*detail->applyTable, 2);
    EXPECT_TRUE(toasted("暂未达到申请条件"));
    EXPECT_EQ(top<MoveGameDetailVC>(), detail);
    // The toast comes from the page itself: no request for the level is sent.
    EXPECT_TRUE(requests("transfer_apply_reward").empty());
    TestSupport::expectRealFlow(server);
}

// "（已结束）": none with both clocks at the end time; one second later, on a new page, in red.
TEST_F(TransferFlowTest, ThePeriodEndsOneSecondAfterItsEndTime)
{
    logIn("demo002", "demo456");
    const std::int64_t end = 1709308799;
    // Guards the constant against a change of the seed data, without which the comparisons below
    // would say nothing about the boundary.
    ASSERT_EQ(cell("SELECT endtime AS value FROM transfer_applications WHERE index_id = 2"), std::to_string(end));
    // The clock is set before the push because the period line is built together with the page and
    // not refreshed later.
    Fnd::Clock::main().setWallTime(static_cast<double>(end));
    auto atEnd = ApplyMoveSuccessVC::make();
    atEnd->setIndex_id(Fnd::Str("2"));
    push(atEnd);
    ASSERT_TRUE(atEnd->periodLab);
    EXPECT_FALSE(atEnd->copyBtn);
    // Kept for two comparisons: the open page must still show it a second later, and the new page
    // must show it with the suffix added.
    const std::string between = atEnd->periodLab->text().utf8();
    EXPECT_EQ(between.find("（已结束）"), std::string::npos);
    // Without a code, the place of the code holds a notice instead, and there is nothing to copy.
    EXPECT_EQ(atEnd->codeLab->text().utf8(), ApplyMoveSuccessVC::laterNotice);

    Fnd::Clock::main().setWallTime(static_cast<double>(end + 1));
    settle();
    EXPECT_EQ(atEnd->periodLab->text().utf8(), between); // built once
    auto after = ApplyMoveSuccessVC::make();
    after->setIndex_id(Fnd::Str("2"));
    push(after);
    ASSERT_TRUE(after->periodLab);
    const auto& text = after->periodLab->attributedText();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), between + "（已结束）");
    // Attributes are indexed by UTF-16 units, so the length is taken in units and not in UTF-8
    // bytes.
    const std::size_t length = Fnd::Text16::length(between);
    // The suffix "（已结束）" has five units, from length to length + 4. Checking the unit before it
    // and its first and last unit pins down both ends of the red run.
    EXPECT_EQ(red(text, length - 1), "plain");
    EXPECT_EQ(red(text, length), "red");
    EXPECT_EQ(red(text, length + 4), "red");
    TestSupport::expectRealFlow(server);
}

// A form pushed straight onto a one-screen stack goes back to the root after success.
TEST_F(TransferFlowTest, TheFormOnAShortStackPopsToTheRoot)
{
    logIn("demo002", "demo456");
    auto form = openForm("1");
    // The fixture's root and the form: there is no game page in between to return to.
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    fillForm(*form, 0);
    ASSERT_TRUE(driver->tap(form->submitBtn));
    settle();
    driver->runUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    // Read from the database, as no page with a balance is left on the stack: 1305 - 100 = 1205.
    EXPECT_EQ(cell("SELECT points AS value FROM transfer_points WHERE uid = 10002"), "1205");
    TestSupport::expectRealFlow(server);
}

// demo001 has no applications: the strip collapses and the head block is h + 140.
TEST_F(TransferFlowTest, AUserWithoutApplicationsSeesTheCollapsedStrip)
{
    logIn();
    auto page = MoveGameVC::make();
    push(page);
    // The expected positions are taken relative to the page's own height value, so they do not
    // depend on the screen.
    const double h = page->size.height;
    EXPECT_TRUE(page->myMoveGameAry.empty());
    EXPECT_TRUE(page->myGameView->isHidden());
    EXPECT_DOUBLE_EQ(page->myGameView->frame().height(), 0);
    EXPECT_FALSE(page->whiteLine->isHidden());
    EXPECT_DOUBLE_EQ(page->tipLab->frame().minY(), h + 95);
    EXPECT_TRUE(page->tipLab->adjustsFontSizeToFitWidth());
    EXPECT_DOUBLE_EQ(page->headView->frame().height(), h + 140);
    // The grid reserves this much room for its header, so it has to change together with the
    // height of headView.
    EXPECT_DOUBLE_EQ(page->layout->headerReferenceSize().height, h + 140);
    EXPECT_EQ(page->pointLab->text().utf8(), "我的转游点数：300");

    // An empty list still opens the strip.
    answer("transfer_gamelist", R"({"state":"ok","msg":"","data":{"user_points":7,"transfer_reward_list":[],"apply_log":[]}})");
    // myMoveGameAry was empty before this call too, yet now the strip opens. An "apply_log" that
    // is present, even as [], is what counts, not the number of entries.
    page->getMoveGameList();
    settle();
    EXPECT_FALSE(page->myGameView->isHidden());
    EXPECT_DOUBLE_EQ(page->headView->frame().height(), h + 245);
    // "我的转游点数：" fills the units 0 to 6, so 6 is the colon and 7 the first digit, where the red
    // begins.
    EXPECT_EQ(red(page->pointLab->attributedText(), 6), "plain");
    EXPECT_EQ(red(page->pointLab->attributedText(), 7), "red");

    // A refused and a failed reload keep the points and the strip.
    answer("transfer_gamelist", R"({"state":"error","msg":"系统繁忙","data":{"user_points":9}})");
    // The refused reply carries 9 points on purpose. The 7 checked at the end shows that the data
    // of such a reply is ignored.
    page->getMoveGameList();
    settle();
    EXPECT_EQ(toasts().back(), "系统繁忙");
    // The second kind of failure: this time the server reports an error of its own instead of a
    // normal reply with a refusal in it.
    TestSupport::putReply(server, "transfer_gamelist", TestSupport::ReplyKind::ServerError);
    page->getMoveGameList();
    settle();
    EXPECT_EQ(page->pointLab->text().utf8(), "我的转游点数：7");
    EXPECT_FALSE(page->myGameView->isHidden());
    EXPECT_DOUBLE_EQ(page->headView->frame().height(), h + 245);
}

// Without sub-accounts in the level's game the chooser never opens.
TEST_F(TransferFlowTest, NoSubAccountsMeansNoChooser)
{
    logIn();
    auto form = openForm("1");
    EXPECT_TRUE(form->subAccountAry.empty());
    // The button stays even without sub-accounts; the tap on it answers with a toast.
    ASSERT_TRUE(form->moreBtn);
    ASSERT_TRUE(driver->tap(form->moreBtn));
    EXPECT_FALSE(driver->first<MoveGameSubAccountView>());
    EXPECT_TRUE(toasted("您还未创建游戏角色"));
    // The field itself refuses the keyboard.
    EXPECT_FALSE(form->numText->becomeFirstResponder());
    TestSupport::expectRealFlow(server);
}

// The record's pages: a failed page is asked for again, a page past the end changes nothing,
// and the counter moves only once a page is in.
TEST_F(TransferFlowTest, ThePointsRecordPagesUnderTheOneRule)
{
    logIn("demo002", "demo456");
    // 26 bookings: a full first page of 20 and a second of 6.
    for (int i = 0; i < 20; ++i)
        sql("INSERT INTO transfer_points_log (uid, points, balance, grant_time, gamename, type, remark) VALUES (10002, 1, 1305, "
            + std::to_string(1709000000 - i) + ", '灵狐物语', 1, '补发')");
    // Pushed after the inserts, because the first page is loaded with it. The falling grant_time
    // gives each new booking its own place in the order.
    auto record = MovePointDetailVC::make();
    push(record);
    ASSERT_EQ(record->pointAry.size(), 20u);

    // The fault stays in force until clearFaults(), so the next loadNextPage() is sure to meet it.
    TestSupport::putReply(server, "transfer_points_record", TestSupport::ReplyKind::Closed, -1);
    record->loadNextPage();
    settle();
    // The counter has not moved, so the retry below asks for page 2 again and no bookings are
    // skipped.
    EXPECT_EQ(record->page(), 1);
    EXPECT_EQ(record->pointAry.size(), 20u);
    server.clearFaults();
    record->loadNextPage();
    settle();
    EXPECT_EQ(requests("transfer_points_record").back().decoded->value("page"), "2");
    EXPECT_EQ(record->pointAry.size(), 26u);
    record->loadNextPage();
    settle();
    // An empty page is still a page that came in, so the counter goes from 2 to 3 while the list
    // stays at 26.
    EXPECT_EQ(record->page(), 3);
    EXPECT_EQ(record->pointAry.size(), 26u);
    // An empty later page must not be mistaken for an empty record, which would hide the table.
    EXPECT_FALSE(record->pointTable->isHidden());

    // A pull-down starts over from page 1.
    record->refreshFirstPage();
    settle();
    EXPECT_EQ(record->page(), 1);
    // The list is replaced: appending page 1 to the 26 bookings would give 46.
    EXPECT_EQ(record->pointAry.size(), 20u);
    TestSupport::expectRealFlow(server);
}

// A user without bookings sees the empty picture; a remark opens its bubble, upward near the
// bottom of the screen, and the mask takes it away.
TEST_F(TransferFlowTest, ThePointsRecordEmptyAndItsRemarkBubble)
{
    logIn("demo002", "demo456");
    auto record = MovePointDetailVC::make();
    push(record);
    ASSERT_EQ(record->pointAry.size(), 6u);
    EXPECT_TRUE(record->noneImg()->isHidden());
    // Row 1 is the zero booking: blue, no sign, with a remark.
    ASSERT_EQ(record->pointAry[1]->points, 0);
    record->pointTable->layoutIfNeeded();
    auto zero = std::dynamic_pointer_cast<MovePointDetailCell>(record->pointTable->cellForRowAtIndexPath(UI::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->numLabel->text().utf8(), "0");
    EXPECT_EQ(zero->numLabel->textColor(), Gfx::Color::rgb(0x3478F6));
    auto first = std::dynamic_pointer_cast<MovePointDetailCell>(record->pointTable->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(first);
    // A positive amount is shown without a plus sign.
    EXPECT_EQ(first->numLabel->text().utf8(), "25");

    tapRow(*record->pointTable, 1);
    ASSERT_TRUE(record->tipView);
    EXPECT_EQ(record->tipLab->text().utf8(), "补录充值核对完毕，本次无点数变动");
    EXPECT_DOUBLE_EQ(record->tipView->frame().height(), 45);
    // The row's rectangle is in the table's coordinates, while the bubble lies in the page's view,
    // so it is converted before the two are compared.
    const Gfx::Rect rowRect = record->pointTable->convertRectTo(record->pointTable->rectForRowAtIndexPath(UI::IndexPath::forRow(1, 0)), record->view().get());
    // The normal direction: the bubble begins 30 below the top of its row.
    EXPECT_DOUBLE_EQ(record->tipView->frame().minY(), rowRect.minY() + 30);
    // Below its arrow, and 10 short of the right edge, in 13 points.
    EXPECT_DOUBLE_EQ(record->tipLab->frame().minY(), 5);
    EXPECT_EQ(record->tipLab->font(), Gfx::Font::system(13));
    EXPECT_DOUBLE_EQ(record->tipLab->frame().maxX(), record->tipView->frame().width() - 10);
    const auto mask = record->mask; // the tap clears the member
    ASSERT_TRUE(driver->tap(mask));
    EXPECT_FALSE(record->tipView);

    const double H = record->view()->bounds().height();
    // Called directly with a made-up rectangle, which spares the test from scrolling a real row to
    // the bottom. Opening downward would give H - 170; upward it is 30 above the row's top, H -
    // 230.
    record->addTipView(UI::IndexPath::forRow(1, 0), { 0, H - 200, 100, 50 });
    ASSERT_TRUE(record->tipView);
    EXPECT_DOUBLE_EQ(record->tipView->frame().minY(), H - 230);
    // With the bubble above its row the text starts at the top edge, without the 5 left free in
    // the other direction.
    EXPECT_DOUBLE_EQ(record->tipLab->frame().minY(), 0);
    // Closes the bubble before the test goes on with another user.
    record->maskClick();

    logIn();
    // Logging in without arguments gives user 10001, whose bookings are deleted before the page is
    // made, so its very first load comes back empty.
    sql("DELETE FROM transfer_points_log WHERE uid = 10001");
    auto empty = MovePointDetailVC::make();
    push(empty);
    EXPECT_TRUE(empty->pointTable->isHidden());
    EXPECT_FALSE(empty->noneImg()->isHidden());
    TestSupport::expectRealFlow(server);
}

// The sandbox refuses an application beyond the user's points and books nothing.
TEST_F(TransferFlowTest, TooFewPointsAreRefused)
{
    logIn("demo002", "demo456");
    // One point less than the 100 the level costs, the closest balance that must be refused.
    sql("UPDATE transfer_points SET points = 99 WHERE uid = 10002");
    auto form = openForm("1");
    // All fields are filled, so that the points are the only ground for a refusal.
    fillForm(*form, 0);
    ASSERT_TRUE(driver->tap(form->submitBtn));
    settle();
    EXPECT_TRUE(toasted("转游点数不足"));
    EXPECT_EQ(navigation->topViewController(), form);
    // The input survives the refusal, so the user need not type it again.
    EXPECT_EQ(form->serverText->text().utf8(), "龙渊2服");
    // Still the two seeded applications and, below, the six seeded bookings: neither half of the
    // transfer was written. cell() returns text, hence the quoted numbers.
    EXPECT_EQ(cell("SELECT COUNT(*) AS value FROM transfer_applications"), "2");
    EXPECT_EQ(cell("SELECT COUNT(*) AS value FROM transfer_points_log WHERE uid = 10002"), "6");
    TestSupport::expectRealFlow(server);
}

// The grid's tag by game type: BT on purple, a discount with a small "折" (or "手游" without the
// key), H5 on green; an unknown type leaves the tag as it was.
TEST(TransferCells, TagsByGameType)
{
    // These tests use TEST without a fixture, so they create the environment themselves, before
    // the first cell is made.
    TestSupport::TestEnvironment environment;
    struct Case {
        const char* record;
        const char* text;
        std::uint32_t background;
    };
    // An empty "discount" still gets its "折", while a missing key gives "手游", so the two must not
    // be treated alike. Type 1 ignores its discount. Type 7 has none in its record: "3.8折" on blue
    // is simply the tag a new cell starts with.
    const Case cases[] = {
        { R"({"game_type":1,"discount":"3"})", "BT", 0xA882FE },
        { R"({"game_type":2,"discount":"3.8"})", "3.8折", 0x288DFF },
        { R"({"game_type":2,"discount":""})", "折", 0x288DFF },
        { R"({"game_type":2})", "手游", 0x288DFF },
        { R"({"game_type":3})", "H5", 0x8FCC52 },
        { R"({"game_type":7})", "3.8折", 0x288DFF },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.record);
        // A new cell for each case, so the last one shows the initial tag and not a remnant of the
        // case before.
        auto cell = MoveGameCollectionCell::make(Gfx::Rect { 0, 0, 172, 60 });
        cell->setMoveGameModel(MoveGameModel::modelWithDict(Fnd::Json::parse(test.record)));
        EXPECT_EQ(cell->tagLab->text().utf8(), test.text);
        EXPECT_EQ(cell->tagLab->backgroundColor(), Gfx::Color::rgb(test.background));
    }
    auto discounted = MoveGameCollectionCell::make(Gfx::Rect { 0, 0, 172, 60 });
    discounted->setMoveGameModel(MoveGameModel::modelWithDict(Fnd::Json::parse(R"({"game_type":2,"discount":"3.8"})")));
    ASSERT_TRUE(discounted->tagLab->attributedText());
    // In "3.8折" the digits and the dot take units 0 to 2 and "折" is unit 3. Only that one has a
    // font of its own; the rest falls back to the font of the label.
    EXPECT_EQ(discounted->tagLab->attributedText()->attributesAt(3).font->size, 7);
    EXPECT_FALSE(discounted->tagLab->attributedText()->attributesAt(2).font);
}

// The cost line with and without a further cost; missing texts stay empty.
TEST(TransferCells, CostLines)
{
    TestSupport::TestEnvironment environment;
    auto level = [](const char* json) { return MoveGameModel::modelWithDict(Fnd::Json::parse(json)); };
    EXPECT_EQ(ApplyMoveGameCell::costText(*level(R"({"c1":"100","c2_more":""})")), "消耗点数：100");
    // The further cost follows after four blanks; with an empty "c2_more" the blanks are left out
    // as well.
    EXPECT_EQ(ApplyMoveGameCell::costText(*level(R"({"c1":"300","c2_more":"另需累充300元"})")), "消耗点数：300    另需累充300元");
    // Without "c1" the line ends after the colon.
    EXPECT_EQ(ApplyMoveGameCell::costText(*level(R"({"c2_more":""})")), "消耗点数：");
    EXPECT_DOUBLE_EQ(ApplyMoveGameCell::rowHeight(*level(R"({"ex_more":""})")), 105);
    EXPECT_DOUBLE_EQ(ApplyMoveGameCell::rowHeight(*level(R"({"ex_more":"60级"})")), 125);
}

// A level row drawn by its ability (only 1 is open) and its requirement line, on one reused row.
TEST(TransferCells, LevelRowByAbilityAndRequirement)
{
    TestSupport::TestEnvironment environment;
    struct Case {
        const char* record;
        bool open;
        double panel;
        const char* demand; // nullptr: hidden
    };
    // 2 and -1 are closed like 0, so a test for "not zero" would fail here. The panel follows
    // "ex_more" alone: 75 without a requirement and 95 with one, whether the level is open or not.
    const Case cases[] = {
        { R"({"rewark_able":1,"ex_more":""})", true, 75, nullptr },
        { R"({"rewark_able":0,"ex_more":"60级"})", false, 95, "要求：60级" },
        { R"({"rewark_able":2,"ex_more":""})", false, 75, nullptr },
        { R"({"rewark_able":-1,"ex_more":"60级"})", false, 95, "要求：60级" },
        { R"({"rewark_able":1,"ex_more":"60级"})", true, 95, "要求：60级" },
    };
    // One row serves all cases, as in a scrolling table. Their order makes the row close after
    // being open, open again at the end, and show, hide and show the requirement line, so a setter
    // that only adds and never resets would be caught.
    auto row = ApplyMoveGameCell::initWithReuseIdentifier("ApplyMoveGameCell");
    for (const auto& test : cases) {
        SCOPED_TRACE(test.record);
        row->setMoveGameModel(MoveGameModel::modelWithDict(Fnd::Json::parse(test.record)));
        // An open level has blue border and text on white; a closed one has white text on grey
        // with a border of the same grey.
        EXPECT_EQ(row->applyLab->layer().borderColor(), Gfx::Color::rgb(test.open ? 0x288DFF : 0xCCCCCC));
        EXPECT_EQ(row->applyLab->backgroundColor(), Gfx::Color::rgb(test.open ? 0xFFFFFF : 0xCCCCCC));
        EXPECT_EQ(row->applyLab->textColor(), Gfx::Color::rgb(test.open ? 0x288DFF : 0xFFFFFF));
        EXPECT_DOUBLE_EQ(row->backView->frame().height(), test.panel);
        EXPECT_EQ(row->demandLab->isHidden(), test.demand == nullptr);
        // A hidden line may keep an old text, so the text is compared only when the line is shown.
        if (test.demand)
            EXPECT_EQ(row->demandLab->text().utf8(), test.demand);
    }
}

}
