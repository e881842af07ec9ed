/*
 * Checks that the login flow is presented full screen, in a BaseNavVC of its own, whether the
 * router or a screen's to_login() starts it. The value of is_cn_ip picks the first screen: "1"
 * gives MobileRegisterVC, "0" or empty text gives LoginVC. Each case builds a two-screen stack,
 * starts the flow, inspects it and dismisses it before the next case replaces the root.
 */
#include "account/LoginVC.h"
#include "account/MobileRegisterVC.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/startup/AppDelegate.h"
#include "tests/support/ScreensFixture.h"

#include <functional>

namespace LoginRouteTests {

class LoginRoute : public ScreensTests::ScreensFixture { };

TEST_F(LoginRoute, PresentsTheLoginFlowFullScreenOverTheTopScreen)
{
    struct Case {
        const char* name;
        const char* isCnIp;
        bool mobile;
        // Receives the pushed screen. The router cases ignore it, because home_to_login() is given
        // no presenter and has to find one itself.
        std::function<void(BaseVC&)> open;
    };
    const Case cases[] = {
        { "router, abroad", "0", false, [](BaseVC&) { JumpToAppointVC::home_to_login(); } },
        { "router, mainland", "1", true, [](BaseVC&) { JumpToAppointVC::home_to_login(); } },
        { "screen's to_login, abroad", "", false, [](BaseVC& screen) { screen.to_login(); } },
        { "screen's to_login, mainland", "1", true, [](BaseVC& screen) { screen.to_login(); } },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        AppDelegate::shared().is_cn_ip = test.isCnIp;
        auto home = BaseVC::make();
        auto pushed = BaseVC::make();
        auto navigation = BaseNavVC::make(home);
        setRoot(navigation);
        navigation->pushViewController(pushed, false);
        settle();

        test.open(*pushed);
        settle();
        auto presented = std::dynamic_pointer_cast<BaseNavVC>(navigation->presentedViewController());
        ASSERT_NE(presented, nullptr);
        EXPECT_EQ(presented->modalPresentationStyle(), UI::ModalPresentationStyle::FullScreen);
        // Exactly one controller, so the login screen is the root of its stack and not pushed
        // above another.
        ASSERT_EQ(presented->viewControllers().size(), 1u);
        auto root = presented->viewControllers().front();
        EXPECT_EQ(driver->topViewController(), root);
        if (test.mobile) {
            auto mobile = std::dynamic_pointer_cast<MobileRegisterVC>(root);
            ASSERT_NE(mobile, nullptr);
            EXPECT_EQ(mobile->flag, "1");
            EXPECT_EQ(mobile->delegate.lock(), nullptr);
        } else {
            auto login = std::dynamic_pointer_cast<LoginVC>(root);
            ASSERT_NE(login, nullptr);
            EXPECT_EQ(login->flag, "1");
        }
        navigation->dismissViewController(false);
        settle();
    }
}

TEST_F(LoginRoute, WithoutAWindowNothingIsPresented)
{
    // Window and driver go first, leaving home_to_login() nothing to present over; the loop must
    // still run until idle.
    window.reset();
    driver.reset();
    JumpToAppointVC::home_to_login();
    EXPECT_TRUE(Fnd::RunLoop::main().runUntilIdle());
}

}
