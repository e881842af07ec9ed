/*
 * Checks a collection view that creates cells only for items in sight and reuses them as it
 * scrolls. A recording source answers its questions and notes which cells, headers and selections
 * it hears about, and each cell's tag tells which item it was set up for. The grid tests scroll,
 * reload, select and update items, then compare cells and frames with the layout's arithmetic. The
 * paged tests use a custom layout that also takes over as delegate and decides where a drag comes
 * to rest. Most changes show only after a layout pass or a loop turn, so tests run one before
 * reading results.
 */
#include "platform/ui/CollectionView.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "tests/platform/ui/ScrollingTestSupport.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Remembers the frame it was created with and counts its reuses, so a test can tell a new cell
// from a recycled one.
class GridCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(GridCell, UI::CollectionViewCell)
    void initWithFrame(const Gfx::Rect& frame) override
    {
        UI::CollectionViewCell::initWithFrame(frame);
        madeWithFrame = frame;
    }
    void prepareForReuse() override
    {
        UI::CollectionViewCell::prepareForReuse();
        ++reuses;
    }
    Gfx::Rect madeWithFrame;
    int reuses { 0 };
};

// Serves as data source and delegate in one object and logs the calls it receives. Tests change
// `items` and must then reload or report a matching update, since the view is not told by itself.
class GridSource : public UI::CollectionViewDataSource, public UI::CollectionViewDelegateFlowLayout {
public:
    // The section is ignored, so each section would have the same number of items.
    std::int64_t numberOfItemsInSection(UI::CollectionView&, std::int64_t) override { return items; }
    std::shared_ptr<UI::CollectionViewCell> cellForItemAtIndexPath(
        UI::CollectionView& view, const UI::IndexPath& path) override
    {
        ++cellsAsked;
        auto cell = view.dequeueReusableCellWithReuseIdentifier(identifier, path);
        // The tag ties a cell to the row it was requested for. A recycled cell gets a new one
        // here, which is how tests see what it now shows.
        cell->setTag(path.row);
        return cell;
    }
    std::shared_ptr<UI::CollectionReusableView> viewForSupplementaryElementOfKind(
        UI::CollectionView& view, const std::string& kind, const UI::IndexPath& path) override
    {
        kindsAsked.push_back(kind);
        // Returning null for a footer is deliberate input for the header test: the layout asks for
        // one and the source has none.
        if (kind != UI::CollectionElementKindSectionHeader)
            return nullptr;
        return view.dequeueReusableSupplementaryViewOfKind(kind, "head", path);
    }
    void didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath& path) override
    {
        selected.push_back(path.row);
    }
    void didDeselectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath& path) override
    {
        deselected.push_back(path.row);
    }
    void willDisplayCell(UI::CollectionView&, UI::CollectionViewCell&, const UI::IndexPath& path) override
    {
        displayed.push_back(path.row);
    }

    std::int64_t items { 60 };
    std::string identifier { "grid" };
    int cellsAsked { 0 };
    std::vector<std::string> kindsAsked;
    std::vector<std::int64_t> selected;
    std::vector<std::int64_t> deselected;
    std::vector<std::int64_t> displayed;
};

// Keeps the order in which the view returns its cells. Tests compare it with ascending rows, so
// they rely on that order as well.
std::vector<std::int64_t> tagsOfVisibleCells(const UI::CollectionView& view)
{
    std::vector<std::int64_t> tags;
    for (auto& cell : view.visibleCells())
        tags.push_back(cell->tag());
    return tags;
}

