/*
 * Drives the short video tab through simulated touches against a local sandbox server and checks
 * what the feed, the player and the labels end up as. A test opens the tab, lets its transfers
 * finish, swipes or taps, then reads the screen's models, the cells' views, the player's recorded
 * calls and the requests the server received. Two kinds of time are in play: network work is
 * drained by settling the run loop, while playback, paging and toasts move when the driver
 * advances the clock. Checks therefore depend on doing both in the right order. Play-state
 * broadcasts are recorded in a shared list, which tests clear before the step they want to
 * examine.
 */
#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/CommentModel.h"
#include "screenparts/comments/SendReplyView.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RandomSource.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/VideoPlayerStandIn.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "sandbox/Reply.h"
#include "sandbox/HandlerRegistry.h"
#include "tests/support/Driver.h"
#include "tests/support/RealFlow.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Toasts.h"
#include "tests/support/TurnUntil.h"
#include "tests/support/ReplyKind.h"
#include "video/ShortVideoCell.h"
#include "video/ShortVideoCommentCell.h"
#include "video/ShortVideoCommentView.h"
#include "video/ShortVideoVC.h"
#include "video/FDanmakuView.h"
#include "video/ShortVideoView.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// The member order matters: the environment is declared first, so it is built before the server,
// window and driver and destroyed after them. The window, tab and screen are kept as shared
// pointers because a test may replace the tab halfway and go on using the same window and server.
class ShortVideoFeedTest : public testing::Test {
protected:
    ShortVideoFeedTest()
    {
        // The server has its ports as soon as the members are built, so the video host and the
        // base URL can be set here, before a screen exists that could send a request.
        peer.trust();
        Fnd::Config::shared().set(
            "video.host", std::string(Sandbox::Hosts::web) + ":" + std::to_string(peer.ports.tls));
        TempData::setAppBaseURL(Fnd::Str(peer.apiURL()));
        window = UI::Window::make();
        UI::GestureArena::install(*window);
        window->makeKeyAndVisible();
        AppDelegate::shared().window = window;
        driver = std::make_unique<TestSupport::Driver>(window);
        // Broadcasts are stored in the order they arrive, so a test can read the latest with
        // back() or demand an exact count. The list also collects what a test posts itself.
        Fnd::NotificationCenter::defaultCenter().addObserver(ShortVideoCell::playStateNotification, nullptr,
            [this](const Fnd::Notification& note) { posts.push_back(note.userInfo); });
    }
    // The server is stopped before the members go, while the objects its replies could reach still
    // exist.
    ~ShortVideoFeedTest() override { peer.server.stop(); }

    // A second call builds a new tab and screen on the same window, with the server's data and its
    // request log kept. Cells and models fetched earlier belong to the old screen, so callers must
    // fetch them again.
    void openTab()
    {
        tabs = UI::TabBarController::make();
        screen = ShortVideoVC::make();
        tabs->setViewControllers({ BaseNavVC::make(screen) });
        UI::setRootViewController(*window, tabs);
        settle();
    }
    // Transfers end in real time; the clock does not move (toasts stay up).
    void settle()
    {
        // One round is not enough when a finished transfer starts another piece of work: draining
        // the loop can run a completion that sends a new request. Three rounds cover such short
        // chains.
        for (int i = 0; i < 3; ++i) {
            Fnd::RunLoop::main().runUntilOnlyTransitions();
            while (Fnd::RunLoop::main().runOnce()) { }
        }
    }
    // Needed by tests whose action requires a user. The login reply goes through UserHelper as
    // data plus the user name, and the assertion proves that this left a stored user. A failed
    // ASSERT here leaves this helper but not the calling test, which would run on.
    void logIn()
    {
        UserApi::loginWithUsername(
            "demo002", "demo456", [](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], "demo002"); },
            [](const HTTPError&) { ADD_FAILURE() << "login failed"; });
        settle();
        ASSERT_NE(TempData::getuserdata(), nullptr);
    }
    size_t feedRequests() const
    {
        // The total covers the server's whole log, so it keeps growing over repeated openTab
        // calls. The comparison yields true or false, which adds 1 or 0.
        size_t count = 0;
        for (const auto& request : peer.server.requests())
            count += request.action() == "video_list";
        return count;
    }
    // A swipe that comes to rest on the next (or previous) page.
    void swipe(bool forward)
    {
        // The finger travels 60% of a page in 0.15 s: for a forward swipe from 80% of the height
        // up to 20%, for a backward one the other way. The x stays at the middle of the screen.
        const double W = UI::Screen::main().width(), h = ShortVideoVC::pageHeight();
        const Gfx::Point low { W / 2, h * 0.8 }, high { W / 2, h * 0.2 };
        driver->drag(forward ? low : high, forward ? high : low, 0.15, 6);
        // The paging motion runs on the clock.
        driver->advance(1);
        // Coming to rest may ask for more games, so the swipe returns after that reply has been
        // handled. Callers can compare counts at once.
        settle();
    }
    std::shared_ptr<ShortVideoCell> cellAt(int row) const
    {
        // Layout runs first so that the table has placed its cells for the current offset. The
        // result is null when the table has no cell for the row or the cell is of another type, so
        // callers check it or guard with an if.
        window->layoutPass();
        return std::dynamic_pointer_cast<ShortVideoCell>(screen->gameTable()->cellForRowAtIndexPath(UI::IndexPath::forRow(row, 0)));
    }
    static Svc::VideoPlayerStandIn& playerOf(const ShortVideoCell& cell)
    {
        // The cast is unchecked: it relies on the environment having supplied this player type,
        // which records its calls for callCount and lastCall.
        return static_cast<Svc::VideoPlayerStandIn&>(*cell.videoV()->avplayer());
    }

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<UI::TabBarController> tabs;
    std::shared_ptr<ShortVideoVC> screen;
    std::vector<Fnd::Json> posts;
};

