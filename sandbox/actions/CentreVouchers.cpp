/*
 * Works out the state of vouchers for a user at a given time and lists a zone's vouchers as JSON.
 * The small functions each answer one question, from the voucher row alone or with a count from
 * voucher_claims, and zoneList combines them for every row of the page. Nothing here writes:
 * claims and remaining stock are only read, so a caller that hands out a voucher has to record
 * that itself.
 */
#include "sandbox/actions/CentreVouchers.h"

#include "sandbox/Clock.h"
#include "sandbox/actions/Paging.h"
#include "sandbox/actions/VoucherRecords.h"

#include <nlohmann/json.hpp>

#include <variant>

namespace Sandbox {

CentreVouchers::Window CentreVouchers::window(const Database::Row& voucher, std::int64_t now)
{
    // The row must carry both offset columns. Only when neither is null does the window move with
    // the day; otherwise the fixed starttime and endtime apply.
    const bool moving = !std::holds_alternative<std::nullptr_t>(voucher.at("open_offset"))
        && !std::holds_alternative<std::nullptr_t>(voucher.at("close_offset"));
    if (!moving)
        return { Database::integer(voucher, "starttime"), Database::integer(voucher, "endtime") };
    const std::int64_t day = Clock::dayStart(now);
    // Offsets count from the start of the day of `now`: with a day start of 1000000, offsets 36000
    // and 43200 give 1036000 to 1043200, and the next day the window shifts along.
    return { day + Database::integer(voucher, "open_offset"), day + Database::integer(voucher, "close_offset") };
}

bool CentreVouchers::isMember(Database& database, std::int64_t uid, std::int64_t now)
{
    // A membership whose endtime equals `now` has already ended.
    return !database.query("SELECT 1 FROM vip_members WHERE uid = ? AND endtime > ?", { uid, now }).empty();
}

std::int64_t CentreVouchers::claims(Database& database, std::int64_t uid, std::int64_t couponId)
{
    auto rows = database.query("SELECT COUNT(*) AS n FROM voucher_claims WHERE uid = ? AND coupon_id = ?", { uid, couponId });
    // COUNT yields one row even when nothing matches, so front() is valid.
    return Database::integer(rows.front(), "n");
}

std::int64_t CentreVouchers::claimedByAll(Database& database, const Database::Row& voucher)
{
    // Limited stock is counted from the row itself: total 100 with remain 40 means 60 claimed.
    // Without a total, the claims are counted instead.
    if (Database::integer(voucher, "total") > 0)
        return Database::integer(voucher, "total") - Database::integer(voucher, "remain");
    auto rows = database.query("SELECT COUNT(*) AS n FROM voucher_claims WHERE coupon_id = ?", { Database::integer(voucher, "coupon_id") });
    return Database::integer(rows.front(), "n");
}

bool CentreVouchers::limitReached(const Database::Row& voucher, std::int64_t claims)
{
    // A limit of 0 means no limit; with a limit of 2, the second claim reaches it.
    const std::int64_t limit = Database::integer(voucher, "user_limit_count");
    return limit > 0 && claims >= limit;
}

bool CentreVouchers::soldOut(const Database::Row& voucher) { return Database::integer(voucher, "total") > 0 && Database::integer(voucher, "remain") <= 0; }

std::string CentreVouchers::zoneList(Database& database, const std::string& zone, std::int64_t uid, std::int64_t now, const Paging& paging)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& row : database.query(std::string("SELECT ") + columns + " FROM vouchers WHERE zone = ? ORDER BY coupon_id LIMIT ? OFFSET ?",
             { zone, paging.size, paging.offset })) {
        const std::int64_t couponId = Database::integer(row, "coupon_id");
        const Window open = window(row, now);
        // Without a user the count stays 0, so status "10" cannot occur.
        const std::int64_t mine = uid > 0 ? claims(database, uid, couponId) : 0;
        // The user's own limit is tested first, so someone who has used it up sees "10" even when
        // the voucher is also sold out. The window plays no part in the status; it is sent as
        // begintime and endtime.
        const char* status = limitReached(row, mine) ? "10" : soldOut(row) ? "-1" : "1";
        const std::string id = std::to_string(couponId);
        list.push_back({ { "id", id }, { "coupon_id", id }, { "gameid", Database::text(row, "gameid") },
            { "coupon_name", Database::text(row, "title") }, { "amount", Database::text(row, "amount") },
            { "use_cdt", VoucherRecords::useCondition(Database::text(row, "use_amount")) }, { "range", Database::text(row, "range") },
            { "begintime", open.begin }, { "endtime", open.end }, { "status", status },
            { "get_count", claimedByAll(database, row) }, { "total_count", Database::integer(row, "total") },
            { "integral", Database::text(row, "integral") }, { "goods_type", Database::text(row, "goods_type") },
            { "game_type", Database::text(row, "game_type") }, { "user_limit_count", Database::text(row, "user_limit_count") },
            { "goods_pic", Database::text(row, "goods_pic") } });
    }
    return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}
