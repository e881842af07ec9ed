#include "sandbox/actions/ActionShapes.h"

#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"

namespace Sandbox {

void ActionShapes::addList(HandlerRegistry& registry, std::initializer_list<const char*> actions)
{
    for (const char* action : actions)
        addShape(registry, action, "[]");
}

void ActionShapes::addObject(HandlerRegistry& registry, std::initializer_list<const char*> actions)
{
    for (const char* action : actions)
        addShape(registry, action, "{}");
}

void ActionShapes::addShape(HandlerRegistry& registry, const std::string& action, const std::string& dataJson)
{
    if (registry.find(action))
        return;
    registry.addStandIn(action, [dataJson](HandlerContext&) { return Reply::ok(dataJson); });
}

}
