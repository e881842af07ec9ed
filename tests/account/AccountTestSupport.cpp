/*
 * Gives the account tests a key window, a way to wait for the network, and views of what the
 * sandbox server and the local database hold. Tests trigger an action, call runUntilTransfersEnd,
 * and then read the recorded requests. Read earlier, a request still on its way could be absent.
 */
#include "tests/account/AccountTestSupport.h"

#include "api/store/DBHelper.h"
#include "api/store/DBResultSet.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/Window.h"
#include "sandbox/Server.h"

#include <chrono>
#include <thread>

namespace AccountTestSupport {

std::shared_ptr<UI::Window> makeKeyWindow()
{
    auto window = UI::Window::make();
    UI::GestureArena::install(*window);
    window->makeKeyAndVisible();
    return window;
}

// Drains the loop at least once, then repeats while a transfer is busy. After ten seconds it
// returns without reporting a failure, so the caller's own checks must notice.
void runUntilTransfersEnd()
{
    auto& loop = Fnd::RunLoop::main();
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        while (loop.runOnce()) { }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (loop.busyCount(Fnd::BusyKind::Transfer) > 0 && std::chrono::steady_clock::now() < giveUp);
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

// Returns only requests that were decoded; actionRequests returns the raw records, decoded or not.
std::vector<Sandbox::DecodedRequest> sent(const Sandbox::Server& server, const std::string& action)
{
    std::vector<Sandbox::DecodedRequest> found;
    for (const auto& request : server.requests()) {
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
