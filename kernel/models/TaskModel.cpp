/*
 * Lists the reply keys for tasks and sign-in days, which share one record.
 */
#include "kernel/models/TaskModel.h"

std::span<const ModelProperty<TaskModel>> TaskModel::properties()
{
    // One table serves both kinds, so the members of the other kind stay at their defaults: a
    // sign-in day without "task_status" has 0 there, which reads as not yet finished.
    static const ModelProperty<TaskModel> table[] = {
        { "day_time", &TaskModel::day_time },
        { "integral", &TaskModel::integral },
        { "is_sign", &TaskModel::is_sign },
        { "is_today", &TaskModel::is_today },
        { "task_description", &TaskModel::task_description, "description" },
        { "task_icon", &TaskModel::task_icon },
        { "task_name", &TaskModel::task_name },
        { "finished_count", &TaskModel::finished_count },
        { "task_status", &TaskModel::task_status },
        { "task_count", &TaskModel::task_count },
        { "task_type", &TaskModel::task_type },
        { "tid", &TaskModel::tid },
        { "reward_integral", &TaskModel::reward_integral },
        { "gameid", &TaskModel::gameid },
        { "game_type", &TaskModel::game_type },
        { "count_down", &TaskModel::count_down },
        { "endtime", &TaskModel::endtime },
    };
    return table;
}
