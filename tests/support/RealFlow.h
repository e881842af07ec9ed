#pragma once

#include <source_location>
#include <string>
#include <vector>

namespace Sandbox {
class Server;
}

namespace TestSupport {

// Checks what a flow reached on the sandbox: no unimplemented action, and no stand-in action
// (one that answers the reply's shape only) but those in `allowedStandIns`. A flow that is not
// real yet lists the stand-ins it reaches, each with the step that will build it; a listed
// action that has a real handler by now fails too, so the list shrinks as steps land. Prints
// the stand-ins the flow reached.
void expectRealFlow(Sandbox::Server&, const std::vector<std::string>& allowedStandIns = {},
    std::source_location where = std::source_location::current());

}
