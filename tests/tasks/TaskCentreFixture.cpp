/*
 * Supplies the steps the task page tests share: moving screens on and off the stack and settling
 * after each, reading points from the sandbox's database, and handling toasts.
 */
#include "tests/tasks/TaskCentreFixture.h"

#include "kernel/base/BaseNavVC.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "tests/support/Toasts.h"
#include "tests/support/TurnUntil.h"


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
    // Stays -1 if the query callback does not run; the callback takes the first row, so the uid
    // has to exist in the users table.
    std::int64_t points = -1;
    server.withDatabase([&](Sandbox::Database& database) {
        points = std::stoll(Sandbox::Database::text(database.query("SELECT integral FROM users WHERE uid = ?", { uid }).front(), "integral"));
    });
    return points;
}

std::vector<std::string> TaskCentreFixture::shownToasts() const
{
    TestSupport::turnUntil([&] { return !TestSupport::toastTexts(*window).empty(); }, "a toast");
    return TestSupport::toastTexts(*window);
}

void TaskCentreFixture::clearToasts() { TestSupport::removeToasts(*window); }

}
