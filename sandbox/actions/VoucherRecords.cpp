/*
 * Builds the voucher lists that clients show and hands out vouchers by kind. couponList is the
 * base view of a game's vouchers with the user's claim status, and cardList reads that JSON back
 * to add range, validity and game details. granted and grant select the same vouchers for a kind,
 * in the same order, one to show them and the other to store them as claims.
 */
#include "sandbox/actions/VoucherRecords.h"

#include "sandbox/Database.h"

#include <nlohmann/json.hpp>

#include <variant>

namespace Sandbox {

namespace {

using VoucherJson = nlohmann::ordered_json;

std::string voucherDump(const VoucherJson& json)
{
    return json.dump(-1, ' ', false, VoucherJson::error_handler_t::replace);
}

// Any value that is not an integer counts as 0, including the NULL game_type left by a voucher
// whose game is not on record.
std::int64_t voucherNumber(const Database::Row& row, const char* column)
{
    const auto& value = row.at(column);
    return std::holds_alternative<std::int64_t>(value) ? std::get<std::int64_t>(value) : 0;
}

}

std::string VoucherRecords::couponList(Database& database, std::int64_t gameid, std::int64_t uid)
{
    VoucherJson list = VoucherJson::array();
    // The claim is looked up in a subquery and not joined, so a voucher claimed twice by the user
    // still gives one row. A NULL zone fails the comparison as well and drops the voucher.
    for (const auto& row : database.query("SELECT v.coupon_id, v.title, v.amount, v.use_amount, v.remain, "
                                          "(SELECT c.uid FROM voucher_claims c WHERE c.coupon_id = v.coupon_id AND c.uid = ? LIMIT 1) AS claimer "
                                          "FROM vouchers v WHERE v.gameid = ? AND v.zone <> 'mall' ORDER BY v.coupon_id",
             { uid, gameid })) {
        const bool claimed = !std::holds_alternative<std::nullptr_t>(row.at("claimer"));
        const bool left = std::get<std::int64_t>(row.at("remain")) > 0;
        // A claim outweighs the stock: a claimed voucher with none left is still "10", not "-1".
        list.push_back({ { "coupon_id", std::to_string(std::get<std::int64_t>(row.at("coupon_id"))) },
            { "title", Database::text(row, "title") }, { "amount", Database::text(row, "amount") },
            { "use_amount", Database::text(row, "use_amount") }, { "status", claimed ? "10" : left ? "1" : "-1" } });
    }
    return voucherDump(list);
}

std::string VoucherRecords::cardList(Database& database, std::int64_t gameid, std::int64_t uid)
{
    // Reusing couponList keeps the choice of vouchers and the status rule in one place; a change
    // to its keys must be matched here.
    VoucherJson vouchers = VoucherJson::parse(couponList(database, gameid, uid), nullptr, false);
    VoucherJson cards = VoucherJson::array();
    if (!vouchers.is_array())
        return voucherDump(cards);
    for (const auto& voucher : vouchers) {
        const std::string id = voucher.value("coupon_id", std::string());
        auto rows = database.query("SELECT v.range, v.valid_days, g.gamename, g.game_type FROM vouchers v "
                                   "LEFT JOIN games g ON g.gameid = v.gameid WHERE v.coupon_id = ?",
            { std::stoll(id) });
        if (rows.empty())
            continue;
        std::string range = Database::text(rows[0], "range");
        // A voucher without a range text is described as limited to its game.
        if (range.empty())
            range = "仅限《" + Database::text(rows[0], "gamename") + "》使用";
        // The client's card has coupon_id and status as numbers, so the texts "10", "1" and "-1"
        // are converted back.
        cards.push_back({ { "coupon_id", std::stoll(id) }, { "gameid", std::to_string(gameid) },
            { "coupon_name", voucher.value("title", std::string()) }, { "amount", voucher.value("amount", std::string()) },
            { "use_cdt", useCondition(voucher.value("use_amount", std::string())) }, { "range", range },
            { "expiry", "领取后" + std::to_string(voucherNumber(rows[0], "valid_days")) + "天内有效" },
            { "game_type", voucherNumber(rows[0], "game_type") }, { "status", std::stoi(voucher.value("status", std::string("0"))) } });
    }
    return voucherDump(cards);
}

std::string VoucherRecords::useCondition(const std::string& useAmount)
{
    // Empty and "0" both mean no minimum spend; "30" would read as usable from 30 yuan.
    if (useAmount.empty() || useAmount == "0")
        return "任意金额可用";
    return "满" + useAmount + "元可用";
}

std::string VoucherRecords::granted(Database& database, const std::string& kind)
{
    VoucherJson list = VoucherJson::array();
    for (const auto& row : database.query("SELECT v.coupon_id, v.title, v.amount, v.use_amount, v.range FROM granted_vouchers k "
                                          "JOIN vouchers v ON v.coupon_id = k.coupon_id WHERE k.grant_kind = ? ORDER BY k.sort, k.coupon_id",
             { kind }))
        list.push_back({ { "coupon_id", std::to_string(voucherNumber(row, "coupon_id")) }, { "coupon_name", Database::text(row, "title") },
            { "amount", Database::text(row, "amount") }, { "use_cdt", useCondition(Database::text(row, "use_amount")) },
            { "range", Database::text(row, "range") } });
    return voucherDump(list);
}

// Nothing here looks for an earlier grant, so it is up to the caller to call it once.
void VoucherRecords::grant(Database& database, std::int64_t uid, const std::string& kind, std::int64_t now)
{
    // Expiry counts from the grant: valid_days 7 at now = 1000 gives 1000 + 604800 = 605800. The
    // kind is bound twice, as the claim's source and as the filter.
    database.run("INSERT INTO voucher_claims (uid, coupon_id, claimed, expires, source) "
                 "SELECT ?, v.coupon_id, ?, ? + v.valid_days * 86400, ? FROM granted_vouchers k "
                 "JOIN vouchers v ON v.coupon_id = k.coupon_id WHERE k.grant_kind = ? ORDER BY k.sort, k.coupon_id",
        { uid, now, now, kind, kind });
}

}
