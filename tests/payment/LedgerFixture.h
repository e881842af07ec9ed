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

class BaseNavVC;

namespace UI {
class Window;
}

namespace LedgerTests {

// A client on the virtual clock against the sandbox on loopback, with demo001 logged in and a
// navigation stack with a plain screen at its root, onto which the tests push pages.
class LedgerFixture : public testing::Test {
protected:
    LedgerFixture();
    ~LedgerFixture() override;

    void logIn(const std::string& name = "demo001", const std::string& password = "demo123");
    // Ends the client and starts it again on the same data folder, as a restart would: a new
    // environment, window and navigation stack, nobody logged in yet; the sandbox keeps its
    // state and forgets the requests it saw.
    void restartClient();
    void push(const std::shared_ptr<UI::ViewController>& screen);
    // Changes the sample catalogue.
    void sql(const std::string& statement);
    // Answers `action` with this reply from now on, whoever asks.
    void answer(const std::string& action, const std::string& replyJson);
    // Transfers end in real time; the clock does not move.
    void settle();
    // Turns the loop until `done` holds (a held reply keeps settle from ending); false after
    // 10 s of real time.
    bool turnUntil(const std::function<bool()>& done);

    std::vector<Sandbox::RecordedRequest> requests(const std::string& action) const;
    std::vector<std::string> toasts() const;

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Sandbox::Server& server { peer.server };
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<BaseNavVC> navigation;

private:
    void startClient();
};

}
