/*
 * Checks how a table view lays out rows, reuses cells, finds rows by point, selects, updates in
 * batches and scrolls to a row. One ListSource serves as both data source and delegate; a test
 * changes its fields, tells the table with a reload or an update, and reads the result after a
 * layout pass. The table is 440 points high and its default rows 44, so exactly ten fit, and the
 * expected offsets follow from that.
 */
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/platform/ui/ScrollingTestSupport.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Counts the passes through prepareForReuse, which tells a recycled cell from a new one. The base
// method runs first, so the normal reset still happens.
class CountingCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(CountingCell, UI::TableViewCell)
    void prepareForReuse() override
    {
        UI::TableViewCell::prepareForReuse();
        ++reuses;
    }
    int reuses { 0 };
};

// Answers from plain fields, so changing `rows` has no effect until the table asks again.
class ListSource : public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override { return rows; }
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& path) override
    {
        ++cellsAsked;
        auto cell = table.dequeueReusableCellWithIdentifier("row", path);
        // The tag records the row the cell was filled for, so a test can tell whether the table
        // asked again or merely moved the cell.
        cell->setTag(path.row);
        return cell;
    }
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath& path) override
    {
        heightsAsked.push_back(path.row);
        // Even rows are 40 high and odd rows 60, so a pair takes 100. Without custom heights the
        // empty answer leaves the table its own row height.
        return customHeights ? std::optional<double>(path.row % 2 ? 60 : 40) : std::nullopt;
    }
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath& path) override { selected.push_back(path.row); }

    std::int64_t rows { 100 };
    bool customHeights { false };
    int cellsAsked { 0 };
    std::vector<std::int64_t> heightsAsked;
    std::vector<std::int64_t> selected;
};

class TableViewTest : public ::testing::Test, public UiTests::UiFixture {
protected:
    TableViewTest()
    {
        table = UI::TableView::make({ 0, 0, 320, 440 });
        table->registerCellClass<CountingCell>("row");
        source = std::make_shared<ListSource>();
        table->setDataSource(source);
        table->setDelegate(source);
        window->addSubview(table);
    }
    std::shared_ptr<UI::TableView> table;
    std::shared_ptr<ListSource> source;
};

TEST_F(TableViewTest, OnlyVisibleRowsHaveCellsAndScrolledOutCellsAreReused)
{
    table->layoutIfNeeded();
    EXPECT_EQ(table->visibleCells().size(), 10u) << "440 points of 44-point rows";
    EXPECT_EQ(table->contentSize().height, 4400);
    // Kept as pointers to compare identity: a cell met again after scrolling must be the same
    // object, not an equal one.
    std::set<UI::TableViewCell*> firstCells;
    for (auto& cell : table->visibleCells())
        firstCells.insert(cell.get());

    // 2200 / 44 = 50, so row 50 is at the top and none of the first ten rows is still visible.
    table->setContentOffset({ 0, 2200 });
    table->layoutIfNeeded();
    auto cells = table->visibleCells();
    ASSERT_EQ(cells.size(), 10u);
    EXPECT_EQ(cells.front()->tag(), 50);
    int reused = 0;
    for (auto& cell : cells) {
        if (firstCells.count(cell.get())) {
            ++reused;
            EXPECT_EQ(static_cast<CountingCell&>(*cell).reuses, 1);
        }
        EXPECT_EQ(cell->superview(), table);
    }
    EXPECT_EQ(reused, 10) << "every new row took a cell that left";
    // The first visible row is 50, so the cell at position 3 is row 53.
    EXPECT_EQ(table->indexPathForCell(cells[3].get()), (UI::IndexPath { 0, 53 }));
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 0 }), nullptr);
}

TEST_F(TableViewTest, EveryRowHeightIsAskedAtLayoutAndReloadWaitsForTheNextPass)
{
    source->customHeights = true;
    table->reloadData();
    table->layoutIfNeeded();
    // All 100 heights are asked although nine rows fill the view: four pairs make 400 points and
    // row 8 the last 40.
    EXPECT_EQ(source->heightsAsked.size(), 100u);
    EXPECT_EQ(table->contentSize().height, 50 * 40 + 50 * 60);
    // Rows 0 to 2 take 40 + 60 + 40, so row 3 starts at 140.
    EXPECT_EQ(table->rectForRowAtIndexPath({ 0, 3 }), (Gfx::Rect { 0, 140, 320, 60 }));

    source->rows = 3;
    table->reloadData();
    EXPECT_EQ(table->visibleCells().size(), 9u) << "nothing changes before the layout pass";
    // Runs the layout pass that the reload left pending.
    loop().runUntilIdle();
    EXPECT_EQ(table->visibleCells().size(), 3u);
}

