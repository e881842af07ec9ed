#pragma once

#include <cstdint>
#include <memory>

class TaskModel;

// What a novice task row tells its page: a tap on its button, with the row's task and tag.
class EveryTaskViewDelegate {
public:
    virtual ~EveryTaskViewDelegate() = default;
    virtual void EveryTaskView_getTask(const std::shared_ptr<TaskModel>& task, std::int64_t viewTag) = 0;
};
