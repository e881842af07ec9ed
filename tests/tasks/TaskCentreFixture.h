#pragma once

#include "tests/tasks/TaskPageFixture.h"

#include <string>

namespace TaskCentreTests {

// The task pages' client and sandbox with demo003 logged in from the start.
class TaskCentreFixture : public TaskTests::TaskPageFixture {
protected:
    TaskCentreFixture() { logIn("demo003", "demo789"); }

    void pop();
    // Answers `action` with this reply from now on, whoever asks.
    void answer(const std::string& action, const std::string& replyJson);
};

}
