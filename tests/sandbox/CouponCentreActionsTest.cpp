// The coupon centre's lists and claims on the sandbox clock: windows that move with the day,
// the members' zones, the points mall's limits and prices.
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using SandboxTesting::AccountSession;

// Noon UTC+8 of 2024-03-01, and that day's midnight.
constexpr std::int64_t noon = 1709265600;
// Twelve hours, or 43200 seconds, before noon; the window times below are offsets from it.
constexpr std::int64_t midnight = 1709222400;

class CouponCentreActionsTest : public SandboxTesting::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        // Each test starts at noon, inside the 10:00 to 22:00 window of voucher 2401.
        server.clock().set(noon);
    }
    Fnd::Json lists(const AccountSession* session = nullptr)
    {
        auto reply = call("couponlist_v2", { { "page", "1" }, { "pagecount", "12" } }, session);
        EXPECT_EQ(reply["state"].text(), "ok") << reply.dump();
        return reply["data"];
    }
    // Returns the first voucher with the id. A missing id is recorded as a failure and gives a
    // default Json, so the caller's own checks still run.
    static Fnd::Json entry(const Fnd::Json& list, const std::string& id)
    {
        for (const auto& voucher : list.items())
            if (voucher["coupon_id"].text() == id)
                return voucher;
        ADD_FAILURE() << "no voucher " << id;
        return Fnd::Json();
    }
    // ids is one id or several joined by commas, which are claimed as one unit.
    Fnd::Json claim(const std::string& ids, const AccountSession& session) { return call("get_coupon", { { "coupon_id", ids } }, &session); }
    // The query must name its column v and take key as its one parameter. at(0) throws when no row
    // comes back, so a missing row can't pass for a value.
    std::int64_t number(const std::string& sql, std::int64_t key)
    {
        std::int64_t value = -1;
        server.withDatabase([&](Sandbox::Database& database) { value = std::stoll(Sandbox::Database::text(database.query(sql, { key }).at(0), "v")); });
        return value;
    }
    std::int64_t points(std::int64_t uid) { return number("SELECT integral AS v FROM users WHERE uid = ?", uid); }
    std::int64_t claimRows(std::int64_t couponId) { return number("SELECT COUNT(*) AS v FROM voucher_claims WHERE coupon_id = ?", couponId); }
};

TEST_F(CouponCentreActionsTest, ListsCarryTheWindowsOfTheDayAndTheUsersState)
{
    auto data = lists();
    EXPECT_EQ(data["coupon_list"].size(), 6u);
    EXPECT_EQ(data["coupon_list_mall"].size(), 5u);
    EXPECT_EQ(data["coupon_list_vip"].size(), 3u);
    EXPECT_EQ(data["coupon_list_vip_m"].size(), 2u);
    auto open = entry(data["coupon_list"], "2401");
    EXPECT_EQ(open["id"].text(), "2401") << "the home page reads the mall list by \"id\"";
    // 36000 seconds after midnight is 10:00 and 79200 is 22:00, both in UTC+8.
    EXPECT_EQ(open["begintime"].int64Value(), midnight + 36000);
    EXPECT_EQ(open["endtime"].int64Value(), midnight + 79200);
    EXPECT_EQ(open["status"].text(), "1");
    EXPECT_EQ(open["get_count"].int64Value(), 36);
    EXPECT_EQ(open["total_count"].int64Value(), 100);
    EXPECT_EQ(open["use_cdt"].text(), "满30元可用");
    EXPECT_EQ(entry(data["coupon_list"], "2405")["status"].text(), "-1") << "sold out";
    auto mall = entry(data["coupon_list_mall"], "2103");
    EXPECT_EQ(mall["id"].text(), "2103");
    EXPECT_EQ(mall["integral"].text(), "160");
    EXPECT_EQ(mall["user_limit_count"].text(), "1");
    EXPECT_EQ(mall["goods_type"].text(), "2");
    EXPECT_EQ(mall["game_type"].text(), "2");
    EXPECT_EQ(data["banner_list"]["list"].size(), 2u);
    EXPECT_EQ(data["banner_list"]["list"][1]["appid"].text(), "1");

    // The windows move with the day.
    server.clock().set(noon + 86400);
    // One day on, 2401 begins at 10:00 of March 2: the window is worked out from the clock's day
    // and not fixed.
    EXPECT_EQ(entry(lists()["coupon_list"], "2401")["begintime"].int64Value(), midnight + 86400 + 36000);
    // A session that is not live is told so.
    EXPECT_EQ(callWith("couponlist_v2", { { "page", "1" } }, "10002", "stale")["state"].text(), "no_login");
    TestSupport::expectRealFlow(server);
}

