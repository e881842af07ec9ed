#pragma once

#include <functional>
#include <memory>

class TaskModel;

// A task's reward claim ("community_task_reward"), as the rookie, daily and novice pages make it.
class TaskPrize {
public:
    TaskPrize() = delete;

    // "ok" toasts "恭喜获得<the task's reward_integral>积分" and runs `claimed`; another state
    // toasts the reply's message; "no_login" runs `login`. The blocks should hold their page
    // weakly.
    static void claim(const TaskModel& task, std::function<void()> claimed, std::function<void()> login);
};
