/*
 * Keeps an ordered list of named handlers and passes each script message to the one whose name
 * matches exactly.
 */
#include "platform/ui/UserContentController.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/ScriptMessageHandler.h"

#include <algorithm>

namespace UI {

void UserContentController::addScriptMessageHandler(std::weak_ptr<ScriptMessageHandler> handler, std::string name)
{
    // Only the name is compared, so an entry whose handler has died still holds its name until it
    // is removed by name.
    if (hasHandler(name)) {
        Fnd::log("UserContentController: a handler named " + name + " already exists");
        return;
    }
    m_handlers.push_back({ std::move(name), std::move(handler) });
}

void UserContentController::removeScriptMessageHandlerForName(std::string_view name)
{
    std::erase_if(m_handlers, [&](const Entry& entry) { return entry.name == name; });
}

std::vector<std::string> UserContentController::handlerNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : m_handlers)
        names.push_back(entry.name);
    return names;
}

bool UserContentController::hasHandler(std::string_view name) const
{
    return std::any_of(m_handlers.begin(), m_handlers.end(), [&](const Entry& entry) { return entry.name == name; });
}

bool UserContentController::deliver(const ScriptMessage& message)
{
    for (const auto& entry : m_handlers) {
        if (entry.name != message.name)
            continue;
        auto handler = entry.handler.lock();
        if (!handler)
            return false;
        // The handler may release this controller's last other reference, so self keeps it alive
        // through the call. Returning straight afterwards also means a list changed by the handler
        // is not walked further.
        auto self = sharedAs<UserContentController>();
        handler->didReceiveScriptMessage(*this, message);
        return true;
    }
    return false;
}

}
