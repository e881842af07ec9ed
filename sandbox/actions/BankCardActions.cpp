#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Sandbox {

namespace {

// "unbound_bandcard": removes one saved card (bank_id = the card's id) of the logged-in user.
// A user without a real name on record is asked for one first ("empty_idcard").
Reply unboundBandcard(HandlerContext& context)
{
    Database& database = context.database;
    std::int64_t uid = 0;
    if (Sessions::of(database, context.request, &uid) != Sessions::State::Live)
        return Sessions::noLogin();
    auto users = database.query("SELECT real_name FROM users WHERE uid = ?", { uid });
    if (users.empty())
        return Sessions::noLogin();
    if (Database::text(users.front(), "real_name").empty())
        return Reply::envelope("empty_idcard", "请先完成实名认证");
    const std::string cardId = context.request.value("bank_id");
    if (cardId.empty() || database.query("SELECT 1 FROM bank_cards WHERE id = ? AND uid = ?", { cardId, uid }).empty())
        return Reply::error("银行卡不存在");
    database.run("DELETE FROM bank_cards WHERE id = ? AND uid = ?", { cardId, uid });
    return Reply::ok(nlohmann::json("解绑成功").dump());
}

}

void registerBankCardActions(HandlerTable& table) { table.add("unbound_bandcard", unboundBandcard); }

}
