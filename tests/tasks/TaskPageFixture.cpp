/*
 * Reads back what the task page tests compare: ledger rows counted in the sandbox database, and
 * the text of a page's pill.
 */
#include "tests/tasks/TaskPageFixture.h"

#include "platform/ui/Label.h"
#include "sandbox/Database.h"
#include "tasks/TaskRowsPage.h"

namespace TaskTests {

std::int64_t TaskPageFixture::pointRows()
{
    // Stays -1 if the block does not run, which cannot pass for an empty ledger.
    std::int64_t rows = -1;
    server.withDatabase([&](Sandbox::Database& database) {
        rows = static_cast<std::int64_t>(
            database.query("SELECT 1 FROM ledger_entries WHERE uid = ? AND ledger = 'points'", { demo001 }).size());
    });
    return rows;
}

std::string TaskPageFixture::pill(const TaskRowsPage& page, std::size_t index)
{
    auto label = page.pillLabel(index);
    return label ? label->text().utf8() : std::string("(no row)");
}

}
