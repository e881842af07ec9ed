#include "sandbox/actions/ActionShapes.h"
#include "sandbox/actions/Actions.h"

namespace Sandbox {

void registerRebateActions(HandlerTable& table)
{
    // The rebate games and new applications.
    registerRebateListActions(table);
    // Rebate applications.
    ActionShapes::addList(table, { "jianglishenqing_list" });
    ActionShapes::addObject(table, { "shenqingfanlitishi" });
}

}
