// The trade record row on its own: the state table, the remaining-time texts and the count-down
// on the shared ticker (virtual clock).
#include "kernel/models/GoodsModel.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Color.h"
#include "platform/services/CountDownManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "tests/support/TestEnvironment.h"
#include "trade/TradeRecordCell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Rows are filled directly, without a page or a server. Time is moved by advance(), so the
// count-down texts can be compared exactly.
class TradeRecordCellTest : public testing::Test {
protected:
    // The gid is 700 plus the status, so -1 gives 699. Every record carries a fail_reason, even
    // one that was not refused, so a hidden reason line cannot be explained by an empty reason.
    static std::shared_ptr<GoodsModel> record(std::int32_t status, std::int32_t closed, std::int32_t seller, std::int32_t countDown = 0)
    {
        auto goods = GoodsModel::make();
        goods->gid = 700 + status;
        goods->goods_status = status;
        goods->game_is_close = closed;
        goods->is_seller = seller;
        goods->count_down = countDown;
        goods->show_time = 1796700000;
        goods->gamename = Fnd::Str("星河战纪");
        goods->goods_title = Fnd::Str("满V战舰号");
        goods->goods_price = 1234;
        goods->fail_reason = Fnd::Str("截图与描述不符");
        return goods;
    }
    // The tags are sorted, so an expected list does not depend on the order of the buttons here. A
    // button added to the row must be added to this list too, or the state table will not notice
    // it.
    static std::vector<std::int64_t> shownButtons(const TradeRecordCell& cell)
    {
        std::vector<std::int64_t> tags;
        for (const auto& button : { cell.deleteBtn, cell.useBtn, cell.modifyInfoBtn, cell.modifyPriceBtn, cell.offShelfBtn, cell.payBtn, cell.cancelBtn })
            if (!button->isHidden())
                tags.push_back(button->tag());
        std::sort(tags.begin(), tags.end());
        return tags;
    }
    // The count-down's end for a record whose reply came now.
    static std::int64_t fromNow(std::int64_t countDown) { return Svc::CountDownManager::shared().elapsedSeconds() + countDown; }
    void advance(double seconds)
    {
        // The shared ticker runs on the main run loop, so advancing the loop delivers its ticks.
        Fnd::RunLoop::main().advance(seconds);
    }

    TestSupport::TestEnvironment environment;
};

TEST_F(TradeRecordCellTest, StateTableGivesTextColourAndButtonsOnAReusedRow)
{
    struct Case {
        std::int32_t status, closed, seller;
        std::string text; // a prefix for the dated lines
        std::uint32_t colour;
        std::vector<std::int64_t> buttons;
    };
    // One cell takes all the rows in turn, so each must overwrite whatever the row before left
    // behind. A closed game replaces the text in states 1 and 3, and in state 4 for the seller; a
    // buyer in state 4 keeps the count-down and both buttons.
    const Case cases[] = {
        { 1, 0, 1, "待审核", 0x333333, { 103, 105 } },
        { 2, 0, 1, "审核中", 0x999999, {} },
        { 3, 0, 1, "出售中", 0x333333, { 104, 105 } },
        { 3, 1, 1, "该游戏暂不支持账号转移", 0xFF0000, { 105 } },
        { 1, 1, 0, "该游戏暂不支持账号转移", 0xFF0000, { 105 } },
        // An unknown state after a text: the line is empty, not the last record's.
        { 7, 0, 1, "", 0x333333, {} },
        { 4, 1, 1, "该游戏暂不支持账号转移", 0xFF0000, { 105 } },
        { 4, 1, 0, "转移中（还剩15:00）", 0x999999, { 106, 107 } },
        { 4, 0, 1, "转移中（还剩15:00）", 0x999999, {} },
        { 4, 0, 0, "转移中（还剩15:00）", 0x999999, { 106, 107 } },
        { 5, 0, 0, "已购买（", 0x999999, { 101, 102 } },
        { 10, 0, 1, "已出售（", 0xFF0000, { 101 } },
        { -2, 0, 1, "已下架", 0x999999, { 101, 103 } },
        { -1, 0, 1, "审核未通过", 0xFF0000, { 101, 103 } },
        { 0, 0, 1, "", 0x333333, {} },
    };
    auto cell = TradeRecordCell::initWithReuseIdentifier("PointDetailCell");
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "status " << row.status << " closed " << row.closed << " seller " << row.seller);
        // Every record gets 900 seconds, although only state 4 shows them, as 15:00. The other
        // states must ignore the value.
        auto goods = record(row.status, row.closed, row.seller, 900);
        cell->setGoodsModel(goods, fromNow(goods->count_down));
        const std::string text = cell->stateLab->text().utf8();
        // The lines of states 5 and 10 go on with a date, so only their beginning is compared;
        // rfind with position 0 matches at the start alone.
        if (row.status == 5 || row.status == 10)
            EXPECT_EQ(text.rfind(row.text, 0), 0u) << text;
        else
            EXPECT_EQ(text, row.text);
        EXPECT_EQ(cell->stateLab->textColor(), Gfx::Color::rgb(row.colour));
        EXPECT_EQ(shownButtons(*cell), row.buttons);
        EXPECT_EQ(cell->reasonLab->isHidden(), row.status != -1);
        // A refused listing has an extra line for its reason. The card moves down by 22 points (43
        // to 65) and the row grows by the same 22 (153 to 175), so the two numbers must change
        // together.
        EXPECT_EQ(cell->backView->frame().y(), row.status == -1 ? 65 : 43);
        EXPECT_EQ(TradeRecordCell::heightFor(*goods), row.status == -1 ? 175 : 153);
    }
}

