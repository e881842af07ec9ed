/*
 * Runs the points lottery: the wheel page with recent winners, the draw itself and the user's list
 * of prizes. A draw checks the day's limit, takes the price, picks a sector, hands over the prize
 * and records the result, all in one transaction. The rows of lottery_draws do several jobs: they
 * count towards the daily limit, steer the next pick by weight, and feed the ticker and the
 * records. The two LotteryActions functions prepare that state from outside a request, by queueing
 * a sector or using up draws.
 */
#include "sandbox/actions/LotteryActions.h"

#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Server.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/LedgerActions.h"
#include "sandbox/actions/VipOrderActions.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// The price in points, kept positive here and negated when it is charged.
constexpr std::int64_t drawPrice = 10;
constexpr std::int64_t dailyDraws = 10;
// Replaces dailyDraws for a member and is not added to it.
constexpr std::int64_t memberDailyDraws = 11;
// The ticker's winners and a user's records are the newest rows, at most this many.
constexpr std::int64_t shownWinners = 20;
constexpr std::int64_t shownRecords = 100;

// Goes through the column's text, so a count and a number stored as text are read the same way.
// Empty text gives 0; other text that does not start with a number makes std::stoll throw.
std::int64_t lotteryNumber(const Database::Row& row, const char* column)
{
    const std::string text = Database::text(row, column);
    return text.empty() ? 0 : std::stoll(text);
}

std::string lotteryDump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A winner's nickname as the ticker shows it: its first character, then "**".
std::string maskedNickname(const std::string& nickname)
{
    if (nickname.empty())
        return "**";
    // The first byte of a UTF-8 character tells its length, and the tests must run from the
    // highest bound down. For "小明" the first byte is 0xE5, so three bytes are kept and the result
    // is "小**"; cutting after one byte would leave broken text.
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(nickname[0]);
    if (lead >= 0xF0)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    return nickname.substr(0, length) + "**";
}

Reply lotteryPage(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid <= 0)
        return Sessions::noLogin();
    auto& database = context.database;
    Json winners = Json::array();
    // Draws of type 'thanks' won nothing and are left out. The join also drops draws whose user no
    // longer has a row.
    for (const auto& row : database.query("SELECT u.nickname, d.remarks FROM lottery_draws d JOIN users u ON u.uid = d.uid "
                                          "WHERE d.type <> 'thanks' ORDER BY d.drawn DESC, d.draw_id DESC LIMIT ?",
             { shownWinners })) {
        winners.push_back({ { "user_nickname", maskedNickname(Database::text(row, "nickname")) },
            { "remarks", Database::text(row, "remarks") } });
    }
    auto users = database.query("SELECT integral FROM users WHERE uid = ?", { uid });
    Json data;
    data["lottery_pic"] = CatalogueJson::expandHosts(database, "{web}/img/lottery/wheel.png");
    data["record_list"] = std::move(winners);
    data["user_blance"] = users.empty() ? 0 : lotteryNumber(users.front(), "integral");
    return Reply::ok(lotteryDump(data));
}

