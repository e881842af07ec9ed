/*
 * Checks two looping carousels and the page dots that go with them. The card tests build a strip
 * from a parameter block whose callbacks append entry indices to lists in the fixture, then
 * advance the loop for automatic steps or send taps and flicks for manual ones. The banner tests
 * use one object as both data source and delegate and read the pages it was told about. Cells
 * exist only after a layout pass, so helpers and tests lay out the window before they look at any.
 * The dot test needs no window and compares computed rectangles.
 */
#include "platform/render/Image.h"
#include "platform/ui/BannerCarousel.h"
#include "platform/ui/BannerCarouselDataSource.h"
#include "platform/ui/BannerCarouselDelegate.h"
#include "platform/ui/CardCarousel.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "tests/platform/ui/ScrollingTestSupport.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace CarouselTests {

// A 280-wide strip with 200-wide cards 10 apart, centred by the insets, as a channel page's
// header carousel is set up.
class CardCarouselTest : public ::testing::Test, public UiTests::UiFixture {
protected:
    // Builds the set-up the tests share. The callbacks capture the fixture, so a carousel made
    // from it must not call them after the fixture is gone. A test may change fields before
    // handing the result to `makeCarousel`.
    UI::CarouselParam cardParam()
    {
        UI::CarouselParam param;
        param.frame = { 20, 100, 280, 200 };
        param.itemSize = { 200, 200 };
        param.itemSpacing = 10;
        // 40 on each side is (280 − 200) / 2, which lets the first and the last card rest in the
        // middle of the strip.
        param.sectionInset = { 0, 40, 0, 40 };
        param.scale = true;
        param.scaleFactor = 0.1;
        param.activeDistance = 400;
        param.repeat = true;
        param.autoScroll = true;
        param.autoScrollSecond = 4;
        param.myCell = [this](UI::CollectionViewCell&, std::int64_t index) { filled.push_back(index); };
        param.clickIndex = [this](std::int64_t index) { clicked.push_back(index); };
        param.scrollEnd = [this](std::int64_t index) { rested.push_back(index); };
        return param;
    }
    // Returns a carousel that already has its cells: the entry count is set first and the layout
    // pass then creates them, calling `myCell` on the way.
    std::shared_ptr<UI::CardCarousel> makeCarousel(const UI::CarouselParam& param, std::int64_t count)
    {
        auto carousel = UI::CardCarousel::make(param, window);
        carousel->updateUI(count);
        window->layoutIfNeeded();
        return carousel;
    }
    // The visible cell whose centre is nearest the strip's centre, in window coordinates.
    static std::shared_ptr<UI::CollectionViewCell> centredCell(UI::CardCarousel& carousel)
    {
        std::shared_ptr<UI::CollectionViewCell> best;
        // Cell frames are in content coordinates, so the scroll offset is added to half the
        // strip's width. The result is null when no cell is visible, and on a tie the earlier cell
        // is kept.
        double centre = carousel.collectionView()->contentOffset().x + carousel.bounds().width() / 2;
        for (auto& cell : carousel.collectionView()->visibleCells()) {
            if (!best || std::abs(cell->frame().midX() - centre) < std::abs(best->frame().midX() - centre))
                best = cell;
        }
        return best;
    }
    std::vector<std::int64_t> filled;
    std::vector<std::int64_t> clicked;
    std::vector<std::int64_t> rested;
};

TEST_F(CardCarouselTest, CentresTheFirstCardAndTapsReportTheEntryIndex)
{
    auto carousel = makeCarousel(cardParam(), 3);
    auto cell = centredCell(*carousel);
    ASSERT_TRUE(cell);
    // A null target converts to window coordinates. The strip covers x 20 to 300, so its middle is
    // 160.
    Gfx::Rect inWindow = cell->convertRectTo(cell->bounds(), nullptr);
    EXPECT_NEAR(inWindow.midX(), 160, 1e-6) << "the card lies in the middle of the strip";
    EXPECT_NEAR(inWindow.width(), 200, 1e-6) << "the centred card keeps its size";
    EXPECT_EQ(carousel->currentIndex(), 0);
    // Looping must not leak into the callback: it gets the index of the entry, 0 to 2, however the
    // strip repeats its cards internally.
    for (auto index : filled)
        EXPECT_TRUE(index >= 0 && index < 3) << index;

    tap({ 160, 200 });
    loop().runUntilIdle();
    EXPECT_EQ(clicked, std::vector<std::int64_t>({ 0 }));

    // The neighbours shrink by the factor over the distance.
    for (auto& other : carousel->collectionView()->visibleCells()) {
        if (other == cell)
            continue;
        // Neighbouring centres are 200 + 10 = 210 apart, so the next card has the scale 1 − 0.1 ×
        // 210 / 400 = 0.9475. From a distance of 400 on, the scale stays at 0.9.
        double distance = std::abs(other->frame().midX() - cell->frame().midX());
        EXPECT_NEAR(other->transform().a, 1 - 0.1 * std::min(distance, 400.0) / 400, 1e-9);
    }
}