// A 320 × 400 vertical grid of 100-point squares: three to a row, rows 110 points apart.
class CollectionViewTest : public ::testing::Test, public UiTests::UiFixture {
protected:
    // Wires up the view but runs no layout pass, so a test can still change items, limits or
    // registrations before the first cells are made. Three 100-point items and two 10-point gaps
    // fill the width of 320 exactly.
    CollectionViewTest()
    {
        layout = UI::CollectionViewFlowLayout::make();
        layout->setItemSize({ 100, 100 });
        view = UI::CollectionView::make({ 0, 0, 320, 400 }, layout);
        view->registerCellClass<GridCell>("grid");
        source = std::make_shared<GridSource>();
        view->setDataSource(source);
        view->setDelegate(source);
        window->addSubview(view);
    }
    std::vector<std::int64_t> visibleTags() const { return tagsOfVisibleCells(*view); }
    std::shared_ptr<UI::CollectionViewFlowLayout> layout;
    std::shared_ptr<UI::CollectionView> view;
    std::shared_ptr<GridSource> source;
};

TEST_F(CollectionViewTest, OnlyItemsMeetingTheVisibleRectHaveCellsAndLeavingCellsAreReused)
{
    view->layoutIfNeeded();
    // 60 items at three to a row make 20 rows, so the height is 2000 plus 19 gaps of 10, which is
    // 2190.
    EXPECT_EQ(view->contentSize(), (Gfx::Size { 320, 20 * 100 + 19 * 10 }));
    // Row 3 starts at 330, inside the 400-point view, and row 4 at 440, outside it. Four rows of
    // three make 12.
    EXPECT_EQ(view->indexPathsForVisibleItems().size(), 12u) << "rows 0 to 3 meet 0..400";
    auto first = std::static_pointer_cast<GridCell>(view->cellForItemAtIndexPath({ 0, 4 }));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->frame(), (Gfx::Rect { 110, 110, 100, 100 }));
    EXPECT_EQ(first->madeWithFrame, first->frame()) << "a new cell is made with its item's frame";
    // The pointers serve only to compare identity. They are not dereferenced and do not keep a
    // cell alive.
    std::set<UI::CollectionViewCell*> firstCells;
    for (auto& cell : view->visibleCells())
        firstCells.insert(cell.get());

    // Jumps a whole screen, to 1100..1500. None of the first twelve items stays in sight, so their
    // cells are free for the twelve new ones.
    view->setContentOffset({ 0, 1100 });
    auto cells = view->visibleCells();
    ASSERT_EQ(cells.size(), 12u);
    EXPECT_EQ(cells.front()->tag(), 30) << "row 10 starts at 1100";
    for (auto& cell : cells) {
        EXPECT_TRUE(firstCells.count(cell.get())) << "every new item took a cell that left";
        EXPECT_EQ(static_cast<GridCell&>(*cell).reuses, 1);
        EXPECT_EQ(cell->superview(), view);
    }
    // Twelve requests for the first screen and twelve for the second. Reusing a cell still asks
    // the source to set it up again.
    EXPECT_EQ(source->cellsAsked, 24);
    EXPECT_EQ(view->cellForItemAtIndexPath({ 0, 0 }), nullptr);
    EXPECT_EQ(view->indexPathForCell(cells[4].get()), (UI::IndexPath { 0, 34 }));

    // Half a row scrolled: the row cut at the top keeps its cells.
    view->setContentOffset({ 0, 1150 });
    EXPECT_EQ(visibleTags().front(), 30);
    EXPECT_EQ(visibleTags().size(), 15u) << "rows 10 to 14 meet 1150..1550";
}

