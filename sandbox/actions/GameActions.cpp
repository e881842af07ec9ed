#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/ActionShapes.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"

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

}

void registerGameActions(HandlerRegistry& registry)
{
    // Start-up: the launch ad (the home configuration is a home action).
    registry.add("splash_screen", gameLaunchAd);

    // Home feeds.
    ActionShapes::addObject(registry, { "get_personal_url" });
    ActionShapes::addList(registry, { "bt_game_index", "cg_game_index", "h5_game_index", "video_list", "hd_648" });

    // Game detail, gifts, favourites, sharing and activities.
    ActionShapes::addObject(registry, { "add_invite" });
    ActionShapes::addList(registry, { "user_game", "user_card", "huodong_piclist" });

    // Game transfer.
    ActionShapes::addList(registry, { "transfer_gamelist", "transfer_points_record" });
    ActionShapes::addObject(registry, { "transfer_apply_reward",
        "transfer_apply_do", "transfer_gameinfo", "transfer_apply_info" });
}

}
