/*
 * Tests a picker with several wheels: what it reads from its data source, how it clamps
 * selections, and when it tells its delegate. One object answers as both data source and delegate
 * and records the selections it is told of. Selecting from code leaves that record empty, while a
 * tap adds to it, so the tests can tell the two ways apart.
 */
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Two wheels: 5 letters and 3 digits.
class TwoWheels : public UI::PickerViewDataSource, public UI::PickerViewDelegate {
public:
    std::int64_t numberOfComponentsInPickerView(UI::PickerView&) override { return 2; }
    // Answers 3 for any component other than 0, even one that does not exist. The 0 rows expected
    // for component 2 must therefore come from the picker's own range check.
    std::int64_t numberOfRowsInComponent(UI::PickerView&, std::int64_t component) override { return component == 0 ? 5 : 3; }
    Fnd::Str titleForRow(UI::PickerView&, std::int64_t row, std::int64_t component) override
    {
        // Rows 0 to 4 of the first wheel become "a" to "e"; the second wheel shows its row
        // numbers.
        return component == 0 ? std::string(1, static_cast<char>('a' + row)) : std::to_string(row);
    }
    void didSelectRow(UI::PickerView&, std::int64_t row, std::int64_t component) override { told.emplace_back(row, component); }

    // Pairs of row and component, in the order the picker reported them.
    std::vector<std::pair<std::int64_t, std::int64_t>> told;
};

struct PickerFixture : UiTests::UiFixture {
    PickerFixture()
    {
        // The two wheels share the width of 200, so each is 100 wide. The middle row is centred at
        // y 80 in the picker, which is y 180 in the window.
        picker = UI::PickerView::make({ 0, 100, 200, 160 });
        window->addSubview(picker);
        picker->setDataSource(wheels);
        picker->setDelegate(wheels);
    }

    std::vector<std::string> shown(std::int64_t component) const
    {
        std::vector<std::string> titles;
        for (const auto& label : picker->visibleLabels(component))
            titles.push_back(label->text().utf8());
        return titles;
    }

    std::shared_ptr<TwoWheels> wheels = std::make_shared<TwoWheels>();
    std::shared_ptr<UI::PickerView> picker;
};

TEST(PickerView, CountsTitlesAndSelectionComeFromTheDataSource)
{
    PickerFixture f;
    EXPECT_EQ(f.picker->numberOfComponents(), 2);
    EXPECT_EQ(f.picker->numberOfRowsInComponent(0), 5);
    EXPECT_EQ(f.picker->numberOfRowsInComponent(1), 3);
    EXPECT_EQ(f.picker->numberOfRowsInComponent(2), 0);
    EXPECT_EQ(f.picker->selectedRowInComponent(0), 0);
    // A component out of range has no selection, which is told by -1 and not by row 0.
    EXPECT_EQ(f.picker->selectedRowInComponent(2), -1);
    EXPECT_FALSE(f.picker->showsSelectionIndicator());
    // Row 0 is selected, so there is nothing above it and the two rows below it show.
    EXPECT_EQ(f.shown(0), (std::vector<std::string> { "a", "b", "c" }));

    // Selecting from code clamps, shows two rows each side and tells nobody.
    f.picker->selectRow(2, 0);
    EXPECT_EQ(f.shown(0), (std::vector<std::string> { "a", "b", "c", "d", "e" }));
    // Row 9 is past the end of a wheel of three, so the last row, 2, is taken.
    f.picker->selectRow(9, 1);
    EXPECT_EQ(f.picker->selectedRowInComponent(1), 2);
    EXPECT_TRUE(f.wheels->told.empty());
    // The selected row sits in the middle of its wheel.
    EXPECT_EQ(f.picker->rectForRow(2, 0), Gfx::Rect(0, 80 - UI::PickerView::rowHeight / 2, 100, UI::PickerView::rowHeight));
}

TEST(PickerView, ATapOnAShownRowSettlesItsWheelAndTellsTheDelegate)
{
    PickerFixture f;
    // Puts row 2 in the middle of the left wheel, so that two rows above it there is a row to tap.
    f.picker->selectRow(2, 0);
    // One row below the middle of the right wheel: row 1 of component 1.
    f.tap({ 150, 100 + 80 + UI::PickerView::rowHeight });
    // Two rows above the middle of the left wheel: row 0.
    f.tap({ 50, 100 + 80 - 2 * UI::PickerView::rowHeight });
    using Told = std::vector<std::pair<std::int64_t, std::int64_t>>;
    // The order is that of the taps, and the selectRow() call above adds no entry.
    EXPECT_EQ(f.wheels->told, (Told { { 1, 1 }, { 0, 0 } }));
    EXPECT_EQ(f.picker->selectedRowInComponent(1), 1);
    EXPECT_EQ(f.picker->selectedRowInComponent(0), 0);
}

TEST(PickerView, ReloadKeepsSelectionsWithinTheNewCounts)
{
    class Shrinking : public TwoWheels {
    public:
        std::int64_t numberOfRowsInComponent(UI::PickerView&, std::int64_t component) override
        {
            return component == 0 ? rows : 3;
        }
        // Changing this alone does not reach the picker; the test calls reloadAllComponents()
        // afterwards.
        std::int64_t rows { 5 };
    };
    UiTests::UiFixture fixture;
    auto source = std::make_shared<Shrinking>();
    auto picker = UI::PickerView::make({ 0, 0, 200, 160 });
    picker->setDataSource(source);
    picker->selectRow(4, 0);
    source->rows = 2;
    picker->reloadAllComponents();
    // Row 4 no longer exists among two rows, so the selection moves to the last one, row 1.
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    source->rows = 0;
    picker->reloadAllComponents();
    // An empty wheel has no last row to clamp to, so its selection becomes -1.
    EXPECT_EQ(picker->selectedRowInComponent(0), -1);
    EXPECT_TRUE(picker->visibleLabels(0).empty());
}

}
