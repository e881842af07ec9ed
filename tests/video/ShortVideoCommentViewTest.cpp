/*
 * Drives the short-video comment panel against a sandbox server and checks its paging, row
 * actions, row heights and row layout. The fixture places the panel in a tab bar controller,
 * points the client at the sandbox, and lets the run loop settle before a test starts. Tests then
 * open the panel for a game, or feed a reply straight into pageArrived, and compare the panel's
 * list, counter and footers with the requests the server recorded. What the panel passes on to its
 * delegate ends up as text in PanelHost. The last two tests send no requests of their own: they
 * build comment records by hand and measure on a screen 414 points wide.
 */
#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/CommentModel.h"
#include "screenparts/comments/CommentPhotoView.h"
#include "screenparts/comments/ReplyView.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/Image.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "sandbox/Server.h"
#include "tests/support/Driver.h"
#include "tests/support/RealFlow.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Toasts.h"
#include "tests/support/TurnUntil.h"
#include "tests/support/ReplyKind.h"
#include "video/ShortVideoCommentCell.h"
#include "video/ShortVideoCommentView.h"
#include "video/ShortVideoCommentViewDelegate.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// What the panel hands to the Video tab, as "name:detail" texts.
class PanelHost : public ShortVideoCommentViewDelegate {
public:
    void shortVideoCommentView_toLogin() override { calls.push_back("toLogin"); }
    void shortVideoCommentView_toCommentIncome(const std::shared_ptr<CommentModel>& comment, std::int32_t type) override
    {
        calls.push_back("income:" + comment->cid.utf8() + ":" + std::to_string(type));
    }
    void shortVideoCommentView_toCommentDetail(const std::shared_ptr<CommentModel>& comment, std::int32_t move) override
    {
        calls.push_back("detail:" + comment->cid.utf8() + ":" + std::to_string(move));
    }
    void shortVideoCommentView_addComment(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& index) override
    {
        calls.push_back("reply:" + comment->cid.utf8() + ":" + std::to_string(index.row));
    }
    void to_writeComment(const Fnd::Str& gameid, const Fnd::Str& gameName) override
    {
        calls.push_back("write:" + gameid.utf8() + ":" + gameName.utf8());
    }
    // An empty string stands for "nothing was handed over", so a missing call shows up as a failed
    // comparison; back() on an empty vector would be undefined.
    std::string last() const { return calls.empty() ? std::string() : calls.back(); }
    std::vector<std::string> calls;
};

// A client on the virtual clock against the sandbox on loopback, with the panel laid hidden
// over the tab bar controller's view as the Video tab lays it.
class ShortVideoCommentViewTest : public testing::Test {
protected:
    // The order matters: the base URL is set before anything can send, and the delegate before the
    // panel is shown. The panel starts hidden, and the closing settle() finishes work begun by the
    // set-up so that it can't leak into a test's own requests.
    ShortVideoCommentViewTest()
    {
        peer.trust();
        TempData::setAppBaseURL(Fnd::Str(peer.apiURL()));
        window = UI::Window::make();
        UI::GestureArena::install(*window);
        window->makeKeyAndVisible();
        AppDelegate::shared().window = window;
        driver = std::make_unique<TestSupport::Driver>(window);
        tabs = UI::TabBarController::make();
        tabs->setViewControllers({ BaseNavVC::make(BaseVC::make()) });
        UI::setRootViewController(*window, tabs);
        panel = ShortVideoCommentView::make(Gfx::Rect { 0, 0, UI::Screen::main().width(), UI::Screen::main().height() });
        panel->delegate = host;
        panel->setHidden(true);
        tabs->view()->addSubview(panel);
        settle();
    }
    // The flow check comes first, while the server is still running. Held replies are then
    // released before the stop, which covers a test that left early with a page still held.
    ~ShortVideoCommentViewTest() override
    {
        TestSupport::expectRealFlow(server);
        server.releaseHeld();
        server.stop();
    }

