#pragma once

#include "sandbox/Forward.h"

#include <initializer_list>
#include <string>

namespace Sandbox {

// Actions answered with a fixed envelope {"state":"ok","msg":"","data": shape}: an empty list
// for actions that list, an empty object for actions that read or act, or a given JSON text.
// These are stand-ins: the server records every request that reaches one (Server::standIns).
class ActionShapes {
public:
    ActionShapes() = delete;

    static void addList(HandlerTable&, std::initializer_list<const char*> actions);
    static void addObject(HandlerTable&, std::initializer_list<const char*> actions);
    static void addShape(HandlerTable&, const std::string& action, const std::string& dataJson);
};

}
