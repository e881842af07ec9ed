#include "tests/tasks/TaskPageFixture.h"

#include "core/screens/BaseNavVC.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "sandbox/Database.h"
#include "tasks/TaskRowsPage.h"

namespace TaskTests {

void TaskPageFixture::push(const std::shared_ptr<UI::ViewController>& page)
{
    navigation->pushViewController(page, false);
    settle();
}

std::int64_t TaskPageFixture::integral()
{
    std::int64_t points = -1;
    server.withDatabase([&](Sandbox::Database& database) {
        points = std::stoll(Sandbox::Database::text(database.query("SELECT integral FROM users WHERE uid = ?", { demo003 }).front(), "integral"));
    });
    return points;
}

std::int64_t TaskPageFixture::pointRows()
{
    std::int64_t rows = -1;
    server.withDatabase([&](Sandbox::Database& database) {
        rows = static_cast<std::int64_t>(
            database.query("SELECT 1 FROM ledger_entries WHERE uid = ? AND ledger = 'points'", { demo003 }).size());
    });
    return rows;
}

std::string TaskPageFixture::pill(const TaskRowsPage& page, std::size_t index)
{
    auto label = page.pillLabel(index);
    return label ? label->text().utf8() : std::string("(no row)");
}

void TaskPageFixture::sandboxSql(const std::string& sql)
{
    server.withDatabase([&](Sandbox::Database& database) { database.execute(sql); });
}

}
