/*
 * Drives the message centre, the service centre, the suggestion form and the game report against
 * the sandbox server and the client's own message database. The fixture's helpers seed and count
 * message rows, find the screen on top or the one the router presented, and read values from the
 * last request. A test typically shows a screen, lets the traffic settle, and compares what is
 * listed, drawn, toasted or stored. Where a test swaps in replies of its own and then needs
 * ordinary data, it registers the message actions again first.
 */
#include "api/store/DBHelper.h"
#include "community/AskQuestionDetailVC.h"
#include "kernel/models/GameModel.h"
#include "kernel/models/MsgModel.h"
#include "kernel/base/BaseNavVC.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "messages/AppSuggestVC.h"
#include "messages/GameReplyVC.h"
#include "screenparts/tips/MessageTip.h"
#include "messages/MessageVC.h"
#include "messages/ServiceVC.h"
#include "screenparts/lists/QuestionCell.h"
#include "screenparts/pictures/QuillImagesView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "sandbox/Database.h"
#include "tests/payment/LedgerFixture.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/actions/Actions.h"
#include "tests/support/LabelInk.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/ReplyKind.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace LedgerTests {

// Holds no state of its own: the navigation stack, the server, the driver and the toasts come from
// LedgerFixture.
class MessageCentreTest : public LedgerFixture {
protected:
    // Writes a row straight into the client's database, with no push or request involved. The mid
    // also makes the time and the title, so mid 801 gives logtime 1709000801 and title 标题801. The
    // read column is not set here, and the tests count such a row as unread.
    static void store(int mid, int uid, int kind)
    {
        auto message = MsgModel::make();
        message->mid = mid;
        message->uid = uid;
        message->message_type = kind;
        message->logtime = 1709000000 + mid;
        message->msgtitle = Fnd::Str("标题" + std::to_string(mid));
        // inittables() comes before the first use in both helpers, so neither depends on a screen
        // having set up the tables.
        DBHelper database;
        database.inittables();
        database.addmsgWithMid(message);
        database.close();
    }
    static int unreadOf(int kind, int uid)
    {
        DBHelper database;
        database.inittables();
        auto rows = database.getTypeMsg(kind, uid);
        int unread = 0;
        // The rows are stepped through while the database is open, so the count has to be finished
        // before close().
        while (rows.next())
            unread += rows.intForColumn("read") == 0 ? 1 : 0;
        database.close();
        return unread;
    }
    // The screen the router presented in its own navigation controller (back flag "1").
    template<class Screen>
    std::shared_ptr<Screen> routed()
    {
        // Null when nothing is presented, when the presented controller is no navigation
        // controller, or when its top screen is of another type. A false result therefore says
        // only that this Screen is not the one shown.
        auto own = std::dynamic_pointer_cast<UI::NavigationController>(navigation->presentedViewController());
        return own ? std::dynamic_pointer_cast<Screen>(own->topViewController()) : nullptr;
    }
    // Null when the top screen is of another type, so callers assert the result before they read
    // from it.
    template<class Screen>
    std::shared_ptr<Screen> top()
    {
        return std::dynamic_pointer_cast<Screen>(navigation->topViewController());
    }
    std::string lastAsked(const std::string& action, const std::string& key)
    {
        auto asked = requests(action);
        return asked.empty() || !asked.back().decoded ? std::string("<none>") : asked.back().decoded->value(key);
    }
};

