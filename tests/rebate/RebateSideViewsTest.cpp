/*
 * Puts the small rebate overlays (account chooser, tip, feedback form, feedback read-back and FAQ
 * table) on a host controller and checks their frames, texts and reactions to taps. The fixture
 * constructor pushes that host before a test body runs, so a test adds its view to hostView() and
 * lets the driver go idle before it touches it. Chooser and CheckListener record the delegate
 * calls. The submission test compares three places: the form, the requests the server received and
 * the rows in the sandbox database.
 */
#include "kernel/models/MsgModel.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "rebate/ApplyCheckView.h"
#include "rebate/ApplyCheckViewDelegate.h"
#include "rebate/ApplyCheckedView.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyTipView.h"
#include "rebate/FLGuideCell.h"
#include "rebate/FLGuideView.h"
#include "rebate/TrumpetView.h"
#include "rebate/TrumpetViewDelegate.h"
#include "sandbox/Database.h"
#include "tests/rebate/RebateDetailFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace RebateDetailTests {

namespace {

// Keeps the entries in call order, so a test can tell "not called" from "called once with the
// right entry". The test holds its own pointer and can read the list after the view has closed.
struct Chooser : TrumpetViewDelegate {
    void chooseTrumpet(const Fnd::Json& entry) override { chosen.push_back(entry); }
    std::vector<Fnd::Json> chosen;
};

// A count rather than a flag: after one accepted and one refused submission it must still be 1,
// which shows that a refusal does not notify.
struct CheckListener : ApplyCheckViewDelegate {
    void applyCheckSuccess() override { ++successes; }
    int successes { 0 };
};

}

class RebateSideViewsTest : public RebateDetailFixture {
protected:
    RebateSideViewsTest()
    {
        host = UI::ViewController::make();
        push(host);
        settle();
    }

    UI::View& hostView() { return *host->view(); }

    // ORDER BY makes the choice stable: the lowest apply_id of user 10002. The first row is taken
    // without a check, so the seed data must hold at least one application of that user.
    std::string ownApplication()
    {
        std::string id;
        server.withDatabase([&](Sandbox::Database& database) {
            id = Sandbox::Database::text(database.query("SELECT apply_id FROM rebate_applications WHERE uid = 10002 ORDER BY apply_id LIMIT 1")[0], "apply_id");
        });
        return id;
    }

    // Only aid is set on the model; the other fields keep their defaults. gameType decides the
    // title and is later sent as "game_type". The view comes back already attached to the host.
    std::shared_ptr<ApplyCheckView> form(const std::string& aid, std::int32_t gameType)
    {
        auto model = ApplyModel::make();
        model->aid = Fnd::Str(aid);
        auto view = ApplyCheckView::initWithFrame(hostView().bounds(), model, gameType);
        hostView().addSubview(view);
        driver->runUntilIdle();
        return view;
    }

    std::shared_ptr<UI::ViewController> host;
};

// The backdrop closes without a choice; a row closes and hands back its whole entry.
TEST_F(RebateSideViewsTest, ChooserHandsBackTheTappedEntryOnly)
{
    auto chooser = std::make_shared<Chooser>();
    const Fnd::Json entries = Fnd::Json::array({ Fnd::Json::object({ { "username", "xh_a" }, { "uid", "1" } }),
        Fnd::Json::object({ { "username", "xh_b" }, { "uid", "2" } }), Fnd::Json::object({ { "username", "xh_c" }, { "uid", "3" } }) });
    auto view = TrumpetView::initWithFrame(hostView().bounds(), entries);
    view->delegate = chooser;
    hostView().addSubview(view);
    driver->runUntilIdle();
    EXPECT_DOUBLE_EQ(view->card->frame().height(), 160);
    // The card is centred on the screen, not placed relative to its rows.
    EXPECT_DOUBLE_EQ(view->card->frame().midY(), UI::Screen::main().height() / 2);
    ASSERT_TRUE(driver->viewWithText("请选择账号"));
    // A card of height 160 centred on the screen starts at (height - 160) / 2, so y = 5 lies above
    // it on a screen taller than 170 and the tap meets the backdrop.
    driver->tapAt({ 5, 5 });
    driver->runUntilIdle();
    EXPECT_FALSE(view->superview());
    EXPECT_TRUE(chooser->chosen.empty());

    // The first view is gone, so a new one is needed. The chooser is the same, so the size of 1
    // below also confirms that the backdrop tap added nothing later.
    view = TrumpetView::initWithFrame(hostView().bounds(), entries);
    view->delegate = chooser;
    hostView().addSubview(view);
    driver->runUntilIdle();
    ASSERT_TRUE(driver->tapText("xh_b"));
    driver->runUntilIdle();
    EXPECT_FALSE(view->superview());
    ASSERT_EQ(chooser->chosen.size(), 1u);
    // Compares the complete JSON object, so an entry handed back without its "uid" would fail too.
    EXPECT_EQ(chooser->chosen[0], entries[1]);
}