TEST_F(ShortVideoFeedTest, NothingPlaysUntilASwipeThenThePageOnScreenPlaysItsVideo)
{
    openTab();
    ASSERT_EQ(screen->gameAry().size(), 5u);
    EXPECT_EQ(feedRequests(), 1u);
    auto first = cellAt(0);
    ASSERT_TRUE(first);
    // Opening the tab loads the list without starting row 0: no play call, the play icon visible,
    // and no broadcast with the state "play".
    EXPECT_EQ(playerOf(*first).callCount("play"), 0);
    EXPECT_FALSE(first->videoV()->isPlay());
    EXPECT_FALSE(first->videoV()->playOrStop()->isHidden());
    for (const auto& post : posts)
        EXPECT_NE(post["playState"].text(), "play");

    // Broadcasts from opening the tab are dropped, so the count of exactly one below belongs to
    // the swipe alone.
    posts.clear();
    swipe(true);
    ASSERT_EQ(screen->page(), 1);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["playState"].text(), "play");
    EXPECT_EQ(posts[0]["playIndex"].text(), "1");
    auto second = cellAt(1);
    ASSERT_TRUE(second);
    // The state is read after tapInterval has passed on the clock and the loop has settled, as
    // start and stop may take effect with that delay.
    driver->advance(ShortVideoView::tapInterval);
    settle();
    const std::string video = screen->gameAry()[1]->video_url.utf8();
    EXPECT_NE(video.find("/video/"), std::string::npos);
    EXPECT_EQ(playerOf(*second).lastCall("setUrl").arguments["url"].text(), video);
    EXPECT_EQ(playerOf(*second).state(), Svc::VideoPlayer::State::Playing);
    EXPECT_TRUE(second->videoV()->isPlay());
    // The row swiped away may have no cell any more. If the table still has one, it must be
    // stopped both in the view's own flag and in the player.
    if (auto previous = cellAt(0)) {
        EXPECT_FALSE(previous->videoV()->isPlay());
        EXPECT_NE(playerOf(*previous).state(), Svc::VideoPlayer::State::Playing);
    }

    // The play broadcast names a row: one for another row pauses the page on screen.
    struct Broadcast {
        const char* state;
        const char* row;
        bool plays;
    };
    // The order makes the page change state: row 0 pauses it, row 1 starts it, compelPlay for row
    // 2 pauses it, compelPlay for row 1 starts it, and row 2 pauses it again. The last case finds
    // it paused and expects it to stay so.
    for (const auto& b : { Broadcast { "play", "0", false }, Broadcast { "play", "1", true }, Broadcast { "compelPlay", "2", false },
             Broadcast { "compelPlay", "1", true }, Broadcast { "play", "2", false }, Broadcast { "pause", "1", false } }) {
        SCOPED_TRACE(std::string(b.state) + " " + b.row);
        Fnd::NotificationCenter::defaultCenter().post(
            ShortVideoCell::playStateNotification, nullptr, Fnd::Json::object({ { "playState", b.state }, { "playIndex", b.row } }));
        driver->advance(ShortVideoView::tapInterval);
        settle();
        // The view's flag and the player's state are checked separately, since one could change
        // without the other.
        EXPECT_EQ(second->videoV()->isPlay(), b.plays);
        EXPECT_EQ(playerOf(*second).state() == Svc::VideoPlayer::State::Playing, b.plays);
    }
    TestSupport::expectRealFlow(peer.server);
}

