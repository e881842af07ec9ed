/*
 * Records the play and pause notifications that channel pages post while they are scrolled,
 * covered, uncovered or sent to the background. An observer turns each into a short text in a
 * shared list, and take() empties that list, so an expectation covers only what was posted since
 * the previous take(). This makes the order of scrolls, pushes and takes part of each test. The
 * last test stands apart and checks the pages' orientation and status bar answers.
 */
#include "channels/BTGameVC.h"
#include "channels/H5GameVC.h"
#include "channels/ZKGameVC.h"
#include "kernel/startup/AppDelegate.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/channels/ChannelFrameFixture.h"
#include "channels/HomeVideoListView.h"

#include <string>
#include <vector>

namespace {

using ChannelFrameTests::ChannelFrameFixture;

// The play notifications the channel pages post, as "state index home" texts.
class ChannelVideoStripTest : public ChannelFrameFixture {
protected:
    // Observes from construction, before a page exists, so even a notification posted during the
    // first show would be caught.
    ChannelVideoStripTest()
    {
        Fnd::NotificationCenter::defaultCenter().addObserver(
            observerOwner, HomeVideoListView::playStateChangeNotification, nullptr, [this](const Fnd::Notification& note) {
                const Fnd::Json& info = note.userInfo;
                posted.push_back(info["playState"].str().utf8() + " " + info["playIndex"].str().utf8() + " "
                    + info["homeIndex"].str().utf8());
            });
    }
    std::vector<std::string> take() { return std::exchange(posted, {}); }
    // Scrolls the list so that its visible part starts at y.
    void scrollTo(const std::shared_ptr<ChannelPageVC>& page, double y) { page->gameTable->setContentOffset({ 0, y }); }
    // Covers the page and uncovers it again, settling in between so that its leaving is handled
    // before its return. Neither step is animated.
    void pushAndPop()
    {
        navigation->pushViewController(BaseVC::make(), false);
        settle();
        navigation->popViewController(false);
        settle();
    }

    std::shared_ptr<int> observerOwner { std::make_shared<int>(0) };
    std::vector<std::string> posted;
};

TEST_F(ChannelVideoStripTest, TheStripPlaysInViewAndPausesOutOfViewAndWhenThePageGoes)
{
    auto page = BTGameVC::make();
    show(page);
    auto strip = page->m_homeVideoListView;
    ASSERT_TRUE(strip);
    // The strip must start below the visible part, or the scroll that follows would not be what
    // brings it into view.
    ASSERT_GT(strip->frame().y(), page->gameTable->frame().height()) << "below the visible part at first";
    EXPECT_EQ(take(), (std::vector<std::string> {})) << "shown with the strip out of view: silent";

    // Puts the strip's top edge 100 points below the top of the visible part, which is enough for
    // video 0 to play.
    scrollTo(page, strip->frame().y() - 100);
    EXPECT_EQ(take(), (std::vector<std::string> { "play 0 bt" })) << "one notification per scroll step";
    EXPECT_TRUE(strip->isPlay());

    strip->setPage(2);
    EXPECT_EQ(take(), (std::vector<std::string> { "play 2 bt" })) << "a swipe plays the new video";

    navigation->pushViewController(BaseVC::make(), false);
    settle();
    EXPECT_EQ(take(), (std::vector<std::string> { "pause 2 bt" }));
    EXPECT_FALSE(strip->isPlay());
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(take(), (std::vector<std::string> { "play 2 bt" })) << "back with the strip in view: its current video";

    // Scrolling away and being covered differ: both post a pause, but only the push above cleared
    // the play flag.
    scrollTo(page, 0);
    EXPECT_EQ(take(), (std::vector<std::string> { "pause 2 bt" }));
    EXPECT_TRUE(strip->isPlay()) << "scrolled out of view: paused, the play flag kept";
    pushAndPop();
    // The single pause comes from the push, though the strip was already paused by the scroll; the
    // pop adds nothing.
    EXPECT_EQ(take(), (std::vector<std::string> { "pause 2 bt" })) << "out of view: no play on the way back";
}

TEST_F(ChannelVideoStripTest, APageWithoutAStripPausesIndexZeroAndTheDiscountPageNeverPosts)
{
    // Without these rows the BT page builds no strip, as the assertion below confirms.
    sql("DELETE FROM channel_index_top WHERE game_type = 1");
    auto page = BTGameVC::make();
    show(page);
    ASSERT_FALSE(page->m_homeVideoListView);
    scrollTo(page, 50);
    scrollTo(page, 80);
    // Each scroll step posts its own pause, with index 0 standing in for the absent strip's
    // current video.
    EXPECT_EQ(take(), (std::vector<std::string> { "pause 0 bt", "pause 0 bt" }));
    pushAndPop();
    EXPECT_EQ(take(), (std::vector<std::string> { "pause 0 bt" }));

    auto discount = ZKGameVC::make();
    show(discount);
    // Drops whatever the BT page posted while the discount page replaced it, so that the final
    // empty list speaks for the discount page alone.
    take();
    scrollTo(discount, 50);
    pushAndPop();
    EXPECT_EQ(take(), (std::vector<std::string> {}));
}

TEST_F(ChannelVideoStripTest, WhilePlayingTheStripPausesInTheBackgroundAndPlaysInTheForeground)
{
    auto page = BTGameVC::make();
    show(page);
    auto strip = page->m_homeVideoListView;
    ASSERT_TRUE(strip);
    auto& center = Fnd::NotificationCenter::defaultCenter();
    // The strip is still below the visible part and has not played, so going to the background
    // must stay silent.
    center.post(Fnd::Application::didEnterBackgroundNotification);
    EXPECT_EQ(take(), (std::vector<std::string> {})) << "not playing";
    scrollTo(page, strip->frame().y());
    // Discards the "play 0 bt" of the scroll, leaving only the background and foreground pair to
    // compare.
    take();
    center.post(Fnd::Application::didEnterBackgroundNotification);
    center.post(Fnd::Application::willEnterForegroundNotification);
    EXPECT_EQ(take(), (std::vector<std::string> { "pause 0 bt", "play 0 bt" }));
}

TEST_F(ChannelVideoStripTest, RotationAndStatusBarArePortraitOnlyAndOnlyTheBTPageRefusesAutomaticRotation)
{
    const std::shared_ptr<ChannelPageVC> pages[] = { BTGameVC::make(), ZKGameVC::make(), H5GameVC::make() };
    for (const auto& page : pages) {
        SCOPED_TRACE(page->className());
        EXPECT_EQ(page->supportedInterfaceOrientations(), unsigned(AppDelegate::OrientationPortrait));
        // Type 1 is the BT page, so it must answer false and the other two true.
        EXPECT_EQ(page->shouldAutorotate(), page->gameType() != 1);
        EXPECT_FALSE(page->prefersStatusBarHidden());
        EXPECT_FALSE(page->prefersLightStatusBar());
    }
}

}
