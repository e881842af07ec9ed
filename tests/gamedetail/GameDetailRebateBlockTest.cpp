/*
 * Checks the rebate block of the welfare tab by its heights and by the position of the question
 * view below it, which has to move by exactly as much as the block grows or shrinks. Each test
 * opens a page through the fixture, finds the block and the tab in the view tree, and compares
 * positions before and after toggling. The first test uses a text taller than the folded area, the
 * second one shorter than it and then a game with no text.
 */
#include "kernel/base/BaseNavVC.h"
#include "screenparts/views/CheckAllBtn.h"
#include "gamedetail/BTGameDetailVC.h"
#include "gamedetail/tabs/BTWelfareTableView.h"
#include "platform/ui/Button.h"
#include "platform/ui/HtmlRichText.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "gamedetail/RebateView.h"
#include "tests/gamedetail/GameDetailFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

namespace GameDetailTests {

class GameDetailRebateBlock : public GameDetailFixture {
protected:
    // The lookup has to reach hidden views as well: the second test fetches a block that is hidden
    // and 0 high.
    std::shared_ptr<RebateView> rebateBlock() const { return driver->first<RebateView>(false); }
    std::shared_ptr<BTWelfareTableView> welfareTab() const { return driver->first<BTWelfareTableView>(false); }
};

// A game with rebate texts shows the folded "充值回馈" block, both fragments joined directly;
// unfolding and folding report changes that sum to zero, and the blocks below move back; the
// apply button opens the login for nobody, the older rebate list for a user.
TEST_F(GameDetailRebateBlock, FoldsUnfoldsAndApplies)
{
    // The text is made long so that unfolding has something to reveal. It is written before the
    // page opens, because the page shows the record it loaded.
    sql("UPDATE game_details SET rebate_flash_content = '<p>限时：<b>首充</b>返利翻倍，活动期间每日充值满100元额外返还20%，满500元额外返还30%，"
        "满1000元额外返还40%，满2000元额外返还50%，满5000元额外返还60%，满10000元额外返还70%，道具奖励请在申请时写明所需道具，"
        "节假日顺延发放，以游戏内实际到账为准。</p>' WHERE gameid = 101");
    auto page = openGame("101");
    auto block = rebateBlock();
    ASSERT_TRUE(block);
    EXPECT_FALSE(block->isHidden());
    EXPECT_EQ(block->frame().height(), 165);
    ASSERT_TRUE(block->textLabel());
    const std::string text = block->textLabel()->attributedText()->string();
    EXPECT_TRUE(text.starts_with("限时：首充返利翻倍")) << text;
    // The break before the second fragment comes from the end of the first one's paragraph;
    // nothing else stands between the two.
    EXPECT_TRUE(text.ends_with("以游戏内实际到账为准。\n单日充值满100元返利10%，满500元返利20%。")) << text;
    EXPECT_EQ(block->textLabel()->attributedText()->attributesAt(0).font, Gfx::Font::system(12));
    EXPECT_TRUE(driver->viewWithText("充值回馈", false));
    EXPECT_EQ(block->applyBtn()->currentTitle().utf8(), "申请回馈");
    EXPECT_TRUE(block->applyBtn()->currentBackgroundImage());
    EXPECT_EQ(block->moreBtn()->currentTitle().utf8(), "查看全部回馈");

    auto tab = welfareTab();
    ASSERT_TRUE(tab);
    // Taken while folded, as the base for both later comparisons.
    const double below = tab->questionView()->frame().minY();
    const double full = UI::HtmlRichText::heightForWidth(*block->textLabel()->attributedText(), block->frame().width() - 20);
    // The folded text area is 80 high. With a lower text the block would shrink and the sums below
    // would test the other case.
    ASSERT_GT(full, 80);
    block->moreBtn()->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    settle();
    // Only the text area changes: with a full height of 200, the block goes from 165 to 285 and
    // the question view moves down by 120.
    EXPECT_DOUBLE_EQ(block->frame().height(), 165 - 80 + full);
    EXPECT_DOUBLE_EQ(tab->questionView()->frame().minY(), below + full - 80);
    EXPECT_EQ(block->moreBtn()->currentTitle().utf8(), "收起");
    block->moreBtn()->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    settle();
    EXPECT_DOUBLE_EQ(block->frame().height(), 165);
    EXPECT_DOUBLE_EQ(tab->questionView()->frame().minY(), below);
    EXPECT_EQ(block->moreBtn()->currentTitle().utf8(), "查看全部回馈");

    block->applyBtn()->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    settle();
    EXPECT_TRUE(loginShown());
    closeLogin();
    logIn();
    // Settling does not move the virtual clock, so time is advanced by hand to get past the
    // button's throttle before the same button is pressed again.
    driver->advance(0.5);
    block->applyBtn()->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    settle();
    ASSERT_TRUE(navigation->topViewController());
    EXPECT_STREQ(navigation->topViewController()->className(), "ApplyGameVC");
    (void)page;
    TestSupport::expectRealFlow(server);
}

// A short text unfolds to its own height (a negative change) and folds back; a game without
// rebate texts builds nothing and hides a 0-high block.
TEST_F(GameDetailRebateBlock, ShortTextAndNoText)
{
    // The sample text alone is lower than 80, so unfolding shrinks the block: a text 30 high would
    // give 165 - 80 + 30 = 115.
    openGame("101");
    auto block = rebateBlock();
    ASSERT_TRUE(block);
    auto tab = welfareTab();
    const double below = tab->questionView()->frame().minY();
    // Called directly rather than through the button, and the new frames are expected at once,
    // without settling.
    block->toggle();
    EXPECT_LT(block->frame().height(), 165);
    EXPECT_LT(tab->questionView()->frame().minY(), below);
    block->toggle();
    EXPECT_DOUBLE_EQ(tab->questionView()->frame().minY(), below);
    // The first page leaves the stack so that the next lookup finds the new page's block and not
    // the old one.
    navigation->popToRootViewController(false);
    settle();

    openGame("1101");
    block = rebateBlock();
    ASSERT_TRUE(block);
    EXPECT_TRUE(block->isHidden());
    EXPECT_EQ(block->frame().height(), 0);
    EXPECT_FALSE(block->innerView());
    EXPECT_FALSE(block->applyBtn());
    // Toggling with no text must not apply the height change, or an empty block would open a gap
    // in the tab.
    block->toggle();
    EXPECT_EQ(block->frame().height(), 0);
    TestSupport::expectRealFlow(server);
}

}
