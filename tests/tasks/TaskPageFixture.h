#pragma once

#include "platform/ui/ViewController.h"
#include "tests/vip/EditionFixture.h"

#include <cstdint>
#include <memory>
#include <string>

class TaskRowsPage;

namespace TaskTests {

// The task pages over the edition pages' client and sandbox, as demo003 (no task done yet).
class TaskPageFixture : public EditionTests::EditionFixture {
protected:
    static constexpr std::int64_t demo003 = 10007;

    // Logs demo003 in and pushes the page.
    template <typename Page>
    std::shared_ptr<Page> openPage()
    {
        logIn("demo003", "demo789");
        auto page = Page::make();
        push(page);
        return page;
    }
    void push(const std::shared_ptr<UI::ViewController>& page);
    // The user's points balance and the number of rows of its points ledger, on the sandbox.
    std::int64_t integral();
    std::int64_t pointRows();
    std::string pill(const TaskRowsPage& page, std::size_t index);
    // Runs `sql` on the sandbox's catalogue.
    void sandboxSql(const std::string& sql);
};

}
