/*
 * Checks the pop-up shown after a recharge or an exchange by building it for several kinds and
 * tapping its buttons. A receiver set as its delegate records the codes it is told. For each kind,
 * one view is closed with the left button, which must report one code, and a second view with the
 * same receiver is closed with the right button, which must add nothing.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "recharge/ChargeSuccView.h"
#include "screenparts/payment/ChargeSuccViewDelegate.h"
#include "tests/recharge/RechargeVCFixture.h"

namespace RechargeTests {

namespace {

// Keeps repeats as separate entries, so a code reported twice shows up as a longer list.
class RecordingReceiver : public ChargeSuccViewDelegate {
public:
    void chargeSuccView_to_detail(std::int32_t which) override { told.push_back(which); }
    std::vector<std::int32_t> told;
};

}

// Recharge and exchange: texts, card height, and what the left button tells the delegate
// before the pop-up goes; the right button only closes.
TEST_F(RechargeVCFixture, ChargeSuccViewKindsAndDelegateCodes)
{
    struct Case {
        std::int32_t type;
        const char* header;
        const char* amount;
        const char* left;
        const char* right;
        double cardHeight;
        std::int32_t code;
    };
    // The leading spaces of the headers are part of the compared text, so a view that trims them
    // fails.
    const Case cases[] = {
        { 1, "            充值成功", "您充入了88平台币", "立即查看", "再充一笔", 210, ChargeSuccViewDelegate::showRecord },
        { 0, "            充值成功", "您充入了88平台币", "立即查看", "再充一笔", 210, ChargeSuccViewDelegate::showRecord },
        { 2, "            兑换成功", "您兑换了88平台币", "前往分享", "继续兑换", 230, ChargeSuccViewDelegate::share },
        // Only kind 2 is an exchange.
        { 3, "            充值成功", "您充入了88平台币", "立即查看", "再充一笔", 210, ChargeSuccViewDelegate::showRecord },
        { -1, "            充值成功", "您充入了88平台币", "立即查看", "再充一笔", 210, ChargeSuccViewDelegate::showRecord },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // A new receiver for each case keeps the codes of earlier kinds out of told, which the
        // size check of 1 below relies on.
        auto receiver = std::make_shared<RecordingReceiver>();
        auto view = ChargeSuccView::make(UI::Screen::main().bounds(), Fnd::Str("88"), c.type);
        view->setDelegate(receiver);
        window->addSubview(view);
        settle();
        EXPECT_EQ(view->headerLabel()->text().utf8(), c.header);
        EXPECT_EQ(view->amountLabel()->text().utf8(), c.amount);
        EXPECT_EQ(driver->textOf(*view->leftButton()).utf8(), c.left);
        EXPECT_EQ(driver->textOf(*view->rightButton()).utf8(), c.right);
        EXPECT_EQ(view->card()->frame().height(), c.cardHeight);
        // Checks both directions: the invitation line must be present for kind 2, whose card is
        // 230 high instead of 210, and absent for the others.
        EXPECT_EQ(driver->viewWithText("邀请好友加入Zentho游戏最高单个好友获得100钱包奖励") != nullptr, c.type == 2);

        // The dimmed area takes the tap and nothing happens.
        driver->tapAt({ 5, 5 });
        EXPECT_TRUE(view->superview());
        ASSERT_TRUE(driver->tap(view->leftButton()));
        // The braces make a list holding the one code; parentheses would make a list of that many
        // zeros.
        EXPECT_EQ(receiver->told, std::vector<std::int32_t> { c.code });
        EXPECT_FALSE(view->superview());

        auto again = ChargeSuccView::make(UI::Screen::main().bounds(), Fnd::Str("88"), c.type);
        again->setDelegate(receiver);
        window->addSubview(again);
        ASSERT_TRUE(driver->tap(again->rightButton()));
        EXPECT_FALSE(again->superview());
        EXPECT_EQ(receiver->told.size(), 1u);
    }
}

// Without a delegate the left button only closes.
TEST_F(RechargeVCFixture, ChargeSuccViewWithoutDelegateCloses)
{
    // Kind 1 reports showRecord when a delegate is set, so this tap reaches the reporting step
    // with nobody to tell.
    auto view = ChargeSuccView::make(UI::Screen::main().bounds(), Fnd::Str("5"), 1);
    window->addSubview(view);
    ASSERT_TRUE(driver->tap(view->leftButton()));
    EXPECT_FALSE(view->superview());
}

}
