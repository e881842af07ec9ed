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
    struct Case {
        const char* name;
        const char* logo;
        bool last;
    };
    const Case cases[] = {
        { "PayPal", "recharge_type_1.png", false },
        { "MolPay", "recharge_type_2.png", false },
        { "MyCard", "recharge_type_3.png", false },
        { "GASH", "recharge_type_4.png", false },
        { "微信支付", "recharge_type_5.png", false },
        { "Razer Gold", "recharge_type_21.png", false },
        { "Razer Gold PIN", "recharge_type_22.png", false },
        { "Visa & Master", "recharge_type_23.png", false },
        { "MyCard台湾信用卡 3D验证", "recharge_type_31.png", false },
        { "MyCard点数卡", "recharge_type_32.png", false },
        { "MyCard会员扣点", "recharge_type_33.png", false },
        { "MyCard电子钱包", "recharge_type_34.png", false },
        { "MyCard其他支付", "recharge_type_35.png", false },
        { "GASH台湾信用卡 3D验证", "recharge_type_41.png", false },
        { "GASH点数卡", "recharge_type_42.png", false },
        { "GASH点数卡（香港）", "recharge_type_43.png", false },
        { "GASH钱包扣点", "recharge_type_44.png", false },
        { "GASH钱包扣点（香港）", "recharge_type_45.png", false },
        { "GASH其他支付", "recharge_type_46.png", false },
        { "中华电信", "recharge_type_4.png", false },
        { "台湾大哥大", "recharge_type_4.png", false },
        { "亚太电信", "recharge_type_4.png", false },
        { "远传电信", "recharge_type_4.png", true },
        // A prefix or a near name of a table entry is no match.
        { "PayPal ", "", false },
        { "MyCard点数", "", false },
        { "Unknown Pay", "", true },
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto cell = RechargePayTypeCell::initWithReuseIdentifier(RechargePayTypeCell::reuseIdentifier);
        const std::vector<std::string> list = test.last ? std::vector<std::string> { "PayPal", test.name } : std::vector<std::string> { test.name, "PayPal" };
        cell->setShowDate(list, test.last ? 1 : 0, true);
        EXPECT_EQ(cell->nameLab->text(), test.name);
        if (*test.logo) {
            ASSERT_NE(UI::Image::named(test.logo), nullptr);
            EXPECT_EQ(cell->headImg->image(), UI::Image::named(test.logo));
        }
        else
            EXPECT_EQ(cell->headImg->image(), nullptr);
        EXPECT_FALSE(cell->headImg->isHidden());
        EXPECT_DOUBLE_EQ(cell->nameLab->frame().x(), 15 + 28 + 10);
        EXPECT_EQ(cell->line->isHidden(), test.last);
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
