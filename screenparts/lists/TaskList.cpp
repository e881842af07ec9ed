/*
 * Replaces a task list with the one in a reply, keeping the old list when the reply failed.
 */
#include "screenparts/lists/TaskList.h"

#include "kernel/models/TaskModel.h"
#include "screenparts/lists/TaskReplies.h"

bool TaskList::refill(const Fnd::Json& reply, std::vector<std::shared_ptr<TaskModel>>& tasks)
{
    if (!TaskReplies::isOk(reply))
        return false;
    const Fnd::Json& data = reply["data"];
    // An empty array still clears the list, and true is returned without an array too, so true
    // does not prove that the tasks changed.
    if (data.isArray()) {
        tasks.clear();
        for (const auto& entry : data.items())
            tasks.push_back(TaskModel::modelWithDict(entry));
    }
    return true;
}
