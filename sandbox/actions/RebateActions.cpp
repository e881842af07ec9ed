#include "sandbox/actions/ActionShapes.h"
#include "sandbox/actions/Actions.h"

namespace Sandbox {

void registerRebateActions(HandlerRegistry& registry)
{
    // Rebate applications.
    ActionShapes::addList(registry, { "rebate_gamelist", "rebate_gamelist_v2", "rebate_server_history", "jianglishenqing_list" });
    ActionShapes::addObject(registry, { "rebate_apply", "jianglishenqing_fankuitijiao",
        "shenqingfanlitishi" });

    // Account recycling.
    ActionShapes::addList(registry, { "recycle_xh_list", "recycle_record_list" });
    ActionShapes::addObject(registry, { "recycle_get_code", "recycle_record_add", "recycle_record_ransom", "recycle_record_del" });
}

}