// Kind 3 shows its dot for demo001's rows and the rows of nobody; opening it marks exactly those
// rows read, so another user's row keeps its dot.
TEST_F(MessageCentreTest, OpeningAKindMarksTheRowsItsDotCounted)
{
    store(801, 10001, 3);
    store(802, 0, 3);
    store(803, 10002, 3);
    auto centre = MessageVC::make();
    push(centre);
    // The request carries logtime 0 although the rows stored above have times from 1709000801 on.
    EXPECT_EQ(lastAsked("msg_gamechange", "logtime"), "0");
    EXPECT_TRUE(centre->hasDot(3));
    EXPECT_TRUE(MessageTip::isNewMsg(3));

    // Section 0 holds the kinds, with kind k at row k - 1, so row 2 opens kind 3. The messages of
    // the opened kind are in section 1.
    centre->didSelectRowAtIndexPath(*centre->tableView(), UI::IndexPath::forRow(2, 0));
    EXPECT_EQ(centre->shownKind, 3);
    std::vector<std::int32_t> mids;
    for (const auto& message : centre->msgAry)
        mids.push_back(message->mid);
    // Each mid is searched for on its own, so further messages of kind 3 in the list would not
    // upset the test.
    EXPECT_NE(std::find(mids.begin(), mids.end(), 801), mids.end());
    EXPECT_NE(std::find(mids.begin(), mids.end(), 802), mids.end());
    EXPECT_EQ(std::find(mids.begin(), mids.end(), 803), mids.end());
    EXPECT_FALSE(centre->hasDot(3));
    EXPECT_FALSE(MessageTip::isNewMsg(3));
    EXPECT_EQ(unreadOf(3, 10001), 0);
    EXPECT_EQ(unreadOf(3, 10002), 1) << "demo002's own row is not demo001's to read";
    TestSupport::expectRealFlow(server);
}

// A type-2 push's flag shows kind 2's dot until kind 2 is opened.
TEST_F(MessageCentreTest, TheTypeTwoFlagShowsKindTwoUntilOpened)
{
    // Stored before the centre is made, so the dot has to come from the saved flag; no row of kind
    // 2 is stored.
    Fnd::UserDefaults::standard().setString(MessageVC::messageType2Key, Fnd::Str("1"));
    auto centre = MessageVC::make();
    push(centre);
    EXPECT_TRUE(centre->hasDot(2));
    centre->openKind(2);
    EXPECT_FALSE(centre->hasDot(2));
    // The saved value must change too: a dot cleared on this screen alone would be back in the
    // next centre that reads the flag.
    EXPECT_EQ(Fnd::UserDefaults::standard().stringForKey(MessageVC::messageType2Key).utf8(), "0");
}

