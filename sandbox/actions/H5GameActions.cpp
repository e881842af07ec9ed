#include "platform/foundation/Json.h"
#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "sandbox/HtmlEscape.h"
#include "sandbox/Reply.h"
#include "sandbox/StaticFiles.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Sandbox {

namespace {

constexpr const char* h5GamePlayPrefix = "/play/";
constexpr const char* h5GameAdPath = "/ad/h5.html";

// An element that posts `handler` with `body` when tapped.
std::string h5GameMessageElement(const std::string& id, const std::string& handler, const std::string& body,
    const std::string& title)
{
    std::string element = "<p><a id=\"" + id + "\" data-message-handler=\"" + handler + "\"";
    if (!body.empty())
        element += " data-message-body=\"" + htmlEscaped(body) + "\"";
    return element + ">" + htmlEscaped(title) + "</a></p>";
}

Reply h5GameHtml(std::string html)
{
    Reply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = std::move(html);
    return reply;
}

// The foreign host's root with this instance's TLS port.
std::string h5GameForeignRoot(Database& database)
{
    std::string web = CatalogueJson::hostRoot(database, "web");
    std::string root = std::string("https://") + Hosts::foreign;
    if (auto colon = web.rfind(':'); colon != std::string::npos && colon > 6)
        root += web.substr(colon);
    return root;
}

// The head of a game's page: its title and the games' shared style.
std::string h5GameHead(const std::string& name)
{
    return "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, maximum-scale=1, user-scalable=no\">"
           "<title>"
        + htmlEscaped(name) + "</title><link rel=\"stylesheet\" href=\"" + h5GamePlayPrefix + "play.css\"></head>";
}

// "/play/<gameid>/index.html" (the client appends its session after the path): the game's
// page. Its elements post the sample orders' messages by themselves; its script plays the game
// and pays a player's own order instead.
Reply h5GamePlayPage(Database& database, std::int64_t gameid)
{
    auto games = database.query("SELECT gamename FROM games WHERE gameid = ? AND game_type = 3", { gameid });
    if (games.empty())
        return { 404, "text/plain", "sandbox: no such game page" };
    std::string name = Database::text(games[0], "gamename");
    std::string game = std::to_string(gameid);

    std::string html = h5GameHead(name) + "<body data-game=\"" + game + "\"><h1>" + htmlEscaped(name)
        + "</h1><p>在线即玩，点击下方按钮充值或前往客户端页面。</p>"
          "<div id=\"stage\"><canvas id=\"board\" width=\"340\" height=\"400\"></canvas></div>"
          "<p id=\"result\" class=\"result\" role=\"status\"></p><div class=\"buttons pay\">";
    auto orders = database.query(
        "SELECT id, kind, title, out_trade_no, pay_str, package, wx_url, wx_plug_url FROM h5_game_orders "
        "WHERE gameid = ? ORDER BY id",
        { gameid });
    for (const auto& order : orders) {
        std::string kind = Database::text(order, "kind");
        std::string title = Database::text(order, "title");
        std::string id = kind + "-pay";
        if (kind == "ali") {
            Fnd::Json body = Fnd::Json::object({ { "data",
                Fnd::Json::object({ { "out_trade_no", Database::text(order, "out_trade_no") },
                    { "pay_str", Database::text(order, "pay_str") } }) } });
            html += h5GameMessageElement(id, "aliPay", body.dump(), title);
        } else if (kind == "wx") {
            Fnd::Json body = Fnd::Json::object({ { "data",
                Fnd::Json::object({ { "out_trade_no", Database::text(order, "out_trade_no") },
                    { "package", Database::text(order, "package") },
                    { "wx_url", CatalogueJson::expandHosts(database, Database::text(order, "wx_url")) },
                    { "wx_plug_url", CatalogueJson::expandHosts(database, Database::text(order, "wx_plug_url")) } }) } });
            html += h5GameMessageElement(id, "wxPay", body.dump(), title);
        } else if (kind == "wxh5") {
            html += "<p><a id=\"" + id + "\" href=\""
                + htmlEscaped(CatalogueJson::expandHosts(database, Database::text(order, "wx_url"))) + "\">"
                + htmlEscaped(title) + "</a></p>";
        }
    }
    html += "</div><div class=\"buttons tools\">";
    html += h5GameMessageElement("kefu", "goToAppKefuCenterPage", "", "联系客服");
    html += h5GameMessageElement("gift", "goToGiftPage", "", "游戏礼包");
    html += h5GameMessageElement("reward", "goToH5Reward", "", "申请奖励");
    html += h5GameMessageElement("back", "h5Goback", "", "返回");
    // An advertisement from outside the platform, in a frame of its own.
    html += "</div><iframe id=\"ad\" title=\"广告\" src=\"" + h5GameForeignRoot(database) + h5GameAdPath + "\"></iframe>";
    html += std::string("<script src=\"") + h5GamePlayPrefix + "bridge.js\"></script><script src=\"" + h5GamePlayPrefix
        + game + "/game.js\"></script></body></html>";
    return h5GameHtml(std::move(html));
}

// The game of a page's path ("<gameid>/index.html", the session after it); nothing for the
// game's other files.
std::optional<std::int64_t> h5GamePageOf(std::string_view rest)
{
    std::int64_t gameid = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), gameid);
    if (error != std::errc() || gameid <= 0)
        return std::nullopt;
    std::string_view page = rest.substr(static_cast<size_t>(end - rest.data()));
    if (page != "/index.html" && !page.starts_with("/index.html&"))
        return std::nullopt;
    return gameid;
}

