/*
 * Answers the client's home-screen requests from the sandbox database: start-up settings, search
 * cards, newest build, coupon centre, welcome and returning-user gifts, and messages. A handler
 * reads stored settings or rows, shapes them as JSON and, where the data can hold host
 * placeholders, passes the finished text through expandHosts. Settings, search, version and
 * new-account vouchers ignore the session; the coupon centre also serves logged-out users but
 * refuses a stale session; the gifts and messages need a live uid. The two handlers that give
 * something away do their check and their writes inside one transaction, so a gift cannot be
 * handed out between the two.
 */
#include "platform/foundation/Json.h"
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/CentreVouchers.h"
#include "sandbox/actions/LedgerActions.h"
#include "sandbox/actions/Paging.h"
#include "sandbox/actions/VoucherRecords.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace Sandbox {

namespace {

// The one place where stored text becomes JSON in these handlers. The result need not be an
// object, so callers that go on to set fields on a setting, or that promise the client an object,
// test isObject() first.
Fnd::Json homeParse(const std::string& text)
{
    return Fnd::Json::parse(text);
}

// The home configuration: the stored switches and codes, the extra pages of home_pages and
// the theme's tab-bar pictures of home_theme.
Reply homeInit(HandlerContext& context)
{
    // The stored setting is the base of the answer, and the page list and theme pictures are laid
    // over it. Without an object there is nothing to set fields on, so the request ends in an
    // error.
    Fnd::Json data = homeParse(CatalogueJson::setting(context.database, "init"));
    if (!data.isObject())
        return Reply::error("sandbox: no settings for init");
    Fnd::Json pages = Fnd::Json::array();
    for (auto& row : context.database.query("SELECT title, extend_id, slider_id FROM home_pages ORDER BY sort, id"))
        pages.push_back(Fnd::Json::object({ { "title", Database::text(row, "title") },
            { "extend_id", Database::text(row, "extend_id") }, { "slider_id", Database::text(row, "slider_id") } }));
    // Set even when home_pages is empty, so the client then finds a "list" with no entries. It
    // replaces a "menu_extend" that the stored setting may carry.
    data.set("menu_extend", Fnd::Json::object({ { "list", pages } }));
    auto pictures = context.database.query("SELECT key, value FROM home_theme ORDER BY key");
    // The pictures go only into a theme that the setting already has. With no home_theme rows, or
    // no theme object, the stored theme goes out unchanged.
    if (!pictures.empty() && data["theme"].isObject()) {
        Fnd::Json bottom = Fnd::Json::object();
        for (auto& row : pictures)
            bottom.set(Database::text(row, "key"), CatalogueJson::expandHosts(context.database, Database::text(row, "value")));
        // Works on a copy of the theme and sets it back whole, which keeps the theme's other
        // fields and replaces just "app_bottom_info".
        Fnd::Json theme = data["theme"];
        theme.set("app_bottom_info", bottom);
        data.set("theme", theme);
    }
    return Reply::ok(CatalogueJson::expandHosts(context.database, data.dump()));
}

// The newest build.
// The hot word; with best_title "0" also the search screen's hot cards ("s_best", search_hot)
// and its featured picture ("s_best_pic", search_hot_pic), as far as the catalogue holds them.
Reply homeSearchBest(HandlerContext& context)
{
    Fnd::Json data = homeParse(CatalogueJson::setting(context.database, "game_s_best"));
    if (!data.isObject())
        return Reply::error("sandbox: no settings for game_s_best");
    // The comparison is with the text "0", so a request with another value, such as "1", gets the
    // hot word alone.
    if (context.request.value("best_title") == "0") {
        Fnd::Json cards = Fnd::Json::array();
        // The id breaks ties in sort, which keeps the card order the same from one request to the
        // next. t_type goes out as a number and must be stored as an integer, since std::get
        // throws on another type; param is parsed so that it nests as JSON and not as quoted text.
        for (auto& row : context.database.query("SELECT title, title2, t_type, page_type, param FROM search_hot ORDER BY sort, id"))
            cards.push_back(Fnd::Json::object({ { "title", Database::text(row, "title") }, { "title2", Database::text(row, "title2") },
                { "t_type", Fnd::Json(std::get<std::int64_t>(row.at("t_type"))) }, { "page_type", Database::text(row, "page_type") },
                { "param", homeParse(Database::text(row, "param")) } }));
        data.set("s_best", cards);
        auto pictures = context.database.query("SELECT pic, page_type, param FROM search_hot_pic ORDER BY id LIMIT 1");
        // "s_best" is set even as an empty list, while "s_best_pic" is left out altogether when no
        // picture is stored.
        if (!pictures.empty())
            data.set("s_best_pic", Fnd::Json::object({ { "pic", Database::text(pictures[0], "pic") },
                { "page_type", Database::text(pictures[0], "page_type") }, { "param", homeParse(Database::text(pictures[0], "param")) } }));
    }
    return Reply::ok(CatalogueJson::expandHosts(context.database, data.dump()));
}

// Takes the single row with the highest vercode, so adding a row with a higher one is enough to
// announce a build. The column update_content is sent under the client's name "updateContent"; an
// empty table gives an error.
Reply homeVersion(HandlerContext& context)
{
    auto rows = context.database.query("SELECT vercode, appdir, update_content, isforce FROM app_versions ORDER BY vercode DESC LIMIT 1");
    if (rows.empty())
        return Reply::error("sandbox: no version");
    auto& row = rows.front();
    Fnd::Json data = Fnd::Json::object({ { "vercode", Database::text(row, "vercode") }, { "appdir", Database::text(row, "appdir") },
        { "updateContent", Database::text(row, "update_content") }, { "isforce", Database::text(row, "isforce") } });
    return Reply::ok(CatalogueJson::expandHosts(context.database, data.dump()));
}

// The coupon centre: the vouchers of the four zones, each list paged by "page" and "pagecount",
// with their windows on the sandbox clock and their state for the user (nobody when logged out),
// and the banner entries.
Reply homeCouponList(HandlerContext& context)
{
    // The uid stays 0 for a visitor who is not logged in, and zoneList gets that 0 as its user.
    // Only a stale session is turned away.
    std::int64_t uid = 0;
    if (Sessions::of(context.database, context.request, &uid) == Sessions::State::Stale)
        return Sessions::noLogin();
    // The clock is read once, so the four zones judge their windows at the same moment.
    const std::int64_t now = context.clock.now();
    const Paging paging = Paging::of(context.request, Paging::maxRows);
    Fnd::Json data = Fnd::Json::object();
    // Each pair is the answer's field name and the zone name handed to zoneList; for example the
    // "week" zone is sent as "coupon_list_vip". One paging serves the four lists, so page 2 asks
    // for the second page of each.
    const std::pair<const char*, const char*> zones[] = { { "coupon_list", "limit" }, { "coupon_list_mall", "mall" },
        { "coupon_list_vip", "week" }, { "coupon_list_vip_m", "month" } };
    for (const auto& [key, zone] : zones)
        data.set(key, homeParse(CentreVouchers::zoneList(context.database, zone, uid, now, paging)));
    Fnd::Json banners = Fnd::Json::array();
    for (auto& row : context.database.query("SELECT appid, pic, page_type, param FROM coupon_banners ORDER BY id")) {
        // A param that is not an object is sent as an empty object, so the client can rely on the
        // field's type.
        Fnd::Json param = homeParse(Database::text(row, "param"));
        banners.push_back(Fnd::Json::object({ { "appid", Database::text(row, "appid") }, { "pic", Database::text(row, "pic") },
            { "page_type", Database::text(row, "page_type") }, { "param", param.isObject() ? param : Fnd::Json::object() } }));
    }
    data.set("banner_list", Fnd::Json::object({ { "list", banners } }));
    return Reply::ok(CatalogueJson::expandHosts(context.database, data.dump()));
}

// The vouchers a new account is given.
Reply homeNewRegPop(HandlerContext& context)
{
    return Reply::ok(Fnd::Json::object({ { "coupon_list", homeParse(VoucherRecords::granted(context.database, "new_user")) } }).dump());
}

// The user's returning-user offer; a claimed gift is offered no more. A gift lists the names of
// the vouchers granted under its record id ("coupon_names").
Reply homeUserRecall(HandlerContext& context)
{
    std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    // Only an unclaimed row counts as an offer, so after homeRecallReceive sets claimed to 1 this
    // request answers type_id "0", the same as for a user who never had an offer.
    auto rows = context.database.query(
        "SELECT type_id, add_time, endtime, content, intergral, mt_record_id FROM user_recall WHERE uid = ? AND claimed = 0", { uid });
    if (rows.empty())
        return Reply::ok(Fnd::Json::object({ { "type_id", "0" } }).dump());
    // The whole row becomes the answer's base, so a column added to the SELECT also reaches the
    // client.
    Fnd::Json data = homeParse(CatalogueJson::object(rows.front()));
    Fnd::Json names = Fnd::Json::array();
    // The gift's mt_record_id is also the key under which its vouchers are listed.
    // homeRecallReceive grants by the same key, so the names shown here belong to what is handed
    // over there.
    const Fnd::Json vouchers = homeParse(VoucherRecords::granted(context.database, Database::text(rows.front(), "mt_record_id")));
    for (const auto& voucher : vouchers.items())
        names.push_back(voucher["coupon_name"]);
    data.set("coupon_names", names);
    return Reply::ok(CatalogueJson::expandHosts(context.database, data.dump()));
}

// Claims the user's returning-user gift once: its points (with their ledger row) and its vouchers.
Reply homeRecallReceive(HandlerContext& context)
{
    std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const std::string record = context.request.value("mt_record_id");
    // Starts as the "already claimed" refusal, so the early return for a missing gift needs no
    // text of its own. It is cleared only as the last step of the transaction, and an empty
    // refusal is what marks success below.
    std::string refusal = "礼包已领取";
    context.database.inTransaction([&] {
        // The row must belong to this user, carry the requested record id, be unclaimed and have
        // type_id '1'. A second claim finds no row and pays nothing.
        auto gifts = context.database.query(
            "SELECT intergral FROM user_recall WHERE uid = ? AND mt_record_id = ? AND claimed = 0 AND type_id = '1'", { uid, record });
        if (gifts.empty())
            return;
        // Claimed only once its points are paid.
        const std::int64_t points = Fnd::Json(Database::text(gifts.front(), "intergral")).int64Value();
        // A gift of 0 points skips movePoints, which would otherwise write a "+0" ledger row. When
        // movePoints refuses it has written nothing, so returning here leaves the gift unclaimed
        // and no vouchers granted.
        if (points > 0 && !LedgerActions::movePoints(context.database, uid, points, context.clock.now(), "回归礼包")) {
            refusal = "领取失败";
            return;
        }
        context.database.run("UPDATE user_recall SET claimed = 1 WHERE uid = ? AND mt_record_id = ?", { uid, record });
        VoucherRecords::grant(context.database, uid, record, context.clock.now());
        refusal.clear();
    });
    if (!refusal.empty())
        return Reply::error(refusal);
    return Reply::ok({}, "领取成功");
}

// The signed edition's welcome vouchers, given once per user: their amounts ("coupon_arr"), an
// empty list once given.
Reply homeSignedEditionCoupons(HandlerContext& context)
{
    std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    // Filled only when the vouchers are granted in this request. It is declared outside the
    // transaction so that the early return still answers with an empty list.
    Fnd::Json amounts = Fnd::Json::array();
    context.database.inTransaction([&] {
        // The once-per-user rule rests on claims whose source is 'signed'. The test and the grant
        // share a transaction, and the same word must be used in the test, the grant and the
        // listing.
        if (!context.database.query("SELECT 1 FROM voucher_claims WHERE uid = ? AND source = 'signed' LIMIT 1", { uid }).empty())
            return;
        VoucherRecords::grant(context.database, uid, "signed", context.clock.now());
        const Fnd::Json vouchers = homeParse(VoucherRecords::granted(context.database, "signed"));
        for (const auto& voucher : vouchers.items())
            amounts.push_back(voucher["amount"]);
    });
    return Reply::ok(Fnd::Json::object({ { "coupon_arr", amounts } }).dump());
}

// The user's messages and those to everyone, as the client stores them: "id" for the message's
// id, "jump" as an object.
Reply homeMessages(HandlerContext& context, const std::string& where, Database::Value after)
{
    // The caller supplies the condition as SQL text with one placeholder, which takes `after`.
    // That text is joined into the statement, so it must stay a literal from the code; values from
    // the request belong in the bound parameters.
    std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    // The brackets around the uid test matter, because AND binds tighter than OR and the caller's
    // condition would otherwise apply only to messages for everyone. Rows come oldest first and at
    // most 100 at a time.
    auto rows = context.database.query("SELECT mid AS id, uid, message_type, msgtitle, msgcontent, gameid, jump, jump_title, cancopy, logtime "
                                       "FROM messages WHERE (uid = ? OR uid = 0) AND " + where + " ORDER BY logtime, mid LIMIT 100",
        { uid, after });
    Fnd::Json list = Fnd::Json::array();
    for (auto& row : rows) {
        Fnd::Json entry = homeParse(CatalogueJson::object(row));
        Fnd::Json jump = homeParse(Database::text(row, "jump"));
        // Replaces the column's raw text with the parsed object, or with an empty string when the
        // message has no jump object.
        entry.set("jump", jump.isObject() ? jump : Fnd::Json(""));
        list.push_back(entry);
    }
    return Reply::ok(CatalogueJson::expandHosts(context.database, list.dump()));
}

}

// Binds the request names to the handlers above. The two message requests go through lambdas
// because homeMessages takes two arguments more than a handler does: the condition and the
// position to continue after.
void registerHomeActions(HandlerTable& table)
{
    table.add("init", homeInit);
    table.add("game_s_best", homeSearchBest);
    table.add("get_version", homeVersion);
    table.add("couponlist_v2", homeCouponList);
    table.add("new_reg_pop", homeNewRegPop);
    table.add("userrecall_vip_mt", homeUserRecall);
    table.add("userrecall_receive", homeRecallReceive);
    table.add("ios_vip_coupon_pop", homeSignedEditionCoupons);
    // Game news and the other kinds since a time; customer-service messages (kind 1) after an id.
    table.add("msg_gamechange", [](HandlerContext& context) {
        return homeMessages(context, "message_type <> 1 AND logtime > ?", Fnd::Json(context.request.value("logtime")).int64Value());
    });
    table.add("msg_kefumsg", [](HandlerContext& context) {
        return homeMessages(context, "message_type = 1 AND mid > ?", Fnd::Json(context.request.value("id")).int64Value());
    });
}

}