// The four kind rows as drawn: a red dot on each kind with unread rows (or kind 2's flag) until
// it is opened, and the opened kind's title in blue, the others dark.
TEST_F(MessageCentreTest, TheKindRowsDrawTheirDotsAndTheOpenedKindInBlue)
{
    // Each of the first three kinds has a different source: kind 1 has only another user's row,
    // kind 2 only the flag, kind 3 a row of nobody.
    store(811, 10002, 1);
    store(812, 0, 3);
    Fnd::UserDefaults::standard().setString(MessageVC::messageType2Key, Fnd::Str("1"));
    auto centre = MessageVC::make();
    push(centre);
    // The table is laid out before the cell is asked for, so the cell exists and shows the state
    // after the latest openKind().
    auto row = [&](int kind) {
        centre->tableView()->layoutIfNeeded();
        return centre->tableView()->cellForRowAtIndexPath(UI::IndexPath::forRow(kind - 1, 0));
    };
    // Gives one character for each kind from 1 up to the argument, "*" for a visible dot and "-"
    // for none. The dot is recognised by its red background, and a hidden dot counts the same as a
    // missing one. With dots on kinds 2 and 3, drawn(3) is "-**".
    auto drawn = [&](int kind) {
        std::string shown;
        for (int each = 1; each <= kind; ++each) {
            auto cell = row(each);
            std::shared_ptr<UI::View> dot;
            for (const auto& child : cell->contentView()->subviews())
                if (child->backgroundColor() == Gfx::Color::rgb(0xFF3B30))
                    dot = child;
            shown += dot && !dot->isHidden() ? "*" : "-";
        }
        return shown;
    };
    EXPECT_EQ(drawn(3), "-**") << "demo002's row lights no dot";
    // Nothing opened yet: every title dark; the dot at the row's right end, left of the arrow.
    const double w = UI::Screen::main().width();
    for (int kind = 1; kind <= 4; ++kind) {
        EXPECT_EQ(row(kind)->textLabel()->textColor(), Gfx::Color::rgb(0x232323)) << kind;
        for (const auto& child : row(kind)->contentView()->subviews())
            if (child->backgroundColor() == Gfx::Color::rgb(0xFF3B30)) {
                // The frame is in the cell's content view: the dot runs from w - 50 to w - 42
                // across and from 21 to 29 down.
                EXPECT_EQ(child->frame(), (Gfx::Rect { w - 50, 21, 8, 8 })) << kind;
            }
    }
    struct Case {
        int opened;
        const char* dots;
    };
    // The cases run in order on one centre, so their effects add up. Opening 3 leaves only the
    // flag's dot, opening 1 changes no dot, and opening 2 clears the last one. 0 and 5 are no
    // kinds and must change neither the dots nor the blue title.
    for (const Case& c : { Case { 3, "-*-" }, Case { 1, "-*-" }, Case { 2, "---" }, Case { 0, "---" }, Case { 5, "---" } }) {
        SCOPED_TRACE(c.opened);
        const int before = centre->shownKind;
        centre->openKind(c.opened);
        settle();
        EXPECT_EQ(drawn(3), c.dots);
        // For a value outside 1 to 4 the blue title stays with the kind shown before the call,
        // which is why shownKind is read ahead of openKind(). After case 2, opening 0 must leave
        // kind 2 blue.
        const int blue = c.opened >= 1 && c.opened <= 4 ? c.opened : before;
        for (int kind = 1; kind <= 4; ++kind)
            EXPECT_EQ(row(kind)->textLabel()->textColor(), Gfx::Color::rgb(kind == blue ? 0x288DFF : 0x232323)) << kind;
    }
    TestSupport::expectRealFlow(server);
}

// Kind 4 lists the answers to demo001's question; an entry opens the question.
TEST_F(MessageCentreTest, KindFourListsTheInteractionsAndOpensTheQuestion)
{
    auto centre = MessageVC::make();
    push(centre);
    // Until the first page comes, kind 4 lists nothing and offers no load-more.
    TestSupport::putReply(server, "comment_user_interaction", TestSupport::ReplyKind::Held);
    centre->openKind(4);
    // Waits until the request has reached the server and is held there, so the empty list below is
    // checked during the load and not before it.
    ASSERT_TRUE(server.waitForHeld(1, TestSupport::realWaitDuration()));
    EXPECT_EQ(centre->numberOfRowsInSection(*centre->tableView(), 1), 0);
    EXPECT_TRUE(centre->tableView()->refreshFooter()->isHidden());
    server.releaseHeld();
    settle();
    EXPECT_EQ(lastAsked("comment_user_interaction", "page"), "1");
    EXPECT_EQ(lastAsked("comment_user_interaction", "pagecount"), "12");
    // An assert, because the entries are indexed next. Two answers are fewer than the twelve asked
    // for, and the load-more footer stays hidden.
    ASSERT_EQ(centre->msgAry.size(), 2u);
    EXPECT_EQ(centre->msgAry[0]->qid, 8901);
    EXPECT_EQ(centre->msgAry[0]->community_info["user_nickname"].text(), "小雨点");
    EXPECT_TRUE(centre->tableView()->refreshFooter() && centre->tableView()->refreshFooter()->isHidden());

    // Row 1 of section 1 is the second answer, which belongs to question 8901 just as the first
    // one does.
    centre->didSelectRowAtIndexPath(*centre->tableView(), UI::IndexPath::forRow(1, 1));
    settle();
    auto detail = top<AskQuestionDetailVC>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->qid, 8901);
    // The first row opens its question too.
    navigation->popViewController(false);
    settle();
    centre->didSelectRowAtIndexPath(*centre->tableView(), UI::IndexPath::forRow(0, 1));
    settle();
    // The earlier detail screen was popped, so the one found here can only come from the tap on
    // row 0.
    detail = top<AskQuestionDetailVC>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->qid, centre->msgAry[0]->qid);
    navigation->popViewController(false);
    settle();

    // A first page that fails keeps the rows; a refused one keeps them and shows its message.
    TestSupport::putReply(server, "comment_user_interaction", TestSupport::ReplyKind::ServerError);
    centre->refreshFirstPage();
    settle();
    // Rows may be replaced only once a good answer is in; clearing them when the request goes out
    // would leave 0 here.
    EXPECT_EQ(centre->msgAry.size(), 2u);
    answer("comment_user_interaction", R"({"state":"error","msg":"消息繁忙"})");
    centre->refreshFirstPage();
    settle();
    EXPECT_EQ(centre->msgAry.size(), 2u);
    // Asserted first because back() on an empty list is undefined.
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), "消息繁忙");
    TestSupport::expectRealFlow(server);
}