// The sector of the next draw: the user's first queued one (or one queued for anybody), else
// the weights walked by the user's number of draws so far.
std::int64_t drawnSector(Database& database, std::int64_t uid)
{
    // For a row of the user's own (uid = 0) is 0, which sorts before the 1 of a row meant for
    // anybody; seq then gives the order in which rows were queued.
    auto queued = database.query("SELECT seq, reward_id FROM lottery_next_draws WHERE uid = ? OR uid = 0 "
                                 "ORDER BY (uid = 0), seq LIMIT 1",
        { uid });
    if (!queued.empty()) {
        // A queued sector serves one draw. The delete runs inside the transaction of lotteryDraw,
        // so a draw that is undone puts the row back.
        database.run("DELETE FROM lottery_next_draws WHERE seq = ?", { lotteryNumber(queued.front(), "seq") });
        return lotteryNumber(queued.front(), "reward_id");
    }
    auto prizes = database.query("SELECT reward_id, weight FROM lottery_prizes ORDER BY reward_id");
    std::int64_t total = 0;
    for (const auto& prize : prizes)
        total += lotteryNumber(prize, "weight");
    // Without any weight the first prize is taken. With no prizes at all the 0 matches no row, and
    // lotteryDraw throws.
    if (total <= 0)
        return prizes.empty() ? 0 : lotteryNumber(prizes.front(), "reward_id");
    const auto done = database.query("SELECT COUNT(*) AS n FROM lottery_draws WHERE uid = ?", { uid });
    // The pick is computed, not random, so the same user and draw count give the same sector. With
    // weights 50, 30 and 20, uid 7 and 12 earlier draws, the ticket is (84 + 7) % 100 = 91; less
    // 50 is 41, less 30 is 11, less 20 is -9, so the third prize is drawn.
    std::int64_t ticket = (lotteryNumber(done.front(), "n") * 7 + uid) % total;
    for (const auto& prize : prizes) {
        ticket -= lotteryNumber(prize, "weight");
        if (ticket < 0)
            return lotteryNumber(prize, "reward_id");
    }
    // The ticket starts below the sum of the weights, so the loop has returned by the last prize
    // at the latest.
    return lotteryNumber(prizes.back(), "reward_id");
}

// A membership that ends exactly now no longer counts.
bool isMember(Database& database, std::int64_t uid, std::int64_t now)
{
    return !database.query("SELECT 1 FROM vip_members WHERE uid = ? AND endtime > ?", { uid, now }).empty();
}

// The prize of a sector, handed to the user: points to the balance, a voucher as a claim that
// counts its valid days from now, membership days onto the membership's end. False when its
// points could not be paid.
bool grantPrize(Database& database, std::int64_t uid, std::int64_t now, const Database::Row& prize)
{
    const std::string type = Database::text(prize, "type");
    const std::int64_t amount = lotteryNumber(prize, "amount");
    if (type == "integral") {
        return LedgerActions::movePoints(database, uid, amount, now, "积分转盘", Database::text(prize, "remarks"));
    } else if (type == "coupon") {
        // Copies the id and the validity from the voucher's own row. With 3 valid days the claim
        // expires 259200 seconds from now.
        database.run("INSERT INTO voucher_claims (uid, coupon_id, claimed, expires, source) "
                     "SELECT ?, coupon_id, ?, ? + valid_days * 86400, 'lottery' FROM vouchers WHERE coupon_id = ?",
            { uid, now, now, lotteryNumber(prize, "coupon_id") });
    } else if (type == "vip") {
        // The prize's amount is a number of days, and the product handed to extendMembership is in
        // seconds.
        const std::int64_t days = amount * Clock::daySeconds;
        VipOrderActions::extendMembership(database, uid, now, days);
    }
    // Types without a branch, such as 'thanks', hand over nothing and count as success.
    return true;
}

// Thrown to undo a draw whose prize could not be handed over, its price included.
struct LotteryUnpaid { };

