#pragma once

#include "platform/foundation/Json.h"

#include <memory>
#include <vector>

class TaskModel;

// The task list replies of the task pages.
class TaskList {
public:
    TaskList() = delete;

    // Whether "state" is "ok"; then an array "data" replaces `tasks`, one record per element in
    // order, and any other "data" leaves them.
    static bool refill(const Fnd::Json& reply, std::vector<std::shared_ptr<TaskModel>>& tasks);
};
