#pragma once

#include "sandbox/Forward.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Sandbox {

// What a handler of an action sees: the decoded request, its uploaded files, the host it was
// sent to, this server's catalogue, its clock and its TLS port (for addresses it hands out).
// Handlers run on the server's thread, one at a time.
struct HandlerContext {
    const DecodedRequest& request;
    const std::vector<UploadedFile>& files;
    const std::string& host;
    Database& database;
    const Clock& clock;
    std::uint16_t tlsPort { 0 };
};

using Handler = std::function<Reply(HandlerContext&)>;

// The actions the server answers, by action word ("api"). Safe to extend from any thread.
// A stand-in answers the reply's shape only (ActionShapes); the server records each request
// that reaches one. Adding a handler for an action makes it real.
class HandlerRegistry {
public:
    void add(const std::string& action, Handler handler);
    void addStandIn(const std::string& action, Handler handler);
    void remove(const std::string& action);
    // Replaces every handler by `wrap(handler)`; a stand-in stays one.
    void wrapEach(const std::function<Handler(Handler)>& wrap);
    std::optional<Handler> find(const std::string& action) const;
    bool isStandIn(const std::string& action) const;
    std::vector<std::string> actions() const;
    std::vector<std::string> standIns() const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, Handler> m_handlers;
    std::set<std::string> m_standIns;
};

// Adds every action the sandbox implements; each subsystem's handlers are added here.
void registerBuiltinHandlers(HandlerRegistry&);

}
