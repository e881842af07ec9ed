#include "platform/foundation/Json.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screenparts/payment/TradeCurrencyCodeChoseCell.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Lists of one to five currencies share one layout height (82), six give about 68.33; the
// logo, name, arrow and separator sit on it.
TEST(TradeCurrencyCodeChoseCell, LayoutHeightFollowsTheListLength)
{
    TestSupport::TestEnvironment environment;
    for (std::size_t count = 1; count <= 6; ++count) {
        SCOPED_TRACE(count);
        auto cell = TradeCurrencyCodeChoseCell::initWithReuseIdentifier(TradeCurrencyCodeChoseCell::reuseIdentifier);
        cell->setShowDate(count);
        float h = count <= 5 ? 82.0f : 410.0f / 6.0f;
        EXPECT_FLOAT_EQ(TradeCurrencyCodeChoseCell::layoutHeight(count), h);
        EXPECT_DOUBLE_EQ(cell->nameLab->frame().height(), h);
        EXPECT_DOUBLE_EQ(cell->headImg->frame().y(), h / 2 - 15);
        EXPECT_DOUBLE_EQ(cell->line->frame().y(), h - 1);
    }
    EXPECT_NEAR(TradeCurrencyCodeChoseCell::layoutHeight(6), 68.33, 0.005);
}

// The currency cell: text and logo come from setCellImage, the separator from setCellLine
// (the last row keeps it hidden through the layout); a list that is not an array hides all.
TEST(TradeCurrencyCodeChoseCell, RowsKeepWhatTheSettersGave)
{
    TestSupport::TestEnvironment environment;
    auto cell = TradeCurrencyCodeChoseCell::initWithReuseIdentifier(TradeCurrencyCodeChoseCell::reuseIdentifier);
    EXPECT_DOUBLE_EQ(cell->headImg->frame().width(), 35);
    cell->setCellImage("recharge_type_21", Fnd::Str("MYR"));
    cell->setCellLine(true);
    cell->setShowDate(Fnd::Json::array({ "MYR", "SGD" }));
    EXPECT_EQ(cell->nameLab->text(), "MYR");
    ASSERT_NE(UI::Image::named("recharge_type_21"), nullptr);
    EXPECT_EQ(cell->headImg->image(), UI::Image::named("recharge_type_21"));
    EXPECT_TRUE(cell->line->isHidden());
    EXPECT_FALSE(cell->img->isHidden());
    EXPECT_DOUBLE_EQ(cell->nameLab->frame().x(), 16 + 35 + 10);

    cell->setShowDate(Fnd::Json::null());
    EXPECT_TRUE(cell->nameLab->isHidden());
    EXPECT_TRUE(cell->headImg->isHidden());
}

}
