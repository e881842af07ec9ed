/*
 * Tests pull-to-refresh and load-more on a scroll view by playing finger movements and moving the
 * loop's clock. The header and footer each get a block that counts its calls. Ending a refresh or
 * load is left to the test, as it would be to an app, so the states in between can be checked.
 */
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "tests/platform/ui/ScrollingTestSupport.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

using RefreshState = UI::RefreshComponent::State;

class RefreshTest : public ::testing::Test, public UiTests::UiFixture {
protected:
    RefreshTest()
    {
        scroll = UI::ScrollView::make({ 0, 0, 320, 480 });
        scroll->setAlwaysBounceVertical(true);
        // Content of 2000 in a view 480 high puts the bottom at offset 1520, before any room for
        // the footer.
        scroll->setContentSize({ 320, 2000 });
        window->addSubview(scroll);
        header = UI::RefreshHeader::make([this] { ++refreshes; });
        footer = UI::RefreshFooter::make([this] { ++loads; });
        scroll->setRefreshHeader(header);
        scroll->setRefreshFooter(footer);
    }
    std::shared_ptr<UI::ScrollView> scroll;
    std::shared_ptr<UI::RefreshHeader> header;
    std::shared_ptr<UI::RefreshFooter> footer;
    int refreshes { 0 };
    int loads { 0 };
};

TEST_F(RefreshTest, PullingPastTheHeaderRefreshesAndAShortPullDoesNot)
{
    // A pull of 80 points is too short and leaves the header idle. The one of 160 points below is
    // enough, but refreshing starts when the finger lifts, not while it pulls.
    ScrollingTests::dragAndRest(window, { 160, 100 }, { 160, 180 });
    loop().advance(1);
    EXPECT_EQ(header->state(), RefreshState::Idle);
    EXPECT_EQ(refreshes, 0);

    ScrollingTests::Finger finger(window, { 160, 100 });
    finger.moveTo({ 160, 260 }, 16);
    EXPECT_EQ(header->state(), RefreshState::Pulling);
    finger.lift();
    EXPECT_TRUE(header->isRefreshing());
    loop().advance(1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, -UI::RefreshHeader::height) << "the header stays in view";
    header->endRefreshing();
    loop().advance(1);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
}

TEST_F(RefreshTest, ScrollingToTheBottomLoadsMoreOncePerDrag)
{
    // Starts 100 points above the bottom, so the drag of 200 points passes it. Unlike the header,
    // the footer starts while the finger is still down.
    scroll->setContentOffset({ 0, 2000 - 480 - 100 });
    ScrollingTests::Finger finger(window, { 160, 400 });
    finger.moveTo({ 160, 200 }, 20);
    EXPECT_TRUE(footer->isRefreshing());
    loop().runUntilIdle();
    EXPECT_EQ(loads, 1);
    footer->endRefreshing();
    // The same finger goes on after the load has ended, and this must not start a second one.
    finger.moveTo({ 160, 150 }, 5);
    finger.lift();
    loop().advance(3);
    EXPECT_EQ(loads, 1) << "one load per drag even when ended at once";

    footer->endRefreshingWithNoMoreData();
    ScrollingTests::flick(window, { 160, 400 }, { 160, 100 });
    loop().advance(3);
    EXPECT_EQ(loads, 1);
    // Without this reset the footer would go on ignoring flicks to the bottom, as the one just
    // before shows.
    footer->resetNoMoreData();
    ScrollingTests::flick(window, { 160, 400 }, { 160, 100 });
    loop().advance(3);
    EXPECT_EQ(loads, 2);
}

TEST_F(RefreshTest, HiddenFooterTakesNoRoomAndNeverLoads)
{
    footer->setHidden(true);
    EXPECT_DOUBLE_EQ(scroll->maximumContentOffset().y, 2000 - 480);
    scroll->setContentOffset({ 0, 2000 - 480 - 50 });
    ScrollingTests::flick(window, { 160, 400 }, { 160, 100 });
    loop().advance(3);
    EXPECT_EQ(loads, 0);
    footer->setHidden(false);
    // Shown again, the footer adds its own height to the range that can be scrolled.
    EXPECT_DOUBLE_EQ(scroll->maximumContentOffset().y, 2000 - 480 + UI::RefreshFooter::height);
}

}
