#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/Paging.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace Sandbox {

namespace {

// A whole number sent as text; `fallback` when it is not one.
std::int64_t homeCommonNumber(const std::string& text, std::int64_t fallback)
{
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// One page of a server-defined home page: its banners (first page only) and its games, by
// extend id ("eid") and slider id ("slider_id"), "pagecount" games a page from "page" 1.
Reply homeCommonPage(HandlerContext& context)
{
    std::int64_t eid = homeCommonNumber(context.request.value("eid"), 0);
    std::int64_t sliderId = homeCommonNumber(context.request.value("slider_id"), 0);
    const Paging paging = Paging::of(context.request, 12);
    auto& database = context.database;

    auto games = database.query(
        "SELECT g.gameid, g.game_type, g.gamename, g.gameicon, g.pic, g.genre_str, g.label_name, g.game_labels, "
        "g.first_label, g.discount, g.flash_discount, g.is_flash, g.hide_discount_label, g.client_size, g.game_summary, "
        "g.game_download_url FROM channel_games c JOIN games g ON g.gameid = c.gameid WHERE c.eid = ? "
        "ORDER BY c.sort, c.gameid LIMIT ? OFFSET ?",
        { eid, paging.size, paging.offset });
    std::string data = "{\"game_data\":{\"list\":" + CatalogueJson::array(games) + "}";
    if (paging.page == 1) {
        auto sliders = database.query(
            "SELECT pic, page_type, param FROM channel_sliders WHERE slider_id = ? ORDER BY sort, id", { sliderId });
        data += ",\"slider_list\":" + CatalogueJson::array(sliders);
    }
    data += "}";
    return Reply::ok(CatalogueJson::expandHosts(database, data));
}

}

void registerHomeCommonActions(HandlerTable& table)
{
    table.add("top_menu_content", homeCommonPage);
}

}
