#pragma once

#include "shell/KBTabbarController.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/TabBarControllerDelegate.h"
#include "platform/ui/Window.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Hosts.h"
#include "sandbox/Reply.h"
#include "sandbox/Server.h"
#include "tests/support/Driver.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TurnUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace ShellTests {

// Answers with the rule the application delegate uses.
class ShellTabRule : public UI::TabBarControllerDelegate {
public:
    bool tabBarControllerShouldSelect(UI::TabBarController& tabs, UI::ViewController& controller) override
    {
        return KBTabbarController::shouldSelectViewController(tabs, controller);
    }
};

// A key window on the virtual clock and the sandbox on loopback as the API server; each
// test answers the actions it needs and counts how often they were asked.
class ShellSandboxFixture : public testing::Test {
protected:
    ShellSandboxFixture()
    {
        TempData::setAppBaseURL(peer.apiURL());

        window = UI::Window::make();
        UI::GestureArena::install(*window);
        window->makeKeyAndVisible();
        driver = std::make_unique<TestSupport::Driver>(window);
    }
    ~ShellSandboxFixture() override
    {
        sandbox.releaseHeld();
        sandbox.stop();
    }

    // The action answers with this body; returns the counter of its requests.
    std::shared_ptr<std::atomic<int>> answer(const std::string& action, std::string body)
    {
        auto count = std::make_shared<std::atomic<int>>(0);
        sandbox.handlers().add(action, [count, body](Sandbox::HandlerContext&) {
            ++*count;
            return Sandbox::Reply::json(body);
        });
        return count;
    }

    // A new root tab bar in the window.
    std::shared_ptr<KBTabbarController> makeTabs()
    {
        auto tabs = KBTabbarController::make();
        tabs->setDelegate(rule);
        UI::setRootViewController(*window, tabs);
        return tabs;
    }

    // Turns the loop (real time) until the condition holds or 10 s have passed.
    template<class Condition>
    bool turnUntil(Condition condition)
    {
        return TestSupport::turnUntil(condition);
    }

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Sandbox::Server& sandbox { peer.server };
    Sandbox::Server::Ports& ports { peer.ports };
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<ShellTabRule> rule { std::make_shared<ShellTabRule>() };
};

}