TEST_F(CollectionViewTest, ALimitedPassLeavesTheOtherCellsInSightToLaterTurns)
{
    // Works out the expected rows from the layout instead of the view. A layout may return more
    // than the rectangle asked for, so headers and items that do not meet the bounds are filtered
    // out, and the sort matches the view's order.
    auto tagsInSight = [&] {
        std::vector<std::int64_t> tags;
        for (auto& attributes : layout->layoutAttributesForElementsInRect(view->bounds())) {
            if (attributes->isCell() && attributes->frame().intersects(view->bounds()))
                tags.push_back(attributes->indexPath().row);
        }
        std::sort(tags.begin(), tags.end());
        return tags;
    };
    // Has to be set before the first pass, which would otherwise add all twelve cells at once.
    view->setCellsAddedPerTurn(5);
    view->layoutIfNeeded();
    EXPECT_EQ(visibleTags(), (std::vector<std::int64_t> { 0, 1, 2, 3, 4 })) << "the first five in index order";
    EXPECT_TRUE(view->hasCellsToAdd());
    loop().runOnce();
    EXPECT_EQ(visibleTags().size(), 10u) << "five more on the next turn";
    // Only two of the twelve are left for this turn, fewer than the limit of five.
    loop().runOnce();
    EXPECT_EQ(visibleTags(), tagsInSight());
    EXPECT_FALSE(view->hasCellsToAdd());
    loop().runUntilIdle();
    EXPECT_EQ(source->cellsAsked, 12) << "nothing out of sight is made";
    EXPECT_EQ(source->displayed.size(), 12u);

    // Cells that come into sight during a drag are added over the drag's turns.
    view->setCellsAddedPerTurn(1);
    ScrollingTests::Finger finger(window, { 150, 350 });
    finger.moveTo({ 150, 40 }, 10);
    // Holding still gives the loop turns with the finger down, during which the outstanding cells
    // are added.
    finger.hold(0.1);
    EXPECT_GT(view->contentOffset().y, 200);
    EXPECT_EQ(visibleTags(), tagsInSight()) << "while the finger is still down";
    finger.lift();

    // No limit again: one pass adds every cell in sight.
    view->setCellsAddedPerTurn(0);
    view->setContentOffset({ 0, 0 });
    view->layoutIfNeeded();
    EXPECT_EQ(visibleTags(), tagsInSight());
    EXPECT_FALSE(view->hasCellsToAdd());
}

TEST_F(CollectionViewTest, ReloadWaitsForTheNextLayoutPass)
{
    view->layoutIfNeeded();
    source->items = 4;
    view->reloadData();
    // The source already answers 4 while the old twelve cells are still there. Code that reads the
    // view between reload and layout sees the old state.
    EXPECT_EQ(view->visibleCells().size(), 12u) << "nothing changes before the layout pass";
    loop().runUntilIdle();
    EXPECT_EQ(visibleTags(), (std::vector<std::int64_t> { 0, 1, 2, 3 }));
    // Four items take two rows: 100 + 10 + 100 = 210.
    EXPECT_EQ(view->contentSize().height, 210);
}

TEST_F(CollectionViewTest, HeadersComeFromTheDataSourceAndAMissingFooterIsSkipped)
{
    view->registerSupplementaryViewClass<UI::CollectionReusableView>(UI::CollectionElementKindSectionHeader, "head");
    // Only the height matters in a vertical layout. The width given is 0, yet the header below
    // spans the view's 320 points.
    layout->setHeaderReferenceSize({ 0, 40 });
    layout->setFooterReferenceSize({ 0, 30 });
    source->items = 3;
    view->reloadData();
    view->layoutIfNeeded();
    auto header = view->supplementaryViewForElementKind(UI::CollectionElementKindSectionHeader, { 0, 0 });
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->frame(), (Gfx::Rect { 0, 0, 320, 40 }));
    EXPECT_EQ(header->reuseIdentifier(), "head");
    EXPECT_EQ(view->supplementaryViewForElementKind(UI::CollectionElementKindSectionFooter, { 0, 0 }), nullptr);
    // The first row starts below the 40-point header.
    EXPECT_EQ(view->cellForItemAtIndexPath({ 0, 0 })->frame().y(), 40);

    // Two small scrolls make the view look again at what is in sight. The count stays at 2, one
    // request for the header and one for the footer.
    view->setContentOffset({ 0, 1 });
    view->setContentOffset({ 0, 0 });
    EXPECT_EQ(source->kindsAsked.size(), 2u) << "a kind without a view is not asked again until a reload";
}

