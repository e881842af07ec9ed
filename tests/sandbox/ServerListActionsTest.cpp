/*
 * Checks the serverlist call by building the expected lists straight from the database and
 * comparing them with what the pages return. opening() queries the servers whose opening time
 * falls in a range, and allPages() walks the call's pages; both write a server as "name@time", so
 * whole lists can be compared, order included. Both depend on the server's clock, which is set
 * before each test and moved on by one day in one of them, so the two lists must be built under
 * the same clock setting.
 */
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/actions/OpenServers.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t serverListNoon = 1709265600; // 2024-03-01 12:00 +08:00
constexpr std::int64_t day = 86400;

class ServerListActionsTest : public SandboxTesting::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        server.clock().set(serverListNoon);
    }
    void TearDown() override { TestSupport::expectRealFlow(server); }

    Fnd::Json serverList(const std::string& dt, const std::string& gameType, const std::string& page = "1")
    {
        return callBare("serverlist", { { "dt", dt }, { "game_type", gameType }, { "page", page } });
    }
    // Every page of a day, as "servername@begintime".
    std::vector<std::string> allPages(const std::string& dt, const std::string& gameType)
    {
        std::vector<std::string> servers;
        // Ends at the first page without a list. The bound of 19 pages keeps a reply that never
        // runs out from looping forever, and also means that at most 19 pages of a day are
        // compared.
        for (int page = 1; page < 20; ++page) {
            auto reply = serverList(dt, gameType, std::to_string(page));
            EXPECT_EQ(reply["state"].text(), "ok") << reply.dump();
            if (!reply["data"].isArray()) {
                EXPECT_EQ(reply["data"].text(), "") << "past the end";
                break;
            }
            EXPECT_LE(reply["data"].size(), 10u);
            for (const auto& row : reply["data"].items())
                servers.push_back(row["servername"].text() + "@" + row["begintime"].text());
        }
        return servers;
    }
    // The servers of a game type opening in [from, to), by the catalogue's rule, oldest first.
    std::vector<std::string> opening(const std::string& gameType, std::int64_t from, std::int64_t to)
    {
        std::vector<std::string> servers;
        server.withDatabase([&](Sandbox::Database& database) {
            // The SQL expression for the opening time is made from the current clock, so it has to
            // be built anew after the clock moves. It is used for the selected value, both bounds
            // and the order, which keeps the four consistent.
            const std::string open = Sandbox::OpenServers::openTimeSql(server.clock());
            for (const auto& row : database.query("SELECT servername, CAST(" + open
                         + " AS TEXT) AS t FROM game_servers JOIN games USING (gameid) WHERE game_type = ? AND " + open
                         + " >= ? AND " + open + " < ? ORDER BY " + open + ", game_servers.id",
                     { std::stoll(gameType), from, to }))
                servers.push_back(Sandbox::Database::text(row, "servername") + "@" + Sandbox::Database::text(row, "t"));
        });
        return servers;
    }
};

TEST_F(ServerListActionsTest, EachDayListsTheServersOfItsDayByTheSandboxClockTenAPage)
{
    const std::int64_t today = Sandbox::Clock::dayStart(serverListNoon);
    for (const char* type : { "1", "2", "3" }) {
        SCOPED_TRACE(type);
        EXPECT_EQ(allPages("today", type), opening(type, today, today + day));
        EXPECT_EQ(allPages("tomorrow", type), opening(type, today + day, today + 2 * day));
        auto history = opening(type, 0, today);
        // Reversing the whole list also reverses ties: of two servers that opened at the same
        // moment, the one with the higher id is expected first.
        std::reverse(history.begin(), history.end());
        EXPECT_EQ(allPages("lishi", type), history) << "newest first";
        // Without this, two empty lists would pass the comparison above.
        EXPECT_FALSE(history.empty());
    }
    // Type 1 has two pages today.
    EXPECT_EQ(serverList("today", "1", "1")["data"].size(), 10u);
    // A full first page, some rows on the second and none on the third put the day's count between
    // 11 and 20.
    EXPECT_GT(serverList("today", "1", "2")["data"].size(), 0u);
    EXPECT_EQ(serverList("today", "1", "3")["data"].text(), "");

    // A row is the game with its server: the discount fields and the first-server tag.
    auto rows = serverList("today", "2")["data"];
    // Records that at least one row carried the tag; otherwise the check inside the branch could
    // be skipped for every row unnoticed.
    bool sawFirstServer = false;
    for (const auto& row : rows.items()) {
        EXPECT_EQ(row["game_type"].intValue(), 2) << row.dump();
        EXPECT_TRUE(row["gameid"].isText());
        EXPECT_FALSE(row["gamename"].text().empty());
        EXPECT_NE(row["gameicon"].text().find("https://"), std::string::npos);
        if (row["is_index"].text() == "1") {
            sawFirstServer = true;
            EXPECT_EQ(row["game_online_time"].text(), row["begintime"].text());
        }
    }
    EXPECT_TRUE(sawFirstServer);
}

TEST_F(ServerListActionsTest, TodayMovesWithTheClock)
{
    // Taken before the clock moves, to be searched for in the next day's list.
    const auto tomorrow = allPages("tomorrow", "1");
    ASSERT_FALSE(tomorrow.empty());
    // A day later the servers of the relative rows are still "today" at their minute, and the
    // fixed ones that were tomorrow's are today's.
    server.clock().set(serverListNoon + day);
    const std::int64_t today = Sandbox::Clock::dayStart(serverListNoon + day);
    const auto nowToday = allPages("today", "1");
    EXPECT_EQ(nowToday, opening("1", today, today + day));
    for (const auto& entry : nowToday) {
        // The time is what follows the first "@": "name@1709296200" gives 1709296200. A server
        // name containing that sign would break this.
        const std::int64_t at = std::stoll(entry.substr(entry.find('@') + 1));
        EXPECT_GE(at, today);
        EXPECT_LT(at, today + day);
    }
    bool fixedMoved = false;
    // Name and time must both match. A row whose time follows the clock gets a new time when the
    // day changes, so an entry found unchanged has a fixed one.
    for (const auto& entry : tomorrow)
        fixedMoved |= std::find(nowToday.begin(), nowToday.end(), entry) != nowToday.end();
    EXPECT_TRUE(fixedMoved) << "a server at a fixed time moved from tomorrow to today";
}

TEST_F(ServerListActionsTest, AnUnknownDayIsRefusedAndAnUnknownTypeListsNothing)
{
    EXPECT_ACCOUNT_REPLY(serverList("yesterday", "1"), "error", "参数错误");
    EXPECT_ACCOUNT_REPLY(serverList("", "1"), "error", "参数错误");
    // "1 OR 1" and "11" both begin with the valid type 1, so they would list servers if only the
    // leading digit counted.
    for (const char* type : { "4", "0", "", "1 OR 1", "11" }) {
        auto reply = serverList("today", type);
        EXPECT_EQ(reply["state"].text(), "ok") << type;
        EXPECT_EQ(reply["data"].text(), "") << type;
    }
}

}