// The dimmed area keeps taps from the page under it; only "我知道了" removes the tip.
TEST_F(RebateSideViewsTest, TipTakesNoTapOutsideItsButton)
{
    int taps = 0;
    // Covers x 0 to 60 and y 100 to 140, and is added before the tip so that it lies underneath.
    // The tap at (30, 120) is its exact centre: without the tip it would count.
    auto under = UI::Button::make(Gfx::Rect { 0, 100, 60, 40 });
    under->addAction([&taps] { ++taps; }, UI::ControlEventTouchUpInside);
    hostView().addSubview(under);
    auto tip = ApplyTipView::make(hostView().bounds());
    hostView().addSubview(tip);
    driver->runUntilIdle();
    EXPECT_DOUBLE_EQ(tip->card->frame().height(), 290);
    EXPECT_TRUE(driver->viewWithText("您提交的回馈正在处理中哦"));
    driver->tapAt({ 30, 120 });
    driver->runUntilIdle();
    EXPECT_EQ(taps, 0);
    // Together with the zero count this shows that the tap was swallowed: it neither reached the
    // button nor closed the tip.
    EXPECT_TRUE(tip->superview());
    ASSERT_TRUE(driver->tapText("我知道了"));
    driver->runUntilIdle();
    EXPECT_FALSE(tip->superview());
}

// Titles by game type; empty fields refused with their toasts and nothing sent; a pasted text
// is cut to 128 units; the placeholder hides on typing and returns only on deleting the one
// character at 0.
TEST_F(RebateSideViewsTest, FeedbackFormTitlesLimitsAndPlaceholder)
{
    // Type 1 has a title of its own; 2 and 3 share one.
    const struct {
        std::int32_t gameType;
        const char* title;
    } titles[] = { { 1, "回馈核实" }, { 2, "奖励核实" }, { 3, "奖励核实" } };
    for (const auto& c : titles) {
        auto view = form("1", c.gameType);
        EXPECT_EQ(view->titleLab->text().utf8(), std::string("         ") + c.title) << c.gameType;
        // Closed before the next round, so that the forms do not pile up on the host.
        view->close();
    }

    auto view = form(ownApplication(), 1);
    // Both fields are empty here, yet only the description is complained about. With "x" typed,
    // the second call gets as far as the mail address, so the toasts show the order of the checks
    // and that the first failure ends a submit.
    view->submit();
    view->questionText->replaceRange({ 0, 0 }, "x");
    view->submit();
    EXPECT_EQ(toasts(), (std::vector<std::string> { "问题描述不能为空", "邮箱不能为空" }));
    // Gives a request that was sent by mistake time to arrive before the list is checked for being
    // empty.
    settle();
    EXPECT_TRUE(requests("jianglishenqing_fankuitijiao").empty());

    EXPECT_TRUE(view->placeLab->isHidden());
    // The caret goes behind the single "x", so deleting backward removes the character at 0, the
    // one edit that brings the placeholder back.
    view->questionText->setSelectedRange({ 1, 0 });
    view->questionText->deleteBackward();
    EXPECT_FALSE(view->placeLab->isHidden());
    // Removing three characters at once also leaves the field empty, but the placeholder stays
    // hidden: the kind of edit decides, not the emptiness of the text.
    view->questionText->replaceRange({ 0, 0 }, "abc");
    view->questionText->replaceRange({ 0, 3 }, "");
    EXPECT_TRUE(view->placeLab->isHidden());

    std::string pasted;
    // Alternates a character of one UTF-8 byte with one of three. The first 128 units are 64 of
    // each, 256 bytes, so a limit counted in bytes would cut at another place and fail.
    for (int i = 0; i < 200; ++i)
        pasted += i % 2 ? "回" : "a";
    // Cleared first, so that the whole allowance of 128 belongs to the paste.
    view->questionText->setText(Fnd::Str(""));
    view->questionText->replaceRange({ 0, 0 }, pasted);
    EXPECT_EQ(view->questionText->text().utf8(), Fnd::Text16::substringTo(pasted, 128));
    // A pair that would be cut at 128 stays out whole.
    view->questionText->setText(Fnd::Str(""));
    // The emoji takes two UTF-16 units, the 128th and 129th. Cutting at 128 would leave half a
    // pair, so the result ends after the 127 letters, and the "b" behind the emoji is dropped as
    // well.
    view->questionText->replaceRange({ 0, 0 }, std::string(127, 'a') + "😀b");
    EXPECT_EQ(view->questionText->text().utf8(), std::string(127, 'a'));
}

