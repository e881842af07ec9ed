#include "sandbox/actions/ActionShapes.h"
#include "sandbox/actions/Actions.h"

namespace Sandbox {

void registerRebateActions(HandlerRegistry& registry)
{
    // Rebate applications.
    ActionShapes::addList(registry, { "rebate_gamelist", "rebate_gamelist_v2", "rebate_server_history", "rebate_apply_record",
        "rebate_revoke_remark", "jianglishenqing_list" });
    ActionShapes::addObject(registry, { "rebate_apply", "rebate_apply_info", "rebate_apply_revoke", "jianglishenqing_fankuitijiao",
        "shenqingfanlitishi" });
}

}
