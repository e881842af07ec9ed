/*
 * Answers the banner list, the announcement pages and the exchange of a gift code, each reading
 * the request and the database through the HandlerContext. The two lists are plain queries turned
 * into JSON text, which passes through expandHosts before it is sent. The exchange is the part
 * that writes: in one transaction it checks the code, marks it used, hands each good to meTabGrant
 * and records the result. A good that cannot be paid throws MeTabUnpaid out of the transaction,
 * and the handler turns that into a refusal.
 */
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/LedgerActions.h"
#include "sandbox/actions/Paging.h"
#include "sandbox/actions/VipOrderActions.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// Compared with size(), so it counts bytes, not characters; longer codes are refused without a
// query.
constexpr std::size_t meTabCodeBytes = 64;

// Reads an integer column leniently: a column that is absent, null or not an integer gives 0. The
// used_by check below relies on this, as a code nobody has used may hold null or 0.
std::int64_t meTabNumber(const Database::Row& row, const std::string& column)
{
    const auto found = row.find(column);
    return found != row.end() && std::holds_alternative<std::int64_t>(found->second) ? std::get<std::int64_t>(found->second) : 0;
}

// Compact JSON with non-ASCII text left as it is; the replace handler puts U+FFFD for invalid
// UTF-8, where the default handler would throw.
std::string meTabDump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// "get_extend_list": the extension "e_id"'s banners as "user_banner" ("" when it has none).
Reply extendList(HandlerContext& context)
{
    const std::string id = context.request.value("e_id");
    Json banners = Json::array();
    for (const auto& row : context.database.query(
             "SELECT pic, page_type, param FROM extend_banners WHERE e_id = ? ORDER BY sort, id LIMIT 20", { id })) {
        // Parsing without exceptions gives a discarded value for empty or malformed text, which
        // goes out as {} so that one bad row does not spoil the list.
        Json param = Json::parse(Database::text(row, "param"), nullptr, false);
        banners.push_back({ { "pic", Database::text(row, "pic") }, { "page_type", Database::text(row, "page_type") },
            { "param", param.is_discarded() ? Json::object() : param } });
    }
    Json data;
    data["user_banner"] = banners.empty() ? Json("") : banners;
    return Reply::ok(CatalogueJson::expandHosts(context.database, meTabDump(data)));
}

// "gonggao_list": one page of the announcements, newest first, those whose title holds "kw".
Reply announcements(HandlerContext& context)
{
    const Paging paging = Paging::ofFixedSize(context.request, 10);
    const std::string keyword = context.request.value("kw");
    // instr takes % and _ literally, unlike LIKE, and gives 1 for an empty keyword, so an empty
    // "kw" matches every title. The id breaks ties of fabutime, which keeps the order steady from
    // page to page: page 3 binds LIMIT 10 OFFSET 20.
    auto rows = context.database.query("SELECT id, gameid, title, title2, url, fabutime, is_newest FROM announcements "
                                       "WHERE instr(title, ?) > 0 ORDER BY fabutime DESC, id DESC LIMIT ? OFFSET ?",
        { keyword, paging.size, paging.offset });
    // The numbers of a row go out as texts, "1" and not 1.
    Json data = Json::array();
    for (const auto& row : rows)
        data.push_back({ { "id", std::to_string(meTabNumber(row, "id")) }, { "gameid", std::to_string(meTabNumber(row, "gameid")) },
            { "title", Database::text(row, "title") }, { "title2", Database::text(row, "title2") }, { "url", Database::text(row, "url") },
            { "fabutime", std::to_string(meTabNumber(row, "fabutime")) }, { "is_newest", std::to_string(meTabNumber(row, "is_newest")) } });
    return Reply::ok(CatalogueJson::expandHosts(context.database, meTabDump(data)));
}