// A description of blanks is sent as typed with the application's id; the sandbox keeps it;
// the delegate hears of it, "提交成功" shows and the form goes. An application of another user
// is refused with the server's text and the form stays with its input.
TEST_F(RebateSideViewsTest, FeedbackSubmissionReachesTheSandbox)
{
    const std::string aid = ownApplication();
    auto listener = std::make_shared<CheckListener>();
    auto view = form(aid, 2);
    view->setDelegate(listener);
    // Three blanks count as a description: the check is for an empty text, not a blank one.
    view->questionText->replaceRange({ 0, 0 }, "   ");
    // The address is not checked for its form; this one reaches the server unchanged.
    ASSERT_TRUE(driver->typeText(view->emailText, "not-an-address"));
    ASSERT_TRUE(driver->tapText("提交"));
    settle();
    auto sent = requests("jianglishenqing_fankuitijiao");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(value(sent[0], "id"), aid);
    EXPECT_EQ(value(sent[0], "fankui_shuoming"), "   ");
    EXPECT_EQ(value(sent[0], "fankui_email"), "not-an-address");
    EXPECT_EQ(value(sent[0], "game_type"), "2");
    EXPECT_EQ(listener->successes, 1);
    EXPECT_EQ(toasts().back(), "提交成功");
    EXPECT_FALSE(view->superview());
    server.withDatabase([&](Sandbox::Database& database) {
        // apply_id is bound as a number, hence the conversion from text. A failing ASSERT in this
        // lambda leaves only the lambda, and the test goes on behind it.
        auto rows = database.query("SELECT uid, fankui_shuoming, fankui_email, game_type FROM rebate_feedbacks WHERE apply_id = ?", { std::stoll(aid) });
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(Sandbox::Database::text(rows[0], "uid"), "10002");
        EXPECT_EQ(Sandbox::Database::text(rows[0], "fankui_shuoming"), "   ");
        EXPECT_EQ(Sandbox::Database::text(rows[0], "game_type"), "2");
    });

    std::string foreign;
    server.withDatabase([&](Sandbox::Database& database) {
        auto rows = database.query("SELECT apply_id FROM rebate_applications WHERE uid <> 10002 LIMIT 1");
        // If the seed has no application of another user, an id outside the user's own takes its
        // place; the same refusal is expected for both.
        foreign = rows.empty() ? "999999" : Sandbox::Database::text(rows[0], "apply_id");
    });
    view = form(foreign, 1);
    // The same listener as before, so its count must stay at 1.
    view->setDelegate(listener);
    view->questionText->replaceRange({ 0, 0 }, "没有收到");
    ASSERT_TRUE(driver->typeText(view->emailText, "a@b.c"));
    view->submit();
    settle();
    EXPECT_EQ(toasts().back(), "申请记录不存在");
    EXPECT_TRUE(view->superview());
    EXPECT_EQ(view->questionText->text().utf8(), "没有收到");
    EXPECT_EQ(listener->successes, 1);
    TestSupport::expectRealFlow(server);
}

