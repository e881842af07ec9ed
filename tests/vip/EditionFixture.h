#pragma once

#include "platform/foundation/Json.h"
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
class SDKPayDoVCDelegate;
class SteadySignPayVC;

namespace UI {
class TabBarController;
class Window;
}

namespace EditionTests {

// A client on the virtual clock against the sandbox on loopback: a key window whose root is a
// tab bar holding a navigation stack with a plain screen; the edition pages and pop-ups open
// over it.
class EditionFixture : public testing::Test {
protected:
    EditionFixture();
    ~EditionFixture() override;

    // Logs a demo user in through the real login (demo002 has a real name, demo001 none).
    void logIn(const std::string& name = "demo002", const std::string& password = "demo456");
    // Pushes a pay page built with this price and channel list.
    std::shared_ptr<SteadySignPayVC> openPayPage(const std::string& price, const std::vector<std::string>& paySort);
    // Transfers end in real time; the clock does not move.
    void settle();
    std::vector<Sandbox::RecordedRequest> requests(const std::string& action) const;
    std::vector<std::string> toasts() const;
    // The toasts as soon as one shows, the clock standing still: they fade as it moves.
    std::vector<std::string> shownToasts() const;
    void clearToasts();
    // The web pay page's results on `page`: "1" success, "2" nothing, anything else (the user
    // leaving, "675545345") failure, each shown for its 3 seconds.
    void expectPayPageResults(SDKPayDoVCDelegate& page);

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Sandbox::Server& server { peer.server };
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<BaseNavVC> navigation;
    std::shared_ptr<UI::TabBarController> tabs;
};

}
