/*
 * The tests send the classify page's requests without session fields and hold the replies against
 * rules that each listed game must meet, ids that must appear, or rows read straight from the
 * server's database. A "gamelist" reply has two forms, an array of games or an empty text when
 * nothing matches, so the tests check the form before they read rows. After each test TearDown
 * passes the still running server to expectRealFlow.
 */
#include "sandbox/Database.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using SandboxTesting::AccountFields;

class ClassifyActionsTest : public SandboxTesting::AccountFixture {
protected:
    // One "gamelist" page as the classify page asks for it; unset fields are sent empty.
    Fnd::Json gameList(AccountFields fields)
    {
        // emplace leaves a key that is already there alone, so a caller's "kw" of "GM" stays while
        // the other five keys are sent empty.
        for (const char* key : { "kw", "order", "genre_id", "game_type", "page", "has_hd" })
            fields.emplace(key, "");
        auto reply = callBare("gamelist", fields);
        EXPECT_EQ(reply["state"].text(), "ok") << reply.dump();
        return reply["data"];
    }
    static std::vector<std::string> ids(const Fnd::Json& list)
    {
        std::vector<std::string> result;
        for (const auto& game : list.items())
            result.push_back(game["gameid"].str().utf8());
        return result;
    }
    std::set<std::string> gamesOfGenre(std::int64_t genreId)
    {
        // This reads the table directly, so the expected games do not come from the action under
        // test.
        std::set<std::string> result;
        server.withDatabase([&](Sandbox::Database& database) {
            for (const auto& row : database.query("SELECT gameid FROM game_genres WHERE genre_id = ?", { genreId }))
                result.insert(Sandbox::Database::text(row, "gameid"));
        });
        return result;
    }
    void TearDown() override { TestSupport::expectRealFlow(server); }
};

bool contains(const Fnd::Json& value, const std::string& part)
{
    // A value that is missing or not a text counts as not containing the part, so a game without a
    // label simply fails the test for that label.
    return value.isText() && value.text().find(part) != std::string::npos;
}

TEST_F(ClassifyActionsTest, GenresComeInBothPanelGroups)
{
    auto reply = callBare("game_genre", { { "type", "0" } });
    ASSERT_EQ(reply["state"].text(), "ok") << reply.dump();
    const Fnd::Json& genres = reply["data"];
    ASSERT_TRUE(genres.isArray());
    std::set<std::int32_t> groups;
    for (const auto& genre : genres.items()) {
        EXPECT_TRUE(genre["genre_id"].isText()) << genre.dump();
        EXPECT_FALSE(genre["genre_name"].text().empty());
        groups.insert(genre["type"].intValue());
    }
    // The sets must be equal, so a third group would fail as well as a missing one.
    EXPECT_EQ(groups, (std::set<std::int32_t> { 1, 2 }));
}