// The feed's first page: a black, empty tab until it comes; a refusal or an ok without a list
// draws nothing more and says nothing; a failed transfer only the request layer's message.
TEST_F(ShortVideoFeedTest, TheTabBeforeItsFirstPageAndAfterARefusalOrAFailure)
{
    // The handler is copied, not referenced, because putReply replaces the registered one and the
    // copy is what gets put back after each case.
    const auto original = *peer.server.handlers().find("video_list");
    struct Case {
        const char* name;
        TestSupport::Reply reply;
        // The complete list of toasts expected on the window; an empty list means that no message
        // may appear.
        std::vector<std::string> toasts;
    };
    const Case cases[] = {
        { "refused", R"({"state":"error","msg":"稍后再试"})", {} },
        { "ok without a list", R"({"state":"ok","msg":"","data":{"page":1}})", {} },
        { "server error", TestSupport::ReplyKind::ServerError, { "网络连接失败，请检查您的网络" } },
        { "not JSON", TestSupport::ReplyKind::NotJson, { "网络连接失败，请检查您的网络" } },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The reply must be in place before the tab opens, since opening is what sends the request
        // for the first page.
        TestSupport::putReply(peer.server, "video_list", test.reply);
        openTab();
        EXPECT_TRUE(screen->gameAry().empty());
        EXPECT_EQ(screen->gameTable()->numberOfRowsInSection(0), 0);
        EXPECT_EQ(TestSupport::toastTexts(*window), test.toasts);
        peer.server.handlers().add("video_list", original);
        // Without this wait a toast from one case would still be in the window when the next case
        // compares the complete list.
        driver->advance(5); // the toast goes
        settle();
    }

    // Before its reply the tab is black and empty; the page then fills it.
    TestSupport::putReply(peer.server, "video_list", TestSupport::ReplyKind::Held);
    // The tab is built by hand here because openTab also settles, and this check needs the moment
    // when the request has reached the server but its reply has not come back.
    tabs = UI::TabBarController::make();
    screen = ShortVideoVC::make();
    tabs->setViewControllers({ BaseNavVC::make(screen) });
    UI::setRootViewController(*window, tabs);
    // Waiting for one held request proves that the tab has asked. Otherwise an empty table could
    // merely mean that nothing had been sent yet.
    ASSERT_TRUE(TestSupport::turnUntil([&] { return peer.server.heldCount() == 1; }));
    EXPECT_EQ(screen->view()->backgroundColor(), Gfx::Color::rgb(0x000000));
    EXPECT_EQ(screen->gameTable()->numberOfRowsInSection(0), 0);
    peer.server.releaseHeld();
    settle();
    EXPECT_EQ(screen->gameTable()->numberOfRowsInSection(0), 5);
    ASSERT_TRUE(cellAt(0));
}

