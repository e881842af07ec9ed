/*
 * Keeps login sessions as rows of the sessions table, which store digests of the token and auth
 * strings instead of the strings. A pair made by open is inserted through add; a later request is
 * judged by of, which matches token and uid together, while uidOfAuth finds the account from the
 * auth string alone. liveUid and requireLive both rest on the state that of returns.
 */
#include "sandbox/Sessions.h"

#include "sandbox/AccountSecrets.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/Reply.h"

#include <charconv>

namespace Sandbox {

Sessions::Issued Sessions::open(Database& database, std::int64_t uid, std::int64_t now)
{
    // A pair that add turns down is dropped and a new one drawn, so the caller gets only a stored
    // pair.
    while (true) {
        Issued issued { AccountSecrets::randomHex(16), AccountSecrets::randomHex(16) };
        if (add(database, uid, issued.token, issued.auth, now))
            return issued;
    }
}

bool Sessions::add(Database& database, std::int64_t uid, const std::string& token, const std::string& auth, std::int64_t now)
{
    // OR IGNORE turns a uniqueness conflict into no insert, so the result is then false instead of
    // an error.
    return database.run("INSERT OR IGNORE INTO sessions (token_hash, auth_hash, uid, created) VALUES (?, ?, ?, ?)",
               { AccountSecrets::digest(token), AccountSecrets::digest(auth), uid, now })
        == 1;
}

std::optional<std::int64_t> Sessions::uidOfAuth(Database& database, const std::string& auth)
{
    if (auth.empty())
        return std::nullopt;
    auto rows = database.query("SELECT uid FROM sessions WHERE auth_hash = ?", { AccountSecrets::digest(auth) });
    if (rows.empty())
        return std::nullopt;
    return std::get<std::int64_t>(rows.front().at("uid"));
}

void Sessions::endAll(Database& database, std::int64_t uid)
{
    database.run("DELETE FROM sessions WHERE uid = ?", { uid });
}

int Sessions::count(Database& database, std::int64_t uid)
{
    auto rows = database.query("SELECT COUNT(*) AS n FROM sessions WHERE uid = ?", { uid });
    return static_cast<int>(std::get<std::int64_t>(rows.front().at("n")));
}

Sessions::State Sessions::of(Database& database, const DecodedRequest& request, std::int64_t* uid)
{
    auto* token = request.find("token");
    std::string uidText = request.value("uid");
    // No token with uid "0" is None, but no token with uid "7" is Stale.
    if ((!token || token->empty()) && (uidText.empty() || uidText == "0"))
        return State::None;
    std::int64_t number = 0;
    auto [end, error] = std::from_chars(uidText.data(), uidText.data() + uidText.size(), number);
    // "12x" parses as 12 but stops before the end, so it is Stale too.
    if (!token || token->empty() || error != std::errc() || end != uidText.data() + uidText.size() || number <= 0)
        return State::Stale;
    auto rows = database.query("SELECT 1 FROM sessions WHERE token_hash = ? AND uid = ?", { AccountSecrets::digest(*token), number });
    if (rows.empty())
        return State::Stale;
    if (uid)
        *uid = number;
    return State::Live;
}

std::int64_t Sessions::liveUid(HandlerContext& context)
{
    std::int64_t uid = 0;
    // 0 can stand for no live session because of accepts only positive uids.
    return of(context.database, context.request, &uid) == State::Live ? uid : 0;
}

Reply Sessions::noLogin() { return Reply::envelope("no_login", "登录已失效，请重新登录"); }

Handler Sessions::requireLive(Handler handler)
{
    return [handler = std::move(handler)](HandlerContext& context) {
        // A request in state None still reaches the handler.
        if (of(context.database, context.request) == State::Stale)
            return noLogin();
        return handler(context);
    };
}

}
