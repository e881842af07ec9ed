/*
 * Reads a game's gift packs together with one user's claims in a single query and renders the rows
 * as JSON array text, which the game detail record parses back and embeds.
 */
#include "sandbox/actions/GiftRecords.h"

#include "sandbox/Database.h"

#include <nlohmann/json.hpp>

namespace Sandbox {

std::string GiftRecords::cardlist(Database& database, std::int64_t gameid, std::int64_t uid)
{
    using Json = nlohmann::ordered_json;
    Json list = Json::array();
    // The uid test sits in the join condition, not in WHERE, so a pack the user has not claimed
    // still yields a row, with a NULL code. Its placeholder comes first in the text, hence uid
    // before gameid in the parameters.
    auto rows = database.query(
        "SELECT g.cardid, g.gameid, g.cardname, g.cardinfo, g.howget, g.total, g.remain, g.card_type, g.youxiaoqi, "
        "g.need_pay_type, g.need_pay_begin, g.need_pay_end, g.need_pay_total, g.label, c.code "
        "FROM gifts g LEFT JOIN gift_claims c ON c.cardid = g.cardid AND c.uid = ? "
        "WHERE g.gameid = ? ORDER BY g.sort, g.cardid",
        { uid, gameid });
    for (const auto& row : rows) {
        Json gift;
        gift["id"] = Database::text(row, "cardid");
        gift["cardid"] = Database::text(row, "cardid");
        gift["gameid"] = Database::text(row, "gameid");
        gift["cardname"] = Database::text(row, "cardname");
        gift["cardcontent"] = Database::text(row, "cardinfo");
        gift["cardusage"] = Database::text(row, "howget");
        gift["cardcountall"] = Database::text(row, "total");
        gift["cardkucun"] = Database::text(row, "remain");
        gift["libaokucun"] = Database::text(row, "remain");
        gift["youxiaoqi"] = Database::text(row, "youxiaoqi");
        gift["card_type"] = std::get<std::int64_t>(row.at("card_type"));
        gift["need_pay_type"] = std::get<std::int64_t>(row.at("need_pay_type"));
        gift["need_pay_begin"] = Database::text(row, "need_pay_begin");
        gift["need_pay_end"] = Database::text(row, "need_pay_end");
        gift["need_pay_total"] = Database::text(row, "need_pay_total");
        gift["label"] = Database::text(row, "label");
        // Without a login the code stays empty, whatever the join found for uid 0.
        gift["card"] = uid > 0 ? Database::text(row, "code") : std::string();
        list.push_back(std::move(gift));
    }
    // Bytes that are not valid UTF-8 become the replacement character; the default handler would
    // throw.
    return list.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}
