/*
 * Runs the recommend page as a user meets it: a test opens the page through the fixture, then
 * taps, drags, posts a notice or moves the clock, and reads the result from the page's state, the
 * load count or the screen on top. Which screen came up is told by opened(), which reads the
 * present state and not an event, so backToPage() has to run before the next entry is tried. Load
 * counts are compared with a number taken just before the action, since opening the page has
 * already loaded it. The animation tests advance the clock in measured steps, so their checks
 * depend on the sum of all steps before them.
 */
#include "kernel/models/GoodsModel.h"
#include "kernel/startup/AppDelegate.h"
#include "gamedetail/BTGameDetailVC.h"
#include "home/CommendGameVCDelegate.h"
#include "home/CommendTradeCollectionViewCell.h"
#include "screenparts/cards/CommendGameActView.h"
#include "home/sections/CommendGameTypeView_6.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/VideoPlayerController.h"
#include "platform/services/VideoPlayerManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "tests/home/recommend/RecommendFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/Toasts.h"
#include "trade/TradeGoodsDetailVC.h"

#include <string>
#include <vector>

namespace RecommendTests {

namespace {

// What the page tells the home tab about its scrolling.
struct ScrollReports : CommendGameVCDelegate {
    void commendScroll(double offsetY) override { moves.push_back(offsetY); }
    void commendScrollDidEndDecelerating() override { ++decelerations; }
    void commendScrollDidEndDragging() override { ++drags; }
    // Kept in the order reported, so back() is the latest movement.
    std::vector<double> moves;
    int decelerations { 0 };
    int drags { 0 };
};

// With nobody remembered, the login flow starts on the mobile registration.
const char* const loginFlow = "presented MobileRegisterVC";

// Adds the tap on a menu entry and the question of what it opened; session, page and server come
// from RecommendFixture.
class RecommendNavigation : public RecommendFixture {
protected:
    // Taps menu entry n (1 to 9) after scrolling the menu so that it shows.
    bool tapMenu(int entry)
    {
        // Entries count from 1 and the buttons from 0, so entry 9 is m_btn[8].
        auto& button = page->m_btn[static_cast<std::size_t>(entry - 1)];
        // Leaves the button 100 points from the menu's left edge. A button at x 60 would give -40,
        // which the maximum turns into 0, so the menu is not pulled past its start.
        double offset = std::max(0.0, button->frame().x() - 100);
        page->m_btnScrollView->setContentOffset({ offset, 0 });
        settle();
        bool tapped = driver->tap(button);
        settle();
        return tapped;
    }

