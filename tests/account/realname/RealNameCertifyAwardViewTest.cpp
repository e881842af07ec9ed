/*
 * Tests the award popup: how it closes, how large its amount is drawn and where its buttons sit.
 * show() lays a new popup over an otherwise empty root controller and settles the loop before the
 * checks. These read the popup's own label, the views the driver finds and the open-popup count
 * kept by the shared AppDelegate.
 */
#include "account/realname/RealNameCertifyAwardView.h"
#include "kernel/startup/AppDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/support/ScreensFixture.h"

namespace AccountScreenTests {

class RealNameCertifyAward : public ScreensTests::ScreensFixture {
protected:
    RealNameCertifyAward() { setRoot(UI::ViewController::make()); }

    std::shared_ptr<RealNameCertifyAwardView> show()
    {
        auto popup = RealNameCertifyAwardView::make(UI::Screen::main().bounds());
        window->addSubview(popup);
        settle();
        return popup;
    }
};

TEST_F(RealNameCertifyAward, CountsAsAnOpenPopUpUntilEitherButtonClosesIt)
{
    auto& app = AppDelegate::shared();
    int animationPosts = 0;
    auto token = Fnd::NotificationCenter::defaultCenter().addObserver(
        "commendGameAnimateNotification", nullptr, [&](const Fnd::Notification&) { ++animationPosts; });

    for (const char* closer : { "立即领取", "coupon_2_close" }) {
        SCOPED_TRACE(closer);
        // Only this weak reference outlives the inner block, so expired() after the tap tells
        // whether anything still owns the closed popup.
        std::weak_ptr<RealNameCertifyAwardView> gone;
        {
            auto popup = show();
            gone = popup;
            EXPECT_EQ(app.popWindowCount, 1);
            EXPECT_EQ(popup->backgroundColor(), Gfx::Color::black().withAlpha(0.6));
            EXPECT_NE(driver->viewWithText("实名认证"), nullptr);
            EXPECT_NE(driver->viewWithText("限时领取10元优惠券"), nullptr);
            EXPECT_EQ(popup->m_label1->text(), "¥15");
        }
        auto button = driver->viewWithText(closer);
        if (!button)
            button = driver->viewWithAccessibilityId(closer);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(driver->tap(button));
        settle();
        EXPECT_TRUE(gone.expired());
        EXPECT_EQ(app.popWindowCount, 0);
        driver->advance(0.3);
    }
    EXPECT_EQ(animationPosts, 2);
    // The callback writes to the local animationPosts, so the observer has to go before that
    // variable does.
    Fnd::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(RealNameCertifyAward, TheAmountsSizeFollowsItsLength)
{
    struct Case {
        const char* amount;
        double size;
    };
    // Only a length of exactly one UTF-16 unit gives 120. "¥" takes two bytes in UTF-8 but one
    // unit, so it is large; "🎁" is one character but two units, so it gets 80, as does the empty
    // text.
    const Case cases[] = { { "5", 120 }, { "¥", 120 }, { "10", 80 }, { "¥15", 80 }, { "", 80 }, { "🎁", 80 } };
    auto popup = show();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.amount);
        popup->setAmount(test.amount);
        EXPECT_EQ(popup->m_label1->text(), test.amount);
        EXPECT_FALSE(popup->m_label1->attributedText().has_value());
        EXPECT_EQ(popup->m_label1->font(), Gfx::Font::boldSystem(test.size));
    }
    popup->close();
}

TEST_F(RealNameCertifyAward, TheCardFollowsTheBackgroundsAspect)
{
    auto popup = show();
    // 375 x 812: the card is 335 wide and 335 x 613 / 673 high, centred vertically; the
    // close button straddles its bottom edge.
    auto close = driver->viewWithAccessibilityId("coupon_2_close");
    ASSERT_NE(close, nullptr);
    double cardHeight = 335.0 * 613 / 673;
    // The card height is about 305.13, so the close button starts at 406 + 152.57 - 20 = 538.57
    // and the claim button at 406 - 152.57 + 182 = 435.43.
    EXPECT_DOUBLE_EQ(close->frame().y(), 812 / 2 + cardHeight / 2 - 20);
    EXPECT_DOUBLE_EQ(close->frame().x(), 375 / 2.0 - 20);
    auto claim = driver->viewWithText("立即领取");
    ASSERT_NE(claim, nullptr);
    EXPECT_DOUBLE_EQ(claim->frame().x(), 20 + 80);
    EXPECT_DOUBLE_EQ(claim->frame().y(), 812 / 2 - cardHeight / 2 + 182);
    popup->close();
}

}
