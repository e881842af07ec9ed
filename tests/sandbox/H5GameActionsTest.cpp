/*
 * Plays the part of a game's page against a running sandbox server, then checks the answers and
 * the rows left in h5_game_player_orders. The path is the same in most tests: log in, post an
 * order for a game number and a kind, cut the secret out of the pay address it answers, and open
 * or post the pay page with that secret. Pages are fetched over plain HTTP on a raw connection,
 * while forms go over TLS. Reading the table directly keeps an answer that claims success apart
 * from a row that was really stored, paid or dropped.
 */
#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/sandbox/RawConnection.h"
#include "tests/sandbox/SandboxClient.h"
#include "tests/support/RealWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace SandboxTesting {
namespace {

// What is left of an HTTP answer after splitting. An answer without a Content-Type header leaves
// contentType empty, so comparing it with the expected type fails instead of passing unnoticed.
struct Page {
    int status { 0 };
    std::string contentType;
    std::string body;
};

// Adds the h5 host's requests and two views of its order table to the account fixture, which
// supplies the login, the server and its ports. The helpers keep no state between calls: what
// links an order to its payment is the Json that order() returns.
class H5GameActions : public AccountFixture {
protected:
    // A GET on the h5 host over plain HTTP.
    Page get(const std::string& target)
    {
        RawConnection connection(ports.http);
        // The target goes out exactly as given, which is what lets a test send "/play/../data" or
        // "%2e%2e" without a client tidying the path first. "Connection: close" matters too: the
        // read below ends when the server closes the connection.
        connection.send("GET " + target + " HTTP/1.1\r\nHost: " + std::string(Sandbox::Hosts::h5) + "\r\nConnection: close\r\n\r\n");
        std::string answer = connection.readUntilClosed(TestSupport::realWaitDuration());
        Page page;
        page.status = statusOfAnswer(answer);
        // The blank line parts headers from body. When it is missing, find gives npos, the whole
        // answer counts as headers and the body stays empty. Without that check npos + 4 would
        // wrap round to 3 and the body would start at the answer's fourth character.
        auto head = answer.find("\r\n\r\n");
        // The cut leaves off the line break of the last header. If Content-Type is that last
        // header, the search for its end gives npos, and the resulting huge count makes substr
        // take everything up to the end.
        std::string headers = answer.substr(0, head);
        // The name is matched with this exact case and one space after the colon; 14 is the length
        // of "Content-Type: ".
        if (auto at = headers.find("Content-Type: "); at != std::string::npos)
            page.contentType = headers.substr(at + 14, headers.find("\r\n", at) - at - 14);
        page.body = head == std::string::npos ? std::string() : answer.substr(head + 4);
        return page;
    }
    // A form POST of `fields` to `target` on the h5 host, as the game's page sends it.
    HttpResult post(const std::string& target, const std::vector<std::pair<std::string, std::string>>& fields)
    {
        // Pairs are joined in the order given, with "&" before every pair but the first, so kind
        // and uid become "kind=...&uid=...". Values are encoded but names are not, so a name must
        // need no escaping. A name may be left out or repeated, as nothing here checks.
        std::string body;
        for (const auto& [key, value] : fields)
            body += (body.empty() ? "" : "&") + key + "=" + ProtocolWriter::encode(value);
        // The fixture's own certificate file is passed along because this request, unlike get(),
        // goes to the TLS port.
        return httpPost({ ports.tls, Sandbox::Hosts::h5, true }, target, "application/x-www-form-urlencoded;charset=UTF-8", body,
            server.caFile());
    }
    // Orders as the page of `gameid` would, with the session's uid and token. A refusal such as
    // no_login also comes with status 200, so callers have to look at "state" themselves. The
    // status check is an EXPECT because gtest's ASSERT macros can't be used in a function that
    // returns a value.
    Fnd::Json order(int gameid, const std::string& kind, const AccountSession& session)
    {
        auto result = post("/play/" + std::to_string(gameid) + "/order",
            { { "kind", kind }, { "uid", std::to_string(session.uid) }, { "token", session.token } });
        EXPECT_EQ(result.status, 200) << result.body;
        return Fnd::Json::parse(result.body);
    }
    // The user's orders as "<out_trade_no> <offer>", oldest first.
    std::vector<std::string> ordersOf(int uid)
    {
        // Number and offer are joined in SQL so that a test can compare the whole list with plain
        // strings. Sorting by id gives the order of insertion, which the tests rely on when they
        // list orders in the sequence they made them.
        std::vector<std::string> orders;
        server.withDatabase([&](Sandbox::Database& database) {
            for (const auto& row : database.query(
                     "SELECT out_trade_no || ' ' || offer AS line FROM h5_game_player_orders WHERE uid = ? ORDER BY id", { uid }))
                orders.push_back(Sandbox::Database::text(row, "line"));
        });
        return orders;
    }
    // Base address of a host on the TLS port, without a closing slash. Some tests paste it into a
    // regular expression, where a dot in the host name matches any character.
    std::string root(const char* host) const { return std::string("https://") + host + ":" + std::to_string(ports.tls); }
    // The secret of an order's pay address.
    static std::string keyOf(const Fnd::Json& order)
    {
        // The secret is the 32 characters after "&key=", which is 5 long. Taking a fixed length
        // drops what follows it, such as "&is_wx_h5pay=1" in the wxh5 address. An address without
        // a key gives an empty string, and a short one gives fewer than 32 characters.
        std::string url = order["data"]["wx_url"].text();
        auto at = url.find("&key=");
        return at == std::string::npos ? std::string() : url.substr(at + 5, 32);
    }
    // The user's orders as "<out_trade_no> <paid>", oldest first.
    std::vector<std::string> paidOf(int uid)
    {
        // Same shape as ordersOf, with the paid flag in place of the offer: "0" until the order's
        // pay page has been posted, "1" afterwards.
        std::vector<std::string> orders;
        server.withDatabase([&](Sandbox::Database& database) {
            for (const auto& row : database.query(
                     "SELECT out_trade_no || ' ' || paid AS line FROM h5_game_player_orders WHERE uid = ? ORDER BY id", { uid }))
                orders.push_back(Sandbox::Database::text(row, "line"));
        });
        return orders;
    }
};

// Each offer kind answers what its pay message carries, for an order of the session's user.
TEST_F(H5GameActions, AnOrderOfTheSessionsUserCarriesWhatThePagePosts)
{
    auto user = login("demo001", "demo123");

    Fnd::Json ali = order(301, "ali", user);
    ASSERT_EQ(ali["state"].text(), "ok") << ali.dump();
    const std::string aliOrder = ali["data"]["out_trade_no"].text();
    // An order number is "H5", the game's number, a letter for the kind (A here, W for wx below)
    // and eight digits. regex_match has to cover the whole text, so a ninth digit or a trailing
    // character fails.
    EXPECT_TRUE(std::regex_match(aliOrder, std::regex("H5301A[0-9]{8}"))) << aliOrder;
    // Compared as a whole string, so the order of the parts, the two decimals of the amount and
    // the unescaped JSON inside biz_content all count.
    EXPECT_EQ(ali["data"]["pay_str"].text(),
        "app_id=2021000000000001&biz_content={\"out_trade_no\":\"" + aliOrder
            + "\",\"total_amount\":\"6.00\",\"subject\":\"60钻石\"}&sign=sandbox");

    Fnd::Json wx = order(303, "wx", user);
    ASSERT_EQ(wx["state"].text(), "ok") << wx.dump();
    const std::string wxOrder = wx["data"]["out_trade_no"].text();
    EXPECT_TRUE(std::regex_match(wxOrder, std::regex("H5303W[0-9]{8}"))) << wxOrder;
    EXPECT_EQ(wx["data"]["package"].text(), "zenthocashier");
    // The address has to name the order just made and end right after a key of 32 lowercase hex
    // digits. The question mark is escaped because it would otherwise make the "r" before it
    // optional.
    EXPECT_TRUE(std::regex_match(wx["data"]["wx_url"].text(),
        std::regex(root(Sandbox::Hosts::h5) + "/pay/cashier\\?out_trade_no=" + wxOrder + "&key=[0-9a-f]{32}")))
        << wx["data"]["wx_url"].text();
    EXPECT_EQ(wx["data"]["wx_plug_url"].text(),
        "itms-services://?action=download-manifest&url=" + root(Sandbox::Hosts::web) + "/download/manifest.plist");

    // Same game as the first order but another kind, so game number and kind together decide the
    // offer. This address has the extra is_wx_h5pay parameter after the key.
    Fnd::Json h5 = order(301, "wxh5", user);
    ASSERT_EQ(h5["state"].text(), "ok") << h5.dump();
    const std::string h5Order = h5["data"]["out_trade_no"].text();
    EXPECT_TRUE(std::regex_match(h5["data"]["wx_url"].text(),
        std::regex(root(Sandbox::Hosts::h5) + "/pay/wxh5\\?out_trade_no=" + h5Order + "&key=[0-9a-f]{32}&is_wx_h5pay=1")))
        << h5["data"]["wx_url"].text();
    // Keys belong to single orders. Two missing keys would both read as empty and fail here as
    // well.
    EXPECT_NE(keyOf(wx), keyOf(h5));

    // The stored offer follows from game and kind: 301 with ali is 1, 303 with wx is 7, 301 with
    // wxh5 is 3. The rows come back in the order the three requests were made.
    EXPECT_EQ(ordersOf(user.uid), (std::vector<std::string> { aliOrder + " 1", wxOrder + " 7", h5Order + " 3" }));
    EXPECT_NE(aliOrder, h5Order);
    // A second user sees none of them: the rows are bound to the uid whose session placed the
    // order.
    EXPECT_TRUE(ordersOf(login("demo002", "demo456").uid).empty());
}

// Without the live session of the uid it names, for a page that is no H5 game's or an offer
// the game lacks, there is no order.
TEST_F(H5GameActions, NoOrderWithoutALiveSessionOrForAnotherGameOrOffer)
{
    auto user = login("demo001", "demo123");
    // This session is live as well, so borrowing its token shows that a token has to belong to the
    // uid sent with it, not just exist.
    auto other = login("demo002", "demo456");
    const std::string uid = std::to_string(user.uid);
    struct Case {
        const char* name;
        std::string target;
        std::vector<std::pair<std::string, std::string>> fields;
        int status;
        const char* state; // null: no JSON envelope
        const char* msg;
    };
    // Refusals come in two forms. A missing session or offer answers 200 with a state and a
    // message; an address that leads to no H5 game answers 404. Among the 404s, 399 and 101 are
    // well-formed numbers and get the message about the game, while "abc", "-301" and "301x" fail
    // as addresses and get their own path echoed back. The "wrong token" is the real one plus a
    // character, which a comparison by prefix would let through.
    const Case cases[] = {
        { "no session", "/play/301/order", { { "kind", "ali" } }, 200, "no_login", "登录已失效，请重新登录" },
        { "logged out", "/play/301/order", { { "kind", "ali" }, { "uid", "0" }, { "token", "" } }, 200, "no_login",
            "登录已失效，请重新登录" },
        { "uid without token", "/play/301/order", { { "kind", "ali" }, { "uid", uid } }, 200, "no_login", "登录已失效，请重新登录" },
        { "wrong token", "/play/301/order", { { "kind", "ali" }, { "uid", uid }, { "token", user.token + "0" } }, 200, "no_login",
            "登录已失效，请重新登录" },
        { "another user's token", "/play/301/order", { { "kind", "ali" }, { "uid", uid }, { "token", other.token } }, 200,
            "no_login", "登录已失效，请重新登录" },
        { "unknown game", "/play/399/order", { { "kind", "ali" }, { "uid", uid }, { "token", user.token } }, 404, "error",
            "没有这个游戏" },
        { "not an H5 game", "/play/101/order", { { "kind", "ali" }, { "uid", uid }, { "token", user.token } }, 404, "error",
            "没有这个游戏" },
        { "no game number", "/play/abc/order", { { "kind", "ali" }, { "uid", uid }, { "token", user.token } }, 404, "error",
            "sandbox: no page /play/abc/order" },
        { "negative game", "/play/-301/order", { { "kind", "ali" }, { "uid", uid }, { "token", user.token } }, 404, "error",
            "sandbox: no page /play/-301/order" },
        { "game number with more", "/play/301x/order", { { "kind", "ali" }, { "uid", uid }, { "token", user.token } }, 404,
            "error", "sandbox: no page /play/301x/order" },
        { "other path", "/play/301/orders", { { "kind", "ali" }, { "uid", uid }, { "token", user.token } }, 404, "error",
            "sandbox: no page /play/301/orders" },
        { "offer the game lacks", "/play/302/order", { { "kind", "wxh5" }, { "uid", uid }, { "token", user.token } }, 200,
            "error", "没有这个充值项" },
        { "no kind", "/play/301/order", { { "uid", uid }, { "token", user.token } }, 200, "error", "没有这个充值项" },
    };
    // All cases share one server and one pair of sessions, which works because none of them may
    // store anything.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto result = post(test.target, test.fields);
        EXPECT_EQ(result.status, test.status) << result.body;
        Fnd::Json reply = Fnd::Json::parse(result.body);
        EXPECT_EQ(reply["state"].text(), test.state) << result.body;
        EXPECT_EQ(reply["msg"].text(), test.msg) << result.body;
    }
    // Checked for both users: the borrowed token must not create an order under its owner either.
    EXPECT_TRUE(ordersOf(user.uid).empty());
    EXPECT_TRUE(ordersOf(other.uid).empty());