// One draw for 10 points, at most 10 a sandbox day (11 for a member).
Reply lotteryDraw(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid <= 0)
        return Sessions::noLogin();
    auto& database = context.database;
    const std::int64_t now = context.clock.now();
    const std::int64_t day = Clock::dayStart(now);
    std::string refusal;
    Json data;
    try {
        database.inTransaction([&] {
            // Counts by the stored start of day, so the limit starts afresh when dayStart moves
            // on. At a limit of 10 the tenth draw sees 9 and passes, and the eleventh sees 10 and
            // is refused.
            const auto drawn = database.query("SELECT COUNT(*) AS n FROM lottery_draws WHERE uid = ? AND day = ?", { uid, day });
            const std::int64_t limit = isMember(database, uid, now) ? memberDailyDraws : dailyDraws;
            if (lotteryNumber(drawn.front(), "n") >= limit) {
                refusal = "今日抽奖次数已用完";
                return;
            }
            // The price is taken before the prize is known, so points won in a draw cannot pay for
            // that same draw. Up to here a refusal may simply return, as nothing has been written;
            // after this line a failure has to throw, or the user would lose the price.
            if (!LedgerActions::movePoints(database, uid, -drawPrice, now, "积分转盘", "抽奖消耗")) {
                refusal = "积分不足";
                return;
            }
            const std::int64_t sector = drawnSector(database, uid);
            auto prizes = database.query("SELECT * FROM lottery_prizes WHERE reward_id = ?", { sector });
            // This exception is not caught below, since the handler catches LotteryUnpaid only, so
            // it leaves the handler as an error and not as a refusal.
            if (prizes.empty())
                throw std::runtime_error("lottery: no prize in sector " + std::to_string(sector));
            const auto& prize = prizes.front();
            if (!grantPrize(database, uid, now, prize))
                throw LotteryUnpaid {};
            const std::string type = Database::text(prize, "type");
            // Recorded after drawnSector has run, so the count used for the pick covers earlier
            // draws only.
            database.run("INSERT INTO lottery_draws (uid, day, drawn, reward_id, type, remarks) VALUES (?, ?, ?, ?, ?, ?)",
                { uid, day, now, sector, type, Database::text(prize, "remarks") });
            data["reward_id"] = sector;
            data["type"] = type;
            data["amount"] = Database::text(prize, "amount");
            data["coupon_id"] = lotteryNumber(prize, "coupon_id");
        });
    } catch (const LotteryUnpaid&) {
        refusal = "抽奖失败";
    }
    if (!refusal.empty())
        return Reply::error(refusal);
    return Reply::ok(lotteryDump(data));
}

// The user's prizes, newest first.
Reply lotteryRecord(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid <= 0)
        return Sessions::noLogin();
    Json list = Json::array();
    // The same filter as the ticker, limited to one user: draws without a prize count towards the
    // daily limit but are not listed.
    for (const auto& row : context.database.query("SELECT drawn, remarks FROM lottery_draws WHERE uid = ? AND type <> 'thanks' "
                                                  "ORDER BY drawn DESC, draw_id DESC LIMIT ?",
             { uid, shownRecords })) {
        list.push_back({ { "addtime", lotteryNumber(row, "drawn") }, { "remarks", Database::text(row, "remarks") } });
    }
    return Reply::ok(lotteryDump(list));
}

}

void registerLotteryActions(HandlerTable& table)
{
    table.add("community_lottery_page", lotteryPage);
    table.add("community_lottery_do", lotteryDraw);
    table.add("user_lottery_record", lotteryRecord);
}

// A uid of 0 queues the sector for whoever draws next without a row of their own. The rewardId
// must exist in lottery_prizes, or the draw that takes it throws.
void LotteryActions::queueDraw(Server& server, std::int64_t uid, std::int64_t rewardId)
{
    server.withDatabase([&](Database& database) {
        database.run("INSERT INTO lottery_next_draws (uid, reward_id) VALUES (?, ?)", { uid, rewardId });
    });
}

// Adds draws without a prize for today and takes no points for them. Ten use up the day for a user
// who is not a member, while a member needs eleven. They also raise the count behind the weighted
// pick, so they change which sector comes next.
void LotteryActions::useUpToday(Server& server, std::int64_t uid, std::int64_t draws)
{
    const std::int64_t now = server.clock().now();
    const std::int64_t day = Clock::dayStart(now);
    server.withDatabase([&](Database& database) {
        for (std::int64_t i = 0; i < draws; ++i)
            database.run("INSERT INTO lottery_draws (uid, day, drawn, reward_id, type, remarks) VALUES (?, ?, ?, 3, 'thanks', '谢谢参与')",
                { uid, day, now });
    });
}

}