TEST_F(CollectionViewTest, TapSelectsTheItemUnderTheFingerButADragDoesNot)
{
    view->layoutIfNeeded();
    // Item 4 is in row 1, column 1, and covers 110 to 210 both ways, so it contains this point.
    tap({ 150, 150 });
    EXPECT_EQ(source->selected, std::vector<std::int64_t> { 4 });
    EXPECT_TRUE(view->cellForItemAtIndexPath({ 0, 4 })->isSelected());

    view->setContentOffset({ 0, 220 });
    tap({ 250, 50 });
    EXPECT_EQ(source->selected, (std::vector<std::int64_t> { 4, 8 })) << "content point (250, 270) is row 2, column 2";
    // Selecting a second item deselects the first, and the delegate is told about both.
    EXPECT_EQ(source->deselected, std::vector<std::int64_t> { 4 });
    EXPECT_EQ(view->indexPathsForSelectedItems(), (std::vector<UI::IndexPath> { { 0, 8 } }));

    // x 105 falls in the gap between the first column, which ends at 100, and the second, which
    // starts at 110.
    tap({ 105, 50 });
    EXPECT_EQ(source->selected.size(), 2u) << "the gap between items selects nothing";

    // The finger goes down on an item but then scrolls the content, so lifting it must not select.
    ScrollingTests::dragAndRest(window, { 150, 350 }, { 150, 100 });
    EXPECT_EQ(source->selected.size(), 2u);
}

TEST_F(CollectionViewTest, BatchDeleteMovesTheRemainingCellsAndCompletesAfterTheAnimation)
{
    source->items = 5;
    view->reloadData();
    view->layoutIfNeeded();
    // Kept so that the test can check that the very same cell object moves along with its item.
    auto fourth = view->cellForItemAtIndexPath({ 0, 3 });
    view->selectItemAtIndexPath(UI::IndexPath { 0, 4 }, false, UI::CollectionViewScrollPosition::None);
    bool completed = false;
    view->performBatchUpdates(
        [&] {
            // The source has to hold the new count by the time the block ends: 5 − 2 deleted + 1
            // inserted = 4. A count that does not add up makes the view ask for everything again.
            source->items = 4;
            // Deleted paths refer to the order before the update and inserted ones to the order
            // after it. Old items 2, 3 and 4 become 0, 1 and 2, and the new item takes place 3.
            view->deleteItemsAtIndexPaths({ { 0, 0 }, { 0, 1 } });
            view->insertItemsAtIndexPaths({ { 0, 3 } });
        },
        [&](bool finished) { completed = finished; });
    EXPECT_EQ(view->cellForItemAtIndexPath({ 0, 1 }), fourth) << "item 3 moved to 1 with its cell";
    // The frame already holds the final position, column 1 of row 0, before any animation time has
    // passed.
    EXPECT_EQ(fourth->frame(), (Gfx::Rect { 110, 0, 100, 100 }));
    EXPECT_EQ(view->indexPathsForSelectedItems(), (std::vector<UI::IndexPath> { { 0, 2 } }))
        << "selection follows item 4";
    EXPECT_EQ(view->visibleCells().size(), 4u);
    EXPECT_EQ(view->cellForItemAtIndexPath({ 0, 3 })->tag(), 3) << "the inserted item was asked for";
    // The animation takes about 0.3 s: the completion has not run at 0.29 s and has run at 0.31 s.
    loop().advance(0.29);
    EXPECT_FALSE(completed);
    loop().advance(0.02);
    EXPECT_TRUE(completed);
}

