/*
 * Pairs every action name with a JSON text, "[]" or "{}", and hands both to
 * HandlerTable::addStandIn; the two list functions reach the table only through addShape.
 */
#include "sandbox/actions/ActionShapes.h"

#include "sandbox/HandlerTable.h"

namespace Sandbox {

void ActionShapes::addList(HandlerTable& table, std::initializer_list<const char*> actions)
{
    for (const char* action : actions)
        addShape(table, action, "[]");
}

void ActionShapes::addObject(HandlerTable& table, std::initializer_list<const char*> actions)
{
    for (const char* action : actions)
        addShape(table, action, "{}");
}

void ActionShapes::addShape(HandlerTable& table, const std::string& action, const std::string& dataJson)
{
    table.addStandIn(action, dataJson);
}

}
