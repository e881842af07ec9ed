/*
 * Rebuilds the caller's task list from a reply, one model per entry.
 */
#include "tasks/TaskList.h"

#include "core/util/ToolClass.h"
#include "tasks/TaskModel.h"

bool TaskList::refill(const Fnd::Json& reply, std::vector<std::shared_ptr<TaskModel>>& tasks)
{
    if (ToolClass::dataChangeString(reply["state"]) != "ok")
        return false;
    const Fnd::Json& data = reply["data"];
    // Without an array the old tasks stay, yet the result is still true; an empty array clears
    // them.
    if (data.isArray()) {
        tasks.clear();
        for (const auto& entry : data.items())
            tasks.push_back(TaskModel::modelWithDict(entry));
    }
    return true;
}