TEST_F(CollectionViewTest, FaultsAreLoggedNotFatal)
{
    source->items = 5;
    view->reloadData();
    view->layoutIfNeeded();
    // Counts that disagree with the update: everything is asked again.
    view->deleteItemsAtIndexPaths({ { 0, 0 } });
    EXPECT_EQ(view->numberOfItemsInSection(0), 5);
    EXPECT_EQ(view->visibleCells().size(), 5u);
    // Unregistered identifier: a plain cell.
    auto cell = view->dequeueReusableCellWithReuseIdentifier("unknown", { 0, 0 });
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "unknown");
    // Neither item 99 nor section 3 exists. Both calls must come back without effect, and the
    // negative item below gets null attributes.
    view->scrollToItemAtIndexPath({ 0, 99 }, UI::CollectionViewScrollPosition::Top, false);
    view->selectItemAtIndexPath(UI::IndexPath { 3, 0 }, false, UI::CollectionViewScrollPosition::None);
    EXPECT_TRUE(view->indexPathsForSelectedItems().empty());
    EXPECT_EQ(view->layoutAttributesForItemAtIndexPath({ 0, -1 }), nullptr);
}

TEST_F(CollectionViewTest, CellsRegisteredByNameAreMadeThroughTheRegistry)
{
    // The class must be registered before a cell is requested, because the view is given only its
    // name.
    UI::ClassRegistry::shared().registerClass<GridCell>();
    view->registerClassForCellWithReuseIdentifier("GridCell", "named");
    // The source now dequeues with this identifier, so its cells come from the registration by
    // name and not from the fixture's own "grid" one.
    source->identifier = "named";
    source->items = 2;
    view->reloadData();
    view->layoutIfNeeded();
    auto cell = view->cellForItemAtIndexPath({ 0, 1 });
    ASSERT_NE(cell, nullptr);
    EXPECT_STREQ(cell->className(), "GridCell");
    EXPECT_EQ(cell->frame(), (Gfx::Rect { 110, 0, 100, 100 }));
    EXPECT_EQ(cell->reuseIdentifier(), "named");
}

TEST_F(CollectionViewTest, ScrollToItemPlacesTheItemAsAsked)
{
    struct Case {
        UI::CollectionViewScrollPosition position;
        double y;
    };
    const Case cases[] = {
        { UI::CollectionViewScrollPosition::Top, 770 },
        { UI::CollectionViewScrollPosition::CenteredVertically, 820 - 200 },
        { UI::CollectionViewScrollPosition::Bottom, 870 - 400 },
    };
    for (auto& c : cases) {
        // Each case starts from the top, so the result of one position cannot carry over into the
        // next.
        view->setContentOffset({ 0, 0 });
        view->scrollToItemAtIndexPath({ 0, 21 }, c.position, false);
        EXPECT_EQ(view->contentOffset().y, c.y);
        EXPECT_NE(view->cellForItemAtIndexPath({ 0, 21 }), nullptr);
    }
    // Row 19 starts at 2090, but the offset can go no further than 2190 − 400 = 1790.
    view->scrollToItemAtIndexPath({ 0, 59 }, UI::CollectionViewScrollPosition::Top, false);
    EXPECT_EQ(view->contentOffset().y, 2190 - 400) << "clamped to the end of the content";
    // None names no edge, yet an item out of sight is still brought into view. For the first item
    // that means going back to 0.
    view->scrollToItemAtIndexPath({ 0, 0 }, UI::CollectionViewScrollPosition::None, false);
    EXPECT_EQ(view->contentOffset().y, 0);
}

// --- Paged strips

// Pages of one row of 100 × 100 items, 300 points apart, that snap page by page: the page of
// the proposed offset, one on when a quick swipe went more than 10 points into the next page,
// one back on a quick swipe back, never more than one page from where the drag began. It
// makes itself the collection view's delegate to hear where drags begin.
class PagedStripLayout : public UI::CollectionViewFlowLayout, public UI::CollectionViewDelegate {
public:
    static constexpr double pageWidth = 300;