// Takes three ways into the service centre: pushed on the stack, presented in a navigation
// controller of its own, and opened by the router after a restart. The loop ahead of them gives
// the screen four different replies and checks how many rows each leaves.
TEST_F(MessageCentreTest, TheServiceCentreIsPushedPresentedAndOpenedLoggedOut)
{
    // No row while the answers are asked for, after a failed or refused reply (its message
    // toasted); a short list shows what it has, an entry that is no dictionary skipped.
    struct Case {
        // rows is the count expected while this reply is in force, and a null toast means that no
        // toast is checked.
        TestSupport::Reply reply;
        std::size_t rows;
        const char* toast;
    };
    for (const Case& c : { Case { TestSupport::ReplyKind::Held, 0, nullptr }, Case { TestSupport::ReplyKind::ServerError, 0, nullptr },
             Case { R"({"state":"error","msg":"客服繁忙"})", 0, "客服繁忙" },
             Case { R"({"state":"ok","msg":"","data":[{"title":"客服QQ"},"x"]})", 1, nullptr } }) {
        SCOPED_TRACE(c.reply.name());
        // The screen asks for kefu_info without a further call from the test, so the reply has to
        // be in place before the screen is made and pushed.
        TestSupport::putReply(server, "kefu_info", c.reply);
        auto waiting = ServiceVC::make();
        navigation->pushViewController(waiting, false);
        // With the held reply, the rows are read while the answer is still outstanding; with the
        // others, after it has been dealt with.
        if (c.reply.isHeld()) {
            ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
        } else {
            settle();
        }
        EXPECT_EQ(waiting->numberOfRowsInSection(*waiting->tableView(), 0), static_cast<std::int64_t>(c.rows));
        if (c.toast) {
            ASSERT_FALSE(toasts().empty());
            EXPECT_EQ(toasts().back(), c.toast);
        }
        // Lets a held request finish before its screen is popped and the next case changes the
        // reply.
        server.releaseHeld();
        settle();
        navigation->popViewController(false);
        settle();
    }
    // Without this, kefu_info would go on giving the last case's single usable entry, and the
    // three entries expected below would not come.
    server.handlers().replaceWith(Sandbox::registerMessageActions);

    auto pushed = ServiceVC::make();
    push(pushed);
    EXPECT_EQ(pushed->title().utf8(), "客服中心");
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    ASSERT_EQ(pushed->serviceAry.size(), 3u);
    EXPECT_EQ(pushed->serviceAry[1]["title"].text(), "客服QQ");
    // Every row, the first included, is as high as its text and the cell's margins; none past the end.
    auto table = UI::TableView::make();
    // The text height is read from the entry's own rowH. A missing height becomes -1, which makes
    // the comparison fail instead of passing for a real height.
    for (std::size_t i = 0; i < pushed->serviceAry.size(); ++i)
        EXPECT_DOUBLE_EQ(pushed->heightForRowAtIndexPath(*table, UI::IndexPath::forRow(static_cast<std::int64_t>(i), 0)).value_or(-1),
            pushed->serviceAry[i]["rowH"].doubleValue() + QuestionCell::extraHeight) << i;
    // Row 3 is one past the three entries. It must give a height of 0, which the fallback of -1
    // keeps apart from no height at all.
    EXPECT_DOUBLE_EQ(pushed->heightForRowAtIndexPath(*table, UI::IndexPath::forRow(3, 0)).value_or(-1), 0);
    navigation->popViewController(false);
    settle();

    // Presented in its own navigation controller with back flag "1": back dismisses it.
    auto presented = ServiceVC::make();
    presented->backFlag = Fnd::Str("1");
    auto own = BaseNavVC::make(presented);
    navigation->presentViewController(own, false);
    settle();
    EXPECT_EQ(navigation->presentedViewController(), own);
    presented->back();
    // Moves the driver's time on by a second, so a dismissal that takes time is over before the
    // check.
    driver->advance(1.0);
    settle();
    EXPECT_FALSE(navigation->presentedViewController());

    // The router opens it without a login.
    restartClient();
    JumpToAppointVC::jumpToAppointVC(Fnd::Str("kefu"), Fnd::Json::object(), Fnd::Str("1"));
    settle();
    auto service = routed<ServiceVC>();
    ASSERT_TRUE(service);
    // The router's third argument arrives as the back flag, the same value that made back()
    // dismiss the screen above.
    EXPECT_EQ(service->backFlag.utf8(), "1");
    EXPECT_FALSE(service->serviceAry.empty());
    TestSupport::expectRealFlow(server);
}