TEST_F(CardCarouselTest, AdvancesOnItsIntervalAroundTheLoopAndSwipesOneCard)
{
    auto carousel = makeCarousel(cardParam(), 3);
    // Just short of the 4 s interval, so nothing has moved. The next half second crosses it.
    loop().advance(3.9);
    EXPECT_EQ(carousel->currentIndex(), 0);
    loop().advance(0.5);
    loop().runUntilIdle();
    EXPECT_EQ(carousel->currentIndex(), 1);
    // Covers two more intervals, taking the index from 1 to 2 and round to 0.
    loop().advance(8.5);
    loop().runUntilIdle();
    EXPECT_EQ(carousel->currentIndex(), 0) << "after the last card comes the first";
    EXPECT_FALSE(rested.empty());

    // A swipe to the right from the first card shows the last one.
    ScrollingTests::flick(window, { 100, 200 }, { 220, 200 });
    // A second gives the strip time to come to rest and is shorter than the 4 s interval.
    loop().advance(1);
    loop().runUntilIdle();
    EXPECT_EQ(carousel->currentIndex(), 2);
    ScrollingTests::flick(window, { 220, 200 }, { 100, 200 });
    loop().advance(1);
    loop().runUntilIdle();
    EXPECT_EQ(carousel->currentIndex(), 0);
}

TEST_F(CardCarouselTest, SwitchedOffOrWithOneEntryItStaysAndAnEmptyListDrawsNothing)
{
    auto param = cardParam();
    auto carousel = makeCarousel(param, 3);
    carousel->setAutoScroll(false);
    // More than two intervals pass without a step. After switching on again, 4.5 s is enough for
    // exactly one.
    loop().advance(10);
    EXPECT_EQ(carousel->currentIndex(), 0);
    carousel->setAutoScroll(true);
    loop().advance(4.5);
    loop().runUntilIdle();
    EXPECT_EQ(carousel->currentIndex(), 1);

    carousel->updateUI(1);
    window->layoutIfNeeded();
    loop().advance(10);
    EXPECT_EQ(carousel->currentIndex(), 0);
    EXPECT_TRUE(carousel->pageControl()->isHidden()) << "one card needs no dots";

    // Earlier counts have already filled cells, so the list is cleared to show that a count of 0
    // requests none. `clicked` needs no clearing because this test has not tapped yet.
    filled.clear();
    carousel->updateUI(0);
    window->layoutIfNeeded();
    EXPECT_TRUE(carousel->collectionView()->visibleCells().empty());
    tap({ 160, 200 });
    loop().runUntilIdle();
    EXPECT_TRUE(filled.empty());
    EXPECT_TRUE(clicked.empty());
}

TEST(PageControlStyle, PlacesTheWideCurrentDotWithItsOwnGaps)
{
    TestSupport::TestEnvironment environment;
    auto dots = UI::PageControl::make(Gfx::Rect { 0, 0, 100, 20 });
    UI::PageControl::DotStyle style;
    style.dotSize = { 7, 7 };
    style.currentDotSize = { 20, 7 };
    style.cornerRadius = 3.5;
    style.spacing = 5;
    style.currentSpacing = 5;
    dots->setDotStyle(style);
    dots->setNumberOfPages(3);
    dots->setCurrentPage(1);
    // 7 + 5 + 20 + 5 + 7 = 44 wide, centred in 100.
    EXPECT_DOUBLE_EQ(dots->sizeForNumberOfPages(3).width, 44);
    // The row starts at (100 − 44) / 2 = 28. The wide dot follows at 28 + 7 + 5 = 40 and the last
    // one at 40 + 20 + 5 = 65. Vertically the dots sit at (20 − 7) / 2 = 6.5. An index past the
    // last page gives an empty rectangle.
    EXPECT_DOUBLE_EQ(dots->dotRect(0).x(), 28);
    EXPECT_DOUBLE_EQ(dots->dotRect(1).x(), 40);
    EXPECT_DOUBLE_EQ(dots->dotRect(1).width(), 20);
    EXPECT_DOUBLE_EQ(dots->dotRect(2).x(), 65);
    EXPECT_DOUBLE_EQ(dots->dotRect(1).y(), 6.5);
    EXPECT_TRUE(dots->dotRect(3).isEmpty());
}

