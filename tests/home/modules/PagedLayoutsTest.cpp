/*
 * Checks the paged strip layouts against worked numbers: where items lie, how wide the content is
 * and on which page a released drag comes to rest. A test makes a layout, sets its fields and
 * passes it to strip(), which shows it in a collection view and lays it out, so frames can be read
 * at once. settle() then plays a drag by hand as two calls, its beginning and the question for a
 * target, with no touches or animation. The last test sends a touch drag through the driver
 * instead. Source and page recorder are fixture members, shared by the strips of one test.
 */
#include "home/modules/CommendGameDiscountFlowLayout.h"
#include "home/modules/CommendGameNewFlowLayout.h"
#include "home/modules/CommendGameTypeView_6Layout.h"
#include "screenparts/cards/CommendGameWelfareZoneFlowLayout.h"
#include "home/modules/CommendGameYearFlowLayout.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "tests/home/modules/ModulesFixture.h"

#include <vector>

namespace ModulesTests {

// A strip of plain cells with a delegate of its own, which the layouts replace.
class StripSource : public UI::CollectionViewDataSource, public UI::CollectionViewDelegate {
public:
    std::int64_t numberOfItemsInSection(UI::CollectionView&, std::int64_t) override { return items; }
    std::shared_ptr<UI::CollectionViewCell> cellForItemAtIndexPath(UI::CollectionView& view, const UI::IndexPath& path) override
    {
        return view.dequeueReusableCellWithReuseIdentifier("cell", path);
    }
    void didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override { ++selections; }
    std::int64_t items { 0 };
    int selections { 0 };
};

// Keeps the reported pages in the order they come, so a test can compare the whole sequence and
// not just the last page.
class PageRecorder : public CommendGameWelfareZoneFlowLayoutDelegate, public CommendGameTypeView_6LayoutDelegate {
public:
    void collectionViewPageChange(std::int64_t page) override { pages.push_back(page); }
    std::vector<std::int64_t> pages;
};

class PagedLayouts : public ModulesFixture {
protected:
    // The strips of one test share the source, so a second call also changes the item count that
    // the first view reads on its next reload. The host's delegate is set here on purpose: by the
    // time this returns, the layout has put itself in its place.
    std::shared_ptr<UI::CollectionView> strip(const std::shared_ptr<UI::CollectionViewLayout>& layout, Gfx::Rect frame, std::int64_t items)
    {
        source->items = items;
        auto view = UI::CollectionView::make(frame, layout);
        view->registerCellClass<UI::CollectionViewCell>("cell");
        view->setDataSource(source);
        view->setDelegate(source);
        screen->view()->addSubview(view);
        view->layoutIfNeeded();
        return view;
    }
    // The drag starts at `start`; where does a release at `proposed` with velocity v settle?
    static double settle(UI::CollectionView& view, UI::CollectionViewLayout& layout, double start, double proposed, double v)
    {
        // The offset has to be set before the drag begins, because the layout takes the page the
        // drag starts on from it. That page then limits how far the target may move. The cast to a
        // reference throws if the layout is not a collection view delegate.
        view.setContentOffset({ start, 0 });
        dynamic_cast<UI::CollectionViewDelegate&>(layout).scrollViewWillBeginDragging(view);
        return layout.targetContentOffsetForProposedContentOffset({ proposed, 0 }, { v, 0 }).x;
    }

    // The grid module's layout: rows of 345 × 80, pages reported to `pages`.
    std::shared_ptr<CommendGameWelfareZoneFlowLayout> welfareLayout(std::int64_t rows)
    {
        auto layout = CommendGameWelfareZoneFlowLayout::make();
        layout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
        layout->row = rows;
        layout->column = 1;
        layout->size = { 345, 80 };
        // A page is as wide as one item, so the pages rest at 0, 345, 690 and so on, whatever the
        // width of the view.
        layout->pageWidth = 345;
        layout->delegate = pages;
        return layout;
    }

