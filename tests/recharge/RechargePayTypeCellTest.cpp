#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "screenparts/payment/RechargePayTypeCell.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> names(std::size_t count)
{
    const char* const all[] = { "PayPal", "Razer Gold PIN", "MyCard点数卡", "台湾大哥大", "Unknown Pay", "GASH", "MolPay" };
    return { all, all + count };
}

// The layout height is the same for one to five choices and shrinks beyond, computed in
// single precision; the row's logo, arrow and separator sit on it.
TEST(RechargePayTypeCell, LayoutHeightFollowsTheListLength)
{
    TestSupport::TestEnvironment environment;
    for (std::size_t count = 1; count <= 6; ++count) {
        SCOPED_TRACE(count);
        auto cell = RechargePayTypeCell::initWithReuseIdentifier(RechargePayTypeCell::reuseIdentifier);
        cell->setShowDate(names(count), 0, true);
        float h = count <= 5 ? 54.0f : 45.0f;
        EXPECT_FLOAT_EQ(RechargePayTypeCell::layoutHeight(count), h);
        EXPECT_DOUBLE_EQ(cell->nameLab->frame().height(), h);
        EXPECT_DOUBLE_EQ(cell->headImg->frame().y(), h / 2 - 14);
        EXPECT_DOUBLE_EQ(cell->line->frame().y(), h - 1);
    }
}

// Each row: the name, the logo by the logo table (none for an unknown name, the name kept at
// the logo indent), and the separator on every row but the last.
TEST(RechargePayTypeCell, RowsOfAList)
{
    TestSupport::TestEnvironment environment;
    auto list = names(5);
    struct Case {
        int index;
        const char* logo;
        bool lineHidden;
    };
    const Case cases[] = {
        { 0, "recharge_type_1.png", false },
        { 1, "recharge_type_22.png", false },
        { 2, "recharge_type_32.png", false },
        { 3, "recharge_type_4.png", false },
        { 4, "", true },
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.index);
        auto cell = RechargePayTypeCell::initWithReuseIdentifier(RechargePayTypeCell::reuseIdentifier);
        cell->setShowDate(list, test.index, true);
        EXPECT_EQ(cell->nameLab->text(), list[static_cast<std::size_t>(test.index)]);
        EXPECT_EQ(RechargePayTypeCell::logoName(list[static_cast<std::size_t>(test.index)]), test.logo);
        if (*test.logo) {
            ASSERT_NE(UI::Image::named(test.logo), nullptr);
            EXPECT_EQ(cell->headImg->image(), UI::Image::named(test.logo));
        }
        else
            EXPECT_EQ(cell->headImg->image(), nullptr);
        EXPECT_FALSE(cell->headImg->isHidden());
        EXPECT_DOUBLE_EQ(cell->nameLab->frame().x(), 15 + 28 + 10);
        EXPECT_EQ(cell->line->isHidden(), test.lineHidden);
    }
}

// The currency list (no logos) starts the name at the left edge; an empty list, or an index
// outside it, never reads past the list.
TEST(RechargePayTypeCell, CurrencyListsAndEmptyLists)
{
    TestSupport::TestEnvironment environment;
    auto cell = RechargePayTypeCell::initWithReuseIdentifier(RechargePayTypeCell::reuseIdentifier);
    cell->setShowDate({ " USD(美元)", " TWD(新台币)" }, 1, false);
    EXPECT_TRUE(cell->headImg->isHidden());
    EXPECT_EQ(cell->headImg->image(), nullptr);
    EXPECT_DOUBLE_EQ(cell->nameLab->frame().x(), 16);
    EXPECT_DOUBLE_EQ(cell->nameLab->frame().width(), UI::Screen::main().width() - 150);
    EXPECT_EQ(cell->nameLab->text(), " TWD(新台币)");
    EXPECT_TRUE(cell->line->isHidden());

    cell->setShowDate({}, 0, true);
    for (auto view : { cell->headImg, cell->img })
        EXPECT_TRUE(view->isHidden());
    EXPECT_TRUE(cell->nameLab->isHidden());
    EXPECT_TRUE(cell->line->isHidden());

    cell->setShowDate(names(2), 7, true);
    EXPECT_FALSE(cell->nameLab->isHidden());
    EXPECT_EQ(cell->nameLab->text(), "");
    EXPECT_FALSE(cell->line->isHidden());
}

}