    // Only a form post makes an order: a GET of the address is no page.
    EXPECT_EQ(get("/play/301/order&token=" + user.token + "&uid=" + uid).status, 404);
    // The fields and the live token are those of an order that would succeed, so the content type
    // alone is what gets this request refused.
    auto json = httpPost({ ports.tls, Sandbox::Hosts::h5, true }, "/play/301/order", "application/json",
        "{\"kind\":\"ali\",\"uid\":\"" + uid + "\",\"token\":\"" + user.token + "\"}", server.caFile());
    EXPECT_EQ(Fnd::Json::parse(json.body)["msg"].text(), "sandbox: the web host takes form posts");
    EXPECT_TRUE(ordersOf(user.uid).empty());
}

// A user keeps the newest twenty unpaid orders and every paid one; another user's stay as they are.
TEST_F(H5GameActions, AUserKeepsTheNewestTwentyUnpaidOrdersAndThePaidOnes)
{
    auto user = login("demo001", "demo123");
    auto other = login("demo002", "demo456");
    // This order is older than all those below. If the limit counted orders across users, it would
    // be the first to be dropped.
    ASSERT_EQ(order(304, "ali", other)["state"].text(), "ok");
    std::vector<std::string> made;
    for (int i = 0; i < 23; ++i) {
        // Even rounds order ali (offer 4) and odd rounds wx (offer 5). The order of round 1 is
        // therefore a wx one, whose address carries the key that the cashier needs.
        Fnd::Json reply = order(302, i % 2 ? "wx" : "ali", user);
        ASSERT_EQ(reply["state"].text(), "ok") << reply.dump();
        made.push_back(reply["data"]["out_trade_no"].text() + (i % 2 ? " 5" : " 4"));
        // The second order is paid at once: of the 22 unpaid, the oldest two go.
        if (i == 1) {
            ASSERT_EQ(post("/pay/cashier", { { "out_trade_no", reply["data"]["out_trade_no"].text() }, { "key", keyOf(reply) } }).status, 200);
        }
    }
    // 23 orders less the paid one leave 22 unpaid, two over the limit of twenty. The oldest
    // unpaid, made[0] and made[2], go. What stays is made[1], because it is paid, and made[3] to
    // made[22], which makes 21 rows.
    std::vector<std::string> kept { made[1] };
    kept.insert(kept.end(), made.begin() + 3, made.end());
    EXPECT_EQ(ordersOf(user.uid), kept);
    EXPECT_EQ(ordersOf(other.uid).size(), 1u);
}

