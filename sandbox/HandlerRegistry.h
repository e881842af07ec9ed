#pragma once

#include "sandbox/Forward.h"
#include "sandbox/Handler.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Sandbox {

// The actions a running server answers, by action word ("api"). Safe to use from any thread.
// It starts from the built-in table (HandlerTable); what changes it later is a test's doing.
class HandlerRegistry {
public:
    HandlerRegistry() = default;
    // The table's actions; each but the OwnSession ones answers "no_login" to a stale session
    // before it runs.
    explicit HandlerRegistry(const HandlerTable& table);

    // A test's handler for `action` in place of the one it had, if any, a stand-in's included;
    // it runs with no session check.
    void add(const std::string& action, Handler handler);
    // A test's stand-in (a handler that answers the reply's shape only) for `action`.
    void addStandIn(const std::string& action, Handler handler);
    void remove(const std::string& action);
    // The actions of one group (a register...Actions function of Actions.h) in place of those
    // registered, as the group declares them but with no session check: what a test does whose
    // requests carry made-up sessions.
    void replaceWith(const std::function<void(HandlerTable&)>& group);

    std::optional<Handler> find(const std::string& action) const;
    bool isStandIn(const std::string& action) const;
    std::vector<std::string> actions() const;
    std::vector<std::string> standIns() const;

private:
    void put(const std::string& action, Handler handler, bool standIn);

    mutable std::mutex m_mutex;
    std::map<std::string, Handler> m_handlers;
    std::set<std::string> m_standIns;
};

}