// The state line by "fankui_type" (none for "3", an empty one for an unknown value); the card
// grows with the description and stays centred.
TEST_F(RebateSideViewsTest, ReadBackStateLineAndHeight)
{
    // hasLine is kept apart from line because "3" creates no label at all, while "7" creates one
    // whose text is empty.
    const struct {
        const char* type;
        bool hasLine;
        const char* line;
    } cases[] = {
        { "1", true, "核实状态：核实中" },
        { "2", true, "核实状态：已核实处理，请邮件查看详情" },
        { "3", false, "" },
        { "7", true, "" },
    };
    for (const auto& c : cases) {
        auto model = ApplyModel::make();
        model->fankui_type = Fnd::Str(c.type);
        model->fankui_shuoming = Fnd::Str("角色名不对");
        model->fankui_email = Fnd::Str("me@example.com");
        auto view = ApplyCheckedView::initWithFrame(hostView().bounds(), model);
        EXPECT_EQ(view->emailLab->attributedText()->string(), "联系邮箱：me@example.com");
        ASSERT_EQ(view->stateLab != nullptr, c.hasLine) << c.type;
        if (view->stateLab) {
            // The line may be set as attributed or as plain text; whichever is present is
            // compared.
            const std::string shown = view->stateLab->attributedText() ? view->stateLab->attributedText()->string() : view->stateLab->text().utf8();
            EXPECT_EQ(shown, c.line) << c.type;
        }
        // Wrapped in std::string so that the contents are compared, not the pointers. The bold run
        // covers "核实状态：", units 0 to 4.
        if (std::string(c.type) == "1") {
            const auto& runs = view->stateLab->attributedText()->runs();
            ASSERT_FALSE(runs.empty());
            EXPECT_EQ(runs[0].range, (Gfx::TextRange { 0, 5 }));
            EXPECT_EQ(runs[0].attributes.font->weight, Gfx::Font::Weight::Bold);
        }
    }

    // The two models differ in the description alone, so a difference between the cards can come
    // only from that label.
    auto shortModel = ApplyModel::make();
    shortModel->fankui_shuoming = Fnd::Str("短");
    auto longModel = ApplyModel::make();
    longModel->fankui_shuoming = Fnd::Str(std::string(40, 'w') + "很长的描述很长的描述很长的描述很长的描述很长的描述很长的描述");
    auto shortView = ApplyCheckedView::initWithFrame(hostView().bounds(), shortModel);
    auto longView = ApplyCheckedView::initWithFrame(hostView().bounds(), longModel);
    const double grown = longView->descLab->frame().height() - shortView->descLab->frame().height();
    EXPECT_GT(grown, 0);
    // Both sides are differences of floating-point heights, hence a tolerance instead of equality.
    EXPECT_NEAR(longView->card->frame().height() - shortView->card->frame().height(), grown, 1e-9);
    EXPECT_DOUBLE_EQ(longView->card->frame().midY(), UI::Screen::main().height() / 2);
    // Everything in the card except the description adds up to 310.
    EXPECT_DOUBLE_EQ(shortView->card->frame().height(), shortView->descLab->frame().height() + 310);
    EXPECT_TRUE(shortView->knowBtn->currentTitle().utf8() == "我知道了");
}