// Each game's page keeps the elements that post the player's messages by themselves and loads
// its game: the canvas, the shared bridge and the game's own script, which name every message.
TEST_F(H5GameActions, EachGamePageServesItsGameAndAScriptPostingEveryMessage)
{
    // Each name is looked for twice: as a data-message-handler attribute in the page and as a
    // quoted word in its scripts. A message added to one side has to be added to the other.
    const char* messages[]
        = { "wxPay", "aliPay", "goToAppKefuCenterPage", "goToGiftPage", "goToH5Reward", "h5Goback" };
    struct Game {
        int id;
        const char* name;
    };
    for (const Game& game : { Game { 301, "方块消消乐" }, Game { 302, "极速飞车" }, Game { 303, "三国点将录" }, Game { 304, "海岛农场" } }) {
        SCOPED_TRACE(game.id);
        const std::string folder = "/play/" + std::to_string(game.id) + "/";
        // The parameters follow the path with "&" and no "?", and the server still has to find
        // index.html under that name.
        Page page = get(folder + "index.html&token=t0&uid=1");
        ASSERT_EQ(page.status, 200);
        EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
        EXPECT_NE(page.body.find(std::string("<title>") + game.name + "</title>"), std::string::npos);
        EXPECT_NE(page.body.find("<canvas id=\"board\""), std::string::npos);
        EXPECT_NE(page.body.find("<iframe id=\"ad\" title=\"广告\" src=\"" + root(Sandbox::Hosts::foreign) + "/ad/h5.html\""),
            std::string::npos);
        for (const char* message : messages)
            EXPECT_NE(page.body.find(std::string("data-message-handler=\"") + message + "\""), std::string::npos) << message;
        // The body must not depend on the token or the uid, so a page can't echo them.
        EXPECT_EQ(get(folder + "index.html").body, page.body) << "the same page without a session";

        std::vector<std::string> sources;
        // Matches only tags that have nothing but a src and no inline code; group 1 is the
        // address. A tag with a further attribute, such as defer, would be missed and the list
        // below would come up short.
        std::regex script("<script src=\"([^\"]+)\"></script>");
        for (auto it = std::sregex_iterator(page.body.begin(), page.body.end(), script); it != std::sregex_iterator(); ++it)
            sources.push_back((*it)[1]);
        // Order counts as well as content: plain script tags run in document order, so the bridge
        // is in place before the game's script starts.
        ASSERT_EQ(sources, (std::vector<std::string> { "/play/bridge.js", folder + "game.js" }));
        // Both scripts are searched as one text, so it doesn't matter which of the two holds a
        // given piece.
        std::string scripts;
        for (const auto& source : sources) {
            Page file = get(source);
            EXPECT_EQ(file.status, 200) << source;
            EXPECT_EQ(file.contentType, "application/javascript; charset=utf-8") << source;
            scripts += file.body;
        }
        for (const char* message : messages)
            EXPECT_NE(scripts.find(std::string("\"") + message + "\""), std::string::npos) << message;
        for (const char* piece : { "window.webkit", "messageHandlers", "postMessage(", "window.backtogame = function (text)",
                 "\"/order\"", "getContext(\"2d\")", "requestAnimationFrame", "pointerdown" })
            EXPECT_NE(scripts.find(piece), std::string::npos) << piece;
        // The scripts must fetch nothing from elsewhere. This is a plain text search, so even an
        // address in a script's comment fails it.
        for (const char* outside : { "http://", "https://", "//cdn", "@import", "url(" })
            EXPECT_EQ(scripts.find(outside), std::string::npos) << outside;
    }
    // The style sheet is shared by the games and sits outside their folders, hence the check after
    // the loop.
    Page style = get("/play/play.css");
    EXPECT_EQ(style.status, 200);
    EXPECT_EQ(style.contentType, "text/css; charset=utf-8");
    EXPECT_EQ(style.body.find("url("), std::string::npos);

    // The advertisement is the h5 host's own page too.
    Page ad = get("/ad/h5.html");
    EXPECT_EQ(ad.status, 200);
    EXPECT_NE(ad.body.find("id=\"ad-pay\""), std::string::npos);
    EXPECT_NE(ad.body.find("window.parent.postMessage({ adState: state.textContent }"), std::string::npos);

    // Besides unknown names and games, the list tries to climb out of the folder, once with plain
    // dots and once with "%2e%2e", which decodes to "..". Both must end like a missing file. A
    // folder without a file name gives no listing or default page.
    for (const char* missing : { "/ad/other.html", "/play/399/index.html", "/play/101/index.html&token=t0&uid=1", "/play/301/", "/play/301/nothing.js",
             "/play/../data/00-catalogue.sql", "/play/301/%2e%2e/%2e%2e/00-catalogue.sql", "/play/-1/index.html" }) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(get(missing).status, 404);
    }
}