    // The tab opens the panel for a game.
    void show(const std::string& gameid)
    {
        // The game's id and name are in place before tableRefresh() asks for the first page. This
        // returns with the request still under way, so a test can act in between; open() is the
        // variant that waits.
        panel->setHidden(false);
        panel->gameid = Fnd::Str(gameid);
        panel->gamename = Fnd::Str("星河战纪");
        panel->tableRefresh();
    }
    void open(const std::string& gameid)
    {
        show(gameid);
        settle();
    }
    void settle()
    {
        // Work that one round's drain sets off, such as a follow-up request or an animation, is
        // picked up by the next round. Three rounds are a fixed bound, not a wait for a condition;
        // use turnUntil when a particular state must be reached.
        for (int i = 0; i < 3; ++i) {
            Fnd::RunLoop::main().runUntilOnlyTransitions();
            while (Fnd::RunLoop::main().runOnce()) { }
        }
    }
    // Sends what `send` asks for with the first comment page request held at the sandbox.
    void holdingAPage(const std::function<void()>& send)
    {
        // The held reply is put in place before send() runs, because the request must find it
        // waiting. Settling is no option while a page is held, so the wait is for the server's
        // count of held requests to reach 1. The caller has to call releaseHeld() to let the page
        // through.
        TestSupport::putReply(server, "comment_game_list", TestSupport::ReplyKind::Held);
        send();
        // An ASSERT in a helper leaves only the helper. If the wait fails, the test is marked as
        // failed but its body goes on.
        ASSERT_TRUE(TestSupport::turnUntil([&] { return server.heldCount() == 1; }, "the held comment page"));
    }
    // Returns copies in the order of the server's record, taken at the time of the call. Call it
    // again after further traffic; an earlier result doesn't grow.
    std::vector<Sandbox::RecordedRequest> requests(const std::string& action) const
    {
        std::vector<Sandbox::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.action() == action)
                found.push_back(request);
        return found;
    }
    // Reads the expected ids directly from the sandbox's database, so they don't depend on what
    // the panel received. The game id must be numeric, since std::stoll throws otherwise. The ids
    // are kept as text, to compare with a comment's cid.
    std::set<std::string> commentIdsOf(const std::string& gameid)
    {
        std::set<std::string> ids;
        server.withDatabase([&](Sandbox::Database& database) {
            for (const auto& row : database.query("SELECT comment_id FROM comments WHERE gameid = ?", { std::stoll(gameid) }))
                ids.insert(Sandbox::Database::text(row, "comment_id"));
        });
        return ids;
    }
    // Goes through the real login request and hands the reply's "data" to loginSucceeded, as a
    // stored user is what the checks for a login look at. The final assertion catches a reply that
    // arrived but stored nobody.
    void logIn()
    {
        UserApi::loginWithUsername(Fnd::Str("demo002"), Fnd::Str("demo456"),
            [](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str("demo002")); },
            [](const HTTPError&) { ADD_FAILURE() << "login failed"; });
        settle();
        ASSERT_TRUE(TempData::getuserdata());
    }
    // Scaled coordinates such as 50 * 414 / 375 = 55.2 have no exact binary form, so the sides are
    // compared with a tiny tolerance rather than for equality.
    static void expectRect(const Gfx::Rect& actual, const Gfx::Rect& expected)
    {
        EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
        EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
        EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
        EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
    }
    // Gives the height of a text at a given width, so that expected row heights are built from
    // measured text and don't hard-code font metrics.
    static double measure(const std::string& text, double size, double width, double kern, double space)
    {
        return ToolClass::getSpaceLabelHeight(Fnd::Json(text), Gfx::Font::system(size), width, kern, space).height;
    }

    // Declaration order is construction order, and the reverse is destruction order: the
    // environment outlives everything below it, and peer must stand before server, which is a
    // reference into it.
    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Sandbox::Server& server { peer.server };
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<UI::TabBarController> tabs;
    std::shared_ptr<PanelHost> host { std::make_shared<PanelHost>() };
    std::shared_ptr<ShortVideoCommentView> panel;
};

