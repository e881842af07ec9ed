/*
 * Checks the card expiry picker: what its wheels offer, which dates it reports and where its panel
 * sits. The fixture puts the picker in a window and records each reported date in order, so the
 * tests can compare the whole sequence and see whether closing removed the view.
 */
#include "payment/BankDateChoseView.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Screen.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The virtual clock's wall time: 2024-03-01 in Asia/Shanghai.
struct DatePickerFixture : UiTests::UiFixture {
    DatePickerFixture()
    {
        picker = BankDateChoseView::make(window->bounds());
        // The block keeps a pointer to this fixture, so the fixture must outlive any report from
        // the picker.
        picker->setChoseDate([this](const Fnd::Str& date) { reported.push_back(date.utf8()); });
        window->addSubview(picker);
    }

    std::shared_ptr<BankDateChoseView> picker;
    std::vector<std::string> reported;
};

TEST(BankDateChoseView, WheelsRunFromThisYearForFortyYearsAndStartAtThisMonth)
{
    DatePickerFixture f;
    const auto& years = f.picker->yearArray();
    ASSERT_EQ(years.size(), 40u);
    EXPECT_EQ(years.front().utf8(), "2024");
    EXPECT_EQ(years.back().utf8(), "2063");
    EXPECT_EQ(f.picker->monthArray().front().utf8(), "01");
    EXPECT_EQ(f.picker->monthArray().back().utf8(), "12");
    EXPECT_EQ(f.picker->pickerView()->selectedRowInComponent(0), 0);
    // Rows count from 0 and the first month is "01", so row 2 is March, the clock's month.
    EXPECT_EQ(f.picker->pickerView()->selectedRowInComponent(1), 2);
    EXPECT_FALSE(f.picker->pickerView()->showsSelectionIndicator());
    EXPECT_TRUE(f.reported.empty());
}

TEST(BankDateChoseView, ABackdropTapAtOnceClosesWithThisMonthAndYear)
{
    DatePickerFixture f;
    f.tap({ 5, 5 });
    // A date is reported as month and two-digit year, even when no wheel was turned.
    EXPECT_EQ(f.reported, (std::vector<std::string> { "03/24" }));
    EXPECT_EQ(f.picker->superview(), nullptr);
}

TEST(BankDateChoseView, EveryWheelChangeReportsAndDoneReportsTheLastSelection)
{
    DatePickerFixture f;
    auto& wheel = *f.picker->pickerView();
    f.picker->didSelectRow(wheel, 3, 0);
    f.picker->didSelectRow(wheel, 8, 1);
    f.picker->didSelectRow(wheel, 39, 0);
    auto done = f.picker->doneButton();
    done->sendActionsForControlEvents(UI::ControlEventTouchUpInside, nullptr);
    // From 03/24, year row 3 is 2027 and gives 03/27, month row 8 is "09" and gives 09/27, and
    // year row 39 is 2063 and gives 09/63. Done then reports that last date again.
    EXPECT_EQ(f.reported, (std::vector<std::string> { "03/27", "09/27", "09/63", "09/63" }));
    EXPECT_EQ(f.picker->superview(), nullptr);
}

// The panel sits in the middle of the screen; "完成" is centred along its foot.
TEST(BankDateChoseView, ThePanelSitsInTheMiddleWithDoneCentredOnIt)
{
    DatePickerFixture f;
    auto done = f.picker->doneButton();
    auto panel = done->superview();
    ASSERT_TRUE(panel);
    // The panel is placed in its parent, while the button's position below is measured inside the
    // panel.
    EXPECT_DOUBLE_EQ(panel->frame().y(), UI::Screen::main().height() / 2 - 150);
    EXPECT_DOUBLE_EQ(panel->frame().midX(), UI::Screen::main().width() / 2);
    EXPECT_DOUBLE_EQ(done->frame().midX(), panel->frame().width() / 2);
    EXPECT_DOUBLE_EQ(done->frame().y(), 244);
}

TEST(BankDateChoseView, ClosingWithoutABlockOnlyRemovesTheView)
{
    DatePickerFixture f;
    // Takes the recording block away, so close() has to cope with having none to call.
    f.picker->setChoseDate(nullptr);
    f.picker->close();
    EXPECT_EQ(f.picker->superview(), nullptr);
    EXPECT_TRUE(f.reported.empty());
}

}