TEST_F(ClassifyActionsTest, EachFilterNarrowsTheListToWhatItNames)
{
    // The first case's check refers to this set, so it has to live as long as the cases do.
    const std::set<std::string> genre11 = gamesOfGenre(11);
    struct Case {
        const char* name;
        AccountFields fields;
        std::function<bool(const Fnd::Json&)> holds;
        std::vector<std::string> mustInclude;
    };
    // The two checks cover opposite mistakes: "holds" must be true for each listed game, which
    // catches a filter that is too wide, and "mustInclude" catches one that is too narrow. The
    // full-VIP words may stand in the name or the label, while "GM" is looked for in the label
    // alone.
    const Case cases[] = {
        { "genre and type", { { "genre_id", "11" }, { "game_type", "1" } },
            [&](const Fnd::Json& game) { return game["game_type"].intValue() == 1 && genre11.count(game["gameid"].str().utf8()); },
            { "101", "107" } },
        { "full-VIP label", { { "kw", "满V" }, { "game_type", "1" } },
            [](const Fnd::Json& game) { return contains(game["gamename"], "满V") || contains(game["label_name"], "满V"); },
            { "101", "105" } },
        { "GM label", { { "kw", "GM" }, { "game_type", "1" } },
            [](const Fnd::Json& game) { return contains(game["label_name"], "GM"); }, { "103" } },
        { "name", { { "kw", "星河" } }, [](const Fnd::Json& game) { return contains(game["gamename"], "星河"); }, { "101" } },
        { "with activities", { { "has_hd", "1" }, { "game_type", "2" } },
            [](const Fnd::Json& game) { return game["has_hd"].intValue() == 1 && game["game_type"].intValue() == 2; },
            { "201", "204" } },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Fnd::Json list = gameList(testCase.fields);
        // A list that is not an array ends the whole test here, so the later cases do not run.
        ASSERT_TRUE(list.isArray()) << list.dump();
        ASSERT_FALSE(list.empty());
        for (const auto& game : list.items())
            EXPECT_TRUE(testCase.holds(game)) << game.dump();
        std::vector<std::string> found = ids(list);
        for (const auto& id : testCase.mustInclude)
            EXPECT_NE(std::find(found.begin(), found.end(), id), found.end()) << id;
    }
}

TEST_F(ClassifyActionsTest, OrdersSortByPlaysDateAndDiscount)
{
    Fnd::Json hot = gameList({ { "order", "hot" }, { "game_type", "1" } });
    Fnd::Json newest = gameList({ { "order", "new" }, { "game_type", "1" } });
    Fnd::Json discount = gameList({ { "order", "discount" }, { "game_type", "2" } });
    ASSERT_EQ(hot.size(), 10u);
    for (std::size_t i = 1; i < hot.size(); ++i) {
        // Equal neighbours are allowed, since the order among games with the same figure is not
        // fixed here.
        EXPECT_GE(hot[i - 1]["play_count"].int64Value(), hot[i]["play_count"].int64Value());
        // The dates are compared as text, which gives the order in time only while they are
        // written with the largest unit first and a fixed width.
        EXPECT_GE(newest[i - 1]["game_online_time"].text(), newest[i]["game_online_time"].text());
        // A game in a flash sale is ranked by its flash discount: with "discount" 8.0,
        // "flash_discount" 3.5 and "is_flash" 1 it counts as 3.5. std::stod throws on a text that
        // does not start with a number, which also fails the test.
        auto figure = [](const Fnd::Json& game) {
            return std::stod((game["is_flash"].intValue() == 1 ? game["flash_discount"] : game["discount"]).text());
        };
        EXPECT_LE(figure(discount[i - 1]), figure(discount[i]));
    }
}

TEST_F(ClassifyActionsTest, GenresHoldThreePagesAndAnEmptyTextPastTheLast)
{
    std::set<std::string> seen;
    std::size_t pages = 0;
    // The upper bound ends the loop even if the server never stops sending rows; the page count
    // below then fails.
    for (int number = 1; number <= 10; ++number) {
        Fnd::Json list = gameList({ { "genre_id", "12" }, { "game_type", "1" }, { "order", "hot" }, { "page", std::to_string(number) } });
        if (list.isText()) {
            EXPECT_EQ(list.text(), "");
            break;
        }
        ++pages;
        EXPECT_LE(list.size(), 10u);
        // insert reports false for an id already seen, which means that two pages overlap.
        for (const auto& id : ids(list))
            EXPECT_TRUE(seen.insert(id).second) << "game " << id << " on two pages";
    }
    EXPECT_EQ(pages, 3u);
    std::set<std::string> expected;
    server.withDatabase([&](Sandbox::Database& database) {
        for (const auto& row : database.query(
                 "SELECT gg.gameid FROM game_genres gg JOIN games g USING (gameid) WHERE gg.genre_id = 12 AND g.game_type = 1"))
            expected.insert(Sandbox::Database::text(row, "gameid"));
    });
    // Together with the check for repeats, this shows that paging neither loses a game nor brings
    // in one from outside the genre and type.
    EXPECT_EQ(seen, expected);

    Fnd::Json none = gameList({ { "kw", "没有这款游戏" } });
    EXPECT_TRUE(none.isText() && none.text().empty()) << "a first page without matches: " << none.dump();
}

