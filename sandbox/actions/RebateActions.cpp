#include "sandbox/actions/ActionShapes.h"
#include "sandbox/actions/Actions.h"

namespace Sandbox {

void registerRebateActions(HandlerRegistry& registry)
{
    // The rebate games and new applications.
    registerRebateListActions(registry);
    // Rebate applications.
    ActionShapes::addList(registry, { "jianglishenqing_list" });
    ActionShapes::addObject(registry, { "shenqingfanlitishi" });
}

}