// Pages of the plain banner: a label per page.
class Pages : public UI::BannerCarouselDataSource, public UI::BannerCarouselDelegate {
public:
    std::int64_t numberOfItemsInBanner(UI::BannerCarousel&) override { return count; }
    // Makes a new label on each call and keeps no reference to it, so the banner owns the pages it
    // asks for.
    std::shared_ptr<UI::View> viewForItemAtIndex(UI::BannerCarousel&, std::int64_t index) override
    {
        auto label = UI::Label::make();
        label->setText("page " + std::to_string(index));
        return label;
    }
    void didSelectItemAtIndex(UI::BannerCarousel&, std::int64_t index) override { selected.push_back(index); }
    void didScrollToItemAtIndex(UI::BannerCarousel&, std::int64_t index) override { scrolledTo.push_back(index); }
    std::int64_t count { 3 };
    std::vector<std::int64_t> selected;
    std::vector<std::int64_t> scrolledTo;
};

class BannerCarouselTest : public ::testing::Test, public UiTests::UiFixture { };

TEST_F(BannerCarouselTest, ShowsFullWidthPagesEveryThreeSecondsUntilSwitchedOff)
{
    auto pages = std::make_shared<Pages>();
    auto banner = UI::BannerCarousel::make({ 0, 10, 320, 139 });
    banner->setDataSource(pages);
    banner->setDelegate(pages);
    window->addSubview(banner);
    banner->reloadData();
    window->layoutIfNeeded();
    EXPECT_TRUE(banner->isEndless());
    EXPECT_DOUBLE_EQ(banner->scrollInterval(), 3);

    auto cells = banner->collectionView()->visibleCells();
    ASSERT_EQ(cells.size(), 1u) << "one page fills the banner";
    EXPECT_EQ(cells[0]->frame().size, (Gfx::Size { 320, 139 }));

    // Half a second past the 3 s interval, enough for one step and too short for two.
    loop().advance(3.5);
    loop().runUntilIdle();
    EXPECT_EQ(banner->currentIndex(), 1);
    // Reading the last element relies on the scroll having been reported at least once.
    EXPECT_EQ(pages->scrolledTo.back(), 1);

    banner->setAutoScroll(false);
    // Three full intervals without a step show that the timer has really stopped.
    loop().advance(9);
    EXPECT_EQ(banner->currentIndex(), 1);

    // The point lies inside the banner, which covers y 10 to 149, and the tap must report the page
    // now showing rather than the first.
    tap({ 160, 80 });
    loop().runUntilIdle();
    EXPECT_EQ(pages->selected, std::vector<std::int64_t>({ 1 }));
}

}

namespace CarouselTests {

// Remembers the bounds it had in its init step.
class FrameProbeCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(FrameProbeCell, UI::CollectionViewCell)
    void initWithFrame(const Gfx::Rect& frame) override
    {
        // The base step runs first, so the recorded bounds are those it leaves on the content
        // view. A cell made with an empty frame and sized later would record an empty size here.
        UI::CollectionViewCell::initWithFrame(frame);
        boundsAtInit = contentView()->bounds();
    }
    Gfx::Rect boundsAtInit;
};

TEST_F(CardCarouselTest, CardsMadeByClassNameSeeTheirSizeWhenTheyAreMade)
{
    // The class has to be in the registry before the carousel is built, because the cells are made
    // from the name during the layout pass in `makeCarousel`.
    UI::ClassRegistry::shared().registerClass<FrameProbeCell>();
    auto param = cardParam();
    param.cellClassName = FrameProbeCell::staticClassName();
    auto carousel = makeCarousel(param, 2);
    auto cells = carousel->collectionView()->visibleCells();
    ASSERT_FALSE(cells.empty());
    for (auto& cell : cells) {
        // The cast fails if the carousel fell back to some other cell class, so it also shows that
        // the name was resolved.
        auto probe = std::dynamic_pointer_cast<FrameProbeCell>(cell);
        ASSERT_TRUE(probe);
        EXPECT_EQ(probe->boundsAtInit.size, (Gfx::Size { 200, 200 }));
    }
}

}
