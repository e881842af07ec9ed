#pragma once

#include "sandbox/Forward.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Sandbox {

// Sub-account recycling over data/80-recycle.sql: the recyclable sub-accounts of a user, the SMS
// code that confirms a recycling, the records, buying back and deleting. A sub-account fetches
// 3 % of its recharges (game_recharges), credited to the user's coins; it may be bought back at
// that price for 72 hours while it is still recycled.
class RecycleActions {
public:
    RecycleActions() = delete;

    static constexpr std::int64_t ransomSeconds = 72 * 3600;
    static constexpr std::int64_t codeLifetime = 300;

    // The newest code "recycle_get_code" issued to `uid` (what the SMS would have said). Runs on
    // the server thread through Server::withDatabase, so it needs a running server.
    static std::optional<std::string> lastCode(Server&, std::int64_t uid);
};

}
