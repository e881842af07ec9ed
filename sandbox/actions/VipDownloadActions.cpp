/*
 * Answers a member's request to download a game's iOS package. After the login and game checks, a
 * scripted answer takes precedence; otherwise the user joins the game's queue and is told whether
 * to wait, that the package is being prepared, or where to get it. The client is expected to ask
 * again, since nothing here moves a row on to ready.
 */
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace Sandbox {

namespace {

// The payment plug-in, which is no catalogue game.
constexpr const char* plugInGameId = "100002";
// The link given when a ready row has no down_url of its own.
constexpr const char* sampleManifest = "itms-services://?action=download-manifest&url={web}/download/manifest.plist";

bool isKnownGame(Database& database, const std::string& gameid)
{
    if (gameid == plugInGameId)
        return true;
    // Eighteen digits always fit a 64-bit integer, while nineteen may not, so std::stoll below can
    // neither overflow nor meet text that is not a number.
    if (gameid.empty() || gameid.size() > 18 || gameid.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return !database.query("SELECT 1 FROM games WHERE gameid = ?", { std::stoll(gameid) }).empty();
}

// The next scripted answer for this user and game, taken once.
std::optional<Reply> scriptedAnswer(Database& database, std::int64_t uid, const std::string& gameid)
{
    // Answers are used in id order: with ids 4 and 7 stored, this request takes 4 and deletes it,
    // and the next one takes 7.
    auto rows = database.query(
        "SELECT id, state, msg, data FROM vip_download_answers WHERE uid = ? AND gameid = ? ORDER BY id LIMIT 1", { uid, gameid });
    if (rows.empty())
        return std::nullopt;
    database.run("DELETE FROM vip_download_answers WHERE id = ?", { std::get<std::int64_t>(rows[0].at("id")) });
    return Reply::envelope(Database::text(rows[0], "state"), Database::text(rows[0], "msg"),
        CatalogueJson::expandHosts(database, Database::text(rows[0], "data")));
}

Reply vipDownload(HandlerContext& context)
{
    Database& database = context.database;
    std::int64_t uid = 0;
    if (Sessions::of(database, context.request, &uid) != Sessions::State::Live)
        return Sessions::noLogin();
    const std::string gameid = context.request.value("gameid");
    if (!isKnownGame(database, gameid))
        return Reply::error("游戏不存在");
    // Comes before the udid check, so a script can also answer a request that names no device.
    if (auto scripted = scriptedAnswer(database, uid, gameid))
        return *scripted;
    if (context.request.value("udid").empty())
        return Reply::envelope("deficiency", "请先验证设备");

    // An ignored insert leaves the user's earlier row and its id alone, which keeps the place in
    // the queue when the client asks again.
    database.run("INSERT OR IGNORE INTO vip_download_queue (uid, gameid) VALUES (?, ?)", { uid, gameid });
    auto mine = database.query("SELECT id, ready, down_url FROM vip_download_queue WHERE uid = ? AND gameid = ?", { uid, gameid });
    const std::int64_t id = std::get<std::int64_t>(mine[0].at("id"));
    if (std::get<std::int64_t>(mine[0].at("ready")) != 0) {
        std::string link = Database::text(mine[0], "down_url");
        return Reply::ok(CatalogueJson::expandHosts(database,
            std::string("{\"down_url\":\"") + (link.empty() ? sampleManifest : link) + "\"}"));
    }
    // Only rows that are older and not ready count as ahead: for id 8, waiting rows 3 and 5 give a
    // queue_count of 2.
    auto ahead = database.query(
        "SELECT COUNT(*) AS n FROM vip_download_queue WHERE gameid = ? AND id < ? AND ready = 0", { gameid, id });
    const std::int64_t count = std::get<std::int64_t>(ahead[0].at("n"));
    if (count > 0)
        return Reply::envelope("waiting", "排队中", "{\"queue_count\":" + std::to_string(count) + "}");
    return Reply::envelope("preparation", "安装包准备中");
}

}

void registerVipDownloadActions(HandlerTable& table)
{
    table.add("ios_vip_download", vipDownload);
}

}