TEST_F(ClassifyActionsTest, HostileValuesNeitherWidenNorBreakTheList)
{
    const std::vector<std::string> firstPage = ids(gameList({ { "game_type", "1" }, { "page", "1" } }));
    // A page that is not a plain positive number gives the first page. "1e2" must not be read as 1
    // or 100 from its parts, and the last value is a full-width digit, which is not ASCII.
    for (const char* page : { "0", "-3", "abc", "", "1e2", "２" }) {
        SCOPED_TRACE(page);
        EXPECT_EQ(ids(gameList({ { "game_type", "1" }, { "page", page } })), firstPage);
    }
    // A number that is too large is treated differently from a malformed one: it gives an empty
    // list and not the first page. The second value does not fit in 64 bits.
    for (const char* page : { "100001", "99999999999999999999999" }) {
        Fnd::Json past = gameList({ { "game_type", "1" }, { "page", page } });
        EXPECT_TRUE(past.isText() && past.text().empty()) << page;
    }
    // A filter value that is not valid must match nothing. If it were dropped, the list would
    // widen to all games, and a "%" taken as a wildcard would do the same.
    for (const AccountFields& fields : { AccountFields { { "genre_id", "11 OR 1=1" } }, AccountFields { { "genre_id", "-2" } },
             AccountFields { { "game_type", "1 OR 1" } }, AccountFields { { "game_type", "5" } },
             AccountFields { { "kw", "%" } } }) {
        Fnd::Json list = gameList(fields);
        EXPECT_TRUE(list.isText() && list.text().empty()) << fields.begin()->first << " " << fields.begin()->second;
    }
    // The request bypasses gameList because that helper expects "ok"; a keyword of 101 letters is
    // an error and not an empty result.
    auto tooLong = callBare("gamelist", { { "kw", std::string(101, 'a') }, { "page", "1" } });
    EXPECT_EQ(tooLong["state"].text(), "error");
}

TEST_F(ClassifyActionsTest, RankingsListFiveGamesOrMoreOfMixedTypes)
{
    auto reply = callBare("ranking", {});
    ASSERT_EQ(reply["state"].text(), "ok") << reply.dump();
    for (const char* key : { "ranking_new", "ranking_benefits" }) {
        SCOPED_TRACE(key);
        const Fnd::Json& list = reply["data"][key]["list"];
        ASSERT_TRUE(list.isArray());
        EXPECT_GE(list.size(), 5u);
        std::set<std::int32_t> types;
        for (const auto& game : list.items()) {
            EXPECT_FALSE(game["gamename"].text().empty());
            types.insert(game["game_type"].intValue());
        }
        // Each ranking has to mix at least two game types by itself.
        EXPECT_GE(types.size(), 2u) << "both rank rows appear";
    }
}

TEST_F(ClassifyActionsTest, VoucherExcludedGamesAreTheSevenOfTheSamples)
{
    // The page and keyword are sent to show that they are ignored here. Seven games would leave a
    // second page of ten empty, and the first game returned does not have the keyword in its name.
    auto reply = callBare("gamelist", { { "unable_coupon", "1" }, { "page", "2" }, { "kw", "星河" } });
    ASSERT_TRUE(reply["data"].isArray()) << reply.dump();
    EXPECT_EQ(ids(reply["data"]), (std::vector<std::string> { "104", "105", "106", "107", "108", "203", "205" }));
    EXPECT_EQ(reply["data"][0]["gamename"].text(), "铁甲纪元");
    EXPECT_FALSE(reply["data"][0]["genre_str"].text().empty());
}

}
