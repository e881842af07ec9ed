#include "sandbox/actions/Actions.h"

#include "sandbox/actions/ActionShapes.h"

namespace Sandbox {

// The customer-service and message actions of the message facade.
void registerMsgActions(HandlerRegistry& registry)
{
    ActionShapes::addObject(registry, { "msg_msgad", "kefu_opinion", "vip_kefu_apply", "vip_kefu_info" });
    ActionShapes::addList(registry,
        { "kefu_list", "kefu_question_info" });
}

}
