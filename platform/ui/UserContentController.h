#pragma once

#include "platform/ui/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace UI {

class ScriptMessageHandler;
struct ScriptMessage;

// The named script-message handlers of web views. Handlers are held weakly, so a screen
// that registers itself is not kept alive by its own web view.
class UserContentController : public Object {
public:
    UI_OBJECT(UserContentController, Object, "WKUserContentController")

    // A name already taken is refused with a log line.
    void addScriptMessageHandler(std::weak_ptr<ScriptMessageHandler> handler, std::string name);
    void removeScriptMessageHandlerForName(std::string_view name);
    // Names with a registered handler, in order of registration.
    std::vector<std::string> handlerNames() const;
    bool hasHandler(std::string_view name) const;

    // Hands the message to the handler of its name. False (and nothing happens) when no
    // live handler has that name.
    bool deliver(const ScriptMessage& message);

private:
    struct Entry {
        std::string name;
        std::weak_ptr<ScriptMessageHandler> handler;
    };
    std::vector<Entry> m_handlers;
};

}
