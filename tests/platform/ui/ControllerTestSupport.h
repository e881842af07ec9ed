#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/Driver.h"
#include "tests/support/TestEnvironment.h"

#include <memory>
#include <string>
#include <vector>

namespace ControllerTests {

using EventLog = std::shared_ptr<std::vector<std::string>>;

// A screen that writes its life-cycle calls into a shared log as "name.call".
class RecordingController : public UI::ViewController {
public:
    static std::shared_ptr<RecordingController> make(std::string name, EventLog log)
    {
        auto controller = makeController<RecordingController>();
        controller->m_name = std::move(name);
        controller->m_log = std::move(log);
        controller->setTitle(controller->m_name);
        return controller;
    }
    const std::string& name() const { return m_name; }

    void viewDidLoad() override { record("viewDidLoad"); }
    void viewWillAppear(bool) override { record("willAppear"); }
    void viewDidAppear(bool) override { record("didAppear"); }
    void viewWillDisappear(bool) override { record("willDisappear"); }
    void viewDidDisappear(bool) override { record("didDisappear"); }

private:
    void record(const char* what)
    {
        if (m_log)
            m_log->push_back(m_name + "." + what);
    }
    std::string m_name;
    EventLog m_log;
};

// A fresh environment on the virtual clock with a key window of the screen's size
// (375 x 812, status bar 44, bottom inset 34), touches routed through the gesture arena.
class ControllerFixture {
public:
    ControllerFixture()
        : log(std::make_shared<std::vector<std::string>>())
    {
        window = UI::Window::make();
        UI::GestureArena::install(*window);
        window->makeKeyAndVisible();
        driver = std::make_unique<TestSupport::Driver>(window);
    }

    std::shared_ptr<RecordingController> screen(std::string name) { return RecordingController::make(std::move(name), log); }
    void setRoot(const std::shared_ptr<UI::ViewController>& controller) { UI::setRootViewController(*window, controller); }
    // The log since the last call.
    std::vector<std::string> takeLog()
    {
        auto result = *log;
        log->clear();
        return result;
    }
    Fnd::RunLoop& loop() { return Fnd::RunLoop::main(); }

    TestSupport::TestEnvironment environment;
    EventLog log;
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
};

}
