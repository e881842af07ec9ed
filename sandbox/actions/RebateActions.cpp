#include "sandbox/actions/ActionShapes.h"
#include "sandbox/actions/Actions.h"

namespace Sandbox {

void registerRebateActions(HandlerRegistry& registry)
{
    // The rebate games and new applications.
    registerRebateListActions(registry);
    // Rebate applications.
    ActionShapes::addList(registry, { "jianglishenqing_list" });
    ActionShapes::addObject(registry, { "jianglishenqing_fankuitijiao",
        "shenqingfanlitishi" });

    // Account recycling.
    ActionShapes::addList(registry, { "recycle_xh_list", "recycle_record_list" });
    ActionShapes::addObject(registry, { "recycle_get_code", "recycle_record_add", "recycle_record_ransom", "recycle_record_del" });
}

}
