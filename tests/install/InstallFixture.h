#pragma once

#include "sandbox/RecordedRequest.h"
#include "sandbox/Server.h"
#include "tests/support/Driver.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class BaseNavVC;
class BaseVC;

namespace UI {
class View;
class WebView;
class Window;
}

namespace InstallTests {

// A client on the virtual clock against the sandbox on loopback: a key window whose root is a
// navigation stack with one plain screen, the carrier of the install flows under test.
class InstallFixture : public testing::Test {
protected:
    InstallFixture();
    ~InstallFixture() override;

    // Logs demo002 in through the real login; the user stays current.
    void logIn();
    void sql(const std::string& statement);
    void settle();

    std::vector<Sandbox::RecordedRequest> requests(const std::string& action) const;
    std::vector<std::string> toasts() const;
    // The hidden web views below the view, in order.
    static std::vector<std::shared_ptr<UI::WebView>> hiddenWebViews(const UI::View& host);

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Sandbox::Server& server { peer.server };
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<BaseNavVC> navigation;
    std::shared_ptr<BaseVC> screen;
};

}
