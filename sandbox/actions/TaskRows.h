#pragma once

#include "sandbox/Database.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Sandbox {

// What the rookie and daily task handlers share: their numbers and their list replies.
class TaskRows {
public:
    TaskRows() = delete;

    // A number column of a task row (0 when empty).
    static std::int64_t number(const Database::Row& row, const char* column);
    // The "data" of a task list: per row "tid", "task_name", "description", "task_icon",
    // "task_type", "reward_integral", "task_status" from the column "status", and
    // "finished_count" and "task_count" when the row has them.
    static std::string list(const std::vector<Database::Row>& rows);
};

}