TEST_F(TradeRecordCellTest, LinesShowTheirColouredPartsAndTheCard)
{
    const double w = UI::Screen::main().width();
    auto cell = TradeRecordCell::initWithReuseIdentifier("PointDetailCell");
    // The end time 0 has no effect here, because state 3 shows no count-down.
    cell->setGoodsModel(record(3, 0, 1), 0);
    EXPECT_EQ(cell->modifyPriceBtn->frame().x(), w - 110);
    EXPECT_EQ(cell->offShelfBtn->frame().x(), w - 60);
    EXPECT_EQ(cell->numLab->text().utf8(), "￥1234");
    EXPECT_LT(cell->numLab->attributedText()->attributesAt(0).font->size, 11) << "the ￥ is smaller";
    EXPECT_NEAR(cell->numLab->frame().maxX(), w - 15, 0.01);
    EXPECT_EQ(cell->totalLab->text().utf8(), "小号累充0.00元");
    // The texts start as far right of the picture as the picture stands under the row's line.
    for (const auto& text : { cell->titleLab, cell->desLab, cell->totalLab })
        EXPECT_DOUBLE_EQ(text->frame().minX() - cell->headImg->frame().maxX(), cell->headImg->frame().minY());

    cell->setGoodsModel(record(5, 0, 0), 0);
    const auto& bought = *cell->stateLab->attributedText();
    // Index 2 is the last character of "已购买" and index 3 the bracket after it, so the red must
    // stop exactly between them. A run without a colour of its own takes the label's.
    EXPECT_EQ(bought.attributesAt(2).color, Gfx::Color::rgb(0xFF0000));
    EXPECT_FALSE(bought.attributesAt(3).color.has_value()) << "the date takes the line's grey";

    cell->setGoodsModel(record(-1, 0, 1), 0);
    const auto& failed = *cell->stateLab->attributedText();
    EXPECT_EQ(failed.attributesAt(0).underline, true);
    EXPECT_EQ(cell->reasonLab->text().utf8(), "截图与描述不符");

    cell->setGoodsModel(record(4, 0, 0, 900), fromNow(900));
    const auto& counting = *cell->stateLab->attributedText();
    EXPECT_EQ(counting.attributesAt(0).color, Gfx::Color::rgb(0x3478F6));
    // The same border as in the bought line: the bracket at index 3 no longer belongs to the
    // coloured "转移中".
    EXPECT_FALSE(counting.attributesAt(3).color.has_value());
}