    // What the tap opened: the login screen presented over the tabs, or the screen pushed.
    std::string opened()
    {
        // The prefix keeps a presented login apart from a pushed screen in the tables: the same
        // class pushed would give a different string and fail the case.
        if (auto login = presentedRoot())
            return std::string("presented ") + login->className();
        if (auto screen = pushed())
            return screen->className();
        return "nothing";
    }
};

TEST_F(RecommendNavigation, LoggedOutTheGatedEntriesAskForALoginAndTheOthersOpenTheirPages)
{
    // The session ends before the page is opened, so the first pass sees a page that was loaded
    // logged out.
    logOut();
    openPage();
    struct Case {
        int entry;
        std::string opens;
    };
    const Case cases[] = {
        { 1, "ReserveGameVC" },
        { 2, "GameCollectNewGameVC" },
        { 3, loginFlow },
        { 4, "ZKLimitTimeVC" },
        { 5, loginFlow },
        { 6, "TradeVC" },
        { 7, loginFlow },
        { 8, "Give648VC" },
        { 9, loginFlow },
    };
    // The tables have nine and four rows and so differ in type; the auto parameter lets one lambda
    // take both.
    auto expectOpened = [&](const auto& table, const std::string& guide) {
        for (const auto& test : table) {
            SCOPED_TRACE(test.entry);
            // A failed assertion returns from the function it stands in, here the lambda, which
            // therefore has to return nothing.
            ASSERT_TRUE(tapMenu(test.entry));
            EXPECT_EQ(opened(), test.opens);
            // Without the way back the next tap would have no menu on top, and opened() could
            // still name the previous screen.
            backToPage();
        }
        // The guide module's "更多 >".
        page->toGameStrategyVC();
        settle();
        EXPECT_EQ(opened(), guide);
        backToPage();
    };
    expectOpened(cases, loginFlow);

    // Logged in, the gated entries open their pages.
    logInAs(10002);
    // Only the four entries that asked for a login are tried again. The page is not opened anew
    // between the passes, so the same page has to answer differently once the session exists.
    const Case gated[] = { { 3, "VipSystemVC" }, { 5, "GoodVoucherVC" }, { 7, "ZRTaskCenterVC" }, { 9, "ApplyGameVC" } };
    expectOpened(gated, "GameStrategyVC");
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(RecommendNavigation, AVoucherClaimReloadsAndPostsSuccessThenTheSecondShowsTheServersMessage)
{
    logInAs(10002);
    openPage();
    std::vector<Fnd::Json> posted;
    // The handler writes into the local vector by reference, which is why the observer is removed
    // before the test returns.
    auto token = Fnd::NotificationCenter::defaultCenter().addObserver("ShowGetCouponSuccessView", nullptr,
        [&](const Fnd::Notification& notification) { posted.push_back(notification.userInfo); });

    std::size_t loads = pageLoads();
    page->cell_getCoupon(2001);
    settle();
    ASSERT_EQ(posted.size(), 1u);
    // The state is the string "0"; a number 0 would not be equal.
    EXPECT_EQ(posted[0], Fnd::Json::object({ { "state", "0" } }));
    EXPECT_EQ(pageLoads(), loads + 1);

    // The same account claims the same voucher again. The refusal still reloads the page, which
    // makes two loads since the count was taken, but posts no second success, so the size stays 1.
    page->cell_getCoupon(2001);
    // The transfers end; the toast is still on show.
    Fnd::RunLoop::main().runUntilOnlyTransitions();
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(pageLoads(), loads + 2);
    auto toasts = TestSupport::toastTexts(*window);
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "您已领取过该代金券"), toasts.end());
    Fnd::NotificationCenter::defaultCenter().removeObserver(token);
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(RecommendNavigation, AClaimWithoutARealNameOpensTheVerificationAndDoesNotReload)
{
    // Account 10001 is the one led to the verification here; the claim that succeeds is made by
    // 10002.
    logInAs(10001);
    openPage();
    std::size_t loads = pageLoads();
    page->cell_getCoupon(2001);
    settle();
    EXPECT_EQ(pageLoads(), loads);
    EXPECT_EQ(opened(), "VerifyRealNameVC");
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(RecommendNavigation, TheMenuPeeksToItsEndAndBackOnceWhenItHoldsMoreThanFiveEntries)
{
    openPage();
    auto& menu = *page->m_btnScrollView;
    // The offset at which the content's right edge meets the menu's: content 500 wide in a frame
    // of 375 gives 125. It must be above 0, or a peek would have nowhere to go.
    const double end = menu.contentSize().width - menu.frame().width();
    ASSERT_GT(end, 0);

    Fnd::NotificationCenter::defaultCenter().post(AppDelegate::commendGameAnimateNotification);
    // The peek begins about half a second after its notice: at 0.3 + 0.19 = 0.49 s the offset is
    // still 0, and at 0.51 s the flag is up.
    driver->advance(0.3);
    // A second notice whose peek would begin while the first runs starts none.
    Fnd::NotificationCenter::defaultCenter().post(AppDelegate::commendGameAnimateNotification);
    driver->advance(0.19);
    EXPECT_EQ(menu.contentOffset().x, 0);
    driver->advance(0.02);
    EXPECT_TRUE(page->m_autoAnimate);
    // Now at 0.91 s. The second notice came at 0.3 s, so its own peek would have been due at about
    // 0.8 s, yet the menu stands at its end as the first peek left it.
    driver->advance(0.4);
    EXPECT_DOUBLE_EQ(menu.contentOffset().x, end);
    EXPECT_TRUE(page->m_autoAnimate);
    // At 1.91 s the way back is over. The menu rests slightly left of its start, at a negative
    // offset, and not at 0.
    driver->advance(1);
    EXPECT_FALSE(page->m_autoAnimate);
    EXPECT_DOUBLE_EQ(menu.contentOffset().x, -UI::Screen::fitted(10));
    // The thumb went back with it.
    EXPECT_LE(page->m_sliderView->frame().x(), 0);

    // Five entries fit: no peek.
    editCatalogue([](Sandbox::Database& database) { database.run("DELETE FROM recommend_menu WHERE CAST(menu_id AS INTEGER) > 5"); });
    // The deleted rows leave the menu only when the page loads its data again.
    page->getAllData();
    settle();
    // The first peek left the menu at a negative offset; starting from 0 makes the last check mean
    // that nothing moved.
    menu.setContentOffset({ 0, 0 });
    Fnd::NotificationCenter::defaultCenter().post(AppDelegate::commendGameAnimateNotification);
    driver->advance(2);
    EXPECT_FALSE(page->m_autoAnimate);
    EXPECT_EQ(menu.contentOffset().x, 0);
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(RecommendNavigation, TheTickerTurnsOnTheClockWaitsWhileTheListTracksAndOpensTheIncomingNotice)
{
    // Leaves three notices, which the list of titles and the remainders by 3 below count on.
    editCatalogue([](Sandbox::Database& database) { database.run("DELETE FROM recommend_notices WHERE id = 4"); });
    openPage();
    auto& strip = *page->m_actView;
    // The two labels take turns: an even state shows the first, an odd state the second.
    auto shown = [&] {
        return (strip.m_actViewShowState % 2 == 0 ? strip.m_actTitleLabel_1 : strip.m_actTitleLabel_2)->text().utf8();
    };
    // Moves the clock to the next tick (the slide has just begun).
    auto nextTick = [&] {
        // Goes in steps of 0.05 s, so it stops at most that long after the slide began, and gives
        // up after 100 steps, or 5 s. A state that rose by more than one also counts as a failure.
        int before = strip.m_actViewShowState;
        for (int step = 0; step < 100 && strip.m_actViewShowState == before; ++step)
            driver->advance(0.05);
        return strip.m_actViewShowState == before + 1;
    };
    std::vector<std::string> titles { shown() };
    for (int tick = 0; tick < 3; ++tick) {
        ASSERT_TRUE(nextTick());
        // The title is read once the slide has ended; three ticks over three notices lead back to
        // the first.
        driver->advance(CommendGameActView::slideDuration);
        titles.push_back(shown());
    }
    EXPECT_EQ(titles, (std::vector<std::string> { "星河战纪 新服今日10点开启", "代金券已到账，记得使用哦", "九州仙缘 充值3折活动进行中",
                          "星河战纪 新服今日10点开启" }));

    // While a scroll tracks, the default-mode tick waits; it comes once the tracking ends.
    int state = strip.m_actViewShowState;
    Fnd::RunLoop::main().enterTracking();
    // Two intervals pass here, yet the state rises by one afterwards and not by two: ticks held
    // back are not made up for.
    driver->advance(2 * CommendGameActView::tickInterval);
    EXPECT_EQ(strip.m_actViewShowState, state);
    Fnd::RunLoop::main().leaveTracking();
    driver->advance(0.01);
    EXPECT_EQ(strip.m_actViewShowState, state + 1);
    driver->advance(CommendGameActView::slideDuration);

    // A tap during the slide towards notice 2 (a web page) acts on the notice coming in.
    ASSERT_EQ(strip.m_actViewShowState % 3, 1);
    // Counted from state 0, three ticks and the one after the tracking make 4, and 4 % 3 = 1. This
    // tick makes 5, and 5 % 3 = 2, the web notice.
    ASSERT_TRUE(nextTick());
    driver->advance(0.1);
    ASSERT_EQ(strip.m_actViewShowState % 3, 2);
    ASSERT_TRUE(driver->tap(page->m_actView));
    settle();
    EXPECT_EQ(opened(), "QJWebVC");
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(RecommendNavigation, OnlyTheListReportsItsDragButEveryStripReportsItsEnds)
{
    openPage();
    auto reports = std::make_shared<ScrollReports>();
    page->setCommendDelegate(reports);
    // Converts to the window's coordinates, in which the drags below are given.
    auto centre = [](const UI::View& view) {
        Gfx::Rect frame = view.convertRectTo(view.bounds(), nullptr);
        return Gfx::Point { frame.x() + frame.width() / 2, frame.y() + frame.height() / 2 };
    };

    // The menu sideways: no move reported, the drag's end is.
    Gfx::Point menu = centre(*page->m_btnScrollView);
    driver->drag(menu, { menu.x - 120, menu.y });
    settle();
    // Checked before the list is touched, so that the movements found later can only be the
    // list's. The drag count is not reset either, hence at least 1 here and at least 2 at the end.
    EXPECT_TRUE(reports->moves.empty());
    EXPECT_GE(reports->drags, 1);

    // The list upwards: the finger's movement, negative.
    Gfx::Point list = centre(*page->gameTable);
    driver->drag(list, { list.x, list.y - 150 });
    settle();
    ASSERT_FALSE(reports->moves.empty());
    EXPECT_LT(reports->moves.back(), 0);
    EXPECT_GE(reports->drags, 2);
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(RecommendNavigation, ATradeCardOpensItsListingWhosePurchaseReloadsThePageAndASelectionOpensTheGame)
{
    openPage();
    // Brings the trade strip to the top of the list, so that its cards are on screen and can be
    // dragged and tapped.
    page->gameTable->setContentOffset({ 0, page->m_accountTradeView->frame().y() });
    settle();
    // The strip scrolls freely: a slow drag of 100 points stays where it ends, no page snap.
    const auto strip = page->m_tradeCollectView->convertRectTo(page->m_tradeCollectView->bounds(), nullptr);
    driver->drag({ strip.midX() + 50, strip.midY() }, { strip.midX() - 50, strip.midY() }, 1.0);
    driver->advance(2);
    settle();
    // Stopping between 50 points and half the strip's width rules out both a return to the start
    // and a jump by a whole width.
    EXPECT_GT(page->m_tradeCollectView->contentOffset().x, 50);
    EXPECT_LT(page->m_tradeCollectView->contentOffset().x, strip.width() / 2);
    // Back at the start, the first card found is item 0, the one compared with m_tradeArray[0].
    page->m_tradeCollectView->setContentOffset({ 0, 0 });
    auto card = driver->first<CommendTradeCollectionViewCell>();
    ASSERT_TRUE(card);
    ASSERT_TRUE(driver->tap(card));
    settle();
    auto listing = std::dynamic_pointer_cast<TradeGoodsDetailVC>(pushed());
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->gid, page->m_tradeArray[0]->gid);
    EXPECT_EQ(listing->goods_pic, page->m_tradeArray[0]->goods_pic);

    // A purchase reloads the page at once, the listing still on top.
    std::size_t loads = pageLoads();
    ASSERT_TRUE(listing->buySuccess);
    listing->buySuccess();
    settle();
    EXPECT_EQ(pageLoads(), loads + 1);
    // The reload must not replace or pop the listing: the very same object is still on top.
    EXPECT_EQ(pushed(), listing);
    backToPage();

    // A selection through the collection view opens the goods' game.
    page->didSelectItemAtIndexPath(*page->m_tradeCollectView, UI::IndexPath::forItem(1, 0));
    settle();
    auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(pushed());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid, page->m_tradeArray[1]->gameid);
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(RecommendNavigation, WithoutAPlayerThePageStaysUprightAndTheDormantPlayerAnswersOnceSetUp)
{
    openPage();
    EXPECT_FALSE(page->player);
    EXPECT_FALSE(page->shouldAutorotate());
    EXPECT_EQ(page->supportedInterfaceOrientations(), AppDelegate::OrientationPortrait);
    EXPECT_FALSE(page->prefersLightStatusBar());
    EXPECT_FALSE(page->prefersStatusBarHidden());

    // The page opens without a player, so the upright answers are checked first and the player is
    // then set up by hand.
    page->setVideo();
    ASSERT_TRUE(page->player);
    EXPECT_FALSE(page->player->shouldAutoPlay());
    EXPECT_FALSE(page->player->autoPlayOnMobileNetwork());
    EXPECT_TRUE(page->playerManager->isMuted());
    page->player->enterFullScreen(true, false);
    // Full screen allows exactly the two landscape directions; portrait is no longer among them.
    EXPECT_EQ(page->supportedInterfaceOrientations(), AppDelegate::OrientationLandscapeLeft | AppDelegate::OrientationLandscapeRight);
    EXPECT_TRUE(page->prefersLightStatusBar());
    // Leaving the page stops the player; nothing plays.
    page->viewWillDisappear(false);
    EXPECT_FALSE(page->playerManager->isPlaying());
}

}

}
