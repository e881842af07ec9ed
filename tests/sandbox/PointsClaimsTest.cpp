/*
 * Runs claims that have to be refused because their points cannot be moved, and checks that the
 * database keeps no trace of them. Each row starts the server, logs in, breaks one condition by
 * SQL and then makes the claim. Two counts taken before the call, one of the claim's own records
 * and one of the points ledger, must be the same after it.
 */
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t claimsNoon = 1709265600;

class PointsClaimsTest : public SandboxTesting::AccountFixture {
protected:
    // Runs after the test body and applies the shared check to the server last started.
    void TearDown() override { TestSupport::expectRealFlow(server); }
};

// A claim whose points cannot move (the user's record is gone, the prize would take more than
// the balance, the points fall short) is refused with nothing recorded: no claim, no ledger row.
TEST_F(PointsClaimsTest, AClaimThatMovesNoPointsIsNeitherRecordedNorPaid)
{
    // Derived from the same instant the clock is set to, so the inserted progress row falls on the
    // server's current day.
    const std::string today = std::to_string(Sandbox::Clock::dayStart(claimsNoon));
    struct Case {
        const char* name;
        // Run in order: the daily task's progress is inserted before the user is deleted.
        std::vector<std::string> setup;
        const char* action;
        SandboxTesting::AccountFields fields;
        const char* refusal;
        // May add up several tables, and for a balance the points taken. With integral set to 10,
        // "10 - integral" is 0 until points move.
        std::string record; // counts what a paid claim records
    };
    const std::string gone = "DELETE FROM users WHERE uid = 10002";
    // The wheel row makes prize 2 cost 50 points and names it as the user's next draw; with a
    // balance of 10 it would leave -40.
    const Case cases[] = {
        { "a daily task's reward",
            { "INSERT INTO daily_task_progress (uid, tid, day, finished_count) VALUES (10002, 201, " + today + ", 1)", gone },
            "community_task_reward", { { "tid", "201" } }, "奖励发放失败",
            "SELECT COUNT(*) AS n FROM daily_task_progress WHERE uid = 10002 AND claimed <> 0" },
        { "a rookie task's reward", { gone }, "community_task_reward", { { "tid", "2" } }, "奖励发放失败",
            "SELECT COUNT(*) AS n FROM newbie_task_progress WHERE uid = 10002 AND tid = 2 AND status = 10" },
        { "a gift code of points", { gone }, "user_exchange_gift_code", { { "code_v", "POINTS100" } }, "兑换失败",
            "SELECT COUNT(*) AS n FROM gift_codes WHERE used_by <> 0" },
        { "a gift code of points, a voucher and membership", { gone }, "user_exchange_gift_code", { { "code_v", "BUNDLE3" } },
            "兑换失败", "SELECT (SELECT COUNT(*) FROM gift_code_exchanges) + (SELECT COUNT(*) FROM voucher_claims WHERE uid = 10002) "
                       "+ (SELECT COUNT(*) FROM vip_members WHERE uid = 10002 AND endtime > " + std::to_string(claimsNoon) + ") AS n" },
        { "the returning-user gift", { gone }, "userrecall_receive", { { "mt_record_id", "MT2001" } }, "领取失败",
            "SELECT (SELECT COUNT(*) FROM user_recall WHERE claimed <> 0) + (SELECT COUNT(*) FROM voucher_claims WHERE uid = 10002) AS n" },
        { "a lucky-wheel prize the balance cannot give",
            { "UPDATE users SET integral = 10 WHERE uid = 10002", "UPDATE lottery_prizes SET amount = -50 WHERE reward_id = 2",
                "INSERT INTO lottery_next_draws (uid, reward_id) VALUES (10002, 2)" },
            "community_lottery_do", {}, "抽奖失败",
            "SELECT (SELECT COUNT(*) FROM lottery_draws WHERE uid = 10002) + (SELECT 10 - integral FROM users WHERE uid = 10002) AS n" },
        { "a points-mall voucher with the points short", { "UPDATE users SET integral = 79 WHERE uid = 10002" }, "get_coupon",
            { { "coupon_id", "2101" } }, "您的积分不足",
            "SELECT (SELECT COUNT(*) FROM voucher_claims WHERE uid = 10002 AND coupon_id = 2101) + (SELECT 79 - integral FROM users WHERE uid = 10002) AS n" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Started again for each row, since the setups delete the user or change prizes, and the
        // next row must be able to log in as demo002.
        start();
        server.clock().set(claimsNoon);
        // Logging in comes before the setup, because most setups delete the very user whose
        // session the claim uses.
        auto demo = login("demo002", "demo456");
        server.withDatabase([&](Sandbox::Database& database) {
            for (const auto& statement : test.setup)
                database.run(statement);
        });
        // Counted after the setup, so that rows the setup itself writes are not taken for effects
        // of the claim.
        const std::int64_t recorded = numberOf(test.record);
        const std::int64_t ledger = numberOf("SELECT COUNT(*) AS n FROM ledger_entries WHERE uid = 10002 AND ledger = 'points'");
        // The exact message is compared, so a refusal for some other reason does not pass.
        EXPECT_ACCOUNT_REPLY(call(test.action, test.fields, &demo), "error", test.refusal);
        EXPECT_EQ(numberOf(test.record), recorded);
        EXPECT_EQ(numberOf("SELECT COUNT(*) AS n FROM ledger_entries WHERE uid = 10002 AND ledger = 'points'"), ledger);
    }
}

}
