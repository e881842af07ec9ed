/*
 * Answers one page of the games a user opened, from game_tracks joined with games. A live session
 * is required, yet the list may belong to another user named in the request.
 */
#include "sandbox/actions/Actions.h"

#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/Paging.h"

#include <cstdint>
#include <string>

namespace Sandbox {

namespace {

// "community_game_track": the games "user_id" opened, newest first, ten a page; "0" (or no
// number) is the session user. "data" "" past them.
Reply gameTracks(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const std::string text = context.request.value("user_id");
    std::int64_t owner = uid;
    // At most 18 digits always fit a 64-bit integer, so std::stoll cannot throw. Text such as "-5"
    // or "12a" fails the digit test and leaves the session user as owner.
    if (!text.empty() && text.size() <= 18 && text.find_first_not_of("0123456789") == std::string::npos && std::stoll(text) != 0)
        owner = std::stoll(text);
    const Paging paging = Paging::ofFixedSize(context.request, 10);
    // The rowid settles the order of games opened at the same time, so that pages neither repeat
    // nor skip one of them.
    auto rows = context.database.query(std::string("SELECT ") + CatalogueJson::gameRowColumns
            + " FROM game_tracks t JOIN games g ON g.gameid = t.gameid WHERE t.uid = ? ORDER BY t.opened DESC, t.rowid DESC LIMIT ? OFFSET ?",
        { owner, paging.size, paging.offset });
    if (rows.empty())
        return Reply::ok("\"\"");
    return Reply::ok(CatalogueJson::expandHosts(context.database, CatalogueJson::array(rows)));
}

}

// The games a user opened.
void registerCommunityActions(HandlerTable& table)
{
    table.add("community_game_track", gameTracks);
}

}
