/*
 * Works out a user's membership kind from the two end dates on record; no row means None, and an
 * empty date reads as 0.
 */
#include "sandbox/actions/VipMembers.h"

#include "sandbox/Database.h"

#include <string>

namespace Sandbox {

VipMembers::Kind VipMembers::kindOf(Database& database, std::int64_t uid, std::int64_t now)
{
    auto rows = database.query("SELECT endtime, endtime_vip FROM vip_members WHERE uid = ?", { uid });
    if (rows.empty())
        return None;
    auto number = [&](const char* column) {
        const std::string text = Database::text(rows.front(), column);
        return text.empty() ? std::int64_t { 0 } : std::stoll(text);
    };
    const std::int64_t E = number("endtime");
    const std::int64_t V = number("endtime_vip");
    if (now > E)
        return None;
    // With E = 200 and V = 100, now = 150 gives Ordinary and now = 50 gives Plus.
    if (V < now && now < E)
        return Ordinary;
    return now < V ? Plus : None;
}

}
