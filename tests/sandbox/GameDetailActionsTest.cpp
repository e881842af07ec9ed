/*
 * Tests two actions of a game's detail page with tables of cases: reserving a game, and reading
 * the address it is played or downloaded from. The reservation cases set up the stored state, send
 * one request, then compare the reply and the rows left behind. The address cases first read the
 * plain addresses while logged out and build the expected ones from them, so those reads must come
 * before the table.
 */
#include "sandbox/Database.h"
#include "sandbox/Sessions.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

class GameDetailActionsTest : public SandboxTesting::AccountFixture {
protected:
    // Runs after every test body, also when an ASSERT ended it early.
    void TearDown() override { TestSupport::expectRealFlow(server); }
};

// Only a coming game of the reservation page is reserved, with the day's reservation task; a
// reservation already made is cancelled whatever its game became.
TEST_F(GameDetailActionsTest, OnlyComingGamesAreReservedAndAnyReservationIsCancelled)
{
    struct Case {
        const char* name;
        const char* gameid;
        bool reservedBefore;
        const char* state;
        const char* msg;
        const char* op; // "" for none
        bool reservedAfter;
        bool taskDone;
    };
    const Case cases[] = {
        { "a coming game", "104", false, "ok", "预约成功", "reserve", true, true },
        { "a coming game reserved", "104", true, "ok", "已取消预约", "cancel", false, false },
        { "a launched game of the page", "102", false, "error", "游戏已上线", "", false, false },
        { "a game not on the page", "101", false, "error", "该游戏不可预约", "", false, false },
        { "a game not on the page, reserved before", "101", true, "ok", "已取消预约", "cancel", false, false },
        { "no catalogue game", "999999", false, "error", "游戏不存在", "", false, false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Every case needs fresh data: the second expects no finished task although the first has
        // just finished it. The login comes after, so that its session belongs to the new state.
        start();
        auto demo = login("demo001", "demo123");
        const std::string game = "uid = 10001 AND gameid = " + std::string(test.gameid);
        if (test.reservedBefore)
            server.withDatabase([&](Sandbox::Database& database) { database.run("INSERT INTO game_reservations (uid, gameid) VALUES (10001, " + std::string(test.gameid) + ")"); });
        auto reply = call("reserve", { { "gameid", test.gameid } }, &demo);
        EXPECT_ACCOUNT_REPLY(reply, test.state, test.msg);
        // An empty op starts with the zero byte, so the refusals skip this check.
        if (*test.op) {
            EXPECT_EQ(reply["data"]["op"].text(), test.op);
        }
        EXPECT_EQ(numberOf("SELECT COUNT(*) AS n FROM game_reservations WHERE " + game), test.reservedAfter ? 1 : 0);
        // Among these cases a new reservation alone leaves a row for task 204; cancellations and
        // refusals leave none.
        EXPECT_EQ(numberOf("SELECT COUNT(*) AS n FROM daily_task_progress WHERE uid = 10001 AND tid = 204"), test.taskDone ? 1 : 0);
    }
}

// A logged-in user's H5 game address carries their session after its path, percent-encoded, as
// the game's page reads it; logged out, and for other games, the address is the record's.
TEST_F(GameDetailActionsTest, AnH5GamesAddressCarriesTheLoggedInUsersSession)
{
    auto address = [&](const char* gameid, const SandboxTesting::AccountSession* session) {
        auto reply = call("gameinfo", { { "gameid", gameid } }, session);
        EXPECT_EQ(reply["state"].text(), "ok") << reply.dump();
        return reply["data"]["game_download_url"].text();
    };
    const std::string h5 = address("301", nullptr);
    ASSERT_TRUE(h5.starts_with("https://h5.") && h5.ends_with("/play/301/index.html")) << h5;
    const std::string bt = address("102", nullptr);
    ASSERT_FALSE(bt.empty());

    const auto demo = login("demo001", "demo123");
    // This token holds characters that have a meaning in a URL, which a login need not produce. It
    // is added to the sessions by hand so that requests can use it.
    SandboxTesting::AccountSession odd { demo.uid, "t+/=&?x 1", "" };
    server.withDatabase([&](Sandbox::Database& database) { ASSERT_TRUE(Sandbox::Sessions::add(database, odd.uid, odd.token, "a1", 1)); });
    struct Case {
        const char* name;
        const char* gameid;
        const SandboxTesting::AccountSession* session;
        std::string expected;
    };
    // Encoded, + becomes %2B, / becomes %2F, = becomes %3D, & becomes %26, ? becomes %3F and the
    // space %20. A raw & would cut the token short for a page that splits at &.
    const Case cases[] = {
        { "logged in", "301", &demo, h5 + "&token=" + demo.token + "&uid=10001" },
        { "a token to encode", "301", &odd, h5 + "&token=t%2B%2F%3D%26%3Fx%201&uid=10001" },
        { "logged out", "301", nullptr, h5 },
        { "a BT game", "102", &demo, bt },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(address(test.gameid, test.session), test.expected);
    }
}

}