// Both centres lay their list over the whole view, under the opaque bar: as the window draws
// them, the first row's title lies below the bar, at rest and after a pull is let go.
TEST_F(MessageCentreTest, TheFirstRowsTitleIsDrawnBelowTheBar)
{
    // The two screens build their rows from different cells, so each case brings its own way to
    // find the title label.
    struct Case {
        const char* screen;
        std::function<std::shared_ptr<BaseVC>()> make;
        std::function<std::shared_ptr<UI::Label>(UI::TableViewCell&)> title;
    };
    const Case cases[] = {
        { "ServiceVC", [] { return ServiceVC::make(); },
            [](UI::TableViewCell& cell) {
                // Another cell type gives null here, and the assert on the title then stops the
                // test before the label is used.
                auto row = dynamic_cast<QuestionCell*>(&cell);
                return row ? row->titleLab : nullptr;
            } },
        { "MessageVC", [] { return MessageVC::make(); }, [](UI::TableViewCell& cell) { return cell.textLabel(); } },
    };
    // Pixels of the window's picture within `area` drawn in about the colour.
    auto pixelsIn = [](const Gfx::Bitmap& picture, const Gfx::Rect& area, const Gfx::Color& colour) {
        int found = 0;
        // The area is cut to the picture, and the last, partly covered row and column are counted
        // in. An area from y 100.4 to 112.6 covers pixel rows 100 to 112.
        for (int y = std::max(0, static_cast<int>(area.minY())); y < std::min(picture.height(), static_cast<int>(area.maxY()) + 1); ++y)
            for (int x = std::max(0, static_cast<int>(area.minX())); x < std::min(picture.width(), static_cast<int>(area.maxX()) + 1); ++x) {
                const auto pixel = picture.rgba(x, y);
                // Colour parts run from 0 to 1 and pixel channels from 0 to 255, so the wanted
                // part is scaled first. A part of 0.5 is 127.5 and accepts channels 80 to 175,
                // which leaves room for softened letter edges.
                const auto near = [](std::uint8_t channel, double wanted) { return std::abs(channel - wanted * 255) < 48; };
                found += near(pixel.r, colour.r) && near(pixel.g, colour.g) && near(pixel.b, colour.b) ? 1 : 0;
            }
        return found;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        auto screen = c.make();
        push(screen);
        ASSERT_FALSE(navigation->isNavigationBarHidden());
        const auto& bar = navigation->navigationBar();
        // Converting to a null view gives window coordinates. The title is converted in the same
        // way below, so the two can be compared.
        const double barBottom = bar->convertRectTo(bar->bounds(), nullptr).maxY();
        auto table = screen->tableView();
        // The drag at the end of the first pass sets up the second, which repeats the same checks
        // after the list was let go.
        for (const char* moment : { "at rest", "after a pull" }) {
            SCOPED_TRACE(moment);
            table->layoutIfNeeded();
            // Asked for again in each pass, since the table may use another cell after the drag.
            auto first = table->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0));
            ASSERT_TRUE(first);
            auto title = c.title(*first);
            ASSERT_TRUE(title);
            EXPECT_FALSE(title->text().utf8().empty());
            // A label can be taller than its text, so the drawn letters are measured and not the
            // label's frame.
            const auto ink = TestSupport::LabelInk::of(*title);
            ASSERT_GT(ink.pixels, 0);
            const Gfx::Rect drawn = title->convertRectTo({ ink.left, ink.top, ink.right - ink.left, ink.bottom - ink.top }, nullptr);
            EXPECT_GE(drawn.minY(), barBottom) << "the title starts under the bar";
            // The position alone would not show that something covers the title, so its coloured
            // pixels are counted in the window's picture. The area in window points is used
            // directly as pixel positions, which goes with rendering at 1.
            EXPECT_GT(pixelsIn(driver->render(1), drawn, title->textColor()), 10) << "the title shows in the window";
            // Pull the list down and let it go: it settles back where it started.
            const Gfx::Point from = table->convertPointTo(table->bounds().center(), nullptr);
            // Pulls the list 150 points down from its middle; the two seconds that follow give it
            // time to return.
            driver->drag(from, { from.x, from.y + 150 });
            driver->advance(2);
            settle();
        }
        navigation->popViewController(false);
        settle();
    }
    TestSupport::expectRealFlow(server);
}

