/*
 * Creates a player's order for one offer of an H5 game and answers with the fields needed to pay
 * it. The path names the game; the game, the session and the offer are then checked in that order,
 * each with its own failure reply. Next the order row is stored, the user's surplus unpaid orders
 * are dropped and the payment fields are built to suit the kind. The pay pages later find the
 * order by its number and secret.
 */
#include "platform/foundation/Json.h"
#include "sandbox/AccountSecrets.h"
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/Handler.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace Sandbox {

namespace {

constexpr std::string_view h5OrderPrefix = "/play/";
constexpr std::string_view h5OrderSuffix = "/order";
// A player's unpaid orders kept per user; older unpaid ones are dropped, paid ones stay.
constexpr std::int64_t h5OrderCap = 20;

// The game of "/play/<gameid>/order"; 0 for any other path.
std::int64_t h5OrderGame(std::string_view path)
{
    if (!path.starts_with(h5OrderPrefix) || !path.ends_with(h5OrderSuffix))
        return 0;
    // In "/play/order" the prefix and suffix share a slash: 11 - 6 - 6 wraps round to the largest
    // size, substr clips it to "order", and the number parse below rejects that.
    std::string_view digits = path.substr(h5OrderPrefix.size(), path.size() - h5OrderPrefix.size() - h5OrderSuffix.size());
    std::int64_t gameid = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), gameid);
    // The end check refuses trailing text such as "12x", and empty digits fail as an error. A
    // negative number does parse, so the caller tests for <= 0.
    if (error != std::errc() || end != digits.data() + digits.size())
        return 0;
    return gameid;
}

const char* h5OrderLetter(const std::string& kind)
{
    return kind == "ali" ? "A" : kind == "wx" ? "W" : "H";
}

}

// An order of one of the game's offers ("kind": ali, wx or wxh5) for the live session's user;
// the reply carries what the page posts to pay it.
std::optional<Reply> serveH5GameOrderPost(HandlerContext& context, const std::string& path)
{
    const std::int64_t gameid = h5OrderGame(path);
    // Nothing is returned only for a path that names no order; later failures are replies.
    if (gameid <= 0)
        return std::nullopt;
    auto& database = context.database;
    if (database.query("SELECT 1 FROM games WHERE gameid = ? AND game_type = 3", { gameid }).empty()) {
        Reply missing = Reply::error("没有这个游戏");
        missing.status = 404;
        return missing;
    }
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid <= 0)
        return Sessions::noLogin();
    const std::string kind = context.request.value("kind");
    auto offers = database.query(
        "SELECT id, package, wx_plug_url, total_amount, subject FROM h5_game_orders WHERE gameid = ? AND kind = ?",
        { gameid, kind });
    if (offers.empty())
        return Reply::error("没有这个充值项");
    const auto& offer = offers.front();

    // A WeChat order's pay page takes it only with its secret; the database keeps the digest.
    const std::string secret = kind == "ali" ? std::string() : AccountSecrets::randomHex(16);
    // The id is worked out inside the statement because the order number contains it: game 12,
    // kind wx and n = 7 give "H512W00000007". An ali order stores an empty pay_key, which
    // h5PayOrder refuses, so the pay pages cannot open it.
    database.run("INSERT INTO h5_game_player_orders (id, out_trade_no, uid, offer, created, pay_key) "
                 "SELECT n, printf('H5%d%s%08d', ?, ?, n), ?, ?, ?, ? FROM (SELECT COALESCE(MAX(id), 0) + 1 AS n FROM h5_game_player_orders)",
        { gameid, std::string(h5OrderLetter(kind)), uid, offer.at("id"), context.clock.now(),
            secret.empty() ? std::string() : AccountSecrets::digest(secret) });
    const std::string order = Database::text(
        database.query("SELECT out_trade_no FROM h5_game_player_orders WHERE id = ?", { database.lastInsertId() }).front(),
        "out_trade_no");
    // Runs after the insert, so the new order counts towards the cap: with 20 unpaid ones already
    // there, the oldest goes. The newest row is kept, so trimming does not free the highest id for
    // reuse.
    database.run("DELETE FROM h5_game_player_orders WHERE uid = ? AND paid = 0 AND id NOT IN "
                 "(SELECT id FROM h5_game_player_orders WHERE uid = ? AND paid = 0 ORDER BY id DESC LIMIT ?)",
        { uid, uid, h5OrderCap });

    const std::string h5 = CatalogueJson::hostRoot(database, "h5");
    Fnd::Json data = Fnd::Json::object({ { "out_trade_no", order } });
    if (kind == "ali") {
        data.set("pay_str", "app_id=2021000000000001&biz_content={\"out_trade_no\":\"" + order + "\",\"total_amount\":\""
                + Database::text(offer, "total_amount") + "\",\"subject\":\"" + Database::text(offer, "subject")
                + "\"}&sign=sandbox");
    } else if (kind == "wx") {
        data.set("package", Database::text(offer, "package"));
        // The plain secret leaves only in this link; it cannot be rebuilt from the stored digest.
        data.set("wx_url", h5 + "/pay/cashier?out_trade_no=" + order + "&key=" + secret);
        data.set("wx_plug_url", CatalogueJson::expandHosts(database, Database::text(offer, "wx_plug_url")));
    } else {
        data.set("wx_url", h5 + "/pay/wxh5?out_trade_no=" + order + "&key=" + secret + "&is_wx_h5pay=1");
    }
    return Reply::ok(data.dump());
}

}
