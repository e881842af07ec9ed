/*
 * Checks how the login and registration screens end when they are left or completed. Each test
 * presents a screen in its own navigation over a plain home screen, triggers an exit, and runs the
 * driver until idle before looking. The evidence is the delegate's recorded calls, the controller
 * data in TempData, and whether home still presents anything.
 */
#include "account/LoginVC.h"
#include "kernel/base/LoginVCDelegate.h"
#include "account/MobileRegisterDelegate.h"
#include "account/MobileRegisterVC.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Json.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/Window.h"
#include "tests/support/Driver.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace LoginLeaveTests {

// Implements both delegate interfaces, so one object can serve either screen type. Calls are kept
// in order, which lets a test spot a repeated or unexpected one.
class RecordingLoginDelegate : public LoginVCDelegate, public MobileRegisterDelegate {
public:
    void loginSuccess() override { calls.push_back("loginSuccess"); }
    void loginFail() override { calls.push_back("loginFail"); }
    std::vector<std::string> calls;
};

// A home screen presenting the login screen in its own BaseNavVC, as the router does.
class LoginLeave : public testing::Test {
protected:
    LoginLeave()
    {
        window = UI::Window::make();
        UI::GestureArena::install(*window);
        window->makeKeyAndVisible();
        driver = std::make_unique<TestSupport::Driver>(window);
        home = UI::ViewController::make();
        UI::setRootViewController(*window, home);
    }

    // Flag and delegate are set before the screen is wrapped and presented, so both are in place
    // when its view appears. The screen is returned only once the presentation has settled.
    template <class Screen> std::shared_ptr<Screen> present(Fnd::Str flag)
    {
        auto screen = Screen::make();
        screen->flag = flag;
        screen->delegate = delegate;
        auto navigation = BaseNavVC::make(screen);
        navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
        home->presentViewController(navigation, true);
        EXPECT_TRUE(driver->runUntilIdle());
        return screen;
    }

    template <class Screen> void checkLeave(Fnd::Str flag, bool marked)
    {
        // Both records are emptied first, so a mark or call left by the previous case cannot
        // satisfy this one.
        TempData::setcontrollerdata();
        delegate->calls.clear();
        // The strong reference ends with the inner block. If gone has not expired after the
        // dismissal, something else, such as a closure, still holds the screen.
        std::weak_ptr<Screen> gone;
        {
            auto screen = present<Screen>(flag);
            gone = screen;
            screen->back();
        }
        EXPECT_TRUE(driver->runUntilIdle());
        EXPECT_EQ(home->presentedViewController(), nullptr);
        EXPECT_TRUE(gone.expired());
        EXPECT_EQ(delegate->calls, std::vector<std::string> { "loginFail" });
        auto data = TempData::getcontrollerdata();
        if (marked) {
            // The key the recharge page reads to switch to Home instead of reopening the login.
            EXPECT_EQ(data, Fnd::Json::object({ { "flag", Fnd::Json("1") } }));
        } else {
            // A missing value is expected here, not an object with an empty flag.
            EXPECT_TRUE(data.isMissing());
        }
    }

    TestSupport::TestEnvironment environment;
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<UI::ViewController> home;
    std::shared_ptr<RecordingLoginDelegate> delegate { std::make_shared<RecordingLoginDelegate>() };
};

// Runs each flag through both screen types. Only "1" leaves the mark; an absent flag and "0" must
// leave nothing, while the delegate hears loginFail in all three cases.
TEST_F(LoginLeave, LeavingWithoutLoginMarksTheHandOverOnlyWhenOpenedByTheRouter)
{
    struct Case {
        const char* name;
        Fnd::Str flag;
        bool marked;
    };
    const Case cases[] = {
        { "flag 1", "1", true },
        { "no flag (in-game hand-off)", Fnd::Str(), false },
        { "flag 0", "0", false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        {
            SCOPED_TRACE("LoginVC");
            checkLeave<LoginVC>(test.flag, test.marked);
        }
        {
            SCOPED_TRACE("MobileRegisterVC");
            checkLeave<MobileRegisterVC>(test.flag, test.marked);
        }
    }
}

TEST_F(LoginLeave, LeavingFromAScreenPushedInsideTheLoginFlowDismissesTheWholeFlow)
{
    auto login = present<LoginVC>("1");
    auto navigation = login->navigationController();
    // This screen has no delegate, and it sits above another one. Its back() must close the whole
    // presented flow, not pop to the login screen beneath, and must still leave the mark.
    auto pushed = LoginVC::make();
    pushed->flag = "1";
    navigation->pushViewController(pushed, false);
    EXPECT_TRUE(driver->runUntilIdle());
    pushed->back();
    EXPECT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(home->presentedViewController(), nullptr);
    EXPECT_EQ(TempData::getcontrollerdata()["flag"], Fnd::Json("1"));
}

TEST_F(LoginLeave, CallbacksGoToTheDelegateOnlyWhileItLives)
{
    // A registration screen's success tells the delegate loginSuccess and ends the flow.
    auto login = present<LoginVC>("1");
    login->registerSuccess();
    EXPECT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(delegate->calls, std::vector<std::string> { "loginSuccess" });
    EXPECT_EQ(home->presentedViewController(), nullptr);

    // From here present() hands over a null delegate. Both exits must cope with that and still end
    // the flow; presenting again relies on the previous flow being gone.
    delegate.reset();
    login = present<LoginVC>("1");
    login->usernameRegisterSuccess();
    EXPECT_TRUE(driver->runUntilIdle());
    login = present<LoginVC>("1");
    login->back();
    EXPECT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(home->presentedViewController(), nullptr);
}

}