// Follows one list from its first page to its end: page 1 is full, so load-more stays; page 2 is
// held, pulled for again, then released; it ends the list. The request count after each stage
// shows whether the panel asked again.
TEST_F(ShortVideoCommentViewTest, ListsTheGamesCommentsTwelveAPageThenTheEndOfTheList)
{
    open("101");
    auto sent = requests("comment_game_list");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].decoded->value("gameid"), "101");
    EXPECT_EQ(sent[0].decoded->value("page"), "1");
    EXPECT_EQ(sent[0].decoded->value("pagecount"), "12");
    ASSERT_EQ(panel->commentAry.size(), 12u);
    const auto ids = commentIdsOf("101");
    for (const auto& comment : panel->commentAry)
        EXPECT_TRUE(ids.count(comment->cid.utf8())) << comment->cid.utf8();
    EXPECT_FALSE(panel->loadMore()->isHidden());
    EXPECT_FALSE(panel->tableView()->tableFooterView());
    // Heights are measured once, when the page arrives, and only read by the table.
    const auto& first = panel->commentAry[0];
    // The stored height has float precision, so the expected value is narrowed the same way. A
    // double 0.1 becomes about 0.1000000015 as a float, which EXPECT_DOUBLE_EQ would reject.
    EXPECT_DOUBLE_EQ(*first->cellHeight, static_cast<float>(panel->getCellHeight(first)));
    EXPECT_EQ(*panel->heightForRowAtIndexPath(*panel->tableView(), { 0, 0 }), *first->cellHeight);
    // The rows are the panel's own cells, on screen over the tab bar.
    panel->tableView()->layoutIfNeeded();
    // The layout pass before this creates the visible cells. A row of another class would make the
    // cast null, which the next assertion catches.
    auto row = std::dynamic_pointer_cast<ShortVideoCommentCell>(panel->tableView()->cellForRowAtIndexPath({ 0, 0 }));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->commentModel(), first);
    EXPECT_NE(driver->viewWithText("玩家评论"), nullptr);

    // Pulled up while page 2 is on its way, nothing more is asked for.
    holdingAPage([&] { panel->loadMore()->beginRefreshing(); });
    panel->loadMore()->beginRefreshing();
    EXPECT_EQ(panel->page, 1) << "the counter moves when the page arrives";
    server.releaseHeld();
    settle();
    // One request for page 1 and one for page 2: the second pull, made while page 2 was held,
    // added none.
    ASSERT_EQ(requests("comment_game_list").size(), 2u);
    EXPECT_EQ(requests("comment_game_list")[1].decoded->value("page"), "2");
    EXPECT_EQ(panel->page, 2);
    EXPECT_GT(panel->commentAry.size(), 12u);
    // The upper bound catches a page appended twice, which would list more comments than the game
    // has.
    EXPECT_LE(panel->commentAry.size(), ids.size());
    EXPECT_TRUE(panel->loadMore()->isHidden());
    EXPECT_EQ(panel->tableView()->tableFooterView(), panel->tableFooter1());
    EXPECT_EQ(panel->tableView()->backgroundColor(), Gfx::Color::rgb(0xF2F2F2));

    // Closed and opened again for the same game: the list is kept and nothing is asked.
    panel->close();
    EXPECT_TRUE(panel->isHidden());
    panel->setHidden(false);
    // getData() is the call that keeps an existing list. show() goes through tableRefresh()
    // instead and asks for page 1.
    panel->getData();
    settle();
    EXPECT_EQ(requests("comment_game_list").size(), 2u);
}

