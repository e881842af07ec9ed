/*
 * These helpers read back what a client run left behind: some filter the server's request log by
 * action or list the names in the account table, and the others build a window and spin the main
 * loop. They keep no state of their own, so a result describes the log or table at the moment of
 * the call.
 */
#include "tests/screenparts/session/AccountTestSupport.h"

#include "api/store/DBHelper.h"
#include "api/store/DBResultSet.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/Window.h"
#include "sandbox/Server.h"


namespace AccountTestSupport {

std::shared_ptr<UI::Window> makeKeyWindow()
{
    auto window = UI::Window::make();
    UI::GestureArena::install(*window);
    window->makeKeyAndVisible();
    return window;
}

void runUntilTransfersEnd()
{
    Fnd::RunLoop::main().runUntilOnlyTransitions();
}

std::vector<Sandbox::RecordedRequest> actionRequests(const Sandbox::Server& server, const std::string& action)
{
    std::vector<Sandbox::RecordedRequest> found;
    for (const auto& request : server.requests()) {
        if (request.action() == action)
            found.push_back(request);
    }
    return found;
}

std::vector<Sandbox::DecodedRequest> sent(const Sandbox::Server& server, const std::string& action)
{
    std::vector<Sandbox::DecodedRequest> found;
    for (const auto& request : server.requests()) {
        // The decoded form is tested before it is read, so a request without one is left out
        // instead of being dereferenced.
        if (request.decoded && request.decoded->action == action)
            found.push_back(*request.decoded);
    }
    return found;
}

std::vector<std::string> rememberedNames()
{
    DBHelper database;
    database.inittables();
    auto rows = database.getAllAccount();
    std::vector<std::string> names;
    while (rows.next())
        names.push_back(rows.stringForColumn("account").utf8());
    return names;
}

}
