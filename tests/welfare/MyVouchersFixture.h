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

namespace UI {
class ViewController;
class Window;
}

namespace MyVouchersTests {

// A client on the virtual clock against the sandbox on loopback (its clock following the
// client's wall clock), with a user logged in and a navigation stack with a plain screen at its
// root, onto which the tests push pages.
class MyVouchersFixture : public testing::Test {
protected:
    MyVouchersFixture();
    ~MyVouchersFixture() override;

    void logIn(const std::string& name);
    void push(const std::shared_ptr<UI::ViewController>& screen);
    // Changes the sample catalogue.
    void sql(const std::string& statement);
    // Answers `action` with this reply from now on, whoever asks.
    void answer(const std::string& action, const std::string& replyJson);
    void settle();

    // The fields of each request of `action` so far, in order.
    std::vector<Sandbox::RecordedRequest> requests(const std::string& action) const;
    std::vector<std::string> toasts() const;

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Sandbox::Server& server { peer.server };
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<BaseNavVC> navigation;
};

}