TEST_F(ShortVideoCommentViewTest, AnotherGameNeverShowsThePreviousGamesLatePage)
{
    holdingAPage([&] { show("101"); });
    // The tab switches to another game before the first game's page is in; its page comes
    // back while the first one is still held (the loop is never idle meanwhile).
    show("102");
    // Waits for the list itself, since settling would not come to rest with the first request
    // held. The result isn't checked here; the assertion that commentAry isn't empty fails if the
    // wait ran out.
    TestSupport::turnUntil([&] { return !panel->commentAry.empty(); }, "the second game's comments");
    const auto ids = commentIdsOf("102");
    ASSERT_FALSE(ids.empty());
    ASSERT_FALSE(panel->commentAry.empty());
    // Taken before the release, so that an append of the late page would change the count and a
    // replacement would fail the id check below.
    const auto shown = panel->commentAry.size();
    server.releaseHeld();
    settle();
    ASSERT_EQ(requests("comment_game_list").size(), 2u);
    ASSERT_EQ(panel->commentAry.size(), shown) << "the late page of game 101 is dropped";
    for (const auto& comment : panel->commentAry)
        EXPECT_TRUE(ids.count(comment->cid.utf8())) << comment->cid.utf8();
    // The dropped page must not move the counter either, or the next pull for game 102 would skip
    // its page 2.
    EXPECT_EQ(panel->page, 1);
}

// Replies are passed straight to pageArrived where the server would not send such data, and come
// from the sandbox where the retry matters. The outcomes differ by page: an unusable first page
// shows the empty picture, a later one only closes the list, and a refused one changes neither
// list nor counter.
TEST_F(ShortVideoCommentViewTest, EmptyAndRefusedPagesAndTheirFooters)
{
    // A first page whose "data" is no list: the picture on white, no load-more.
    open("105");
    panel->pageArrived(1, Fnd::Json::object({ { "state", "ok" }, { "data", "" } }));
    EXPECT_EQ(panel->tableView()->tableFooterView(), panel->tableFooter());
    EXPECT_EQ(panel->tableView()->backgroundColor(), Gfx::Color::whiteColor());
    EXPECT_TRUE(panel->loadMore()->isHidden());
    const double W = UI::Screen::main().width();
    ASSERT_EQ(panel->tableFooter()->subviews().size(), 1u);
    auto none = std::dynamic_pointer_cast<UI::ImageView>(panel->tableFooter()->subviews()[0]);
    ASSERT_NE(none, nullptr);
    // The picture fills the width and keeps a 720 by 260 shape: a width of 360 gives a height of
    // 130.
    EXPECT_EQ(none->frame(), Gfx::Rect(0, 50, W, W * 260 / 720));
    EXPECT_EQ(none->image(), UI::Image::named("qj_none1"));

    // A refused page shows its message and keeps the list and the counter.
    open("101");
    panel->pageArrived(2, Fnd::Json::object({ { "state", "error" }, { "msg", "评论加载失败" } }));
    EXPECT_EQ(panel->commentAry.size(), 12u);
    EXPECT_EQ(panel->page, 1);
    EXPECT_EQ(TestSupport::toastTexts(*window), (std::vector<std::string> { "评论加载失败" }));
    // A failed page is asked for again by the next pull.
    TestSupport::putReply(server, "comment_game_list", TestSupport::ReplyKind::ServerError);
    panel->loadMore()->beginRefreshing();
    settle();
    // The counter holds the last page that arrived, and a pull asks for the one after it. With the
    // failed page not counted, it stays 1 and the next pull requests page 2 again instead of page
    // 3.
    EXPECT_EQ(panel->page, 1);
    panel->loadMore()->beginRefreshing();
    settle();
    EXPECT_EQ(requests("comment_game_list").back().decoded->value("page"), "2");
    EXPECT_EQ(panel->page, 2);
    const auto listed = panel->commentAry.size();
    EXPECT_GT(listed, 12u);
    // A later page that is no list keeps the comments and ends the list.
    panel->pageArrived(3, Fnd::Json::object({ { "state", "ok" }, { "data", Fnd::Json() } }));
    EXPECT_EQ(panel->commentAry.size(), listed);
    EXPECT_EQ(panel->tableView()->tableFooterView(), panel->tableFooter1());
    EXPECT_EQ(panel->tableView()->backgroundColor(), Gfx::Color::rgb(0xF2F2F2));
}

