#pragma once

#include "sandbox/RecordedRequest.h"

#include <memory>
#include <string>
#include <vector>

namespace Sandbox {
class Server;
}
namespace UI {
class Window;
}

// Pieces the account fixtures share.
namespace AccountTestSupport {

// A new window, key and visible, with the gesture arena installed.
std::shared_ptr<UI::Window> makeKeyWindow();

// Turns the main loop until no transfer is left (at most 10 s of real time), without moving
// the clock.
void runUntilTransfersEnd();

// The requests of one action that reached the sandbox, in order.
std::vector<Sandbox::RecordedRequest> actionRequests(const Sandbox::Server& server, const std::string& action);
// The same, decoded.
std::vector<Sandbox::DecodedRequest> sent(const Sandbox::Server& server, const std::string& action);

// The remembered names of table acc, newest first.
std::vector<std::string> rememberedNames();

}
