#pragma once

#include "sandbox/Forward.h"

#include <cstdint>
#include <string>

namespace Sandbox {

// The users' income and expense ledgers (table ledger_entries of data/54-ledger.sql): the
// platform-coin ledger answered by "gold_record" and the points ledger answered by
// "community_integral_balance", twelve rows a page, newest first.
class LedgerActions {
public:
    LedgerActions() = delete;

    // One movement of a user's platform coins.
    struct CoinRow {
        std::int64_t uid { 0 };
        bool income { true };
        std::int64_t logtime { 0 }; // seconds since 1970
        std::string jiapingtaibi; // the amount as shown, with its sign ("+100", "-30")
        std::string orderTotal; // the money paid, "" when none
        std::string remark; // the kind of movement
        std::string content; // the note, "" when none
        int togamestatus { 1 };
    };

    // Adds a row to the coin ledger; runs on the server thread (a handler, or
    // Server::withDatabase).
    static void addCoinRow(Database&, const CoinRow&);
    // Moves `amount` coins (decimal text, > 0) into (row.income) or out of the user's balance
    // (users.coins, two decimals) and adds `row` with the signed amount. False, with nothing
    // written, when the user is unknown or an expense exceeds the balance. Call it inside the
    // handler's transaction.
    static bool moveCoins(Database&, CoinRow row, const std::string& amount);

    // The user's points balance; 0 for an unknown user.
    static std::int64_t points(Database&, std::int64_t uid);

    // Moves `delta` points into (delta > 0) or out of (delta < 0) the user's balance
    // (users.integral) and writes the matching row of the points ledger ("+20" / "-10", remark
    // the kind of movement, content the note). False, with nothing written, when the user is
    // unknown or the balance would fall below 0. Call it inside the handler's transaction.
    static bool movePoints(Database&, std::int64_t uid, std::int64_t delta, std::int64_t logtime, const std::string& remark,
        const std::string& content = {});
};

}
