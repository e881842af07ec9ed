/*
 * Feeds goods records to the two trade views and reads back the labels they fill. The row test
 * runs a table of deal states through a single cell and checks time, sub-account line and price;
 * the card test compares label frames for a short and a long price. Both take their records from
 * one builder, so they differ just in the values under test.
 */
#include "kernel/models/GoodsModel.h"
#include "kernel/base/BaseTableViewCell.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/support/TestEnvironment.h"
#include "screenparts/lists/TradeCell.h"
#include "screenparts/lists/TradeCollectionViewCell.h"

#include <gtest/gtest.h>

namespace {

// The listing time is fixed at 1709265600, which lets the expected time texts be worked out once
// for the whole table.
std::shared_ptr<GoodsModel> cellGoods(std::int32_t status, std::int32_t price, std::int32_t days, double total)
{
    return GoodsModel::modelWithDict(Fnd::Json::object({ { "gid", 1 }, { "goods_status", status }, { "goods_price", price },
        { "show_time", 1709265600 }, { "cdays", days }, { "xh_pay_total", total }, { "goods_title", "标题" }, { "gamename", "游戏" } }));
}

// The blue ranges of an attributed text, as (location, length).
std::vector<std::pair<std::size_t, std::size_t>> cellBlueRanges(const Gfx::AttributedText& text)
{
    // Pairs come out in run order and are not merged: a blue number split over two runs would give
    // two pairs and fail the comparison.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    for (const auto& run : text.runs())
        if (run.attributes.color == ToolClass::colorWithHex(0x288DFF))
            ranges.emplace_back(run.range.location, run.range.length);
    return ranges;
}

}

// Deal states show the deal time in blue without seconds, others the listing time in grey;
// the sub-account line colours its two numbers, whatever their lengths; a reused row keeps
// nothing of its last record.
TEST(TradeCell, FillsTimeSubAccountAndPrice)
{
    TestSupport::TestEnvironment environment;
    // One cell serves all the cases, so their order matters: going from status 5 to 3 also shows
    // that a blue deal time turns back to grey.
    auto cell = BaseTableViewCell::makeWithReuseIdentifier<TradeCell>("TradeCell");
    struct Case {
        std::int32_t status;
        std::int32_t days;
        double total;
        std::string time;
        std::uint32_t colour;
        std::string line;
        std::vector<std::pair<std::size_t, std::size_t>> blue;
    };
    const std::string day = ToolClass::getDateFromTimestamp(1709265600, "MM-dd HH:mm");
    const std::string listed = "上架时间：" + ToolClass::getDateFromTimestamp(1709265600, "MM-dd HH:mm:ss");
    const std::string line = "此小号已创建12天，累充1234.50元";
    // Positions count characters, not bytes. Six characters precede the days, so "12" is (6, 2);
    // four more follow it, so "1234.50" starts at 6 + 2 + 4 = 12 with length 7. With 365 days the
    // amount moves to 13.
    const std::vector<std::pair<std::size_t, std::size_t>> blue { { 6, 2 }, { 12, 7 } };
    const Case cases[] = {
        { 10, 12, 1234.5, "成交时间：" + day, 0x3478F6, line, blue },
        { 5, 0, 0, "成交时间：" + day, 0x3478F6, "此小号已创建0天，累充0.00元", { { 6, 1 }, { 11, 4 } } },
        { 3, 365, 6.0, listed, 0x999999, "此小号已创建365天，累充6.00元", { { 6, 3 }, { 13, 4 } } },
        // Every other state, and the neighbours of the dealt ones, show the listing time.
        { 1, 12, 1234.5, listed, 0x999999, line, blue },
        { 2, 12, 1234.5, listed, 0x999999, line, blue },
        { 4, 12, 1234.5, listed, 0x999999, line, blue },
        { 6, 12, 1234.5, listed, 0x999999, line, blue },
        { 9, 12, 1234.5, listed, 0x999999, line, blue },
        { 11, 12, 1234.5, listed, 0x999999, line, blue },
        { -1, 12, 1234.5, listed, 0x999999, line, blue },
        { -2, 12, 1234.5, listed, 0x999999, line, blue },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.status);
        cell->setGoodsModel(cellGoods(test.status, 5, test.days, test.total));
        EXPECT_EQ(cell->timeLab->text(), test.time);
        EXPECT_EQ(cell->timeLab->textColor(), ToolClass::colorWithHex(test.colour));
        ASSERT_TRUE(cell->totalLab->attributedText());
        EXPECT_EQ(cell->totalLab->attributedText()->string(), test.line);
        EXPECT_EQ(cellBlueRanges(*cell->totalLab->attributedText()), test.blue);
        ASSERT_TRUE(cell->numLab->attributedText());
        EXPECT_EQ(cell->numLab->attributedText()->string(), "￥5");
        // Position 0 is the "￥" sign, so this is the sign's font and says nothing about the
        // digits.
        EXPECT_EQ(cell->numLab->attributedText()->attributesAt(0).font, Gfx::Font::system(12));
    }
}

// The card's "￥" ends where the measured price begins: further left for a longer price.
TEST(TradeCollectionViewCell, CurrencyFollowsThePrice)
{
    TestSupport::TestEnvironment environment;
    auto card = TradeCollectionViewCell::make(Gfx::Rect { 0, 0, 160, 160 });
    card->setGoodsModel(cellGoods(3, 5, 0, 0));
    const double shortX = card->currencyLabel->frame().maxX();
    EXPECT_LT(shortX, card->welfareLab->frame().maxX());
    card->setGoodsModel(cellGoods(3, 99999, 0, 0));
    EXPECT_LT(card->currencyLabel->frame().maxX(), shortX);
    EXPECT_EQ(card->welfareLab->text(), "99999");
    // The sign keeps its fitted width, so the smaller right edge above comes from a move to the
    // left and not from a narrower label.
    EXPECT_EQ(card->currencyLabel->frame().width(), UI::Screen::fitted(10));
}