TEST_F(TableViewTest, ThePointFindsItsRowAtEveryEdgeOfAThousandRows)
{
    // Rows of 40 and 60 points, one after the other: even rows start at 100 * (row / 2).
    source->customHeights = true;
    source->rows = 1000;
    table->reloadData();
    table->layoutIfNeeded();
    // A row owns its top edge but not its bottom one: 40 belongs to row 1, and 39.9 to row 0. Row
    // 999 starts at 499 * 100 + 40 = 49940 and ends at 50000, where no row is found.
    struct Case {
        double y;
        std::optional<std::int64_t> row;
    } cases[] = {
        { 0, 0 }, { 39.9, 0 }, { 40, 1 }, { 99.9, 1 }, { 100, 2 }, { 140, 3 },
        { 49900, 998 }, { 49939.9, 998 }, { 49940, 999 }, { 49999.9, 999 }, { 50000, std::nullopt }, { -1, std::nullopt },
    };
    for (auto& test : cases) {
        auto found = table->indexPathForRowAtPoint({ 10, test.y });
        EXPECT_EQ(found ? std::optional<std::int64_t>(found->row) : std::nullopt, test.row) << "y " << test.y;
    }
}

TEST_F(TableViewTest, SettingTheHeaderAgainTakesItsNewHeight)
{
    auto header = UI::View::make({ 0, 0, 320, 100 });
    table->setTableHeaderView(header);
    table->layoutIfNeeded();
    EXPECT_EQ(table->rectForRowAtIndexPath({ 0, 0 }).y(), 100);
    header->setFrame({ 0, 0, 320, 150 });
    table->layoutIfNeeded();
    EXPECT_EQ(table->rectForRowAtIndexPath({ 0, 0 }).y(), 100) << "a new height counts only when set again";
    table->setTableHeaderView(header);
    // Setting the same header object again moves the rows at once, without a layout pass in
    // between.
    EXPECT_EQ(table->rectForRowAtIndexPath({ 0, 0 }).y(), 150);
    EXPECT_EQ(table->contentSize().height, 150 + 4400);
}

TEST_F(TableViewTest, TapSelectsTheRowButADragDoesNot)
{
    table->layoutIfNeeded();
    // y is 98, inside row 2, which spans 88 to 132.
    tap({ 100, 44 * 2 + 10 });
    EXPECT_EQ(source->selected, std::vector<std::int64_t> { 2 });
    EXPECT_EQ(table->indexPathForSelectedRow(), (UI::IndexPath { 0, 2 }));
    ScrollingTests::dragAndRest(window, { 100, 300 }, { 100, 100 });
    EXPECT_EQ(source->selected.size(), 1u);
}

TEST_F(TableViewTest, BatchDeleteKeepsTheOtherCellsAndCompletesLater)
{
    source->rows = 5;
    table->reloadData();
    table->layoutIfNeeded();
    auto third = table->cellForRowAtIndexPath({ 0, 3 });
    bool completed = false;
    table->performBatchUpdates(
        [&] {
            // The source must shrink along with the deletion: 5 rows less 2 are the 3 it now
            // reports.
            source->rows = 3;
            table->deleteRowsAtIndexPaths({ { 0, 0 }, { 0, 1 } }, UI::TableViewRowAnimation::Fade);
        },
        [&](bool finished) { completed = finished; });
    EXPECT_FALSE(completed);
    EXPECT_EQ(table->visibleCells().size(), 3u);
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 1 }), third) << "row 3 moved up to row 1 with its cell";
    EXPECT_EQ(table->rectForRowAtIndexPath({ 0, 1 }).y(), 44);
    // The rows are already in place when the call returns; the completion waits for time to pass
    // on the loop.
    loop().advance(0.3);
    EXPECT_TRUE(completed);
}

TEST_F(TableViewTest, InconsistentUpdateReloadsAndMissingRegistrationDoesNotCrash)
{
    source->rows = 5;
    table->reloadData();
    table->layoutIfNeeded();
    // The source still reports 5 rows where the deletion implies 4, so the table trusts the source
    // and reloads.
    table->deleteRowsAtIndexPaths({ { 0, 0 } }, UI::TableViewRowAnimation::None);
    EXPECT_EQ(table->numberOfRowsInSection(0), 5);
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 0 })->tag(), 0) << "the rows are asked again, none moved up";
    // Asked with an index path, an unregistered identifier still yields a cell that carries it;
    // without a path the answer is null.
    auto cell = table->dequeueReusableCellWithIdentifier("unknown", { 0, 0 });
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "unknown");
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier("unknown"), nullptr);
    // Row 99 doesn't exist among 5 rows; the test merely needs the call to return.
    table->scrollToRowAtIndexPath({ 0, 99 }, UI::TableViewScrollPosition::Top, false);
}

TEST_F(TableViewTest, ScrollToRowPlacesTheRowAsAsked)
{
    table->layoutIfNeeded();
    table->scrollToRowAtIndexPath({ 0, 20 }, UI::TableViewScrollPosition::Top, false);
    EXPECT_EQ(table->contentOffset().y, 880);
    table->scrollToRowAtIndexPath({ 0, 20 }, UI::TableViewScrollPosition::Bottom, false);
    EXPECT_EQ(table->contentOffset().y, 924 - 440);
    // Row 99 starts at 4356, but the last offset that still fills the view is 3960.
    table->scrollToRowAtIndexPath({ 0, 99 }, UI::TableViewScrollPosition::Top, false);
    EXPECT_EQ(table->contentOffset().y, 4400 - 440) << "clamped to the end of the content";
}

}