    std::shared_ptr<StripSource> source = std::make_shared<StripSource>();
    std::shared_ptr<PageRecorder> pages = std::make_shared<PageRecorder>();
};

TEST_F(PagedLayouts, YearLayoutFollowsTheWorkedExample)
{
    auto layout = CommendGameYearFlowLayout::make();
    layout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    auto view = strip(layout, { 0, 100, 375, 85 }, 12);
    EXPECT_EQ(layout->itemSize(), (Gfx::Size { 72, 85 }));
    EXPECT_EQ(layout->pageCapacity(), 5);
    EXPECT_EQ(layout->pages(), 2);
    // Five items of 72 fill 360 of the 375 points, and the 15 left over are split into 7.5 a side.
    // The last page holds 2 of the 12 items, so the right inset adds the 3 missing ones: 3 × 72 +
    // 7.5 = 223.5. The content is then 7.5 + 864 + 223.5 = 1095 wide, which lets page 2 rest at
    // 1095 − 375 = 720.
    EXPECT_EQ(layout->sectionInset(), (Gfx::EdgeInsets { 0, 7.5, 0, 223.5 }));
    EXPECT_DOUBLE_EQ(view->contentSize().width, 1095);
    EXPECT_EQ(view->layoutAttributesForItemAtIndexPath(UI::IndexPath::forItem(5, 0))->frame(), (Gfx::Rect { 367.5, 0, 72, 85 }));

    struct Case {
        double start, proposed, velocity, settles;
    };
    // The proposed offset is cut to a page of 360 and a remainder. A remainder above 10 with a
    // velocity above 0.3 adds a page, and the result stays within one page of the start. From 360,
    // a proposed 1000 gives page 2 with 280 over, is advanced to 3 and is kept to 2, which is 720.
    const Case cases[] = {
        { 0, 500, 1.2, 360 }, // page 1, advanced to 2, kept to one page from 0
        { 0, 200, 0.5, 360 },
        { 0, 200, 0.3, 0 }, // exactly 0.3 never advances
        { 360, 370, 0.5, 360 }, // a remainder of exactly 10 does not advance
        { 360, 371, 0.5, 720 },
        { 0, -40, -0.8, 0 }, // a bounce left of 0
        { 360, 380, -0.5, 0 },
        { 360, 380, -0.3, 360 }, // exactly -0.3 never steps back
        { 360, 380, -0.2, 360 },
        { 360, 1000, 2, 720 },
        { 357, 100, 0, 0 }, // 357 + 72 counts as page 1: one page back at most
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "start " << test.start << ", proposed " << test.proposed << ", v " << test.velocity);
        EXPECT_DOUBLE_EQ(settle(*view, *layout, test.start, test.proposed, test.velocity), test.settles);
    }
    EXPECT_EQ(view->collectionDelegate(), std::dynamic_pointer_cast<UI::CollectionViewDelegate>(layout))
        << "the layout replaced the host's delegate";
}

TEST_F(PagedLayouts, YearLayoutWithFullPagesAndWithoutRoom)
{
    auto layout = CommendGameYearFlowLayout::make();
    layout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    auto view = strip(layout, { 0, 100, 375, 85 }, 10);
    EXPECT_EQ(layout->sectionInset().right, 7.5) << "no partial last page";
    EXPECT_DOUBLE_EQ(settle(*view, *layout, 0, 300, 0.5), 360);

    auto narrow = CommendGameYearFlowLayout::make();
    narrow->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    // A strip 60 wide has no room for an item of 72, so a page holds 0 items. Even a fast drag
    // must then settle at 0, with no page width to divide by.
    auto small = strip(narrow, { 0, 200, 60, 85 }, 10);
    EXPECT_EQ(narrow->pageCapacity(), 0);
    EXPECT_EQ(narrow->pages(), 0);
    EXPECT_DOUBLE_EQ(settle(*small, *narrow, 0, 500, 3), 0);
}

TEST_F(PagedLayouts, NewLayoutShowsOneCardAPageAndTheNextAtTheEdge)
{
    auto layout = CommendGameNewFlowLayout::make();
    layout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    auto view = strip(layout, { 0, 100, 375, 125 }, 4);
    EXPECT_EQ(layout->pageCapacity(), 1);
    // The second card starts at 276, inside the 375 of the strip, so it shows beside the first. A
    // page step is 261, less than the strip's width.
    EXPECT_EQ(view->layoutAttributesForItemAtIndexPath(UI::IndexPath::forItem(1, 0))->frame().minX(), 15 + 261);
    EXPECT_DOUBLE_EQ(settle(*view, *layout, 0, 200, 0.5), 261);
    EXPECT_DOUBLE_EQ(settle(*view, *layout, 261, 600, 0.5), 522);
}

