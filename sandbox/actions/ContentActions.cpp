#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"

#include <string>

namespace Sandbox {

namespace {

// The entries of the start pop-up window, in display order.
Reply contentPopWindow(HandlerContext& context)
{
    auto rows = context.database.query(
        "SELECT pic, width_v, height_v, page_type, param FROM pop_windows WHERE kind = 'window' ORDER BY sort, id");
    std::string list = CatalogueJson::array(rows);
    return Reply::ok(CatalogueJson::expandHosts(context.database, "{\"list\":" + list + "}"));
}

// The older single-picture pop-up: the first tip entry.
Reply contentImageTip(HandlerContext& context)
{
    auto rows = context.database.query(
        "SELECT pic, pop_force, page_type, param FROM pop_windows WHERE kind = 'tip' ORDER BY sort, id LIMIT 1");
    if (rows.empty())
        return Reply::ok();
    return Reply::ok(CatalogueJson::expandHosts(context.database, CatalogueJson::object(rows[0])));
}

}

void registerContentActions(HandlerTable& table)
{
    // The app-configuration actions, from the settings of the catalogue.
    for (const char* action : { "app_init", "game_icon_best" })
        table.add(action,
            [action](HandlerContext& context) { return CatalogueJson::settingReply(context.database, action); });
    table.add("app_pop_v2", contentPopWindow);
    table.add("app_pop", contentImageTip);
}

}