    // Runs on each preparation of the layout and again makes the layout the delegate, so a
    // delegate set earlier is replaced at the next preparation. The attribute list is cleared and
    // rebuilt from section 0 alone.
    void prepareLayout() override
    {
        UI::CollectionViewFlowLayout::prepareLayout();
        ++preparations;
        auto view = collectionView();
        view->setDelegate(sharedAs<UI::CollectionViewDelegate>());
        attributes.clear();
        for (std::int64_t i = 0; i < view->numberOfItemsInSection(0); ++i)
            attributes.push_back(layoutAttributesForItemAtIndexPath({ 0, i }));
    }
    std::shared_ptr<UI::CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const UI::IndexPath& path) override
    {
        auto made = UI::CollectionViewLayoutAttributes::layoutAttributesForCellWithIndexPath(path);
        // Three items share a page and lie 100 apart. Item 4 is on page 1 at place 1, so its x is
        // 300 + 100 = 400.
        made->setFrame(
            { pageWidth * static_cast<double>(path.row / 3) + 100 * static_cast<double>(path.row % 3), 0, 100, 100 });
        return made;
    }
    UI::CollectionViewLayoutAttributesList layoutAttributesForElementsInRect(const Gfx::Rect&) override
    {
        // Ignores the rectangle and returns the whole list. The collection view has to pick out
        // the items that are in sight.
        return attributes;
    }
    Gfx::Size collectionViewContentSize() override
    {
        // Adding 2 before dividing rounds up to whole pages once floored: 12 items give floor(14 /
        // 3) = 4, 13 give 5 and none give 0.
        auto pages = (static_cast<double>(attributes.size()) + 2) / 3;
        return { pageWidth * std::floor(pages), 0 };
    }
    // Scrolling changes the bounds constantly. Answering false keeps that from preparing the
    // layout again, and the cached attributes do not depend on the offset.
    bool shouldInvalidateLayoutForBoundsChange(const Gfx::Rect&) override { return false; }
    // Receives the offset where the scroll would stop by itself and returns where it is to stop.
    // With a proposal of 640, a velocity of 1 and a drag begun on page 0, the page is 2, the rest
    // of 40 raises it to 3, and the clamp brings it down to 1, so the result is 300.
    Gfx::Point targetContentOffsetForProposedContentOffset(Gfx::Point proposed, Gfx::Point velocity) override
    {
        proposals.push_back({ proposed, velocity });
        auto page = static_cast<std::int64_t>(proposed.x / pageWidth);
        double rest = proposed.x - static_cast<double>(page) * pageWidth;
        if (rest > 10 && velocity.x > 0.3)
            ++page;
        if (velocity.x < -0.3 && page > 0)
            --page;
        // Uses the page recorded when the drag began, so `scrollViewWillBeginDragging` must have
        // run for this drag. The lower limit is −1 when starting on page 0, which the return line
        // turns into offset 0.
        page = std::clamp(page, startPage - 1, startPage + 1);
        return { page < 1 ? 0 : static_cast<double>(page) * pageWidth, 0 };
    }
    void scrollViewWillBeginDragging(UI::ScrollView& view) override
    {
        // The extra 10 points make an offset slightly short of a page count as that page: 295
        // gives 305 / 300, which is page 1 and not 0.
        startPage = static_cast<std::int64_t>((view.contentOffset().x + 10) / pageWidth);
    }

    UI::CollectionViewLayoutAttributesList attributes;
    std::vector<std::pair<Gfx::Point, Gfx::Point>> proposals;
    std::int64_t startPage { 0 };
    int preparations { 0 };
};

class PagedStripTest : public ::testing::Test, public UiTests::UiFixture {
protected:
    PagedStripTest()
    {
        layout = UI::CollectionViewLayout::makeLayout<PagedStripLayout>();
        layout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
        view = UI::CollectionView::make({ 0, 0, 300, 100 }, layout);
        view->registerCellClass<GridCell>("grid");
        source = std::make_shared<GridSource>();
        source->items = 12;
        view->setDataSource(source);
        // Set before the layout pass below, in which the layout puts itself in this place.
        view->setDelegate(source);
        window->addSubview(view);
        view->layoutIfNeeded();
    }
    // Four seconds of loop time let the movement after a lifted finger come to rest before offsets
    // are compared.
    void settle() { loop().advance(4); }
    std::vector<std::int64_t> visibleTags() const { return tagsOfVisibleCells(*view); }
    std::shared_ptr<PagedStripLayout> layout;
    std::shared_ptr<UI::CollectionView> view;
    std::shared_ptr<GridSource> source;
};