// Hands one good of a gift code to the user: points through the points ledger, a voucher as a
// claim counting its valid days, membership days onto the membership's end (and an ordinary
// membership level at least). False when its points could not be paid.
bool meTabGrant(Database& database, std::int64_t uid, std::int64_t now, const Database::Row& good)
{
    const std::string type = Database::text(good, "code_type");
    const std::int64_t amount = meTabNumber(good, "amount");
    // The points branch is the one that can fail: it passes on the result of movePoints, and the
    // caller undoes the whole exchange on false.
    if (type == "integral") {
        return LedgerActions::movePoints(database, uid, amount, now, "激活码兑换", Database::text(good, "description"));
    } else if (type == "coupon") {
        // For a voucher the good's amount is the coupon_id, not a sum. The expiry is worked out
        // from the voucher's own row: 7 valid days end 604800 seconds after now.
        database.run("INSERT INTO voucher_claims (uid, coupon_id, claimed, expires, source) "
                     "SELECT ?, coupon_id, ?, ? + valid_days * 86400, 'gift_code' FROM vouchers WHERE coupon_id = ?",
            { uid, now, now, amount });
    } else if (type == "vip") {
        // From here on the value is in seconds: 30 days become 2592000.
        const std::int64_t days = meTabNumber(good, "days") * 86400;
        VipOrderActions::extendMembership(database, uid, now, days);
        // MAX lifts level 0 to 1 and leaves a higher level, such as 3, as it is.
        database.run("UPDATE users SET vip_level = MAX(vip_level, 1) WHERE uid = ?", { uid });
    }
    return true;
}

// Thrown to undo an exchange of which a good could not be handed over.
struct MeTabUnpaid { };

// "user_exchange_gift_code": a code, as typed ("code_v"), gives the session user its goods once;
// "data" lists the goods ("code_type", "desc") and the exchange is recorded for the records page.
Reply exchangeGiftCode(HandlerContext& context)
{
    Database& database = context.database;
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const std::string code = context.request.value("code_v");
    if (code.empty() || code.size() > meTabCodeBytes)
        return Reply::error("兑换码不存在");
    // Read once, so that the use of the code, the claims, the ledger and the record all carry the
    // same time.
    const std::int64_t now = context.clock.now();
    // The lambda returns nothing, so a refusal leaves it through this text; empty means the
    // exchange went through.
    std::string refusal;
    Json goods = Json::array();
    try {
        // The check and the marking share a transaction with the goods: a code is not left used
        // with only part of its goods given.
        database.inTransaction([&] {
            auto codes = database.query("SELECT used_by FROM gift_codes WHERE code = ?", { code });
            if (codes.empty()) {
                refusal = "兑换码不存在";
                return;
            }
            // A code already used by the same user is refused as well.
            if (meTabNumber(codes[0], "used_by") != 0) {
                refusal = "兑换码已被使用";
                return;
            }
            database.run("UPDATE gift_codes SET used_by = ?, used_at = ? WHERE code = ?", { uid, now, code });
            std::string remarks;
            // The sort order decides both the order of "data" and that of the remarks; two goods A
            // and B are remembered as "A、B".
            for (const auto& good : database.query("SELECT code_type, amount, days, description FROM gift_code_goods WHERE code = ? ORDER BY sort", { code })) {
                if (!meTabGrant(database, uid, now, good))
                    throw MeTabUnpaid {};
                goods.push_back({ { "code_type", Database::text(good, "code_type") }, { "desc", Database::text(good, "description") } });
                remarks += (remarks.empty() ? "" : "、") + Database::text(good, "description");
            }
            // Written inside the transaction, so an undone exchange leaves no record for the
            // records page.
            database.run("INSERT INTO gift_code_exchanges (uid, code, remarks, addtime) VALUES (?, ?, ?, ?)", { uid, code, remarks, now });
        });
    } catch (const MeTabUnpaid&) {
        // The list may already hold the goods granted before the failing one; the refusal returns
        // first, so they are not sent.
        refusal = "兑换失败";
    }
    if (!refusal.empty())
        return Reply::error(refusal);
    return Reply::ok(meTabDump(goods), "兑换成功");
}

}

// The handlers have internal linkage, so other files reach them through this table.
void registerMeTabActions(HandlerTable& table)
{
    table.add("get_extend_list", extendList);
    table.add("gonggao_list", announcements);
    table.add("user_exchange_gift_code", exchangeGiftCode);
}

}