TEST_F(TradeRecordCellTest, RemainingTimeTexts)
{
    // Below 60 the text is two-digit seconds with "秒", from 60 on minutes and seconds. Minutes do
    // not roll over into hours: 3600 stays 60:00, and 6001 is 100 times 60 plus 1, so 100:01.
    const std::pair<std::int64_t, const char*> cases[] = {
        { 5, "（还剩05秒）" },
        { 9, "（还剩09秒）" },
        { 10, "（还剩10秒）" },
        { 45, "（还剩45秒）" },
        { 59, "（还剩59秒）" },
        { 60, "（还剩01:00）" },
        { 125, "（还剩02:05）" },
        { 610, "（还剩10:10）" },
        { 899, "（还剩14:59）" },
        { 3600, "（还剩60:00）" },
        { 6001, "（还剩100:01）" },
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(TradeRecordCell::timeFormatted(seconds).utf8(), text) << seconds;
}

TEST_F(TradeRecordCellTest, ClosedGameSellerRowKeepsItsTextWhileOtherRowsCountDown)
{
    auto& ticker = Svc::CountDownManager::shared();
    // Filling a row does not start the ticker here, so the test starts it and stops it again at
    // the end; being shared, it would otherwise outlive the rows.
    ticker.start();
    auto seller = TradeRecordCell::initWithReuseIdentifier("PointDetailCell");
    auto buyer = TradeRecordCell::initWithReuseIdentifier("PointDetailCell");
    buyer->setGoodsModel(record(4, 1, 0, 900), fromNow(900));
    // The seller's row is filled last, so if filling it stopped the ticker, the check below would
    // see it and the buyer's row would stand still.
    seller->setGoodsModel(record(4, 1, 1, 900), fromNow(900));
    EXPECT_TRUE(ticker.isRunning()) << "no row stops the shared ticker";
    advance(2);
    EXPECT_EQ(seller->stateLab->text().utf8(), "该游戏暂不支持账号转移");
    EXPECT_EQ(seller->stateLab->textColor(), Gfx::Color::rgb(0xFF0000));
    // 900 less the 2 seconds advanced is 898, which is 14 times 60 plus 58.
    EXPECT_EQ(buyer->stateLab->text().utf8(), "转移中（还剩14:58）");
    ticker.stop();
}

TEST_F(TradeRecordCellTest, CountDownReportsItsEndWhileFilledAndOnEveryTick)
{
    auto& ticker = Svc::CountDownManager::shared();
    ticker.start();
    auto cell = TradeRecordCell::initWithReuseIdentifier("PointDetailCell");
    int ended = 0;
    // Set before the first fill, because filling a row can itself report the end.
    cell->cellCountDownToZero = [&] { ++ended; };
    cell->setGoodsModel(record(4, 0, 0, 2), fromNow(2));
    EXPECT_EQ(cell->stateLab->text().utf8(), "转移中（还剩02秒）");
    EXPECT_EQ(ended, 0);
    advance(1);
    EXPECT_EQ(cell->stateLab->text().utf8(), "转移中（还剩01秒）");
    // The second tick brings the remaining time from 1 to 0, and the end is reported on that same
    // tick, not on the next one.
    advance(1);
    EXPECT_EQ(ended, 1);
    advance(1);
    EXPECT_EQ(ended, 2) << "the row reports on every tick; the page reloads once";
    // The end time is already reached, so the third report comes from setGoodsModel itself, with
    // no tick in between.
    cell->setGoodsModel(record(4, 0, 0, 0), fromNow(0));
    EXPECT_EQ(ended, 3) << "reported while filled";
    // Another state: the tick leaves the row alone.
    cell->setGoodsModel(record(3, 0, 1), 0);
    // Two ticks pass. If the row still held its old count-down, each would add a report and
    // overwrite the text.
    advance(2);
    EXPECT_EQ(ended, 3);
    EXPECT_EQ(cell->stateLab->text().utf8(), "出售中");
    ticker.stop();
}

TEST_F(TradeRecordCellTest, StateLineTapOpensTheReasonOnlyForARefusedListing)
{
    auto cell = TradeRecordCell::initWithReuseIdentifier("PointDetailCell");
    int reasons = 0;
    std::vector<std::int64_t> taps;
    cell->cellReasonClick = [&] { ++reasons; };
    cell->cellButtonClick = [&](std::int64_t tag) { taps.push_back(tag); };
    cell->setGoodsModel(record(-2, 0, 1), 0);
    // The handler is called directly in both states, so it has to check the state itself: -2 must
    // stay silent and -1 must report once.
    cell->stateClick();
    EXPECT_EQ(reasons, 0);
    cell->setGoodsModel(record(-1, 0, 1), 0);
    cell->stateClick();
    EXPECT_EQ(reasons, 1);
    cell->deleteBtn->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    // The button passes on its own tag, once. The list holds nothing else, so the state line's
    // clicks did not go through the button callback.
    EXPECT_EQ(taps, (std::vector<std::int64_t> { 101 }));
}

}
