#include "kernel/base/BaseScrollView.h"
#include "kernel/base/BaseTableViewCell.h"
#include "kernel/base/NestedScrollTab.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ScrollView.h"
#include "tests/kernel/base/ListTab.h"
#include "tests/support/ScreensFixture.h"

#include <string>

namespace BaseViewsTests {

class CountingCell : public BaseTableViewCell {
public:
    void initSubview() override
    {
        ++subviewBuilds;
        // The cell is already set up when its subviews are built.
        identifierSeen = reuseIdentifier();
    }
    int subviewBuilds { 0 };
    std::string identifierSeen;
};

TEST(BaseTableViewCellTest, MadeWithAnIdentifierBuildsItsSubviewsOnce)
{
    TestSupport::TestEnvironment environment;
    auto cell = BaseTableViewCell::makeWithReuseIdentifier<CountingCell>("gameCell");
    EXPECT_EQ(cell->subviewBuilds, 1);
    EXPECT_EQ(cell->identifierSeen, "gameCell");
    EXPECT_EQ(cell->reuseIdentifier(), "gameCell");
    EXPECT_EQ(cell->style(), UI::TableViewCellStyle::Default);
}

class NestedScrolling : public ScreensTests::ScreensFixture { };

// A vertical page inside a vertical outer scroll view; a drag inside the page.
TEST_F(NestedScrolling, OuterBaseScrollViewMovesTogetherWithTheInnerPage)
{
    struct Case {
        const char* name;
        bool base;
        bool outerMoves;
    };
    const Case cases[] = {
        { "plain outer scroll view: only the page moves", false, false },
        { "base scroll view: both move", true, true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::shared_ptr<UI::ScrollView> outer
            = test.base ? BaseScrollView::make({ 0, 0, 375, 812 }) : UI::ScrollView::make({ 0, 0, 375, 812 });
        outer->setContentSize({ 375, 2000 });
        auto page = UI::ScrollView::make({ 0, 300, 375, 400 });
        page->setContentSize({ 375, 3000 });
        outer->addSubview(page);
        window->addSubview(outer);
        settle();

        driver->drag({ 200, 600 }, { 200, 450 }, 0.3);
        EXPECT_GT(page->contentOffset().y, 0);
        EXPECT_EQ(outer->contentOffset().y > 0, test.outerMoves);
        settle();
        outer->removeFromSuperview();
    }
}


using ScreensTests::ListTab;

// The page: a 300-high header above a tab list that fills the screen; the tab bar docks at
// D = 300. One finger drives both scroll views.
class DockingPage : public ScreensTests::ScreensFixture {
protected:
    static constexpr double D = 300;

    DockingPage()
    {
        page = BaseScrollView::make({ 0, 0, 375, 812 });
        page->setContentSize({ 375, D + 812 });
        shown = makeTab(0);
        other = makeTab(375);
        page->setDockOffset(D);
        page->addNestedTab(shown);
        page->addNestedTab(other);
        page->setHandBackTab(shown);
        window->addSubview(page);
        Fnd::NotificationCenter::defaultCenter().addObserver(NestedScrollTab::LeaveTopNotification, nullptr,
            [this](const Fnd::Notification&) { ++leaveTops; });
        settle();
    }
    std::shared_ptr<ListTab> makeTab(double x)
    {
        auto tab = ListTab::make({ x, D, 375, 812 });
        tab->build();
        page->addSubview(tab);
        return tab;
    }
    // A slow drag, so that little deceleration follows; offsets are read before it runs.
    void dragBy(double dy) { driver->drag({ 200, dy < 0 ? 700.0 : 100.0 }, { 200, (dy < 0 ? 700.0 : 100.0) + dy }, 2, 40); }

    std::shared_ptr<BaseScrollView> page;
    std::shared_ptr<ListTab> shown;
    std::shared_ptr<ListTab> other;
    int leaveTops { 0 };
};

// Below the docking offset only the page moves: the list is held at its top.
TEST_F(DockingPage, ThePageMovesFirstAndTheListStaysAtItsTop)
{
    dragBy(-150);
    EXPECT_NEAR(page->contentOffset().y, 150, 12);
    EXPECT_EQ(shown->list->contentOffset().y, 0);
    EXPECT_TRUE(page->canScroll());
    EXPECT_FALSE(shown->vcCanScroll());
}

// One drag past the docking offset docks the page and goes on in the list, as one surface;
// every tab may scroll then. Pulling back down brings the list to its top first, which posts
// "leaveTop" and hands the rest of the movement back to the page.
TEST_F(DockingPage, DockedTheListScrollsAndAtItsTopHandsBack)
{
    dragBy(-450);
    EXPECT_EQ(page->contentOffset().y, D);
    EXPECT_FALSE(page->canScroll());
    EXPECT_TRUE(shown->vcCanScroll());
    EXPECT_TRUE(other->vcCanScroll());
    EXPECT_NEAR(shown->list->contentOffset().y, 150, 24);
    settle();
    double listOffset = shown->list->contentOffset().y;
    EXPECT_GT(listOffset, 100);
    EXPECT_EQ(page->contentOffset().y, D);

    leaveTops = 0;
    dragBy(listOffset + 100);
    EXPECT_GE(leaveTops, 1);
    EXPECT_EQ(shown->list->contentOffset().y, 0);
    EXPECT_FALSE(shown->vcCanScroll());
    EXPECT_TRUE(page->canScroll());
    EXPECT_NEAR(page->contentOffset().y, D - 100, 24);
    // Only the hand-back tab is told: the other keeps its flag until it leaves its own top.
    EXPECT_TRUE(other->vcCanScroll());
    settle();
}

// Docked, the page stays at the docking offset whatever sets its offset, until "leaveTop".
TEST_F(DockingPage, DockedThePageHoldsItsOffsetUntilLeaveTop)
{
    page->setContentOffset({ 0, D + 40 });
    EXPECT_EQ(page->contentOffset().y, D);
    EXPECT_FALSE(page->canScroll());
    page->setContentOffset({ 0, 120 });
    EXPECT_EQ(page->contentOffset().y, D);

    shown->list->setContentOffset({ 0, 80 });
    EXPECT_EQ(shown->list->contentOffset().y, 80);
    // One point below its top the list is still off it.
    shown->list->setContentOffset({ 0, 1 });
    EXPECT_EQ(shown->list->contentOffset().y, 1);
    EXPECT_EQ(leaveTops, 0);
    shown->list->setContentOffset({ 0, 0 });
    EXPECT_EQ(leaveTops, 1);
    EXPECT_TRUE(page->canScroll());
    page->setContentOffset({ 0, 120 });
    EXPECT_EQ(page->contentOffset().y, 120);
}

}
