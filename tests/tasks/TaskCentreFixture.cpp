#include "tests/tasks/TaskCentreFixture.h"

#include "core/screens/BaseNavVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "tests/support/Toasts.h"

#include <chrono>

namespace TaskCentreTests {

void TaskCentreFixture::push(const std::shared_ptr<UI::ViewController>& screen)
{
    navigation->pushViewController(screen, false);
    settle();
}

void TaskCentreFixture::pop()
{
    navigation->popViewController(false);
    settle();
}

void TaskCentreFixture::settle() { ASSERT_TRUE(driver->runUntilIdle()); }

std::int64_t TaskCentreFixture::sandboxPoints(std::int64_t uid)
{
    std::int64_t points = -1;
    server.withDatabase([&](Sandbox::Database& database) {
        points = std::stoll(Sandbox::Database::text(database.query("SELECT integral FROM users WHERE uid = ?", { uid }).front(), "integral"));
    });
    return points;
}

std::vector<std::string> TaskCentreFixture::shownToasts() const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (TestSupport::toastTexts(*window).empty() && std::chrono::steady_clock::now() < deadline)
        Fnd::RunLoop::main().runOnce();
    return TestSupport::toastTexts(*window);
}

void TaskCentreFixture::clearToasts() { TestSupport::removeToasts(*window); }

}
