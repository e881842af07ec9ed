#pragma once

#include "platform/foundation/Json.h"
#include "sandbox/RecordedRequest.h"
#include "sandbox/Server.h"
#include "tests/support/Driver.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BTGameDetailVC;
class BaseNavVC;

namespace UI {
class Window;
}

namespace GameDetailTests {

// A client on the virtual clock against the sandbox on loopback: a key window whose root is a
// navigation stack with a plain screen, onto which the tests push game detail pages.
class GameDetailFixture : public testing::Test {
protected:
    GameDetailFixture();
    ~GameDetailFixture() override;

    // Logs a demo user in through the real login; the user stays current.
    void logIn(const std::string& name = "demo002", const std::string& password = "demo456");
    void logOut();
    // Pushes a detail page for the game (with the opener's settings, when given) and lets the
    // load end.
    std::shared_ptr<BTGameDetailVC> openGame(const std::string& gameid,
        const std::function<void(BTGameDetailVC&)>& configure = {});
    // Changes the sample catalogue.
    void sql(const std::string& statement);
    // Transfers end in real time; the clock does not move.
    void settle();

    std::vector<Sandbox::RecordedRequest> requests(const std::string& action) const;
    std::vector<std::string> toasts() const;
    // Whether the login flow is on top (the login screen, or the registration screen it
    // opens on when no account is remembered); closeLogin dismisses it.
    bool loginShown() const;
    void closeLogin();

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Sandbox::Server& server { peer.server };
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<BaseNavVC> navigation;
};

}