// Goes through the four outcomes of a like: no login, accepted, already liked on this model, and
// refused by the server. The count and me_like change only in the accepted case.
TEST_F(ShortVideoCommentViewTest, LikesAreSentFromThePanelAndCountOnlyWhenAccepted)
{
    open("101");
    auto first = panel->commentAry[0];
    const auto likes = first->like_count;
    // Nobody logged in: the tab is asked for the login, nothing is sent.
    panel->commentCell_giveZan(first, { 0, 0 });
    EXPECT_EQ(host->last(), "toLogin");
    EXPECT_TRUE(requests("comment_like").empty());

    logIn();
    panel->commentCell_giveZan(first, { 0, 0 });
    settle();
    ASSERT_EQ(requests("comment_like").size(), 1u);
    EXPECT_EQ(requests("comment_like")[0].decoded->value("cid"), first->cid.utf8());
    EXPECT_EQ(first->like_count, likes + 1);
    EXPECT_EQ(first->me_like, 1);
    // The visible row is laid out before it is read, because the new count and colour are checked
    // on the cell and not just on the model.
    panel->tableView()->layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<ShortVideoCommentCell>(panel->tableView()->cellForRowAtIndexPath({ 0, 0 }));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->zanLab2->text(), std::to_string(likes + 1));
    EXPECT_EQ(row->zanLab2->textColor(), Gfx::Color::rgb(0x288DFF));
    // Liked already: nothing is sent.
    panel->commentCell_giveZan(first, { 0, 0 });
    settle();
    EXPECT_EQ(requests("comment_like").size(), 1u);

    // The server refuses a second like by the same user: the count stays, its message shows.
    auto again = CommentModel::modelWithDict(Fnd::Json::object({ { "cid", first->cid.utf8() }, { "like_count", 3 } }));
    // This model has the same cid but no me_like, so the panel's own check for an earlier like
    // lets it through and the request reaches the server. The count must stay at 3, not go to 4
    // and back.
    panel->commentCell_giveZan(again, { 0, 0 });
    settle();
    EXPECT_EQ(again->like_count, 3);
    EXPECT_EQ(again->me_like, 0);
    EXPECT_EQ(TestSupport::toastTexts(*window), (std::vector<std::string> { "您已经点过赞了" }));
}

// The second number in "detail" tells the two ways in apart: selecting a row passes 0, while the
// cell's own call passes on the value it was given, here 1.
TEST_F(ShortVideoCommentViewTest, EveryOtherRowActionGoesToTheTab)
{
    open("101");
    auto comment = panel->commentAry[2];
    panel->didSelectRowAtIndexPath(*panel->tableView(), { 0, 2 });
    EXPECT_EQ(host->last(), "detail:" + comment->cid.utf8() + ":0");
    panel->commentCell_toCommentDetail(comment, 1);
    EXPECT_EQ(host->last(), "detail:" + comment->cid.utf8() + ":1");
    panel->commentCell_toCommentIncome(comment, 2);
    EXPECT_EQ(host->last(), "income:" + comment->cid.utf8() + ":2");
    panel->commentCell_addComment(comment, { 0, 2 });
    EXPECT_EQ(host->last(), "reply:" + comment->cid.utf8() + ":2");
    panel->commentCell_login();
    EXPECT_EQ(host->last(), "toLogin");
    auto send = driver->viewWithText("发表");
    ASSERT_NE(send, nullptr);
    // The tap takes window coordinates, so the button's bounds are converted from its own space
    // before the centre is worked out.
    const Gfx::Rect sendFrame = send->convertRectTo(send->bounds(), window.get());
    driver->tapAt({ sendFrame.x() + sendFrame.width() / 2, sendFrame.y() + sendFrame.height() / 2 });
    // The id and name are the ones show() set on the panel, not values read from a comment.
    EXPECT_EQ(host->last(), "write:101:星河战纪");
    // The backdrop closes the panel.
    ASSERT_NE(driver->tapAt({ 10, 10 }), nullptr);
    EXPECT_TRUE(panel->isHidden());
}

