#include "sandbox/Database.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/Paging.h"

#include <string>

namespace Sandbox {

namespace {

// The newest active launch ad; no "data" when none is running.
Reply gameLaunchAd(HandlerContext& context)
{
    auto rows = context.database.query(
        "SELECT pic, page_type, param, gameid, type, duration FROM launch_ads WHERE active = 1 ORDER BY id DESC LIMIT 1");
    if (rows.empty())
        return Reply::ok();
    return Reply::ok(CatalogueJson::expandHosts(context.database, CatalogueJson::object(rows[0])));
}

// "user_game": the session user's favourites, newest first, ten a page; "data" "" past them.
Reply userGames(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const Paging paging = Paging::ofFixedSize(context.request, 10);
    auto rows = context.database.query(std::string("SELECT ") + CatalogueJson::gameRowColumns
            + " FROM game_favorites f JOIN games g ON g.gameid = f.gameid WHERE f.uid = ? ORDER BY f.rowid DESC LIMIT ? OFFSET ?",
        { uid, paging.size, paging.offset });
    if (rows.empty())
        return Reply::ok("\"\"");
    return Reply::ok(CatalogueJson::expandHosts(context.database, CatalogueJson::array(rows)));
}

// "user_card": the codes the session user claimed, newest first, ten a page; "data" "" past them.
Reply userCards(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const Paging paging = Paging::ofFixedSize(context.request, 10);
    auto rows = context.database.query(
        "SELECT CAST(g.gameid AS TEXT) AS gameid, g.gamename, g.gameicon, c.cardname, CAST(c.cardid AS TEXT) AS cardid, "
        "x.code AS card, x.claimed AS gettime FROM gift_claims x JOIN gifts c ON c.cardid = x.cardid JOIN games g ON g.gameid = c.gameid "
        "WHERE x.uid = ? ORDER BY x.claimed DESC, x.rowid DESC LIMIT ? OFFSET ?",
        { uid, paging.size, paging.offset });
    if (rows.empty())
        return Reply::ok("\"\"");
    return Reply::ok(CatalogueJson::expandHosts(context.database, CatalogueJson::array(rows)));
}

}

void registerGameActions(HandlerTable& table)
{
    // Start-up: the launch ad (the home configuration is a home action).
    table.add("splash_screen", gameLaunchAd);

    // Game detail, gifts, favourites, sharing and activities.
    table.add("user_game", userGames);
    table.add("user_card", userCards);
}

}
