#pragma once

#include "kernel/models/BaseModel.h"

#include <cstdint>
#include <memory>
#include <span>
#include <utility>

// What `task_status` says of a task on every task page.
enum TaskStatusCode : std::int32_t {
    TaskStatusClaimable = 1, // finished, reward not yet claimed
    TaskStatusClaimed = 10, // reward already claimed
    // any other value: not yet finished
};

// One record of the task and sign-in replies: a task (rookie, daily, reservation) or a sign-in
// day of "sign_list". Data only; the key "description" fills `task_description`.
class TaskModel : public BaseModel {
public:
    static std::shared_ptr<TaskModel> modelWithDict(const Fnd::Json& dict) { return makeModel<TaskModel>(dict); }
    static std::shared_ptr<TaskModel> modelWithDict(Fnd::Json&& dict) { return makeModel<TaskModel>(std::move(dict)); }
    static std::span<const ModelProperty<TaskModel>> properties();

    // Sign-in day.
    Fnd::Str day_time;
    std::int32_t integral { 0 };
    std::int32_t is_sign { 0 };
    std::int32_t is_today { 0 };
    // Task.
    Fnd::Str task_description;
    Fnd::Str task_icon;
    Fnd::Str task_name;
    std::int32_t finished_count { 0 };
    std::int32_t task_status { 0 };
    std::int32_t task_count { 0 };
    std::int32_t task_type { 0 };
    std::int32_t tid { 0 };
    std::int32_t reward_integral { 0 };
    Fnd::Str gameid;
    std::int32_t game_type { 0 };
    std::int32_t count_down { 0 };
    std::int32_t endtime { 0 };
};
