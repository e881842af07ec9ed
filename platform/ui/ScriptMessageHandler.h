#pragma once

namespace UI {

class UserContentController;
struct ScriptMessage;

// Receives the messages pages post under the names it is registered for.
class ScriptMessageHandler {
public:
    virtual ~ScriptMessageHandler() = default;
    virtual void didReceiveScriptMessage(UserContentController&, const ScriptMessage&) = 0;
};

}
