#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/vip/EditionFixture.h"
#include "vip/ZRUserGetVipChoseTypeView.h"
#include "vip/ZRUserGetVipChoseTypeViewDelegate.h"
#include "vip/ZRUserGetVipChoseTypeView_1.h"
#include "vip/ZRUserGetVipChoseTypeView_1Delegate.h"

#include <string>
#include <utility>
#include <vector>

namespace EditionTests {
namespace {

using Choice = std::pair<std::string, std::string>;

struct ChoiceRecorder : ZRUserGetVipChoseTypeViewDelegate {
    void chosePayType(const Fnd::Str& payType, const Fnd::Str& codeId) override { choices.push_back({ payType.utf8(), codeId.utf8() }); }
    std::vector<Choice> choices;
};

struct SheetRecorder : ZRUserGetVipChoseTypeView_1Delegate {
    void chosePayType_1(const Fnd::Str& payType, const Fnd::Str& codeId) override { choices.push_back({ payType.utf8(), codeId.utf8() }); }
    void ZRUserGetVipChoseTypeView_1_close() override { ++closes; }
    std::vector<Choice> choices;
    int closes { 0 };
};

class VipChooserTest : public EditionFixture {
protected:
    // The choosers open over a pushed page, which hides the tab bar, as the task page does.
    void SetUp() override
    {
        navigation->pushViewController(BaseVC::make(), false);
        settle();
    }
    std::shared_ptr<ZRUserGetVipChoseTypeView> openChooser()
    {
        auto chooser = ZRUserGetVipChoseTypeView::make(UI::Screen::main().bounds());
        chooser->setDelegate(recorder);
        navigation->view()->addSubview(chooser);
        settle();
        return chooser;
    }
    bool tapRow(VipPayTypeSheet& sheet, std::int64_t row)
    {
        auto cell = sheet.payTypeTableView()->cellForRowAtIndexPath(UI::IndexPath::forRow(row, 0));
        return cell && driver->tap(cell);
    }
    std::vector<double> rowHeights(VipPayTypeSheet& sheet)
    {
        std::vector<double> heights;
        for (std::int64_t row = 0; row < static_cast<std::int64_t>(sheet.rows().size()); ++row)
            if (auto cell = sheet.payTypeTableView()->cellForRowAtIndexPath(UI::IndexPath::forRow(row, 0)))
                heights.push_back(cell->frame().height());
        return heights;
    }
    // A point on the dimmed area above the panel.
    static Gfx::Point aboveThePanel() { return { UI::Screen::main().width() / 2, 40 }; }

    std::shared_ptr<ChoiceRecorder> recorder { std::make_shared<ChoiceRecorder>() };
};

// Five rows of 54 points fill the list; only "MyCard" does something. Its sheet's four rows pass
// "4" with their sub-codes through the chooser to its delegate, and both sheets stay open.
TEST_F(VipChooserTest, MyCardRowsPassTheirSubCodesAndLeaveTheSheetsOpen)
{
    auto chooser = openChooser();
    EXPECT_EQ(chooser->panel()->frame().y(), UI::Screen::main().height() - 380);
    EXPECT_EQ(chooser->rows(), (std::vector<std::string> { "支付宝支付", "微信支付", "PayPal", "MyCard", "代币支付" }));
    EXPECT_EQ(rowHeights(*chooser), std::vector<double>(5, 54));
    for (std::int64_t row : { 0, 1, 2, 4 }) {
        ASSERT_TRUE(tapRow(*chooser, row));
        settle();
    }
    EXPECT_FALSE(driver->first<ZRUserGetVipChoseTypeView_1>());
    EXPECT_TRUE(recorder->choices.empty());

    ASSERT_TRUE(tapRow(*chooser, 3));
    settle();
    auto sheet = driver->first<ZRUserGetVipChoseTypeView_1>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->superview().get(), chooser.get());
    EXPECT_EQ(sheet->rows(),
        (std::vector<std::string> { "MyCard台湾信用卡 3D验证", "MyCard点数卡", "MyCard会员扣点", "MyCard其他支付" }));
    EXPECT_EQ(rowHeights(*sheet), std::vector<double>(4, 54));
    for (std::int64_t row = 0; row < 4; ++row) {
        ASSERT_TRUE(tapRow(*sheet, row));
        settle();
    }
    EXPECT_EQ(recorder->choices, (std::vector<Choice> { { "4", "28" }, { "4", "1" }, { "4", "2" }, { "4", "0" } }));
    EXPECT_TRUE(driver->isVisible(*sheet->panel()));
    EXPECT_EQ(chooser->superview().get(), navigation->view().get());
}

// The sheet's back button removes it without a word to the delegate, and MyCard opens a new
// one; a tap outside the sheet's panel tells the chooser, which closes with the sheet inside.
TEST_F(VipChooserTest, TheSheetsTwoDismissPathsInTheChooser)
{
    auto chooser = openChooser();
    ASSERT_TRUE(tapRow(*chooser, 3));
    settle();
    auto first = driver->first<ZRUserGetVipChoseTypeView_1>();
    ASSERT_TRUE(first);
    ASSERT_TRUE(driver->tap(first->backButton()));
    settle();
    EXPECT_FALSE(first->superview());
    EXPECT_EQ(chooser->superview().get(), navigation->view().get());
    EXPECT_TRUE(driver->isVisible(*chooser->panel())) << "the outer list shows again";

    ASSERT_TRUE(tapRow(*chooser, 3));
    settle();
    auto second = driver->first<ZRUserGetVipChoseTypeView_1>();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    driver->tapAt(aboveThePanel());
    settle();
    EXPECT_FALSE(chooser->superview()) << "the chooser closed and left with the sheet inside";
    EXPECT_FALSE(driver->first<ZRUserGetVipChoseTypeView_1>());
    EXPECT_TRUE(recorder->choices.empty());
}

// On its own: a tap outside tells the delegate first and only hides the layer; the back button
// removes the sheet and tells nobody.
TEST_F(VipChooserTest, TheSheetAloneTellsItsDelegateOnlyOfATapOutside)
{
    auto delegate = std::make_shared<SheetRecorder>();
    auto sheet = ZRUserGetVipChoseTypeView_1::make(UI::Screen::main().bounds());
    sheet->setDelegate(delegate);
    navigation->view()->addSubview(sheet);
    settle();
    driver->tapAt(aboveThePanel());
    settle();
    EXPECT_EQ(delegate->closes, 1);
    EXPECT_EQ(sheet->superview().get(), navigation->view().get());
    EXPECT_TRUE(sheet->selectPayTypeView()->isHidden());
    EXPECT_EQ(sheet->panel()->frame().y(), UI::Screen::main().height());

    auto other = ZRUserGetVipChoseTypeView_1::make(UI::Screen::main().bounds());
    other->setDelegate(delegate);
    navigation->view()->addSubview(other);
    settle();
    ASSERT_TRUE(driver->tap(other->backButton()));
    settle();
    EXPECT_EQ(delegate->closes, 1);
    EXPECT_FALSE(other->superview());
}

// "关闭" and a tap on the dimmed area both slide the chooser away and remove it.
TEST_F(VipChooserTest, ChooserClosesByButtonAndByTheDimmedArea)
{
    for (bool button : { true, false }) {
        SCOPED_TRACE(button);
        auto chooser = openChooser();
        if (button)
            ASSERT_TRUE(driver->tap(chooser->closeButton()));
        else
            driver->tapAt(aboveThePanel());
        settle();
        EXPECT_FALSE(chooser->superview());
    }
}

}
}
