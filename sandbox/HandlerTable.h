#pragma once

#include "sandbox/Handler.h"

#include <map>
#include <string>

namespace Sandbox {

// The actions of the sandbox's groups (sandbox/actions/Actions.h) as each group declares them,
// before a server answers any. A word is declared once: a second declaration, of any kind,
// throws std::logic_error naming it, so no group overwrites another's handler and the order
// in which the groups are declared does not matter.
class HandlerTable {
public:
    enum class Kind {
        Real, // the server first answers "no_login" to a stale session (Sessions::requireLive)
        OwnSession, // proves the request's user by itself, with no session check before it
        StandIn, // answers the reply's shape only; the server records each request reaching it
    };
    struct Entry {
        Handler handler;
        Kind kind;
    };

    void add(const std::string& action, Handler handler);
    void addOwnSession(const std::string& action, Handler handler);
    // A stand-in for an action that has no real handler yet: "ok" with `dataJson` as "data"
    // ("[]" for a list, "{}" for an object).
    void addStandIn(const std::string& action, const std::string& dataJson);

    const std::map<std::string, Entry>& entries() const { return m_entries; }

private:
    void declare(const std::string& action, Entry entry);

    std::map<std::string, Entry> m_entries;
};

}