TEST_F(PagedLayouts, GridPagesPlaceItemsAlongRowsThenDown)
{
    auto layout = CommendGameDiscountFlowLayout::make();
    layout->row = 2;
    layout->column = 1;
    layout->size = { 118, 120 };
    layout->pageWidth = 118;
    auto view = strip(layout, { 0, 100, 375, 240 }, 5);
    std::vector<Gfx::Rect> frames;
    for (const auto& attributes : layout->attributesArray)
        frames.push_back(attributes->frame());
    // Two rows and one column make pages of two items: items 0 and 1 share x 0, items 2 and 3
    // share x 118, and item 4 begins the third page alone. That page counts in full in the content
    // width, which ends with 24 more points.
    EXPECT_EQ(frames, (std::vector<Gfx::Rect> { { 0, 0, 118, 120 }, { 0, 120, 118, 120 }, { 118, 0, 118, 120 },
                          { 118, 120, 118, 120 }, { 236, 0, 118, 120 } }));
    EXPECT_EQ(view->contentSize().width, 3 * 118 + 24);
    EXPECT_EQ(layout->layoutAttributesForElementsInRect({ 0, 0, 1, 1 }).size(), 5u) << "whatever the rectangle";

    auto twoColumns = CommendGameTypeView_6Layout::make();
    twoColumns->row = 2;
    twoColumns->column = 2;
    twoColumns->size = { 100, 50 };
    twoColumns->columnSpacing = 5;
    twoColumns->rowSpacing = 3;
    strip(twoColumns, { 0, 400, 375, 103 }, 5);
    // Item 3 is in the second row and second column of page 0: x is 100 + 5 and y is 50 + 3, so
    // the spacings lie between items. Item 4 opens page 1.
    EXPECT_EQ(twoColumns->attributesArray[3]->frame(), (Gfx::Rect { 105, 53, 100, 50 }));
    EXPECT_EQ(twoColumns->attributesArray[4]->frame(), (Gfx::Rect { 375, 0, 100, 50 })) << "page width 0 is the screen's";

    // With no items the old attributes have to go, or the layout would hand out frames for items
    // that no longer exist. Zero pages leave just the 24 points.
    source->items = 0;
    view->reloadData();
    view->layoutIfNeeded();
    EXPECT_TRUE(layout->attributesArray.empty());
    EXPECT_EQ(view->contentSize().width, 24);
}

TEST_F(PagedLayouts, WelfareZoneSnapMovesAtMostOnePageAndReportsIt)
{
    auto layout = welfareLayout(3);
    auto view = strip(layout, { 0, 100, 355, 240 }, 12);

    struct Case {
        double start, proposed, velocity, settles;
        std::int64_t dragPage;
    };
    // dragPage is (start + 345) ÷ 355 rounded down, 355 being the strip's width: 690 gives 1035 ÷
    // 355, so page 2.
    const Case cases[] = {
        { 0, 310, 0.2, 0, 0 }, // released at 90 % of the way: back to its page
        { 0, 400, 0.8, 345, 0 }, // 55 points in, fast: one page on
        { 0, 1200, 4, 345, 0 }, // a fling: one page at most
        { 0, 100, 0.3, 0, 0 }, // exactly 0.3 never advances
        { 0, 100, 0.31, 345, 0 },
        { 690, 700, 0.5, 690, 2 }, // a rest of exactly 10 never advances
        { 690, 701, 0.5, 1035, 2 },
        { 0, -30, -0.9, 0, 0 }, // left from page 0 stays
        { 345, 360, -0.5, 0, 1 }, // (345 + 345) ÷ 355 = 1
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "start " << test.start << ", proposed " << test.proposed << ", v " << test.velocity);
        // The recorder keeps its pages from case to case, so it is emptied first. A drag then
        // reports two pages: the one it began on and the one it settles on, 1035 ÷ 345 = 3 for the
        // fast release from 690.
        pages->pages.clear();
        EXPECT_DOUBLE_EQ(settle(*view, *layout, test.start, test.proposed, test.velocity), test.settles);
        EXPECT_EQ(layout->currentIndex, test.dragPage);
        EXPECT_EQ(pages->pages, (std::vector<std::int64_t> { test.dragPage, static_cast<std::int64_t>(test.settles / 345) }));
    }
}

TEST_F(PagedLayouts, ADragOfTheStripEndsOnThePageTheLayoutChose)
{
    auto layout = welfareLayout(1);
    auto view = strip(layout, { 0, 100, 375, 80 }, 4);
    // Without the layout as delegate the drag below would not tell it where the drag began, so the
    // test stops here if the replacement failed.
    ASSERT_EQ(view->collectionDelegate(), std::dynamic_pointer_cast<UI::CollectionViewDelegate>(layout));

    // A quick swipe to the left of the screen moves the content one page on.
    driver->drag({ 300, 140 }, { 150, 140 }, 0.1, 5);
    // The virtual clock has to run on after the release, so that the strip comes to rest before
    // its offset is read.
    driver->advance(4);
    EXPECT_DOUBLE_EQ(view->contentOffset().x, 345);
    EXPECT_EQ(pages->pages.front(), 0);
    EXPECT_EQ(pages->pages.back(), 1);
    EXPECT_EQ(source->selections, 0) << "the host's delegate is no longer asked";
}

}
