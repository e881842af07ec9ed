/*
 * Tests a paged menu controller and an animated picture view. For the pager, one object is both
 * data source and delegate, and its screens write their life-cycle calls to the fixture's log,
 * where the delegate's calls go too, so a single list shows the order of both. The picture test
 * moves the loop's clock by hand and reads which frame is current.
 */
#include "platform/render/Image.h"
#include "platform/ui/AnimatedImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageMenuController.h"
#include "platform/ui/PageMenuDataSource.h"
#include "platform/ui/PageMenuDelegate.h"
#include "tests/platform/ui/ControllerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ControllerTests;

// Three pages of recording screens; the delegate's calls go into the same log.
class ThreePages : public UI::PageMenuDataSource, public UI::PageMenuDelegate {
public:
    explicit ThreePages(ControllerFixture& fixture)
        : m_fixture(fixture)
    {
    }

    int numbersOfChildControllersInPageController(UI::PageMenuController&) override { return count; }
    // Titles use a capital P and the screens in viewControllerAtIndex() a small one, which keeps
    // "enter P0" apart from "p0.willAppear" in the log.
    Fnd::Str titleAtIndex(UI::PageMenuController&, int index) override { return Fnd::Str("P" + std::to_string(index)); }
    std::shared_ptr<UI::ViewController> viewControllerAtIndex(UI::PageMenuController&, int index) override
    {
        // Counts requests for screens, which shows that pages are made on demand and not all at
        // the start.
        ++asked;
        return m_fixture.screen("p" + std::to_string(index));
    }
    // Widths differ by index: 50, 60 and 70. Item 1 therefore starts at x 50, where item 0 ends,
    // and item 2 is 70 wide.
    std::optional<double> widthForItemAtIndex(UI::PageMenuController&, int index) override { return 50.0 + 10 * index; }
    void willEnterViewController(UI::PageMenuController&, UI::ViewController&, const Fnd::Json& info) override
    {
        m_fixture.log->push_back("enter " + info["title"].text());
    }

    int count { 3 };
    int asked { 0 };

private:
    // A plain reference, so the fixture must outlive this object.
    ControllerFixture& m_fixture;
};

class PageMenuControllerTest : public ControllerFixture, public testing::Test { };

TEST_F(PageMenuControllerTest, PagesAreAskedWhenShownAndOnlyTheCurrentOneAppears)
{
    auto pages = std::make_shared<ThreePages>(*this);
    auto pager = UI::PageMenuController::make();
    pager->dataSource = pages;
    pager->delegate = pages;
    pager->menuViewLayoutMode = UI::PageMenuController::MenuViewLayoutMode::Left;
    setRoot(pager);
    loop().runUntilIdle();
    // The order matters here: the page loads its view, then the delegate is told, and then the
    // appearance calls follow. takeLog() also empties the log for the next step.
    EXPECT_EQ(takeLog(), (std::vector<std::string> { "p0.viewDidLoad", "enter P0", "p0.willAppear", "p0.didAppear" }));
    ASSERT_EQ(pager->menuItems().size(), 3u);
    EXPECT_EQ(pager->menuItems()[1]->frame().x(), 50);
    EXPECT_EQ(pager->menuItems()[2]->frame().width(), 70);

    ASSERT_TRUE(driver->tap(pager->menuItems()[2]));
    EXPECT_EQ(pager->selectIndex(), 2);
    // Page 2 starts two page widths into the content.
    EXPECT_EQ(pager->contentView()->contentOffset().x, 2 * pager->contentView()->frame().width());
    EXPECT_EQ(takeLog(), (std::vector<std::string> { "p2.viewDidLoad", "enter P2", "p0.willDisappear", "p0.didDisappear",
                             "p2.willAppear", "p2.didAppear" }));
    EXPECT_EQ(pages->asked, 2) << "the middle page was never shown";

    // A reload drops the pages and keeps the selection while it is inside the new count.
    pages->count = 2;
    // The selection was 2, but two pages leave just indices 0 and 1, so it falls back to 0.
    pager->reloadData();
    EXPECT_EQ(pager->selectIndex(), 0);
    EXPECT_EQ(pager->displayedControllers().size(), 1u);
    // With no pages at all, the reload must leave neither menu items nor a current screen.
    pages->count = 0;
    pager->reloadData();
    EXPECT_TRUE(pager->menuItems().empty());
    EXPECT_FALSE(pager->currentViewController());
}

TEST_F(PageMenuControllerTest, AnimatedPictureShowsTheFrameOfTheClock)
{
    auto image = UI::AnimatedImageView::imageForResource("newVersionIcon", "gif");
    ASSERT_TRUE(image && image->isAnimated());
    auto view = UI::AnimatedImageView::make(Gfx::Rect { 0, 0, 30, 30 });
    window->addSubview(view);
    view->setAnimatedImage(image);
    EXPECT_EQ(view->currentFrameIndex(), 0u);
    double first = image->frames()[0].delay;
    // Goes a millisecond past the first frame's delay, so the check does not sit exactly on the
    // boundary between two frames.
    loop().advance(first + 0.001);
    EXPECT_EQ(view->currentFrameIndex(), 1u);
    // One full duration later the clock is at the same point of the next round, so frame 1 shows
    // again.
    loop().advance(image->duration());
    EXPECT_EQ(view->currentFrameIndex(), 1u) << "it loops";
}

}