// Checks the category buttons under four replies, then fills in the form opened by the router and
// reads the stored feedback back from the server's database. Last comes the same route without a
// login.
TEST_F(MessageCentreTest, TheSuggestionFormOpensForALoggedInUserAndReachesTheServer)
{
    // No category while they are asked for, after a failed or refused reply; a short list shows
    // its one category across the form.
    const double W = UI::Screen::main().width();
    struct Case {
        TestSupport::Reply reply;
        std::size_t buttons;
    };
    // The last reply has two entries, but one is a bare string, so only one button is made.
    for (const Case& c : { Case { TestSupport::ReplyKind::Held, 0 }, Case { TestSupport::ReplyKind::ServerError, 0 }, Case { R"({"state":"error","msg":"分类繁忙"})", 0 },
             Case { R"({"state":"ok","msg":"","data":[{"id":"7","name":"其他"},"x"]})", 1 } }) {
        SCOPED_TRACE(c.reply.name());
        TestSupport::putReply(server, "kefu_feedback_cate", c.reply);
        auto waiting = AppSuggestVC::make();
        navigation->pushViewController(waiting, false);
        if (c.reply.isHeld()) {
            ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
        } else {
            settle();
        }
        // An assert, because the first button is read right after it.
        ASSERT_EQ(waiting->cateBtns.size(), c.buttons);
        if (c.buttons == 1) {
            EXPECT_EQ(waiting->cateBtns[0]->frame().width(), W - 30);
            EXPECT_EQ(waiting->cateBtns[0]->currentTitle().utf8(), "其他");
        }
        server.releaseHeld();
        settle();
        navigation->popViewController(false);
        settle();
    }
    // The form below needs the ordinary four categories, not the last case's single one.
    server.handlers().replaceWith(Sandbox::registerMessageActions);

    JumpToAppointVC::jumpToAppointVC(Fnd::Str("appopinion"), Fnd::Json::object(), Fnd::Str("1"));
    settle();
    auto form = routed<AppSuggestVC>();
    ASSERT_TRUE(form);
    ASSERT_EQ(form->cateAry.size(), 4u);
    // Takes an index, not an id: 1 is the second category, whose id is "2", and that id is what
    // must be stored.
    form->selectCategory(1);
    EXPECT_EQ(form->cateId.utf8(), "2");
    ASSERT_TRUE(driver->tap(form->contentView));
    // The spaces at both ends are there to be cut off; the stored text is expected without them.
    form->contentView->insertText("  启动时偶尔白屏  ");
    form->qqField->setText(Fnd::Str("12345"));
    // The QQ field lines up under the text box, as wide.
    EXPECT_DOUBLE_EQ(form->qqField->frame().width(), form->contentView->frame().width());
    form->submit();
    settle();
    std::string stored;
    server.withDatabase([&](Sandbox::Database& database) {
        auto rows = database.query("SELECT uid, cate_id, content, qq_number FROM feedbacks");
        // Filled only when there is exactly one row, so a form that stored nothing and one that
        // stored twice both fail the comparison below.
        if (rows.size() == 1)
            stored = std::to_string(std::get<std::int64_t>(rows[0].at("uid"))) + "|" + std::to_string(std::get<std::int64_t>(rows[0].at("cate_id")))
                + "|" + Sandbox::Database::text(rows[0], "content") + "|" + Sandbox::Database::text(rows[0], "qq_number");
    });
    EXPECT_EQ(stored, "10001|2|启动时偶尔白屏|12345");
    EXPECT_EQ(toasts().back(), "提交成功，感谢您的反馈");
    // Nothing calls back() here: after a successful submission the form has to go away by itself.
    driver->advance(1.0);
    settle();
    EXPECT_FALSE(routed<AppSuggestVC>());
    TestSupport::expectRealFlow(server);

    // Logged out, the router asks for the login instead.
    restartClient();
    JumpToAppointVC::jumpToAppointVC(Fnd::Str("appopinion"), Fnd::Json::object(), Fnd::Str("1"));
    settle();
    EXPECT_FALSE(routed<AppSuggestVC>());
}

