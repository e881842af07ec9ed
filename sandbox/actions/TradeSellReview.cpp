/*
 * Moves a listing out of review with one guarded UPDATE per decision, so checking the status and
 * changing it cannot come apart.
 */
#include "sandbox/actions/TradeSellReview.h"

#include "sandbox/Database.h"

namespace Sandbox {

bool TradeSellReview::approve(Database& database, std::int64_t gid, std::int64_t now)
{
    // A repeated approval finds status 3, matches no row and returns false.
    return database.run("UPDATE trade_goods SET status = 3, verify_time = ?, show_time = ?, fail_reason = '' "
                        "WHERE gid = ? AND status IN (1, 2)",
               { now, now, gid })
        > 0;
}

bool TradeSellReview::refuse(Database& database, std::int64_t gid, const std::string& reason)
{
    return database.run("UPDATE trade_goods SET status = -1, fail_reason = ? WHERE gid = ? AND status IN (1, 2)", { reason, gid }) > 0;
}

}
