#pragma once

#include "platform/foundation/Json.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

// The "reserve" requests of one page, at most one per game id at a time: the server toggles,
// so a second tap while the first is in flight would undo it. The ids are the page's, not the
// reused rows'.
class ReserveRequests {
public:
    bool inFlight(const std::string& gameid) const { return m_ids->count(gameid) > 0; }
    // Sends "reserve" for the game unless one is in flight for it (then false). `reply` gets
    // the reply, `login` runs when the session has ended; a transport failure only ends it.
    bool send(const std::string& gameid, std::function<void(const Fnd::Json&)> reply, std::function<void()> login);

private:
    std::shared_ptr<std::set<std::string>> m_ids { std::make_shared<std::set<std::string>>() };
};