// Each refusal in its order; a refused claim writes nothing, all-or-none for several ids.
TEST_F(CouponCentreActionsTest, ClaimsHoldToWindowsMembershipLimitsAndPoints)
{
    auto member = login("demo002", "demo456"); // PLUS member, 3000 points
    auto other = login("demo003", "demo789"); // real name, no membership, 100 points
    struct Case {
        const AccountSession* session;
        const char* ids;
        const char* msg;
    };
    // All of these run at noon. Vouchers 2101 and 2102 cost 180 points together, one 100 and the
    // other 80, so demo003's 100 points would pay for either but not for both. In the last row
    // 2401 is open, and 2402, whose window has not begun, refuses the pair.
    const Case refused[] = {
        { &member, "2402", "领取时间未到" },
        { &member, "2404", "代金券已过期" },
        { &member, "2405", "代金券已领完" },
        { &other, "2411", "此代金券只有会员可以领取" },
        { &other, "2421", "此代金券只有会员可以领取" },
        { &other, "2104", "您的积分不足" },
        { &other, "2101,2102", "您的积分不足" },
        { &other, "2401,2402", "领取时间未到" },
    };
    for (const auto& [session, ids, msg] : refused) {
        SCOPED_TRACE(ids);
        EXPECT_ACCOUNT_REPLY(claim(ids, *session), "error", msg);
    }
    // 2401 was part of the refused pair "2401,2402", so a row here would mean that the first id
    // was claimed although the second failed.
    EXPECT_EQ(claimRows(2401), 0) << "all or none";
    // The two exchanges refused for lack of points took nothing from demo003's starting balance.
    EXPECT_EQ(points(10007), 100);

    // The last second of the window still claims; the next is past it.
    server.clock().set(midnight + 79200);
    EXPECT_ACCOUNT_REPLY(claim("2401", member), "ok", "领取成功");
    // Still inside the window, so this refusal comes from the earlier claim.
    EXPECT_ACCOUNT_REPLY(claim("2401", member), "error", "您已领取过该代金券");
    server.clock().set(midnight + 79201);
    EXPECT_ACCOUNT_REPLY(claim("2401", other), "error", "代金券已过期");
    // Status depends on who asks: 10 for the user who claimed, 1 for the one who did not.
    EXPECT_EQ(entry(lists(&member)["coupon_list"], "2401")["status"].text(), "10");
    EXPECT_EQ(entry(lists(&other)["coupon_list"], "2401")["status"].text(), "1");
    // The same voucher was refused to demo003 above, so the membership makes the difference.
    EXPECT_ACCOUNT_REPLY(claim("2411", member), "ok", "领取成功");
    TestSupport::expectRealFlow(server);
}

TEST_F(CouponCentreActionsTest, MallVouchersAreExchangedForPointsUpToTheirLimit)
{
    auto member = login("demo002", "demo456");
    // Limit 1: exchanged once for 160 points, with a ledger row and one stock taken.
    EXPECT_ACCOUNT_REPLY(claim("2103", member), "ok", "领取成功");
    EXPECT_EQ(points(10002), 3000 - 160);
    // The ledger keeps the amount as signed text, hence the comparison with '-160'.
    EXPECT_EQ(number("SELECT COUNT(*) AS v FROM ledger_entries WHERE uid = ? AND ledger = 'points' AND amount = '-160'", 10002), 1);
    EXPECT_EQ(number("SELECT remain AS v FROM vouchers WHERE coupon_id = ?", 2103), 6);
    // The claimed voucher lasts 15 days, 1296000 seconds, counted from the moment of claiming.
    EXPECT_EQ(number("SELECT expires - claimed AS v FROM voucher_claims WHERE coupon_id = ?", 2103), 15 * 86400);
    EXPECT_EQ(entry(lists(&member)["coupon_list_mall"], "2103")["status"].text(), "10");
    EXPECT_ACCOUNT_REPLY(claim("2103", member), "error", "兑换次数已达上限");
    EXPECT_EQ(points(10002), 3000 - 160);

    // Limit 3: claimable until the third; no limit (2101) and no stock limit stay claimable.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_ACCOUNT_REPLY(claim("2102", member), "ok", "领取成功");
        // The list is read again after each claim: status stays 1 after the first and second and
        // turns 10 with the third, before a fourth claim is refused.
        EXPECT_EQ(entry(lists(&member)["coupon_list_mall"], "2102")["status"].text(), i < 3 ? "1" : "10") << i;
    }
    EXPECT_ACCOUNT_REPLY(claim("2102", member), "error", "兑换次数已达上限");
    for (int i = 0; i < 3; ++i)
        EXPECT_ACCOUNT_REPLY(claim("2101", member), "ok", "领取成功");
    auto unlimited = entry(lists(&member)["coupon_list_mall"], "2101");
    EXPECT_EQ(unlimited["status"].text(), "1");
    // Counts the three claims just made.
    EXPECT_EQ(unlimited["get_count"].int64Value(), 3);
    // 3000 - 160 - 300 - 240 leaves 2300, so neither claim refused at its limit was charged.
    EXPECT_EQ(points(10002), 3000 - 160 - 3 * 100 - 3 * 80);
    TestSupport::expectRealFlow(server);
}

}
