/*
 * Shows the pay page of a stored WeChat order and marks the order paid when the page's form is
 * posted. Both entry points derive the offer kind from the path and look the order up by number
 * and secret key. The page repeats those fields as hidden inputs, so the post passes the same
 * check again without any server-side state in between. Only the post writes to the database. On
 * the WeChat H5 page, a client scheme that passes the check also becomes links back to the client.
 */
#include "sandbox/AccountSecrets.h"
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/Handler.h"
#include "sandbox/HtmlEscape.h"
#include "sandbox/Reply.h"
#include "sandbox/RequestDecoder.h"
#include "sandbox/actions/Actions.h"

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace Sandbox {

namespace {

constexpr std::string_view h5PayCashierPath = "/pay/cashier";
constexpr std::string_view h5PayWxH5Path = "/pay/wxh5";
// The longest client scheme a page puts in its result address.
constexpr size_t h5PaySchemeLimit = 32;

// The offer kind a pay page pays: "wx" on the cashier app's page, "wxh5" on the WeChat H5
// page; "" for any other path.
std::string h5PayKind(std::string_view path)
{
    if (path == h5PayCashierPath)
        return "wx";
    if (path == h5PayWxH5Path)
        return "wxh5";
    return {};
}

// What a pay page shows of an order. The subject and amount are read from the offer at each
// lookup, not from the order row, so a changed offer changes what an existing order displays.
struct H5PayOrder {
    std::int64_t id { 0 };
    std::string outTradeNo;
    bool paid { false };
    std::string gameName;
    std::string subject;
    std::string amount;
};

// The order the fields name, when `kind` is its offer's and `key` its secret.
std::optional<H5PayOrder> h5PayOrder(Database& database, const std::string& kind, const DecodedRequest& fields)
{
    const std::string key = fields.value("key");
    // These are inner joins: an order whose offer or game row is gone counts as not found.
    auto rows = database.query("SELECT p.id, p.out_trade_no, p.pay_key, p.paid, o.kind, o.subject, o.total_amount, g.gamename "
                               "FROM h5_game_player_orders p JOIN h5_game_orders o ON o.id = p.offer "
                               "JOIN games g ON g.gameid = o.gameid WHERE p.out_trade_no = ?",
        { fields.value("out_trade_no") });
    if (rows.empty() || key.empty())
        return std::nullopt;
    const auto& row = rows.front();
    const std::string stored = Database::text(row, "pay_key");
    // A wxh5 order is not found on the cashier path, nor a wx order on the other. The key is
    // digested before comparing because the table holds only the digest. Each mismatch gives the
    // same empty result, so the caller's reply does not tell which test failed.
    if (Database::text(row, "kind") != kind || stored.empty() || AccountSecrets::digest(key) != stored)
        return std::nullopt;
    return H5PayOrder { std::stoll(Database::text(row, "id")), Database::text(row, "out_trade_no"),
        Database::text(row, "paid") == "1", Database::text(row, "gamename"), Database::text(row, "subject"),
        Database::text(row, "total_amount") };
}

// The client's scheme for the result address: a URL scheme that runs no script; "" otherwise.
std::string h5PayScheme(const std::string& scheme)
{
    // The cast matters: isalpha is undefined for a negative char, which bytes above 127 can be.
    if (scheme.empty() || scheme.size() > h5PaySchemeLimit || !std::isalpha(static_cast<unsigned char>(scheme[0])))
        return {};
    std::string lower;
    for (char c : scheme) {
        auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.')
            return {};
        lower += static_cast<char>(std::tolower(u));
    }
    // Compared in lower case, so "JavaScript" is refused too, while an accepted scheme such as
    // "MyApp" is returned with its own capitals.
    if (lower == "javascript" || lower == "vbscript" || lower == "data")
        return {};
    return scheme;
}

// The title is escaped here but the body goes in as markup, so callers must escape the values they
// put into it.
Reply h5PayHtml(const std::string& title, const std::string& body)
{
    Reply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
                 "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>"
        + htmlEscaped(title) + "</title><link rel=\"stylesheet\" href=\"/play/play.css\"></head><body><h1>"
        + htmlEscaped(title) + "</h1>" + body + "</body></html>";
    return reply;
}

// Each field is escaped here because h5PayHtml inserts the result as it stands.
std::string h5PaySummary(const H5PayOrder& order)
{
    return "<p id=\"order\">订单号：" + htmlEscaped(order.outTradeNo) + "</p><p id=\"subject\">"
        + htmlEscaped(order.gameName) + "：" + htmlEscaped(order.subject) + "</p><p id=\"amount\">支付金额：¥"
        + htmlEscaped(order.amount) + "</p>";
}

// The WeChat H5 page's way back to the client: "<scheme>://result=<result>".
std::string h5PayResultLink(const std::string& scheme, const char* id, const char* result, const char* title)
{
    // No accepted scheme means no link at all, which is also how the cashier page, whose scheme is
    // always empty, goes without one.
    if (scheme.empty())
        return {};
    return std::string("<p><a id=\"") + id + "\" href=\"" + htmlEscaped(scheme) + "://result=" + result + "\">" + title
        + "</a></p>";
}

const char* h5PayTitle(const std::string& kind) { return kind == "wx" ? "微信收银台" : "微信支付"; }

}

Reply serveH5PayPage(Database& database, const std::string& path, const std::string& query)
{
    const std::string kind = h5PayKind(path);
    auto fields = RequestDecoder::parseFormBody(query);
    // The query's fields are wrapped as a request so that h5PayOrder can serve both this page and
    // the posted form.
    DecodedRequest request;
    if (fields)
        request.fields = std::move(*fields);
    // An unknown path or an unparsable query skips the lookup and ends in the same 404 as a wrong
    // key.
    auto order = kind.empty() || !fields ? std::nullopt : h5PayOrder(database, kind, request);
    if (!order)
        return { 404, "text/plain", "sandbox: no such order" };
    const std::string scheme = kind == "wxh5" ? h5PayScheme(request.value("schemeUrl")) : std::string();
    std::string body = h5PaySummary(*order);
    // A paid order gets no form, only its state and the link back.
    if (order->paid) {
        body += "<p id=\"state\" class=\"result ok\">订单已支付</p>" + h5PayResultLink(scheme, "done", "success", "完成");
        return h5PayHtml(h5PayTitle(kind), body);
    }
    // The path can go in unescaped: an order was found, so the path equals one of the two
    // constants. The plain key has to travel in the form, since the post checks it again.
    body += "<form method=\"post\" action=\"" + std::string(path) + "\"><input type=\"hidden\" name=\"out_trade_no\" value=\""
        + htmlEscaped(order->outTradeNo) + "\"><input type=\"hidden\" name=\"key\" value=\"" + htmlEscaped(request.value("key"))
        + "\">";
    // The scheme travels along so that the page after payment can link back; the post checks it
    // afresh.
    if (!scheme.empty())
        body += "<input type=\"hidden\" name=\"schemeUrl\" value=\"" + htmlEscaped(scheme) + "\">";
    body += "<div class=\"buttons pay\"><button id=\"pay\" type=\"submit\">确认支付</button></div></form>"
        + h5PayResultLink(scheme, "cancel", "cancel", "取消支付");
    return h5PayHtml(h5PayTitle(kind), body);
}

std::optional<Reply> serveH5PayPost(HandlerContext& context, const std::string& path)
{
    const std::string kind = h5PayKind(path);
    // Nothing is returned for a path that is no pay page; a bad order on a pay path gets a 404
    // instead.
    if (kind.empty())
        return std::nullopt;
    auto order = h5PayOrder(context.database, kind, context.request);
    if (!order)
        return Reply { 404, "text/plain", "sandbox: no such order" };
    // Paid once: paying again changes nothing.
    context.database.run("UPDATE h5_game_player_orders SET paid = 1, paid_at = ? WHERE id = ? AND paid = 0",
        { context.clock.now(), order->id });
    const std::string scheme = kind == "wxh5" ? h5PayScheme(context.request.value("schemeUrl")) : std::string();
    // The update's row count is not looked at, so posting twice shows the same success page, while
    // paid_at keeps the time of the first payment.
    std::string body = h5PaySummary(*order) + "<p id=\"state\" class=\"result ok\">支付成功</p>";
    body += kind == "wx" ? std::string("<p>请返回游戏</p>") : h5PayResultLink(scheme, "done", "success", "完成");
    return h5PayHtml("支付成功", body);
}

}
