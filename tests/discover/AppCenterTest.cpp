/*
 * Opens the app-center page over a first tab and checks the layout of its four entries, where they
 * lead, and how the page closes. present() wraps the page in its own navigation controller, so an
 * entry that pushes changes that inner stack, while a login is presented on top of it. The tests
 * tell the two apart by the page's own stack and the topmost presented screen. A tap is followed
 * by settle() before its result is read, except where the fade itself is checked.
 */
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "discover/AppCenterVC.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Environment.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "rebate/ChooseApplyGameTypeVC.h"
#include "rebate/MoveGameVC.h"
#include "tests/channels/ChannelPagesFixture.h"
#include "tests/support/RealFlow.h"
#include "trade/TradeVC.h"
#include "welfare/GoodVoucherVC.h"

#include <string>

namespace {

class AppCenter : public ChannelPagesTests::ChannelPagesFixture {
protected:
    // The page presented in its own navigation controller over the first tab.
    std::shared_ptr<AppCenterVC> present()
    {
        // Skipped when a first tab is already shown, as after logging in or on the second round of
        // a loop.
        if (!navigation)
            show(BaseVC::make());
        auto page = AppCenterVC::make();
        navigation->presentViewController(BaseNavVC::make(page), false);
        settle();
        return page;
    }
    std::shared_ptr<UI::Button> entry(const AppCenterVC& page, int index) const
    {
        // The index runs from 1 to 4, as in the button names, and is not checked; 0 or 5 would
        // read outside the array.
        const std::shared_ptr<UI::Button>* buttons[] = { &page.m_btn_1, &page.m_btn_2, &page.m_btn_3, &page.m_btn_4 };
        return *buttons[index - 1];
    }
    // The class of the top screen of the topmost presented stack.
    std::string topScreen() const
    {
        auto top = driver->topViewController();
        return top ? std::string(top->className()) : "";
    }
    void closeLogin()
    {
        auto chain = driver->presentedChain();
        // The controller just below the top dismisses what it presents: in a chain of three that
        // is index 1, so the login goes and the app-center page stays. With two or fewer nothing
        // is dismissed, which keeps the page open if no login came up.
        if (chain.size() > 2)
            chain[chain.size() - 2]->dismissViewController(false);
        settle();
    }
};

TEST_F(AppCenter, TheEntriesTakeAQuarterOfThirtyEightFortiethsOfTheWidth)
{
    struct Case {
        double width, height;
        double side;
    };
    // The side is 38/40 of the width shared by four, in whole points: 375 * 38 / 40 / 4 = 89.06
    // gives 89, and 414 gives 98.3 and so 98.
    for (const Case& c : { Case { 375, 667, 89 }, Case { 414, 896, 98 } }) {
        SCOPED_TRACE(c.width);
        // Set before the page is made, because its frames are derived from the screen size.
        Fnd::Environment::current().get<Fnd::DeviceProfile>().setScreen(c.width, c.height, 2);
        EXPECT_EQ(AppCenterVC::entrySide(c.width), c.side);
        auto page = AppCenterVC::make();
        page->view();
        for (int i = 1; i <= 4; ++i) {
            Gfx::Rect frame = entry(*page, i)->frame();
            EXPECT_EQ(frame.width(), c.side);
            EXPECT_EQ(frame.height(), c.side);
            // At 375 x 667 the left margin is 9.375, so the fourth entry starts at 9.375 + 3 * 89
            // = 276.375, and the top of the row is at 667 - 250 = 417.
            EXPECT_DOUBLE_EQ(frame.x(), c.width / 40 + (i - 1) * c.side);
            EXPECT_DOUBLE_EQ(frame.y(), c.height - c.width / 1.5);
        }
        EXPECT_EQ(page->m_titleLabs[3]->text().utf8(), "转移");
        EXPECT_EQ(page->m_titleLabs[0]->text().utf8(), "转游福利");
        EXPECT_EQ(page->m_titleLabs[2]->text().utf8(), "申请回馈");
    }
}

TEST_F(AppCenter, LoggedOutTheFirstThreeEntriesOpenTheLoginAndTheFourthPushesTrading)
{
    auto page = present();
    EXPECT_TRUE(page->navigationController()->isNavigationBarHidden());
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(driver->tap(entry(*page, i)));
        settle();
        // The router's login flow: the mobile login in mainland China, else the account login.
        EXPECT_TRUE(topScreen() == "MobileRegisterVC" || topScreen() == "LoginVC") << topScreen();
        // The page is still on top of its own stack, so the login was presented and not pushed.
        EXPECT_EQ(page->navigationController()->topViewController(), page);
        closeLogin();
    }
    ASSERT_TRUE(driver->tap(entry(*page, 4)));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<TradeVC>(page->navigationController()->topViewController()));
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(AppCenter, LoggedInEachEntryPushesItsScreen)
{
    show(BaseVC::make());
    logIn("demo001", "demo123");
    auto page = present();
    auto pushed = [&](int index) {
        EXPECT_TRUE(driver->tap(entry(*page, index)));
        settle();
        // Read before the pop, which uncovers the page again for the next entry's tap.
        auto top = page->navigationController()->topViewController();
        page->navigationController()->popViewController(false);
        settle();
        return top;
    };
    EXPECT_TRUE(std::dynamic_pointer_cast<MoveGameVC>(pushed(1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<GoodVoucherVC>(pushed(2)));
    EXPECT_TRUE(std::dynamic_pointer_cast<ChooseApplyGameTypeVC>(pushed(3)));
    EXPECT_TRUE(std::dynamic_pointer_cast<TradeVC>(pushed(4)));
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(AppCenter, TheCloseButtonAndAnyTapOutsideFadeThePageOutThenDismissIt)
{
    for (bool outside : { false, true }) {
        SCOPED_TRACE(outside);
        auto page = present();
        std::weak_ptr<AppCenterVC> weak = page;
        if (outside)
            driver->tapAt({ 5, 40 });
        else
            ASSERT_TRUE(driver->tap(page->m_btn_close));
        // The final values are set at once while the fade still has to run, so these checks come
        // before the clock is advanced.
        EXPECT_EQ(page->m_btn_1->alpha(), 0);
        EXPECT_EQ(page->m_btn_close->alpha(), 0);
        EXPECT_EQ(page->view()->backgroundColor().a, 0);
        EXPECT_TRUE(navigation->presentedViewController()) << "still there while it fades";
        driver->advance(AppCenterVC::fadeDuration);
        settle();
        EXPECT_FALSE(navigation->presentedViewController());
        // The test's own reference has to go first, or the weak pointer could not expire.
        page.reset();
        settle();
        EXPECT_TRUE(weak.expired());
    }
    TestSupport::expectRealFlow(peer.server);
}

}
