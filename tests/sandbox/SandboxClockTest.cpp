/*
 * Checks the sandbox's clock by itself and then through the calls that depend on it. The clock can
 * follow a function, stand at a set time or run on real time, and each choice replaces the one
 * before. The fixture tests move the server's clock between calls, so that code expiry and session
 * stamps can be checked to the second without waiting.
 */
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/Sessions.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace {

constexpr std::int64_t march1Noon = 1709265600; // 2024-03-01 12:00 +08:00

TEST(SandboxClock, DaysTurnAtMidnightInUtcPlus8)
{
    struct Case {
        std::int64_t time;
        std::int64_t dayStart;
        const char* day;
    };
    // Times before 1970 must round down to their day, not toward zero. At UTC+8 the day of time 0
    // began at -28800, so -1 belongs to that day, while -28801 falls in the one before, which
    // began at -28800 - 86400 = -115200.
    const Case cases[] = {
        { march1Noon, 1709222400, "2024-03-01 12:00" },
        { 1709222400, 1709222400, "2024-03-01 00:00" }, // midnight itself
        { 1709222399, 1709136000, "2024-02-29 23:59" }, // a second before: still the leap day
        { 1709308799, 1709222400, "2024-03-01 23:59" },
        { 0, -28800, "1970-01-01 08:00" },
        { -1, -28800, "1970-01-01 07:59" },
        { -28801, -115200, "1969-12-31 23:59" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.time);
        EXPECT_EQ(Sandbox::Clock::dayStart(test.time), test.dayStart);
        EXPECT_EQ(Sandbox::Clock::format(test.time, "%Y-%m-%d %H:%M"), test.day);
    }
}

TEST(SandboxClock, FollowsItsSourceIsSetOrRunsOnTheRealClock)
{
    Sandbox::Clock clock;
    const std::int64_t real = clock.now();
    EXPECT_GT(real, march1Noon + 365 * 86400) << "the real clock at first";

    std::atomic<std::int64_t> client { march1Noon };
    clock.follow([&client] { return client.load(); });
    EXPECT_EQ(clock.now(), march1Noon);
    client += 86400;
    EXPECT_EQ(clock.now(), march1Noon + 86400) << "a source is read at every now()";

    // A set time cuts the clock off from its source: the client moves on by 5 and now() stays at
    // 1000.
    clock.set(1000);
    client += 5;
    EXPECT_EQ(clock.now(), 1000);

    clock.useRealTime();
    EXPECT_GE(clock.now(), real);
}

class SandboxClockHandlers : public SandboxTesting::AccountFixture {
protected:
    void TearDown() override { TestSupport::expectRealFlow(server); }
};

TEST_F(SandboxClockHandlers, CodesExpireAndSessionsAreStampedByTheSandboxClock)
{
    server.clock().set(march1Noon);
    const std::string mobile = "13900000031";
    auto code = requestCode(mobile, "3");
    // Ten minutes later on the sandbox's clock the code still works; a second more and it has
    // expired, whatever the real clock says.
    server.clock().set(march1Noon + 600);
    auto login = call("mobile_code_auto_login", { { "mobile", mobile }, { "code", code } });
    EXPECT_EQ(login["state"].text(), "ok") << login.dump();
    auto late = requestCode(mobile, "3");
    // The second code was requested at +600, so 601 seconds later it is one second past the ten
    // minutes.
    server.clock().set(march1Noon + 600 + 601);
    EXPECT_ACCOUNT_REPLY(call("mobile_code_auto_login", { { "mobile", mobile }, { "code", late } }), "error", "验证码错误");

    std::int64_t created = 0;
    server.withDatabase([&](Sandbox::Database& database) {
        auto rows = database.query("SELECT created FROM sessions ORDER BY rowid DESC LIMIT 1");
        ASSERT_EQ(rows.size(), 1u);
        created = std::get<std::int64_t>(rows[0].at("created"));
    });
    // The clock now stands at +1201, so a session added by the refused login would be the newest
    // row and show that time instead.
    EXPECT_EQ(created, march1Noon + 600);
}

}