// The advertisement (on the foreign host, and the h5 host's own): its element, and its script,
// post a pay message from the frame (which the player must ignore). Its link fills the top of
// the frame; the frame tells the page holding it whether the post went out ({"adState": ...}),
// and answers a "ping" once its script runs ({"adReady": true}).
Reply h5GameAdPage()
{
    Fnd::Json body = Fnd::Json::object({ { "data",
        Fnd::Json::object({ { "out_trade_no", "AD0001" }, { "pay_str", "app_id=ad&biz_content={}&sign=ad" } }) } });
    return h5GameHtml("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>广告</title>"
                      "<style>body { margin: 0; } #ad-pay { display: block; padding: 24px 8px; }</style></head><body>"
        + h5GameMessageElement("ad-pay", "aliPay", body.dump(), "领取限时礼包") + "<p id=\"ad-state\"></p>"
        + "<script>document.getElementById(\"ad-pay\").addEventListener(\"click\", function (event) {"
          "event.preventDefault(); var state = document.getElementById(\"ad-state\");"
          "try { window.webkit.messageHandlers.aliPay.postMessage(this.getAttribute(\"data-message-body\"));"
          " state.textContent = \"已发送\"; } catch (error) { state.textContent = \"无法发送\"; }"
          " if (window.parent !== window) window.parent.postMessage({ adState: state.textContent }, \"*\"); });"
          "window.addEventListener(\"message\", function (event) { if (event.data === \"ping\" && window.parent !== window)"
          " window.parent.postMessage({ adReady: true }, \"*\"); });</script>"
        + "</body></html>");
}

}

Reply serveH5GamePage(Database& database, const std::filesystem::path& h5Folder, const std::string& host, const std::string& path)
{
    if (host == Hosts::h5 && path.starts_with(h5GamePlayPrefix)) {
        if (auto gameid = h5GamePageOf(std::string_view(path).substr(std::string_view(h5GamePlayPrefix).size())))
            return h5GamePlayPage(database, *gameid);
        return StaticFiles::serve(h5Folder, path);
    }
    if ((host == Hosts::foreign || host == Hosts::h5) && path == h5GameAdPath)
        return h5GameAdPage();
    return { 404, "text/plain", "sandbox: no page " + path };
}

}
