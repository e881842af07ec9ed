/*
 * Drives the rebate help page in two ways: from the FAQ card on an application's detail, and by
 * pushing it directly with a chosen tab and row. Both end in the same checks: the horizontal
 * offset of the main scroll view tells which page is showing, the blue title which tab is lit, and
 * the table's vertical offset which question is on top.
 */
#include "kernel/base/BaseNavVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "rebate/ApplySuccessVC.h"
#include "rebate/BTRebateHelpVC.h"
#include "rebate/RebateQuestionView.h"
#include "tests/rebate/RebateDetailFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

namespace RebateDetailTests {

class RebateHelpTest : public RebateDetailFixture {
protected:
    // showType and showRow are set before the push because the opening page takes its tab and its
    // scroll position from them. The idle run and the extra second let the opening finish before a
    // test reads any offset.
    std::shared_ptr<BTRebateHelpVC> openHelp(std::int32_t showType, std::int32_t showRow)
    {
        auto help = BTRebateHelpVC::make();
        help->showType = showType;
        help->showRow = showRow;
        push(help);
        driver->runUntilIdle();
        driver->advance(1);
        return help;
    }
};

// The detail's FAQ card: the fifth question opens the questions page with row 4 at the top;
// "查看全部" opens it at row 0; "我知道了" only closes.
TEST_F(RebateHelpTest, FaqCardOpensTheHelpPageAtItsRow)
{
    auto detail = openDetail(1);
    ASSERT_TRUE(driver->tapText("常见问题"));
    settle();
    auto card = driver->first<RebateQuestionView>();
    ASSERT_TRUE(card);
    // The heading's icon and title, centred as one on the blue band.
    const auto& band = card->subviews().at(0)->subviews().at(0);
    // Stops the test before the two lookups by index below if the band lacks its icon or title.
    ASSERT_GE(band->subviews().size(), 2u);
    // Equal space on both sides means left edge plus right edge equals the width: in a band of
    // 300, a pair from 100 to 200 gives 100 + 200.
    EXPECT_DOUBLE_EQ(band->subviews()[0]->frame().minX() + band->subviews()[1]->frame().maxX(), band->frame().width());
    ASSERT_TRUE(driver->tapText("五、为什么会申请失败"));
    driver->runUntilIdle();
    EXPECT_FALSE(driver->first<RebateQuestionView>(false));
    auto help = std::dynamic_pointer_cast<BTRebateHelpVC>(navigation->topViewController());
    ASSERT_TRUE(help);
    EXPECT_EQ(help->showType, 1);
    // Rows count from zero, so the fifth question is row 4.
    EXPECT_EQ(help->showRow, 4);
    // The pages lie side by side, so an offset of one full width is the second page, the
    // questions.
    EXPECT_DOUBLE_EQ(help->mainScroll()->contentOffset().x, help->view()->frame().width());
    EXPECT_EQ(help->questionBtn->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    EXPECT_DOUBLE_EQ(help->quesTable->contentOffset().y, help->quesTable->rectForRowAtIndexPath(UI::IndexPath { 0, 4 }).minY());
    EXPECT_GT(help->quesTable->contentOffset().y, 0);
    navigation->popViewController(false);
    settle();

    // The first question is listed too, and opens row 0.
    detail->to_question();
    settle();
    ASSERT_TRUE(driver->tapText("一、为什么充值后没有可申请的回馈"));
    driver->runUntilIdle();
    help = std::dynamic_pointer_cast<BTRebateHelpVC>(navigation->topViewController());
    ASSERT_TRUE(help);
    EXPECT_EQ(help->showRow, 0);
    navigation->popViewController(false);
    settle();

    detail->to_question();
    settle();
    ASSERT_TRUE(driver->tapText("查看全部"));
    settle();
    help = std::dynamic_pointer_cast<BTRebateHelpVC>(navigation->topViewController());
    ASSERT_TRUE(help);
    EXPECT_EQ(help->showRow, 0);
    navigation->popViewController(false);
    settle();

    detail->to_question();
    settle();
    ASSERT_TRUE(driver->tapText("我知道了"));
    settle();
    EXPECT_EQ(navigation->topViewController(), detail);
    EXPECT_FALSE(driver->first<RebateQuestionView>(false));
    TestSupport::expectRealFlow(server);
}

// Rows are the measured answer + 85; the guide opens by default; a row outside 0-7 opens the
// questions unscrolled; only a drag of the pages switches tabs.
TEST_F(RebateHelpTest, PagesRowsAndTabs)
{
    auto guide = openHelp(0, 0);
    EXPECT_DOUBLE_EQ(guide->mainScroll()->contentOffset().x, 0);
    EXPECT_EQ(guide->lessonBtn->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    ASSERT_EQ(guide->quesAry().size(), 8u);
    for (std::int64_t row = 0; row < 8; ++row) {
        const double rowH = guide->quesAry()[static_cast<std::size_t>(row)]["rowH"].doubleValue();
        EXPECT_GT(rowH, 0);
        // The height comes from the table itself, so this ties the layout to the stored measure:
        // an answer of 40 must give a row of 125.
        EXPECT_DOUBLE_EQ(guide->quesTable->rectForRowAtIndexPath(UI::IndexPath { 0, row }).height(), rowH + 85);
    }
    // Answer 0 has four lines, answer 5 one.
    EXPECT_GT(guide->quesAry()[0]["rowH"].doubleValue(), guide->quesAry()[5]["rowH"].doubleValue());

    // A drag that would come to rest at 1.2 widths lies past the first page, so it counts as the
    // questions tab.
    Gfx::Point target { guide->view()->frame().width() * 1.2, 0 };
    // The same target passed with the questions table as the scroller must leave the guide tab
    // lit; the handler has to look at which view was dragged.
    guide->scrollViewWillEndDragging(*guide->quesTable, {}, &target);
    EXPECT_EQ(guide->lessonBtn->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    guide->scrollViewWillEndDragging(*guide->mainScroll(), {}, &target);
    EXPECT_EQ(guide->questionBtn->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    settle();
    // The marker is 20 wide and centred under its button: with a button at 100 that is 80 wide, it
    // starts at 100 + 30 = 130.
    EXPECT_DOUBLE_EQ(guide->lineView->frame().minX(), guide->questionBtn->frame().minX() + (guide->questionBtn->frame().width() - 20) / 2);

    // Row 9 is past the last question, row 7; the tab must still open, with the table left at its
    // top.
    auto outside = openHelp(1, 9);
    EXPECT_DOUBLE_EQ(outside->mainScroll()->contentOffset().x, outside->view()->frame().width());
    EXPECT_DOUBLE_EQ(outside->quesTable->contentOffset().y, 0);
    TestSupport::expectRealFlow(server);
}

}
