#include "sandbox/actions/Actions.h"

#include "sandbox/actions/ActionShapes.h"

namespace Sandbox {

// The account, pay, membership, edition and app-configuration actions of the user facade.
void registerUserActions(HandlerRegistry& registry)
{
    // Account.
    ActionShapes::addObject(registry, { "user_nick_apply", "user_icon_apply" });
    ActionShapes::addList(registry, { "get_extend_list" });

    // Recharge, pay and currency.
    ActionShapes::addObject(registry,
        { "get_currency_rate", "get_payment_days_ptb",
            "paydo" });

    // Signed editions, pop-ups, app configuration and the click report.
    ActionShapes::addObject(registry,
        { "ios_vip_activate",
            "click_track" });
}

}