// A row's reply button: logged out it asks the tab for the login, logged in it hands the tab
// the row's comment and index.
TEST_F(ShortVideoCommentViewTest, TheReplyButtonAsksForTheLoginUntilSomeoneIsLoggedIn)
{
    open("101");
    // The cell is looked up afresh for each tap, because a reload after the login may put another
    // cell in the row. A row without a cell gives null instead of a crash.
    auto replyButtonOfRow = [&](std::int64_t row) {
        panel->tableView()->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<ShortVideoCommentCell>(panel->tableView()->cellForRowAtIndexPath({ 0, row }));
        return cell ? cell->msgButton : nullptr;
    };
    ASSERT_FALSE(TempData::getuserdata());
    ASSERT_TRUE(driver->tap(replyButtonOfRow(0)));
    EXPECT_EQ(host->calls, std::vector<std::string> { "toLogin" });

    logIn();
    // Clearing the record lets the last check compare the whole list, proving that the second tap
    // led to the reply alone and not to another login request.
    host->calls.clear();
    driver->advance(1); // not a second tap of a double tap
    ASSERT_TRUE(driver->tap(replyButtonOfRow(0)));
    EXPECT_EQ(host->calls, std::vector<std::string> { "reply:" + panel->commentAry[0]->cid.utf8() + ":0" });
}

// The panel's own row heights: content at a fixed 15, the rest scaled; 5 unscaled points a
// reply line when every reply shows, s(5) with the view-all line; never more lines than the
// record carries.
TEST_F(ShortVideoCommentViewTest, RowHeights)
{
    // A screen wider than the design's 375 points tells scaled sizes from fixed ones.
    Fnd::Environment::current().get<Fnd::DeviceProfile>().setScreen(414, 896, 3);
    // Read after the screen is set, as the scale depends on it: at 414 points s(5) is 5.52, so
    // three gaps come to 16.56 scaled and 15 fixed. On a 375 point screen the two would be equal
    // and a mix-up would pass.
    const double W = UI::Screen::main().width();
    auto s = [W](double v) { return v * W / 375; };
    const std::string content = "画面很棒，战舰建模非常精细，送的VIP也很给力。";
    const double c = measure(content, 15, W - s(66), 0.5, 1);
    auto line = [&](const std::string& text) { return measure(text, s(12), W - s(66), 0, 0); };
    // The addressee can be a name, an empty string or absent. Only a name gives the "writer 回复
    // addressee" form; with an empty string the key is present but the line reads as if it were
    // not, just like a null that leaves the key out.
    auto reply = [](const char* writer, const char* to, const char* text) {
        Fnd::Json entry = Fnd::Json::object({ { "content", text }, { "community_info", Fnd::Json::object({ { "user_nickname", writer } }) } });
        if (to)
            entry.set("to_community_info", Fnd::Json::object({ { "user_nickname", to } }));
        return entry;
    };
    const Fnd::Json three = Fnd::Json::array({ reply("甲", "", "一"), reply("乙", "甲", "二"), reply("丙", nullptr, "三") });
    const Fnd::Json two = Fnd::Json::array({ reply("甲", "", "一"), reply("乙", "甲", "二") });
    const double lines3 = line("甲：一") + line("乙回复甲：二") + line("丙：三");
    // The view-all line appears when reply_count exceeds the replies carried, and it counts as a
    // line for the gaps. With 5 replies and 3 carried there are 4 lines, so 4 * 5.52 = 22.08 of
    // gaps; with 3 of 3 it is 3 * 5 = 15. Rows with replies end in s(10) + s(133), rows without in
    // s(118).
    struct Case {
        const char* name;
        Fnd::Json extra;
        double expected;
    } cases[] = {
        { "plain", Fnd::Json::object({}), c + s(118) },
        { "pictures", Fnd::Json::object({ { "pics", Fnd::Json::array({ "a.png" }) } }), c + s(90) + s(118) },
        { "five replies, three carried", Fnd::Json::object({ { "reply_count", 5 }, { "reply_list", three } }),
            c + lines3 + line("查看全部5条回复>") + 4 * s(5) + s(10) + s(133) },
        { "three replies", Fnd::Json::object({ { "reply_count", 3 }, { "reply_list", three } }), c + lines3 + 3 * 5 + s(10) + s(133) },
        { "four replies, two carried", Fnd::Json::object({ { "reply_count", 4 }, { "reply_list", two } }),
            c + line("甲：一") + line("乙回复甲：二") + line("查看全部4条回复>") + 3 * s(5) + s(10) + s(133) },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Fnd::Json record = Fnd::Json::object({ { "content", content } });
        for (const auto& [key, value] : test.extra.entries())
            record.set(key, value);
        EXPECT_DOUBLE_EQ(panel->getCellHeight(CommentModel::modelWithDict(record)), test.expected);
    }
}