// The WeChat orders' pay pages: each shows its own kind of order with the order's secret only,
// and its form post pays that order once; the WeChat H5 page returns to the client's scheme.
TEST_F(H5GameActions, PayPagesPayTheirOwnOrderOnceWithItsSecret)
{
    auto user = login("demo001", "demo123");
    // One order of each kind for the same game and user, so the cases below can swap numbers, keys
    // and pages and differ in nothing else.
    Fnd::Json wx = order(301, "wx", user);
    Fnd::Json h5 = order(301, "wxh5", user);
    Fnd::Json ali = order(301, "ali", user);
    const std::string wxOrder = wx["data"]["out_trade_no"].text();
    const std::string h5Order = h5["data"]["out_trade_no"].text();
    const std::string aliOrder = ali["data"]["out_trade_no"].text();
    const std::string wxKey = keyOf(wx);
    const std::string h5Key = keyOf(h5);
    // keyOf returns an empty or short string when the address is malformed. Stopping here keeps
    // the cases below from being refused merely because the key was bad to begin with.
    ASSERT_EQ(wxKey.size(), 32u);

    struct Missing {
        const char* name;
        const char* path;
        std::string outTradeNo;
        std::string key;
    };
    // Each row is a near miss. The order exists but the key is absent, another's or one character
    // too long; or number and key fit together but the page is for the other kind. The Alipay and
    // sample orders are tried with an empty key, which must not count as a match.
    const Missing missing[] = {
        { "no key", "/pay/cashier", wxOrder, "" },
        { "another order's key", "/pay/cashier", wxOrder, h5Key },
        { "a longer key", "/pay/cashier", wxOrder, wxKey + "0" },
        { "the H5 order on the cashier", "/pay/cashier", h5Order, h5Key },
        { "the cashier's order on the H5 page", "/pay/wxh5", wxOrder, wxKey },
        { "an Alipay order", "/pay/cashier", aliOrder, "" },
        { "a sample order", "/pay/cashier", "H5301W0002", "" },
        { "no order", "/pay/cashier", "", wxKey },
        { "other page", "/pay/other", wxOrder, wxKey },
    };
    // Showing and paying must refuse alike, so each case is sent both as a GET and as a form post.
    for (const auto& test : missing) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(get(std::string(test.path) + "?out_trade_no=" + test.outTradeNo + "&key=" + test.key).status, 404);
        auto paid = post(test.path, { { "out_trade_no", test.outTradeNo }, { "key", test.key } });
        EXPECT_EQ(paid.status, 404) << paid.body;
    }
    // A 404 alone would not prove that nothing was paid, so the rows are read too.
    EXPECT_EQ(paidOf(user.uid), (std::vector<std::string> { wxOrder + " 0", h5Order + " 0", aliOrder + " 0" }));

    // The cashier app's page: the order, and a form that pays it.
    Page cashier = get("/pay/cashier?out_trade_no=" + wxOrder + "&key=" + wxKey);
    ASSERT_EQ(cashier.status, 200);
    EXPECT_NE(cashier.body.find("<title>微信收银台</title>"), std::string::npos);
    EXPECT_NE(cashier.body.find("订单号：" + wxOrder), std::string::npos);
    EXPECT_NE(cashier.body.find("方块消消乐：300钻石"), std::string::npos);
    EXPECT_NE(cashier.body.find("支付金额：¥30.00"), std::string::npos);
    EXPECT_NE(cashier.body.find("<form method=\"post\" action=\"/pay/cashier\">"), std::string::npos);
    // The form carries the key along, because the post is checked against it just as the GET was.
    EXPECT_NE(cashier.body.find("name=\"key\" value=\"" + wxKey + "\""), std::string::npos);
    // A repeated post, as from a double tap or a reload, gets the same success page, and the flag
    // still reads 1 afterwards.
    for (int round = 0; round < 2; ++round) {
        auto paid = post("/pay/cashier", { { "out_trade_no", wxOrder }, { "key", wxKey } });
        EXPECT_EQ(paid.status, 200);
        EXPECT_NE(paid.body.find("<title>支付成功</title>"), std::string::npos) << paid.body;
    }
    EXPECT_EQ(paidOf(user.uid), (std::vector<std::string> { wxOrder + " 1", h5Order + " 0", aliOrder + " 0" }));
    // Once paid, the page still opens with the same key but no longer offers a form.
    Page after = get("/pay/cashier?out_trade_no=" + wxOrder + "&key=" + wxKey);
    EXPECT_NE(after.body.find("订单已支付"), std::string::npos);
    EXPECT_EQ(after.body.find("<form"), std::string::npos);

    // The WeChat H5 page: its cancel and its result lead back to the client's scheme; a scheme
    // that would run a script, or is no scheme, gets no link.
    const std::string h5Page = "/pay/wxh5?out_trade_no=" + h5Order + "&key=" + h5Key + "&is_wx_h5pay=1";
    Page wxh5 = get(h5Page + "&schemeUrl=vrelgame1");
    ASSERT_EQ(wxh5.status, 200);
    EXPECT_NE(wxh5.body.find("<title>微信支付</title>"), std::string::npos);
    EXPECT_NE(wxh5.body.find("支付金额：¥68.00"), std::string::npos);
    // The scheme travels in the form as well, since the page shown after the post needs it for its
    // own link back.
    EXPECT_NE(wxh5.body.find("name=\"schemeUrl\" value=\"vrelgame1\""), std::string::npos);
    EXPECT_NE(wxh5.body.find("<a id=\"cancel\" href=\"vrelgame1://result=cancel\">"), std::string::npos);
    // 32 characters is the longest scheme accepted; the list below tries 33.
    const std::string longest(32, 'a');
    EXPECT_NE(get(h5Page + "&schemeUrl=" + longest).body.find("href=\"" + longest + "://result=cancel\""), std::string::npos);
    // Both spellings of "javascript" are refused, so letter case gives no way round. The others
    // fail for a quote, a leading digit, a space after decoding "%20", no text at all, or a 33rd
    // character. The page itself still answers 200, so the order can be paid, just without a way
    // back; the form doesn't carry the refused scheme either.
    for (const std::string& scheme : std::vector<std::string> { "javascript", "JavaScript", "data", "a\"b", "1abc", "a%20b", "", std::string(33, 'a') }) {
        SCOPED_TRACE(scheme);
        Page page = get(h5Page + "&schemeUrl=" + scheme);
        EXPECT_EQ(page.status, 200);
        EXPECT_EQ(page.body.find("://result="), std::string::npos);
        EXPECT_EQ(page.body.find("schemeUrl"), std::string::npos);
    }
    // Here the scheme comes from the form field, not from the address, and leads to the success
    // link.
    auto paid = post("/pay/wxh5", { { "out_trade_no", h5Order }, { "key", h5Key }, { "schemeUrl", "vrelgame1" } });
    EXPECT_EQ(paid.status, 200);
    EXPECT_NE(paid.body.find("<a id=\"done\" href=\"vrelgame1://result=success\">"), std::string::npos) << paid.body;
    // The Alipay order is still unpaid: neither of the two pay pages touched it.
    EXPECT_EQ(paidOf(user.uid), (std::vector<std::string> { wxOrder + " 1", h5Order + " 1", aliOrder + " 0" }));
}

}
}
