#include "tests/support/RealFlow.h"

#include "sandbox/HandlerRegistry.h"
#include "sandbox/Server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace TestSupport {

namespace {

// Each action once, in order of first arrival.
std::vector<std::string> distinctActions(const std::vector<std::string>& actions)
{
    std::vector<std::string> distinct;
    for (const auto& action : actions) {
        if (std::find(distinct.begin(), distinct.end(), action) == distinct.end())
            distinct.push_back(action);
    }
    return distinct;
}

}

void expectRealFlow(Sandbox::Server& server, const std::vector<std::string>& allowedStandIns, std::source_location where)
{
    // Adds the caller's file and line to each failure below, which would otherwise point only
    // here.
    testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "the flow checked here");
    auto unimplemented = distinctActions(server.unimplemented());
    for (const auto& action : unimplemented)
        ADD_FAILURE() << "the flow asked for the unimplemented action " << action;

    auto reached = distinctActions(server.standIns());
    if (!reached.empty()) {
        std::string line = "stand-in actions reached: ";
        // Comparing addresses with the first element tells where no comma is needed.
        for (const auto& action : reached)
            line += (&action == &reached.front() ? "" : ", ") + action;
        std::printf("%s\n", line.c_str());
    }
    for (const auto& action : reached) {
        if (std::find(allowedStandIns.begin(), allowedStandIns.end(), action) == allowedStandIns.end())
            ADD_FAILURE() << "the flow reached the stand-in action " << action
                          << ": give it a real handler, or list it among the flow's stand-ins with the step that builds it";
    }
    for (const auto& action : allowedStandIns) {
        if (!server.handlers().isStandIn(action))
            ADD_FAILURE() << action << " is listed as a stand-in of the flow but is not one (any more): take it off the list";
    }
}

}
