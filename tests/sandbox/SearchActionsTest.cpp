/*
 * Runs the search_all and game_s_best calls against the sandbox server and compares the replies
 * with rows already in its database and rows inserted by the tests. The server's clock is set to a
 * fixed noon before each test, because which game servers a search finds depends on the current
 * day. search() makes the call and hands back its data, which is a list of rows, or an empty text
 * when nothing matches. values() reduces such a list to one column in the order of the reply, so
 * the comparisons check order as well as content.
 */
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SearchActionsTest : public SandboxTesting::AccountFixture {
protected:
    // 2024-03-01 12:00 +08:00.
    static constexpr std::int64_t noon = 1709265600;

    void SetUp() override
    {
        AccountFixture::SetUp();
        server.clock().set(noon);
    }
    void TearDown() override { TestSupport::expectRealFlow(server); }

    Fnd::Json search(const std::string& kw, const std::string& type, const std::string& page = "1")
    {
        auto reply = callBare("search_all", { { "kw", kw }, { "search_type", type }, { "page", page }, { "more", "1" } });
        // A non-fatal check, because the fatal ASSERT macros cannot be used in a function that
        // returns a value; the test goes on with whatever data came back.
        EXPECT_EQ(reply["state"].text(), "ok") << reply.dump();
        return reply["data"];
    }
    static std::vector<std::string> values(const Fnd::Json& rows, const char* key)
    {
        std::vector<std::string> found;
        for (const auto& row : rows.items())
            found.push_back(row[key].str().utf8());
        return found;
    }
};

TEST_F(SearchActionsTest, EachTypeFindsItsOwnRowsByKeyword)
{
    auto games = search("星河", "game");
    EXPECT_EQ(values(games, "gamename"), (std::vector<std::string> { "星河战纪" }));

    auto gifts = search("礼包", "card");
    ASSERT_TRUE(gifts.isArray());
    std::string packs101;
    server.withDatabase([&](Sandbox::Database& database) {
        // The expected count is read from the same database rather than written down, so adding
        // packs to game 101 does not break the test.
        packs101 = Sandbox::Database::text(database.query("SELECT COUNT(*) AS n FROM gifts WHERE gameid = 101")[0], "n");
    });
    // Stops the test here on an empty list, before the first item is read below.
    ASSERT_FALSE(gifts.items().empty());
    EXPECT_EQ(gifts.items()[0]["gameid"].str().utf8(), "101") << "a pack's name matches too";
    EXPECT_EQ(gifts.items()[0]["card_num"].str().utf8(), packs101) << "every pack of the game is counted";

    auto activities = search("攻略", "activity");
    EXPECT_EQ(values(activities, "title"), (std::vector<std::string> { "星舰搭配新手攻略", "僚机养成攻略" }));

    // Servers from today on, soonest first; 江湖1服 opened before the clock's today.
    auto servers = search("江湖", "server");
    EXPECT_EQ(values(servers, "servername"), (std::vector<std::string> { "江湖2服" }));
    // Half past eight in the evening of the clock's day: midnight is 1709222400, and 1230 minutes
    // are 73800 seconds, which gives 1709296200.
    const std::string today2030 = std::to_string(Sandbox::Clock::dayStart(noon) + (20 * 60 + 30) * 60);
    EXPECT_EQ(values(servers, "begintime"), (std::vector<std::string> { today2030 }));
    EXPECT_EQ(values(servers, "server_begintime"), (std::vector<std::string> { today2030 }));

    // The clock's next day: today's servers have become yesterday's.
    server.clock().set(noon + Sandbox::Clock::daySeconds);
    EXPECT_EQ(search("江湖", "server").str().utf8(), "");
}

TEST_F(SearchActionsTest, TenRowsAPageThenNothingAndUnusableRequestsFindNothing)
{
    // Thirteen games that share a name prefix, so that one keyword matches them all: page 1 holds
    // ten, page 2 the other three, and page 3 is an empty text.
    server.withDatabase([](Sandbox::Database& database) {
        for (int i = 0; i < 13; ++i)
            database.run("INSERT INTO games (gameid, game_type, gamename, gameicon) VALUES (?, 1, ?, '')",
                { std::int64_t { 900 + i }, "回合测试" + std::to_string(i) });
    });
    EXPECT_EQ(search("回合测试", "game", "1").items().size(), 10u);
    EXPECT_EQ(search("回合测试", "game", "2").items().size(), 3u);
    EXPECT_EQ(search("回合测试", "game", "3").str().utf8(), "");
    EXPECT_EQ(search("回合测试", "game", "-4").items().size(), 10u) << "a page below 1 is the first";
    EXPECT_EQ(search("回合测试", "news").str().utf8(), "") << "an unknown type finds nothing";
    EXPECT_EQ(search("", "game").str().utf8(), "");
    EXPECT_EQ(search("' OR 1=1 --", "game").str().utf8(), "") << "the keyword is a value, never SQL";
    // Called directly because search() expects the state "ok", while a keyword of 101 characters
    // is refused with an error instead of finding nothing.
    auto tooLong = callBare("search_all", { { "kw", std::string(101, 'a') }, { "search_type", "game" }, { "page", "1" } });
    EXPECT_EQ(tooLong["state"].text(), "error");
}

TEST_F(SearchActionsTest, TheFullHotWordsAddThreeCardsAndThePicture)
{
    auto full = callBare("game_s_best", { { "best_title", "0" } });
    ASSERT_EQ(full["state"].text(), "ok") << full.dump();
    EXPECT_EQ(full["data"]["s_best"].items().size(), 3u);
    for (const auto& card : full["data"]["s_best"].items()) {
        EXPECT_FALSE(card["title"].text().empty());
        EXPECT_TRUE(card["param"].isObject());
        EXPECT_GE(card["t_type"].intValue(), 1);
    }
    EXPECT_NE(full["data"]["s_best_pic"]["pic"].text().find("https://"), std::string::npos);
    EXPECT_FALSE(full["data"]["s_best_title"].text().empty());

    auto word = callBare("game_s_best", { { "best_title", "1" } });
    EXPECT_FALSE(word["data"]["s_best_title"].text().empty());
    // With best_title "1" the reply carries the title alone; the cards and the picture are absent,
    // not merely empty.
    EXPECT_TRUE(word["data"]["s_best"].isMissing());
    EXPECT_TRUE(word["data"]["s_best_pic"].isMissing());
}

}
