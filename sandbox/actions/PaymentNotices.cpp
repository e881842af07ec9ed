/*
 * Settles a notice by looking up its order number in the recharge, membership and H5 game tables
 * in turn; the first table that holds it decides the reply. The key is compared before any table
 * is read, and the lookup, amount check and payment then share one transaction. Amounts are
 * compared as whole cents, so "12.5" and "12.50" agree. The outcome hands the caller the reply,
 * and a recharge user only when this very notice paid the order.
 */
#include "sandbox/actions/PaymentNotices.h"

#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/actions/PayGoldOrders.h"
#include "sandbox/actions/VipOrderActions.h"

#include <openssl/crypto.h>

namespace Sandbox {

namespace {

constexpr std::size_t noticeFieldLimit = 64;

// An empty configured key matches nothing, so notices are refused until one is set. The sizes must
// agree before CRYPTO_memcmp, which reads the same length from both buffers and takes a time
// independent of where they differ.
bool sameKey(const std::string& given, const std::string& key)
{
    return !key.empty() && given.size() == key.size() && CRYPTO_memcmp(given.data(), key.data(), key.size()) == 0;
}

}

Reply PaymentNotices::answer(int status, const std::string& body)
{
    Reply reply;
    reply.status = status;
    reply.contentType = "text/plain; charset=utf-8";
    reply.body = body;
    return reply;
}

std::int64_t PaymentNotices::cents(const std::string& amount)
{
    // Without a point, substr(0, npos) takes the whole text. A second point lands in the decimals
    // and fails the digit check there.
    const auto point = amount.find('.');
    const std::string whole = amount.substr(0, point);
    const std::string decimals = point == std::string::npos ? std::string() : amount.substr(point + 1);
    auto digitsOnly = [](const std::string& text) { return text.find_first_not_of("0123456789") == std::string::npos; };
    // Twelve whole digits keep the value times 100 well inside 64 bits and stop stoll from
    // throwing. "5." and ".5" are both refused.
    if (whole.empty() || whole.size() > 12 || !digitsOnly(whole) || !digitsOnly(decimals) || decimals.size() > 2
        || (point != std::string::npos && decimals.empty()))
        return -1;
    std::int64_t value = std::stoll(whole) * 100;
    // A single decimal means tens of cents: "12.5" gives 1200 + 50 = 1250, while "12.05" gives
    // 1200 + 5 = 1205.
    if (!decimals.empty())
        value += std::stoll(decimals) * (decimals.size() == 1 ? 10 : 1);
    return value;
}

PaymentNotices::Outcome PaymentNotices::receive(Database& database, const Clock& clock, const FieldList& fields, const std::string& key)
{
    // The first field of a name wins; a missing or overlong one reads as empty, which then fails
    // as a key, an amount or an order.
    auto field = [&](const char* name) {
        for (const auto& [fieldName, value] : fields)
            if (fieldName == name)
                return value.size() <= noticeFieldLimit ? value : std::string();
        return std::string();
    };
    Outcome outcome;
    if (!sameKey(field("notify_key"), key)) {
        outcome.reply = answer(403, "fail: the notice key is wrong");
        return outcome;
    }
    const std::string order = field("out_trade_no");
    const std::int64_t paid = cents(field("total_amount"));
    outcome.order = order;
    // This reply stands unless one of the three lookups below finds the order and replaces it.
    outcome.reply = answer(404, "fail: no such order");
    database.inTransaction([&] {
        if (auto rows = database.query("SELECT uid, amount, paid FROM pay_gold_orders WHERE orderid = ?", { order }); !rows.empty()) {
            const auto& row = rows.front();
            // The negative test matters because cents gives -1 for a malformed stored amount too,
            // and two malformed amounts would otherwise count as equal.
            if (paid < 0 || cents(Database::text(row, "amount")) != paid) {
                outcome.reply = answer(400, "fail: the amount does not match the order");
            } else if (Database::text(row, "paid") == "1") {
                outcome.reply = answer(200, "success");
            } else {
                PayGoldOrders::markPaid(database, clock, order);
                outcome.rechargeUid = Database::integer(row, "uid");
                outcome.reply = answer(200, "success");
            }
        } else if (auto orders = database.query("SELECT total, paid FROM vip_orders WHERE out_trade_no = ?", { order }); !orders.empty()) {
            if (paid < 0 || cents(Database::text(orders.front(), "total")) != paid) {
                outcome.reply = answer(400, "fail: the amount does not match the order");
            } else {
                if (Database::text(orders.front(), "paid") != "1")
                    VipOrderActions::markPaid(database, clock.now(), order);
                outcome.reply = answer(200, "success");
            }
        } else if (auto games = database.query("SELECT o.total_amount FROM h5_game_player_orders p JOIN h5_game_orders o ON o.id = p.offer "
                                               "WHERE p.out_trade_no = ?",
                       { order });
                   !games.empty()) {
            if (paid < 0 || cents(Database::text(games.front(), "total_amount")) != paid) {
                outcome.reply = answer(400, "fail: the amount does not match the order");
            } else {
                // The paid = 0 condition keeps the first paid_at when a notice is repeated.
                database.run("UPDATE h5_game_player_orders SET paid = 1, paid_at = ? WHERE out_trade_no = ? AND paid = 0", { clock.now(), order });
                outcome.reply = answer(200, "success");
            }
        }
    });
    return outcome;
}

}
