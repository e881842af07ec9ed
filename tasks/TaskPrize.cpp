#include "tasks/TaskPrize.h"

#include "api/facades/TaskApi.h"
#include "api/transport/HTTPError.h"
#include "core/texts/LanguageManage.h"
#include "core/texts/TextArray.h"
#include "core/util/ToolClass.h"
#include "tasks/TaskModel.h"
#include "tasks/TaskReplies.h"

#include <string>
#include <utility>

void TaskPrize::claim(const TaskModel& task, std::function<void()> claimed, std::function<void()> login)
{
    TaskApi::getTaskPrize(
        task.tid,
        [reward = task.reward_integral, claimed = std::move(claimed)](Fnd::Json&& reply) {
            if (!TaskReplies::isOk(reply)) {
                TaskReplies::toastMsg(reply);
                return;
            }
            const auto& texts = LanguageManage::shared().userCenterTextData;
            ToolClass::showMessage(Fnd::Str(textAt(texts, 368) + std::to_string(reward) + textAt(texts, 89)));
            if (claimed)
                claimed();
        },
        [login = std::move(login)](Fnd::Json&&) {
            if (login)
                login();
        },
        [](const HTTPError&) { });
}