// Seven rows badged 1 to 7, the hot mark on row 2 only (also on reused rows); rows open in
// place to 80 + the answer's height, several at once, and close back to 50 with the box gone.
TEST_F(RebateSideViewsTest, FaqRowsOpenAndCloseInPlace)
{
    // A short list reuses its rows while it scrolls.
    auto small = FLGuideView::make(Gfx::Rect { 0, 0, UI::Screen::main().width(), 120 });
    hostView().addSubview(small);
    driver->runUntilIdle();
    ASSERT_EQ(small->guideTable->numberOfRowsInSection(0), 7);
    // Scrolls first because a table has cells only for visible rows. Rows count from 0, so the row
    // with the hot mark wears the badge 3.
    auto checkRow = [&](std::int64_t row) {
        small->guideTable->scrollToRowAtIndexPath(UI::IndexPath { 0, row }, UI::TableViewScrollPosition::Top, false);
        driver->runUntilIdle();
        auto cell = std::dynamic_pointer_cast<FLGuideCell>(small->guideTable->cellForRowAtIndexPath(UI::IndexPath { 0, row }));
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->numLab->text().utf8(), std::to_string(row + 1));
        EXPECT_EQ(cell->hotImg->isHidden(), row != 2) << row;
    };
    // Runs upward and then downward, so that cells are reused from both ends. A cell that once
    // showed the hot mark must hide it on its next row.
    for (std::int64_t row = 6; row >= 0; --row)
        checkRow(row);
    for (std::int64_t row = 0; row < 7; ++row)
        checkRow(row);
    // Taken away so that the taps below meet only the full-size guide.
    small->removeFromSuperview();

    auto guide = FLGuideView::make(Gfx::Rect { 0, 0, UI::Screen::main().width(), UI::Screen::main().height() });
    hostView().addSubview(guide);
    driver->runUntilIdle();
    auto& table = *guide->guideTable;
    // Looks the cell up anew on each call, since a cell fetched before a tap may no longer be the
    // one shown for that row.
    auto cellAt = [&](std::int64_t row) { return std::dynamic_pointer_cast<FLGuideCell>(table.cellForRowAtIndexPath(UI::IndexPath { 0, row })); };
    const double h3 = FLGuideCell::answerHeight(*guide->msgAry[3]);
    EXPECT_GT(h3, 30);
    ASSERT_TRUE(driver->tap(cellAt(3)));
    driver->runUntilIdle();
    // A closed row is 50 and the box adds the answer plus 30. With an answer of 60 the row would
    // be 140 and the box 90.
    EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath(UI::IndexPath { 0, 3 }).height(), 80 + h3);
    EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath(UI::IndexPath { 0, 2 }).height(), 50);
    auto open = cellAt(3);
    ASSERT_TRUE(open);
    // The box gets its frame during layout, so layout is forced before reading it.
    open->layoutIfNeeded();
    EXPECT_FALSE(open->contentView->isHidden());
    EXPECT_DOUBLE_EQ(open->contentView->frame().height(), h3 + 30);
    EXPECT_EQ(open->contentLab->text().utf8(), guide->msgAry[3]->msg.utf8());

    ASSERT_TRUE(driver->tap(cellAt(0)));
    driver->runUntilIdle();
    // The open state lives in the entry of msgAry, not in the cell, so opening row 0 leaves row 3
    // open.
    EXPECT_EQ(guide->msgAry[0]->isExpand, 1);
    EXPECT_EQ(guide->msgAry[3]->isExpand, 1);
    EXPECT_GT(table.rectForRowAtIndexPath(UI::IndexPath { 0, 0 }).height(), 80);

    ASSERT_TRUE(driver->tap(cellAt(3)));
    driver->runUntilIdle();
    EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath(UI::IndexPath { 0, 3 }).height(), 50);
    auto closed = cellAt(3);
    ASSERT_TRUE(closed);
    closed->layoutIfNeeded();
    // On closing, the box is hidden and its label emptied too, so no old answer remains in a cell
    // that may be reused.
    EXPECT_TRUE(closed->contentView->isHidden());
    EXPECT_EQ(closed->contentLab->text().utf8(), "");
}

}
