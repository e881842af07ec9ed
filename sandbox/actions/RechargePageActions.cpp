/*
 * Answers two requests about paying: one builds a JSON object from a settings table and the
 * session user's own rows, the other looks that user up in a list. Both resolve the session first
 * and bind the user id it yields into their queries. Without a live session the first refuses,
 * while the second still gives an ordinary reply.
 */
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// The pay configuration of the recharge page: every setting of the catalogue, the user's last
// pay methods and saved bank cards.
Reply payGoldPage(HandlerContext& context)
{
    Database& database = context.database;
    std::int64_t uid = 0;
    if (Sessions::of(database, context.request, &uid) != Sessions::State::Live)
        return Sessions::noLogin();
    Json data = Json::object();
    // The row order carries through to the reply, because ordered_json keeps keys in the order
    // they were inserted.
    for (const auto& row : database.query("SELECT name, value, is_json FROM recharge_page_settings ORDER BY rowid")) {
        const std::string value = Database::text(row, "value");
        if (std::get<std::int64_t>(row.at("is_json")) != 0)
            data[Database::text(row, "name")] = Json::parse(value, nullptr, false);
        else
            data[Database::text(row, "name")] = value;
    }
    Json recent = Json::array();
    for (const auto& row : database.query("SELECT currency_code, paytype, paytype_code_id, is_success_pay "
                                          "FROM recharge_recent_methods WHERE uid = ? ORDER BY position",
             { uid })) {
        recent.push_back({ { "currency_code", Database::text(row, "currency_code") }, { "paytype", Database::text(row, "paytype") },
            { "paytype_code_id", Database::text(row, "paytype_code_id") }, { "is_success_pay", Database::text(row, "is_success_pay") } });
    }
    // Set after the settings loop, so a setting row of the same name would be overwritten; the
    // same holds for bank_list.
    data["pay_recommend_arr"] = recent;
    // The rows arrive as JSON text and are parsed again so that they nest as an array instead of a
    // quoted string.
    data["bank_list"] = Json::parse(CatalogueJson::array(database.query(
                                        "SELECT id, bank_id, bank_name, acc_type, account_number, real_name, idcard, mobile "
                                        "FROM bank_cards WHERE uid = ? ORDER BY id",
                                        { uid })),
        nullptr, false);
    return Reply::ok(CatalogueJson::expandHosts(database, data.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

// Whether the user's payments failed often enough for the help page: "1" for the users listed,
// "0" for any other user and for a visitor without a session.
Reply checkFailPay(HandlerContext& context)
{
    Database& database = context.database;
    std::int64_t uid = 0;
    // The && stops before the query unless the session is live, so uid is not looked up while it
    // is still 0.
    bool listed = Sessions::of(database, context.request, &uid) == Sessions::State::Live
        && !database.query("SELECT 1 FROM failed_pay_users WHERE uid = ?", { uid }).empty();
    return Reply::ok(Json { { "fail_pay_max", listed ? "1" : "0" } }.dump());
}

}

void registerRechargePageActions(HandlerTable& table)
{
    table.add("pay_gold_page", payGoldPage);
    table.add("check_fail_pay", checkFailPay);
}

}