TEST_F(PagedStripTest, TheLayoutReplacesTheDelegateAndOnlyVisibleItemsGetCells)
{
    // The layout has several base classes, so its address as a delegate may differ from its
    // address as a layout. The cast gives the pointer that can be compared.
    EXPECT_EQ(view->collectionDelegate().get(), static_cast<UI::CollectionViewDelegate*>(layout.get()));
    EXPECT_EQ(view->contentSize(), (Gfx::Size { 1200, 0 }));
    EXPECT_EQ(view->indexPathsForVisibleItems().size(), 3u) << "the layout returns all twelve; three meet the view";
    EXPECT_EQ(source->displayed.size(), 0u) << "the replaced delegate hears nothing";
    tap({ 150, 50 });
    // The view itself still records the selection of item 1. Only the report to the replaced
    // delegate is missing.
    EXPECT_TRUE(source->selected.empty());
    EXPECT_EQ(view->indexPathsForSelectedItems(), (std::vector<UI::IndexPath> { { 0, 1 } }));
}

TEST_F(PagedStripTest, TheLayoutDecidesWhereADragComesToRest)
{
    // Taken after the fixture's first layout, so the comparison at the end counts only
    // preparations caused by scrolling.
    int prepared = layout->preparations;
    // A quick swipe left: the projected offset is far, the layout allows one page.
    ScrollingTests::flick(window, { 250, 50 }, { 50, 50 });
    ASSERT_EQ(layout->proposals.size(), 1u);
    EXPECT_GT(layout->proposals[0].second.x, 0.3) << "points per millisecond, growing offset";
    // The scroll would have passed two full pages, so it is the layout's limit that stops it at
    // 300.
    EXPECT_GT(layout->proposals[0].first.x, 600);
    settle();
    EXPECT_EQ(view->contentOffset(), (Gfx::Point { 300, 0 }));
    EXPECT_EQ(visibleTags(), (std::vector<std::int64_t> { 3, 4, 5 }));

    // A slow drag 90 % of the way to the next page returns to its page.
    ScrollingTests::dragAndRest(window, { 280, 50 }, { 10, 50 });
    settle();
    EXPECT_EQ(view->contentOffset().x, 300);

    // A quick swipe back from page 1 goes to page 0.
    ScrollingTests::flick(window, { 50, 50 }, { 120, 50 });
    settle();
    EXPECT_EQ(view->contentOffset().x, 0);
    EXPECT_EQ(layout->preparations, prepared) << "scrolling never prepares the layout again";
}

TEST_F(PagedStripTest, PagingSnapsOnePageInTheVelocitysDirection)
{
    auto plain = UI::CollectionViewFlowLayout::make();
    plain->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    plain->setItemSize({ 100, 100 });
    plain->setMinimumLineSpacing(0);
    // The old layout has made itself the delegate, so the source is set again after the change.
    // The flow layout does not take the delegate away.
    view->setCollectionViewLayout(plain);
    view->setDelegate(source);
    view->setPagingEnabled(true);
    view->layoutIfNeeded();
    // With no line spacing, twelve 100-point columns of one item each are 1200 wide, four pages of
    // the view's 300-point width.
    EXPECT_EQ(view->contentSize(), (Gfx::Size { 1200, 100 }));
    ScrollingTests::flick(window, { 250, 50 }, { 50, 50 });
    settle();
    EXPECT_EQ(view->contentOffset().x, 300);
    // The finger moves only 50 points, less than half a page, so it is the direction of the flick
    // and not the nearest page that decides.
    ScrollingTests::flick(window, { 100, 50 }, { 150, 50 });
    settle();
    EXPECT_EQ(view->contentOffset().x, 0);
}

}
