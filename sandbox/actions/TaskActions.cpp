#include "sandbox/actions/Actions.h"

#include "sandbox/actions/ActionShapes.h"

namespace Sandbox {

// Task centre, sign-in, points, lucky wheel, trial play, coupons, gift codes, strategy
// articles and the invitation page.
void registerTaskActions(HandlerRegistry& registry)
{
    ActionShapes::addList(registry, {
        "community_newbie_tasklist",
        "community_actnum_balance",
        "user_lottery_record",
        "trial_list",
        "trial_reward_notice",
        "user_trial_list",
    });
    ActionShapes::addObject(registry, {
        "community_task_center",
        "community_sign_page",
        "community_sign",
        "community_finished_task",
        "get_user_integral",
        "community_user_center",
        "community_integral_mall",
        "community_lottery_page",
        "community_lottery_do",
        "trial_info",
        "trial_receive_reward",
        "user_exchange_gift_code",
        "user_invite_page",
    });
}

}
