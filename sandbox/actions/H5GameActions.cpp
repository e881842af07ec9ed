#include "platform/foundation/Json.h"
#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace Sandbox {

namespace {

constexpr const char* h5GamePlayPrefix = "/play/";
constexpr const char* h5GameAdPath = "/ad/h5.html";

std::string h5GameEscaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// An element that posts `handler` with `body` when tapped.
std::string h5GameMessageElement(const std::string& id, const std::string& handler, const std::string& body,
    const std::string& title)
{
    std::string element = "<p><a id=\"" + id + "\" data-message-handler=\"" + handler + "\"";
    if (!body.empty())
        element += " data-message-body=\"" + h5GameEscaped(body) + "\"";
    return element + ">" + h5GameEscaped(title) + "</a></p>";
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

// "/play/<gameid>/..." (the client appends its session after the path): the game's page.
Reply h5GamePlayPage(Database& database, std::string_view rest)
{
    std::int64_t gameid = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), gameid);
    if (error != std::errc() || end == rest.data() || end == rest.data() + rest.size() || *end != '/')
        return { 404, "text/plain", "sandbox: no such game page" };
    auto games = database.query("SELECT gamename FROM games WHERE gameid = ? AND game_type = 3", { gameid });
    if (games.empty())
        return { 404, "text/plain", "sandbox: no such game page" };
    std::string name = Database::text(games[0], "gamename");

    std::string html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + h5GameEscaped(name)
        + "</title></head><body><h1>" + h5GameEscaped(name) + "</h1><p>在线即玩，点击下方按钮充值或前往客户端页面。</p>";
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
                + h5GameEscaped(CatalogueJson::expandHosts(database, Database::text(order, "wx_url"))) + "\">"
                + h5GameEscaped(title) + "</a></p>";
        }
    }
    html += h5GameMessageElement("kefu", "goToAppKefuCenterPage", "", "联系客服");
    html += h5GameMessageElement("gift", "goToGiftPage", "", "游戏礼包");
    html += h5GameMessageElement("reward", "goToH5Reward", "", "申请奖励");
    html += h5GameMessageElement("back", "h5Goback", "", "返回");
    // An advertisement from outside the platform, in a frame of its own.
    html += "<iframe id=\"ad\" src=\"" + h5GameForeignRoot(database) + h5GameAdPath + "\"></iframe>";
    html += "</body></html>";
    return h5GameHtml(std::move(html));
}

// The foreign host's advertisement: its element posts a pay message from the frame.
Reply h5GameAdPage()
{
    Fnd::Json body = Fnd::Json::object({ { "data",
        Fnd::Json::object({ { "out_trade_no", "AD0001" }, { "pay_str", "app_id=ad&biz_content={}&sign=ad" } }) } });
    return h5GameHtml("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>广告</title></head><body>"
        + h5GameMessageElement("ad-pay", "aliPay", body.dump(), "领取限时礼包") + "</body></html>");
}

}

Reply serveH5GamePage(Database& database, const std::string& host, const std::string& path)
{
    if (host == Hosts::h5 && path.starts_with(h5GamePlayPrefix))
        return h5GamePlayPage(database, std::string_view(path).substr(std::string_view(h5GamePlayPrefix).size()));
    if (host == Hosts::foreign && path == h5GameAdPath)
        return h5GameAdPage();
    return { 404, "text/plain", "sandbox: no page " + path };
}

}