// Leaving the tab lets go of the playing page's clip (and of the page swiped away before), its
// place kept; coming back loads it again and goes on from there.
TEST_F(ShortVideoFeedTest, LeavingTheTabLetsGoOfTheClipAndComingBackResumesIt)
{
    // A second, plain tab is added so that there is somewhere to go when leaving the feed.
    tabs = UI::TabBarController::make();
    screen = ShortVideoVC::make();
    tabs->setViewControllers({ BaseNavVC::make(screen), BaseNavVC::make(BaseVC::make()) });
    UI::setRootViewController(*window, tabs);
    settle();
    swipe(true);
    driver->advance(ShortVideoView::tapInterval);
    settle();
    auto shown = cellAt(1);
    ASSERT_TRUE(shown);
    // The reference stays valid across the tab changes because shown keeps the cell alive. The
    // same player can thus be checked before, during and after the absence.
    auto& player = playerOf(*shown);
    ASSERT_EQ(player.state(), Svc::VideoPlayer::State::Playing);
    // Three seconds of playback put the place well past the start, so that resuming from there
    // cannot be confused with starting over.
    driver->advance(3);
    const double place = player.currentTime();
    ASSERT_GT(place, 2.0);
    if (auto previous = cellAt(0)) {
        EXPECT_FALSE(playerOf(*previous).holdsDecoder()) << "the page swiped away let go too";
    }

    posts.clear();
    tabs->setSelectedIndex(1);
    settle();
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(posts.back()["playState"].text(), "pause");
    EXPECT_FALSE(player.holdsDecoder());
    EXPECT_EQ(player.state(), Svc::VideoPlayer::State::Paused);
    // The clock runs for five seconds while the tab is away; an unchanged place shows that the
    // player really stands still.
    driver->advance(5);
    EXPECT_DOUBLE_EQ(player.currentTime(), place);

    // The count is taken while the tab is away, so a higher one afterwards means that coming back
    // issued a new play call.
    const int loads = player.callCount("play");
    posts.clear();
    tabs->setSelectedIndex(0);
    settle();
    // Coming back plays the row on screen, not another.
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(posts.back()["playState"].text(), "compelPlay");
    EXPECT_EQ(posts.back()["playIndex"].text(), "1");
    EXPECT_GT(player.callCount("play"), loads);
    EXPECT_TRUE(player.holdsDecoder());
    EXPECT_EQ(player.state(), Svc::VideoPlayer::State::Playing);
    // Exact equality works because settling does not move the clock: no playing time has passed
    // since the tab came back.
    EXPECT_DOUBLE_EQ(player.currentTime(), place) << "from where it was paused";
    EXPECT_TRUE(shown->videoV()->isPlay());
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(ShortVideoFeedTest, PagingAsksForTheNextPageByTheFeedSize)
{
    openTab();
    // n = 5 < 10: every rest asks, backwards too.
    swipe(true);
    EXPECT_EQ(feedRequests(), 2u);
    ASSERT_EQ(screen->gameAry().size(), 10u);
    // n = 10: backwards asks nothing.
    swipe(false);
    EXPECT_EQ(screen->page(), 0);
    EXPECT_EQ(feedRequests(), 2u);
    // Forward onto page 1 <= n - 3: asks for page 3 (four games).
    swipe(true);
    EXPECT_EQ(feedRequests(), 3u);
    ASSERT_EQ(screen->gameAry().size(), 14u);
    EXPECT_EQ(screen->dataPage(), 3);
    // Ten swipes, each asking once: 3 requests before plus 10 gives 13. With 14 games the limit is
    // 14 - 3 = 11, so page 11 is the last that asks, and the two swipes after it leave the count
    // alone.
    for (int page = 2; page <= 11; ++page)
        swipe(true);
    ASSERT_EQ(screen->page(), 11);
    // Pages 2 to 11 each asked (the fourth page is empty); page 12 and 13 are the last two.
    const size_t asked = feedRequests();
    EXPECT_EQ(asked, 13u);
    EXPECT_EQ(screen->gameAry().size(), 14u);
    swipe(true);
    swipe(true);
    EXPECT_EQ(screen->page(), 13);
    EXPECT_EQ(feedRequests(), asked);
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(ShortVideoFeedTest, AShortFeedAsksOnEveryRestBackwardsToo)
{
    // Seven feed games: pages of 5 and 2, then empty pages.
    peer.server.withDatabase([](Sandbox::Database& database) { database.run("DELETE FROM video_feed WHERE sort > 7"); });
    // The rows are deleted before the tab opens, so the first request already reads the short
    // feed.
    openTab();
    swipe(true);
    ASSERT_EQ(screen->gameAry().size(), 7u);
    EXPECT_EQ(feedRequests(), 2u);
    swipe(false);
    EXPECT_EQ(screen->page(), 0);
    // With 7 games the list is still below 10, so going back asks as well. That third page is
    // empty: the list stays at 7, while dataPage stands at 3 just as it does after three requests
    // on the full feed.
    EXPECT_EQ(feedRequests(), 3u);
    EXPECT_EQ(screen->gameAry().size(), 7u);
    EXPECT_EQ(screen->dataPage(), 3);
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(ShortVideoFeedTest, ALikeCountsAndAFreshClientSeesItAnUnlikeTakesItBack)
{
    // The login comes before the tab opens, so the feed is requested as this user and its
    // is_favorite values apply to them.
    logIn();
    openTab();
    // The second page: the reply refreshes the page on screen.
    swipe(true);
    auto cell = cellAt(1);
    ASSERT_TRUE(cell);
    auto game = screen->gameAry()[1];
    // The count is copied as a number, because the model changes with the like and the later
    // checks compare with before + 1 and before.
    const int before = game->favorite_count;
    ASSERT_EQ(game->is_favorite, 0);
    ASSERT_TRUE(driver->tap(cell->videoV()->like()));
    // A second tap while the request is out sends nothing.
    ASSERT_TRUE(driver->tap(cell->videoV()->like()));
    settle();
    ASSERT_FALSE(TestSupport::toastTexts(*window).empty());
    EXPECT_EQ(TestSupport::toastTexts(*window).back(), "点赞成功！");
    EXPECT_EQ(cell->videoV()->likeLab()->text().utf8(), std::to_string(before + 1));
    size_t likes = 0;
    // The whole log is searched after settling, so a request from the second tap would have
    // arrived and been counted.
    for (const auto& request : peer.server.requests())
        likes += request.action() == "game_favorite";
    EXPECT_EQ(likes, 1u);

    // A fresh client's tab.
    openTab();
    ASSERT_GE(screen->gameAry().size(), 2u);
    EXPECT_EQ(screen->gameAry()[1]->is_favorite, 1);
    EXPECT_EQ(screen->gameAry()[1]->favorite_count, before + 1);

    swipe(true);
    // The new tab has its own cells; the earlier one belongs to the screen that was replaced.
    cell = cellAt(1);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->videoV()->likeLab()->text().utf8(), std::to_string(before + 1));
    ASSERT_TRUE(driver->tap(cell->videoV()->like()));
    settle();
    ASSERT_FALSE(TestSupport::toastTexts(*window).empty());
    EXPECT_EQ(TestSupport::toastTexts(*window).back(), "取消点赞！");
    EXPECT_EQ(cell->videoV()->likeLab()->text().utf8(), std::to_string(before));

    // A withdrawal from a count already at 0 leaves it at 0.
    driver->advance(1);
    ASSERT_TRUE(driver->tap(cell->videoV()->like()));
    settle();
    ASSERT_EQ(screen->gameAry()[1]->is_favorite, 1);
    // Just the model's count is set to 0, while is_favorite stays 1. The next tap is therefore an
    // unlike, and taking 1 from 0 must give 0, not -1, in both the model and the label.
    screen->gameAry()[1]->favorite_count = 0;
    driver->advance(1);
    ASSERT_TRUE(driver->tap(cell->videoV()->like()));
    settle();
    EXPECT_EQ(TestSupport::toastTexts(*window).back(), "取消点赞！");
    EXPECT_EQ(screen->gameAry()[1]->favorite_count, 0);
    EXPECT_EQ(cell->videoV()->likeLab()->text().utf8(), "0");
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(ShortVideoFeedTest, AClaimMarksTheTileAndTheArrowOpensTheDetailPage)
{
    logIn();
    // Collects the success notifications, so the test can demand exactly one for the claim.
    std::vector<Fnd::Json> claimed;
    Fnd::NotificationCenter::defaultCenter().addObserver(
        "ShowGetCouponSuccessView", nullptr, [&](const Fnd::Notification& note) { claimed.push_back(note.userInfo); });
    openTab();
    auto view = cellAt(0)->videoV();
    ASSERT_EQ(view->couponStatusLabel(0)->text().utf8(), "领取");
    ASSERT_TRUE(driver->tap(view->couponView(0)));
    settle();
    // Only the tapped tile changes: tile 0 reads as claimed while tile 1 can still be claimed.
    EXPECT_EQ(view->couponStatusLabel(0)->text().utf8(), "已领取");
    EXPECT_EQ(view->couponStatusLabel(1)->text().utf8(), "领取");
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_EQ(claimed[0]["state"].text(), "0");

    ASSERT_TRUE(driver->tap(view->couponArrowBtn()));
    settle();
    auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(driver->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid, screen->gameAry()[0]->gameid);
    TestSupport::expectRealFlow(peer.server);
}

// The voucher mall (the arrow of a game without vouchers) and the comment form open for a user;
// logged out, each opens the login instead.
TEST_F(ShortVideoFeedTest, TheVoucherMallAndTheCommentFormOpenTheLoginFirst)
{
    openTab();
    // These mall data live in the shared AppDelegate and outlast the screen, which is why the test
    // empties them again at its end.
    AppDelegate::shared().couponMallData = Fnd::Json::array({ Fnd::Json::object({ { "coupon_id", "1" } }) });
    // An empty coupon_list sends the arrow to the voucher mall instead of the game's detail page.
    const auto bare = GameModel::modelWithDict(Fnd::Json::parse(R"({"gameid":"101","coupon_list":[]})"));
    const std::pair<const char*, std::function<void()>> entries[] = {
        { "GoodVoucherVC", [&] { screen->toCouponArrow(bare); } },
        { "WriteCommentVC", [&] { screen->to_writeComment(Fnd::Str("101"), Fnd::Str("星河战纪")); } },
    };
    // Logged out has to come first: logging in happens inside the loop and is not undone between
    // the rounds.
    for (const bool loggedIn : { false, true }) {
        if (loggedIn)
            logIn();
        for (const auto& [expected, open] : entries) {
            SCOPED_TRACE(std::string(expected) + (loggedIn ? " logged in" : " logged out"));
            open();
            driver->advance(1);
            settle();
            auto top = driver->topViewController();
            ASSERT_TRUE(top);
            if (loggedIn)
                EXPECT_EQ(top->className(), std::string(expected));
            else
                EXPECT_TRUE(TestSupport::Driver::isLoginScreen(*top)) << top->className();
            // Both ways of showing a page are undone, a presented one by the dismissal and a
            // pushed one by the pop, so the next entry starts from the feed.
            tabs->dismissViewController(false);
            screen->navigationController()->popToRootViewController(false);
            settle();
        }
    }
    AppDelegate::shared().couponMallData = Fnd::Json::array();
}

TEST_F(ShortVideoFeedTest, CouponTilesAndTheArrowStandByTheCouponCount)
{
    openTab();
    auto view = cellAt(0)->videoV();
    // Sizes are given for a screen 375 wide and scaled: at a width of 750, s is 2 and an arrow at
    // 115 stands at 230.
    const double s = UI::Screen::main().width() / 375;
    struct Case {
        int coupons;
        bool second;
        double arrowX;
    };
    // A second coupon moves the arrow from 115 to 225; a third moves nothing further.
    const Case cases[] = { { 1, false, 115 * s }, { 2, true, 225 * s }, { 3, true, 225 * s } };
    // The side column's icons are centred in their buttons.
    int icons = 0;
    for (const auto& child : view->subviews()) {
        // The column's buttons are recognised by their width of 60 units and by having subviews;
        // other children of the page are passed over.
        auto button = std::dynamic_pointer_cast<UI::Button>(child);
        if (!button || button->frame().width() != 60 * s || button->subviews().empty())
            continue;
        EXPECT_DOUBLE_EQ(button->frame().maxX(), view->bounds().width()) << "the column ends at the page's edge";
        for (const auto& inner : button->subviews())
            if (std::dynamic_pointer_cast<UI::ImageView>(inner) && inner->frame().width() == 30 * s) {
                // The icon's frame is in the button's own coordinates, so it is compared with half
                // the button's width, not with the button's midX.
                EXPECT_DOUBLE_EQ(inner->frame().midX(), button->frame().width() / 2);
                ++icons;
            }
    }
    // Guards the loop above, which would otherwise pass without checking an icon if no view had
    // the expected widths.
    EXPECT_GE(icons, 3);
    for (const auto& test : cases) {
        Fnd::Json coupons = Fnd::Json::array();
        // Amounts count up from 50, so two tiles showing the same coupon would be noticed: the
        // first must read 50 and the second 51. Status "-1" gives the sold-out label in its
        // smaller font.
        for (int i = 0; i < test.coupons; ++i)
            coupons.push_back(Fnd::Json::object({ { "coupon_id", "1" }, { "amount", std::to_string(50 + i) }, { "status", "-1" } }));
        auto game = GameModel::modelWithDict(Fnd::Json::object({ { "gameid", "101" }, { "coupon_list", coupons } }));
        view->setModel(game);
        EXPECT_FALSE(view->couponView(0)->isHidden());
        EXPECT_EQ(view->couponView(1)->isHidden(), !test.second) << test.coupons;
        EXPECT_DOUBLE_EQ(view->couponArrowBtn()->frame().x(), test.arrowX) << test.coupons;
        EXPECT_EQ(view->couponStatusLabel(0)->text().utf8(), "已领完");
        EXPECT_DOUBLE_EQ(view->couponStatusLabel(0)->font().size, 10 * s);
        EXPECT_DOUBLE_EQ(view->couponAmountLabel(0)->font().size, 25 * s);
        // Each tile shows its own voucher's amount.
        EXPECT_EQ(view->couponAmountLabel(0)->attributedText()->string(), "￥50");
        if (test.second)
            EXPECT_EQ(view->couponAmountLabel(1)->attributedText()->string(), "￥51");
    }
    // The arrow opens the game only for a list with vouchers in it.
    for (const char* list : { "[]", R"("")" }) {
        // The list can be an empty array or an empty string in place of an array; neither may lead
        // to the detail page.
        SCOPED_TRACE(list);
        screen->toCouponArrow(GameModel::modelWithDict(Fnd::Json::parse(std::string(R"({"gameid":"101","coupon_list":)") + list + "}")));
        settle();
        EXPECT_FALSE(std::dynamic_pointer_cast<BTGameDetailVC>(driver->topViewController()));
    }
}

// The card by the game's type, its like by is_favorite and the first tile's label by the
// voucher's status; a status of no meaning keeps the label as it was.
// The danmaku lanes' area, and a feed tick: one danmaku record, two once the game's feed holds more than twenty texts.
TEST_F(ShortVideoFeedTest, TheLanesAreaAndAFeedTickQueuesOneRecordAndTwoPastTwentyTexts)
{
    openTab();
    auto view = cellAt(0)->videoV();
    // The lanes fill the area from under the navigation bar to the video's band.
    ASSERT_NE(view->danmakuView(), nullptr);
    EXPECT_DOUBLE_EQ(view->danmakuView()->frame().minY(), UI::Screen::main().statusBarHeight() + 44);
    EXPECT_DOUBLE_EQ(view->danmakuView()->frame().maxY(), view->playLayer()->frame().minY());
    struct Case {
        int comments;
        std::size_t records;
    };
    // 20 and 21 sit on either side of the limit: twenty texts still give one record, the
    // twenty-first makes it two.
    for (const Case& test : { Case { 4, 1 }, Case { 20, 1 }, Case { 21, 2 }, Case { 30, 2 } }) {
        SCOPED_TRACE(test.comments);
        Fnd::Json list = Fnd::Json::array();
        for (int i = 0; i < test.comments; ++i)
            list.push_back(Fnd::Json::object({ { "content", "评论" + std::to_string(i) } }));
        view->setModel(GameModel::modelWithDict(Fnd::Json::object({ { "gameid", "101" }, { "comment_list", list } })));
        auto lanes = view->danmakuView();
        ASSERT_NE(lanes, nullptr);
        // Emptied after setModel and right before the tick, so the size afterwards is what this
        // one call added. The tick is called directly and does not wait for the clock.
        lanes->modelsArr.clear();
        view->danmakeAuto();
        EXPECT_EQ(lanes->modelsArr.size(), test.records);
    }
}

TEST_F(ShortVideoFeedTest, TheCardDrawsTheTypeTheLikeAndTheVoucherStatus)
{
    openTab();
    auto view = cellAt(0)->videoV();
    const double s = UI::Screen::main().width() / 375;
    struct Case {
        const char* name;
        Fnd::Json fields;
        const char* button;
        bool summary;
        bool liked;
        const char* status;
        double statusSize;
    };
    // Types 1 and 2 offer the download and the rest offer to play; only type 1 hides the summary.
    // A like counts for the value 1 alone, so 2, -1 and an absent field draw the unliked icon. One
    // view draws the cases in turn, so the fifth also shows the status label growing back from 10
    // to 12 after a claimed voucher.
    const Case cases[] = {
        { "BT, liked, open", Fnd::Json::object({ { "game_type", 1 }, { "is_favorite", 1 }, { "status", "1" } }), "立即下载", false, true, "领取", 12 },
        { "discount, not liked, gone", Fnd::Json::object({ { "game_type", 2 }, { "is_favorite", 0 }, { "status", "-1" } }), "立即下载", true, false, "已领完", 10 },
        { "H5, like 2, claimed", Fnd::Json::object({ { "game_type", 3 }, { "is_favorite", 2 }, { "status", "10" } }), "开始玩", true, false, "已领取", 10 },
        { "type 0, status 0", Fnd::Json::object({ { "game_type", 0 }, { "status", "0" } }), "开始玩", true, false, "已领取", 10 },
        { "status 1 again", Fnd::Json::object({ { "game_type", 1 }, { "is_favorite", 1 }, { "status", "1" } }), "立即下载", false, true, "领取", 12 },
        { "type 4, like -1, no status", Fnd::Json::object({ { "game_type", 4 }, { "is_favorite", -1 } }), "开始玩", true, false, "领取", 12 },
        { "fields missing", Fnd::Json::object(), "开始玩", true, false, "领取", 12 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Fnd::Json coupon = Fnd::Json::object({ { "coupon_id", "1" }, { "amount", "50" } });
        // The status belongs to the voucher, while the type and the like belong to the game, so
        // they go into different records. A field absent from the case is left out altogether, not
        // set to null or 0.
        if (test.fields.contains("status"))
            coupon.set("status", test.fields["status"]);
        Fnd::Json record = Fnd::Json::object({ { "gameid", "101" }, { "game_summary", "好玩" }, { "coupon_list", Fnd::Json::array({ coupon }) } });
        for (const char* key : { "game_type", "is_favorite" })
            if (test.fields.contains(key))
                record.set(key, test.fields[key]);
        view->setModel(GameModel::modelWithDict(record));
        EXPECT_EQ(view->downLab()->text().utf8(), test.button);
        EXPECT_EQ(view->tipLab()->isHidden(), !test.summary);
        EXPECT_EQ(view->likeImg()->image(), UI::Image::named(test.liked ? "shortVideoImg_z1" : "shortVideoImg_z2"));
        EXPECT_EQ(view->couponStatusLabel(0)->text().utf8(), test.status);
        EXPECT_DOUBLE_EQ(view->couponStatusLabel(0)->font().size, test.statusSize * s);
    }
}

// The 80-point hearts on a page (the play icon aside).
size_t heartsOn(ShortVideoView& page)
{
    // Hearts are told apart from other images by their width of 80, unscaled. The play icon has to
    // be excluded by identity because it would match the same test.
    size_t count = 0;
    for (const auto& view : page.subviews())
        count += dynamic_cast<UI::ImageView*>(view.get()) && view->frame().width() == 80 && view != page.playOrStop();
    return count;
}

TEST_F(ShortVideoFeedTest, AFinishedVideoLoopsFromOneSecondAndADoubleTapOnlyShowsAHeart)
{
    openTab();
    auto cell = cellAt(0);
    auto page = cell->videoV();
    auto& player = playerOf(*cell);
    // A three-second clip lets the test reach the end within a short advance of the clock.
    player.setOutcome("play", Svc::Outcome::success(Fnd::Json::object({ { "duration", 3 } })));
    const Gfx::Rect band = page->playLayer()->frame();
    const Gfx::Point point { band.midX(), band.midY() };
    // A single tap plays 0.25 s later and turns autoplay on.
    driver->tapAt(point);
    driver->advance(0.3);
    settle();
    ASSERT_EQ(player.state(), Svc::VideoPlayer::State::Playing);
    EXPECT_TRUE(screen->isAutoPlay());
    EXPECT_EQ(player.callCount("seek"), 0);
    // Playback starts at about 0.25 s and ends at about 3.25 s. The clock now stands near 3.4 s,
    // just past the end, when the seek back to second 1 must have happened.
    driver->advance(3.1);
    settle();
    ASSERT_GE(player.callCount("seek"), 1);
    EXPECT_EQ(player.lastCall("seek").arguments["seconds"].doubleValue(), 1);
    EXPECT_EQ(player.state(), Svc::VideoPlayer::State::Playing);

    // Two touches within 0.25 s: one heart, playback untouched.
    const int plays = player.callCount("play"), pauses = player.callCount("pause");
    // Fixes the next random draw, so the heart comes out the same on each run.
    Fnd::RandomSource::current().queue(10);
    driver->tapAt(point);
    driver->advance(0.1);
    driver->tapAt(point);
    // The wait outlasts the 0.25 s of a single tap, so a pause still pending from either touch
    // would have shown, yet it is short enough for the heart to be on the page.
    driver->advance(0.35);
    ASSERT_EQ(heartsOn(*page), 1u);
    for (const auto& view : page->subviews()) {
        if (dynamic_cast<UI::ImageView*>(view.get()) && view->frame().width() == 80 && view != page->playOrStop()) {
            // The heart is centred on the touch across, as 40 is half of 80, and its lower edge
            // lies 20 above it: -100 + 80 = -20. The touch point is cut to whole numbers first.
            EXPECT_EQ(
                view->frame(), Gfx::Rect(static_cast<int>(point.x) - 40, static_cast<int>(point.y) - 100, 80, 80));
        }
    }
    EXPECT_EQ(player.callCount("pause"), pauses);
    EXPECT_EQ(player.callCount("play"), plays);
    driver->advance(1);
    settle();
    EXPECT_EQ(heartsOn(*page), 0u);
    // A single tap pauses 0.25 s later.
    driver->tapAt(point);
    driver->advance(0.3);
    // Exactly one more pause than before the double tap: the two earlier touches left none behind.
    EXPECT_EQ(player.callCount("pause"), pauses + 1);
    EXPECT_FALSE(page->isPlay());
}

// A reply through the tab's reply bar goes first in its comment's replies on the panel, whose
// row is measured and shows the answered record.
TEST_F(ShortVideoFeedTest, AReplyFromThePanelComesFirstInItsComment)
{
    logIn();
    openTab();
    ASSERT_FALSE(screen->gameAry().empty());
    auto game = screen->gameAry()[0];
    ASSERT_EQ(game->gameid.utf8(), "101");
    screen->videoComment(game);
    settle();
    auto panel = screen->commentView();
    ASSERT_TRUE(panel);
    ASSERT_FALSE(panel->commentAry.empty());
    // A comment without replies: its row grows by the reply line.
    std::size_t index = 0;
    // Stops at the first comment without replies, or at the list's size if there is none, which
    // the assertion below turns into a failure before the index is used.
    while (index < panel->commentAry.size() && panel->commentAry[index]->reply_count != 0)
        ++index;
    ASSERT_LT(index, panel->commentAry.size());
    const auto comment = panel->commentAry[index];
    // The height is optional until the row has been measured, hence the 0. It is copied as a
    // number before the reply, since the record may be measured anew afterwards.
    const double before = comment->cellHeight.value_or(0);
    const auto at = UI::IndexPath::forRow(static_cast<std::int64_t>(index), 0);
    // Calls the screen's handler for a comment chosen on the panel. The index path goes with it
    // and names the row that the reply belongs to.
    screen->shortVideoCommentView_addComment(comment, at);
    auto bar = screen->sendReplyView();
    ASSERT_TRUE(bar);
    bar->replyText()->setText(Fnd::Str("来自视频页的回复"));
    bar->sendReply();
    settle();
    // Read again from the panel's list by index, so the check sees the record the table now shows
    // even if another object has taken its place.
    const auto& answered = panel->commentAry[index];
    ASSERT_TRUE(answered->reply_list.isArray());
    ASSERT_EQ(answered->reply_list.size(), 1u);
    EXPECT_EQ(answered->reply_list[0]["content"].text(), "来自视频页的回复");
    EXPECT_GT(answered->cellHeight.value_or(0), before);
    // The table lays the row out at its new height.
    window->layoutPass();
    // Compares the table's own row with the measured height, which shows that the table has taken
    // up the new value and not kept its earlier layout.
    EXPECT_NEAR(panel->tableView()->rectForRowAtIndexPath(at).height(), answered->cellHeight.value_or(0), 0.01);
    TestSupport::expectRealFlow(peer.server);
}

}
