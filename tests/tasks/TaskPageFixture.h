#pragma once

#include "tests/tasks/TaskCentreFixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TaskRowsPage;

namespace TaskTests {

// The rookie and daily task pages and the novice guide over the task centre's client and
// sandbox (demo001, no rookie task done yet).
class TaskPageFixture : public TaskCentreTests::TaskCentreFixture {
protected:
    template <typename Page>
    std::shared_ptr<Page> openPage()
    {
        auto page = Page::make();
        push(page);
        return page;
    }
    // The user's points balance and the number of rows of its points ledger, on the sandbox.
    std::int64_t integral() { return sandboxPoints(); }
    std::int64_t pointRows();
    std::string pill(const TaskRowsPage& page, std::size_t index);
};

}