// The row: flat, a hairline at its bottom, the time and the counts s(35) above it; a VIP
// author's nickname is gold, with no mark, badge or reward.
TEST_F(ShortVideoCommentViewTest, RowLook)
{
    Fnd::Environment::current().get<Fnd::DeviceProfile>().setScreen(414, 896, 3);
    const double W = UI::Screen::main().width();
    auto s = [W](double v) { return v * W / 375; };
    auto cell = ShortVideoCommentCell::make("CommentCell");
    auto comment = CommentModel::modelWithDict(Fnd::Json::object({ { "cid", "9" }, { "content", "好玩" }, { "reward_integral", 500 },
        { "like_count", 4 }, { "reply_count", 2 }, { "release_time", "1709265600" },
        { "community_info", Fnd::Json::object({ { "user_nickname", "会员" }, { "vip_level", 3 }, { "user_level", 5 } }) } }));
    // No page arrived to measure this model, so the height is set by hand. The row lays itself out
    // from it: the hairline starts at 149.5 and ends at 150, and the time sits at 150 - 38.64 =
    // 111.36.
    comment->cellHeight = 150;
    cell->setCommentModel(comment);
    EXPECT_EQ(cell->m_bgView->frame(), Gfx::Rect(0, 0, W, 150));
    expectRect(cell->m_line->frame(), { s(50), 149.5, W - s(66), 0.5 });
    expectRect(cell->headBg->frame(), { s(16), s(15), s(30), s(30) });
    EXPECT_DOUBLE_EQ(cell->timeLab->frame().y(), 150 - s(35));
    EXPECT_DOUBLE_EQ(cell->zanView->frame().y(), 150 - s(35));
    // The stamp is 04:00 in UTC, so 12:00 means the row shows the time at UTC+8.
    EXPECT_EQ(cell->timeLab->text(), "03-01 12:00");
    EXPECT_EQ(cell->nameLab->textColor(), Gfx::Color::rgb(0xE2A435));
    // The gap of 5 is not scaled: the avatar's frame ends at s(46) = 50.784 and the name starts at
    // 55.784, where s(5) would put it at 56.304.
    EXPECT_DOUBLE_EQ(cell->nameLab->frame().x(), cell->headBg->frame().maxX() + 5);
    EXPECT_EQ(cell->zanLab2->text(), "4");
    EXPECT_EQ(cell->msgLab->text(), "2");
    EXPECT_EQ(cell->zanLab2->textColor(), Gfx::Color::rgb(0x999999));
    // The record says 2 replies but carries no reply_list. The count still shows, while the reply
    // block takes its height from the replies carried and stays at 0.
    EXPECT_EQ(cell->replyView->frame().height(), 0);
    EXPECT_NEAR(cell->headImg->frame().width(), 33.12, 1e-9);

    // With pictures the reply block moves down 90 unscaled points.
    const double plainTop = cell->replyView->frame().y();
    comment->pics = Fnd::Json::array({ "a.png" });
    comment->reply_count = 1;
    comment->reply_list = Fnd::Json::array({ Fnd::Json::object({ { "content", "同意" },
        { "community_info", Fnd::Json::object({ { "user_nickname", "甲" } }) } }) });
    // The same model is set again so that the row takes up the pictures and the reply added since
    // the first call.
    cell->setCommentModel(comment);
    EXPECT_DOUBLE_EQ(cell->replyView->frame().y(), plainTop + 90);
    EXPECT_GT(cell->replyView->frame().height(), 0);
    expectRect(cell->photoView->frame(), { s(50), cell->contentLab->frame().maxY() + s(10), W - s(70), s(180) });

    // A long comment wraps: its label is as high as all its lines.
    std::string longText;
    for (int i = 0; i < 8; ++i)
        longText += "画面很棒，战舰建模非常精细。";
    cell->setCommentModel(CommentModel::modelWithDict(Fnd::Json::object({ { "cid", "9" }, { "content", longText } })));
    const Gfx::Rect text = cell->contentLab->frame();
    EXPECT_GT(text.height(), 3 * cell->contentLab->font().size);
    // Asks the label what it needs at its present width with practically no limit on height. A
    // match within half a point means that no line is cut off and no spare space is left.
    EXPECT_NEAR(cell->contentLab->sizeThatFits({ text.width(), 10000 }).height, text.height(), 0.5);

    // The nickname's colour by the author's membership level, the like's by me_like.
    struct Case {
        const char* name;
        Fnd::Json author;
        Fnd::Json meLike;
        bool vip;
        bool liked;
    };
    // Gold needs a level above 0, so 0, -1, a missing level and a missing author all stay dark. A
    // like needs the value 1, as a number or as text; 2 doesn't count. A null Json here means that
    // the key is left out of the record.
    const Case cases[] = {
        { "level 1, liked", Fnd::Json::object({ { "vip_level", 1 } }), Fnd::Json(1), true, true },
        { "level 0, not liked", Fnd::Json::object({ { "vip_level", 0 } }), Fnd::Json(0), false, false },
        { "level -1, like for a reply row", Fnd::Json::object({ { "vip_level", -1 } }), Fnd::Json(2), false, false },
        { "no level, no like", Fnd::Json::object({ { "user_nickname", "甲" } }), Fnd::Json(), false, false },
        { "no author, liked as text", Fnd::Json(), Fnd::Json("1"), false, true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Fnd::Json record = Fnd::Json::object({ { "cid", "9" }, { "content", "好玩" } });
        if (!test.author.isNull())
            record.set("community_info", test.author);
        if (!test.meLike.isNull())
            record.set("me_like", test.meLike);
        auto row = CommentModel::modelWithDict(record);
        row->cellHeight = 150;
        // One cell serves all the cases, as a table reuses its rows. The liked VIP case comes
        // first, so a colour or image that isn't reset would show up in the next one.
        cell->setCommentModel(row);
        EXPECT_EQ(cell->nameLab->textColor(), Gfx::Color::rgb(test.vip ? 0xE2A435 : 0x333333));
        EXPECT_EQ(cell->zanLab2->textColor(), Gfx::Color::rgb(test.liked ? 0x288DFF : 0x999999));
        EXPECT_EQ(cell->zanBtn->image(), UI::Image::named(test.liked ? "shortVideoImg_z1" : "shortVideoImg_z"));
    }
}

}
