#include "payment/PaypalAppealSuccessVC.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"
#include "recharge/PaypalTipView.h"
#include "recharge/RechargeVC.h"
#include "tests/recharge/RechargeVCFixture.h"

namespace RechargeTests {

namespace {

std::size_t webViewsIn(const UI::View& view)
{
    std::size_t count = 0;
    for (const auto& child : view.subviews())
        count += std::dynamic_pointer_cast<UI::WebView>(child) != nullptr;
    return count;
}

}

// The PayPal step by the configuration's "paypal_show": 1 pushes the appeal's result page, 0
// lays the risk tip over the current screen's navigation view, anything else does nothing.
TEST_F(RechargeVCFixture, PayPalAppealStepFollowsPaypalShow)
{
    auto page = openLoggedIn();
    ASSERT_NE(page, nullptr);
    auto navigation = page->navigationController();
    ASSERT_NE(navigation, nullptr);

    page->config.m_paypal_show = 2;
    EXPECT_TRUE(page->showPayPalAppeal());
    settle();
    EXPECT_EQ(driver->first<PaypalTipView>(), nullptr);
    EXPECT_EQ(navigation->topViewController(), page);

    page->config.m_paypal_show = 0;
    EXPECT_FALSE(page->showPayPalAppeal());
    settle();
    auto tip = driver->first<PaypalTipView>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->superview(), navigation->view());
    tip->removeFromSuperview();

    page->config.m_paypal_show = 1;
    EXPECT_FALSE(page->showPayPalAppeal());
    settle();
    EXPECT_NE(std::dynamic_pointer_cast<PaypalAppealSuccessVC>(navigation->topViewController()), nullptr);
}

// The reward dialog is built once; its mask hides it and a second call shows the same one.
// The security plug-in's confirm adds an empty web view that loads nothing.
TEST_F(RechargeVCFixture, RewardDialogAndSecurityPlugInQuestion)
{
    auto page = openLoggedIn();
    ASSERT_NE(page, nullptr);
    page->showRewardView();
    settle();
    auto dialog = page->showRewardDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(driver->viewWithText("奖励5元代金券一张"), nullptr);
    // The close cross is centred in the 40-point corner that closes the dialog.
    auto crosses = driver->findAll([](UI::View& view) {
        auto* picture = dynamic_cast<UI::ImageView*>(&view);
        return picture && picture->image() == UI::Image::named("qj_home_close1");
    });
    ASSERT_EQ(crosses.size(), 1u);
    const auto& cross = crosses[0];
    const double fit40 = UI::Screen::main().fit(40);
    EXPECT_DOUBLE_EQ(cross->frame().midX(), cross->superview()->frame().width() - fit40 / 2);
    EXPECT_DOUBLE_EQ(cross->frame().midY(), fit40 / 2);
    page->rewardContentMaskClick();
    EXPECT_TRUE(dialog->isHidden());
    page->showRewardView();
    EXPECT_EQ(page->showRewardDialog(), dialog);
    EXPECT_FALSE(dialog->isHidden());

    const std::size_t before = webViewsIn(*page->view());
    page->installSecurityControl();
    settle();
    auto alert = std::dynamic_pointer_cast<UI::AlertController>(driver->topViewController());
    ASSERT_NE(alert, nullptr);
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->message(), "请安装微信安全支付控件并信任");
    alert->tapAction(alert->actions()[1]);
    driver->runUntilIdle();
    EXPECT_EQ(webViewsIn(*page->view()), before + 1);
    for (const auto& child : page->view()->subviews())
        if (auto web = std::dynamic_pointer_cast<UI::WebView>(child)) {
            EXPECT_TRUE(web->requestedURLs().empty());
        }
}

}