// The report goes under the configured feedback game, never the reported game's id.
TEST_F(MessageCentreTest, TheGameReportPostsUnderTheFeedbackGameId)
{
    auto game = GameModel::modelWithDict(Fnd::Json::parse(R"({"gameid":"101","gamename":"星河战纪"})"));
    auto report = GameReplyVC::make();
    report->setGameData(game);
    push(report);
    // Four pictures at most, four to a row.
    EXPECT_EQ(report->imagesView->countPerRowInView, 4u);
    EXPECT_EQ(report->imagesView->maxSelectedCount, 4u);
    ASSERT_TRUE(driver->tap(report->contentView));
    report->contentView->insertText("进入副本闪退");
    report->submit();
    settle();
    EXPECT_EQ(lastAsked("comment_add", "gameid"), "9999");
    std::string kept;
    // Starts at -1, so the 0 expected below can only come from a query that really ran.
    std::int64_t listed = -1;
    server.withDatabase([&](Sandbox::Database& database) {
        auto rows = database.query("SELECT uid, content FROM game_reports");
        if (rows.size() == 1)
            kept = std::to_string(std::get<std::int64_t>(rows[0].at("uid"))) + "|" + Sandbox::Database::text(rows[0], "content");
        // The text is searched for with anything before or after it, because the report is stored
        // with a prefix and a comment might be too.
        listed = static_cast<std::int64_t>(database.query("SELECT 1 FROM comments WHERE content LIKE '%进入副本闪退%'").size());
    });
    // As the request carries game id 9999, the reported game is told by the prefix with its name
    // and its id 101.
    EXPECT_EQ(kept, "10001|【星河战纪（101）】进入副本闪退");
    EXPECT_EQ(listed, 0) << "a report is no comment of the reported game";
    EXPECT_EQ(toasts().back(), "提交成功");
    TestSupport::expectRealFlow(server);
}

}
