#pragma once

#include "platform/foundation/Json.h"
#include "sandbox/RecordedRequest.h"
#include "sandbox/Server.h"
#include "tests/support/Driver.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BaseNavVC;

namespace UI {
class ViewController;
class Window;
}

namespace TaskCentreTests {

// A client on the virtual clock against the sandbox on loopback, demo001 logged in, and a
// navigation stack with a plain screen at its root onto which the tests push the task pages.
class TaskCentreFixture : public testing::Test {
protected:
    static constexpr std::int64_t demo001 = 10001;

    TaskCentreFixture();
    ~TaskCentreFixture() override;

    void push(const std::shared_ptr<UI::ViewController>& screen);
    void pop();
    // Transfers end in real time; the clock does not move.
    void settle();
    // Answers `action` with this reply from now on, whoever asks.
    void answer(const std::string& action, const std::string& replyJson);
    std::int64_t sandboxPoints(std::int64_t uid = demo001);
    std::vector<Sandbox::RecordedRequest> requests(const std::string& action) const;
    // The toasts as soon as one shows, the clock standing still: they fade as it moves.
    std::vector<std::string> shownToasts() const;
    void clearToasts();

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Sandbox::Server& server { peer.server };
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<BaseNavVC> navigation;
};

}
