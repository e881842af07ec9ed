/*
 * Sends the claim for one task and turns the reply into a toast and at most one of the caller's
 * two blocks.
 */
#include "tasks/TaskPrize.h"

#include "api/facades/TaskApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/TextArray.h"
#include "kernel/util/ToolClass.h"
#include "kernel/models/TaskModel.h"
#include "screenparts/lists/TaskReplies.h"

#include <string>
#include <utility>

void TaskPrize::claim(const TaskModel& task, std::function<void()> claimed, std::function<void()> login)
{
    // The reward is copied now, because `task` is only a reference and may be gone when the reply
    // arrives.
    TaskApi::getTaskPrize(
        task.tid,
        [reward = task.reward_integral, claimed = std::move(claimed)](Fnd::Json&& reply) {
            if (!TaskReplies::isOk(reply)) {
                TaskReplies::toastMsg(reply);
                return;
            }
            const auto& texts = LanguageManage::shared().userCenterTextData;
            ToolClass::showMessage(Fnd::Str(textAt(texts, 368) + std::to_string(reward) + textAt(texts, 89)));
            // Calling an empty `std::function` throws, so callers may pass none.
            if (claimed)
                claimed();
        },
        [login = std::move(login)](Fnd::Json&&) {
            if (login)
                login();
        },
        [](const HTTPError&) { });
}
