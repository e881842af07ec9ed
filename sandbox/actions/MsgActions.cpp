#include "sandbox/actions/Actions.h"

#include "sandbox/actions/ActionShapes.h"

namespace Sandbox {

// The customer-service and message actions of the message facade.
void registerMsgActions(HandlerTable& table)
{
    ActionShapes::addObject(table, { "msg_msgad", "kefu_opinion", "vip_kefu_apply", "vip_kefu_info" });
    ActionShapes::addList(table,
        { "kefu_list", "kefu_question_info" });
}

}
