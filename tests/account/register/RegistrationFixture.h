#pragma once

#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/render/Bitmap.h"
#include "sandbox/RecordedRequest.h"
#include "sandbox/Server.h"
#include "tests/support/Driver.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class UserModel;
namespace UI {
class Button;
class TextField;
class Window;
}

namespace RegistrationTests {

// A key window on the virtual clock whose root is a BaseNavVC holding a plain home screen,
// and the sandbox on loopback as the platform. The account screens are pushed on that stack
// and driven through the window.
class RegistrationFixture : public testing::Test {
protected:
    RegistrationFixture();
    ~RegistrationFixture() override;

    // Pushes the screen (not animated) and lets it appear.
    void push(const std::shared_ptr<UI::ViewController>& screen);

    // Lets the requests in flight finish and runs what is due, without moving the clock.
    void settle();
    // settle(), then moves the clock through running transitions (toast fades included).
    void finishTransitions();
    // Moves the clock by whole seconds, one at a time, settling after each.
    void advanceSeconds(int seconds);

    // The texts of the toasts on the window, oldest first.
    std::vector<std::string> toasts() const;
    // Taps the button (through the window) and settles.
    void tap(const std::shared_ptr<UI::Button>& button);
    // The visible button showing the title.
    std::shared_ptr<UI::Button> buttonTitled(const std::string& title) const;
    // Replaces the field's text by typing.
    void type(const std::shared_ptr<UI::TextField>& field, const std::string& text);

    // The decoded requests of an action, in order.
    std::vector<Sandbox::DecodedRequest> sent(const std::string& action) const;
    // The fields of a request other than "api" and the common and user fields.
    static std::map<std::string, std::string> ownFields(const Sandbox::DecodedRequest&);
    static bool hasUserFields(const Sandbox::DecodedRequest&);
    // The code the sandbox last issued for the number.
    std::string lastCode(const std::string& mobile);

    // The current user of a new account registered on the sandbox by name (no number bound).
    std::shared_ptr<UserModel> logInNewAccount(const std::string& username);
    // The current user of the seeded demo account 10001 (number 13800138001), with a live
    // session on the sandbox.
    std::shared_ptr<UserModel> logInDemo();
    static constexpr const char* demoMobile = "13800138001";

    // Counts the posts of a notification, in order, into `log`.
    void watch(const std::string& name, std::vector<std::string>& log);

    // A button that takes no taps (disabled or deaf to touches).
    static bool isDeaf(const UI::Button& button);
    // The pixel is the colour, give or take rounding.
    static bool isColour(Gfx::Bitmap::Rgba pixel, std::uint32_t rgb);

    std::shared_ptr<UI::ViewController> top() const;
    std::shared_ptr<UI::ViewController> topPresented() const;

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Sandbox::Server& server { peer.server };
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<BaseVC> home;
    std::shared_ptr<BaseNavVC> navigation;

private:
    std::vector<std::shared_ptr<void>> m_observers;
};

}
