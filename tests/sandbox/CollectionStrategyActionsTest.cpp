/*
 * The tests request collections, the guide list and single articles, and compare the replies with
 * fixed ids of the sample catalogue. Collections open to guests, while guides and articles answer
 * "no_login" until a session is passed. Each action is also asked for something it does not have:
 * an unknown or malformed id is an error, but a page past the end is still "ok".
 */
#include "tests/sandbox/AccountFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using SandboxTesting::AccountSession;

class CollectionStrategyActionsTest : public SandboxTesting::AccountFixture {
protected:
    static std::vector<std::string> texts(const Fnd::Json& list, const char* key)
    {
        std::vector<std::string> values;
        // Values come out in the order of the list, and one is added for each entry, so a missing
        // row or a swap shows in the comparison.
        for (const auto& entry : list.items())
            values.push_back(entry[key].str().utf8());
        return values;
    }
};

TEST_F(CollectionStrategyActionsTest, ACollectionHasItsBannerOrNoneAndItsGamesInOrder)
{
    auto banner = call("game_container", { { "container_id", "31" } });
    ASSERT_EQ(banner["state"].text(), "ok") << banner.dump();
    EXPECT_EQ(banner["data"]["title"].text(), "BT满V合集");
    // rfind from position 0 can only match at the very start, so a result of 0 means that the text
    // begins with the host.
    EXPECT_EQ(banner["data"]["banner_pic"].text().rfind("https://web.sandbox.test", 0), 0u) << banner.dump();
    // Game 301 comes from another id range and still belongs to the collection, so the list is not
    // limited to one kind of game.
    EXPECT_EQ(texts(banner["data"]["list"], "gameid"), (std::vector<std::string> { "101", "102", "103", "104", "105", "301" }));

    auto plain = call("game_container", { { "container_id", "32" } });
    // Without a banner the field is an empty text.
    EXPECT_EQ(plain["data"]["banner_pic"].text(), "");
    EXPECT_EQ(plain["data"]["list"].size(), 5u);

    // A collection may have no games, which gives an empty list, unlike the ids below, which are
    // refused.
    EXPECT_TRUE(call("game_container", { { "container_id", "33" } })["data"]["list"].empty());
    // The ids are an unknown number, nothing, a number broken by a quote and a negative one; each
    // must end in the same state.
    for (const char* id : { "999", "", "3'1", "-1" })
        EXPECT_EQ(call("game_container", { { "container_id", id } })["state"].text(), "error") << id;
}

TEST_F(CollectionStrategyActionsTest, TheGuideListPagesByEightForLoggedInUsers)
{
    EXPECT_EQ(call("strategy_newslist", { { "page", "1" }, { "pagecount", "8" } })["state"].text(), "no_login");
    AccountSession session = login("demo001", "demo123");
    auto first = call("strategy_newslist", { { "page", "1" }, { "pagecount", "8" } }, &session);
    ASSERT_EQ(first["state"].text(), "ok") << first.dump();
    EXPECT_EQ(first["data"]["strategy_recommend"].size(), 3u);
    // The second recommendation leads to a collection by its id, here the one that the first test
    // opens.
    EXPECT_EQ(first["data"]["strategy_recommend"][1]["param"]["game_list_id"].text(), "31");
    EXPECT_EQ(texts(first["data"]["list"], "news_id"),
        (std::vector<std::string> { "501", "502", "503", "504", "505", "506", "507", "508" }));
    auto second = call("strategy_newslist", { { "page", "2" }, { "pagecount", "8" } }, &session);
    // Eleven guides in pages of eight leave three for the second page, and they follow on without
    // a repeat or a gap.
    EXPECT_EQ(texts(second["data"]["list"], "news_id"), (std::vector<std::string> { "509", "510", "511" }));
    auto past = call("strategy_newslist", { { "page", "3" }, { "pagecount", "8" } }, &session);
    EXPECT_EQ(past["state"].text(), "ok");
    // The list past the end is an empty array and not an absent key.
    EXPECT_TRUE(past["data"]["list"].isArray());
    EXPECT_TRUE(past["data"]["list"].empty());
}

TEST_F(CollectionStrategyActionsTest, AnArticleCarriesItsBodyCodeAndGameOnlyWhenItNamesOne)
{
    EXPECT_EQ(call("strategy_info", { { "news_id", "501" } })["state"].text(), "no_login");
    AccountSession session = login("demo001", "demo123");
    auto withGame = call("strategy_info", { { "news_id", "501" } }, &session);
    ASSERT_EQ(withGame["state"].text(), "ok") << withGame.dump();
    EXPECT_EQ(withGame["data"]["info"]["extend_1"].text(), "XHZJ-2024-VIP8");
    // Pictures inside the body must have a full address, since the client shows the text apart
    // from the site it belongs to.
    EXPECT_NE(withGame["data"]["info"]["content"].text().find("<img src=\"https://web.sandbox.test"), std::string::npos);
    EXPECT_EQ(withGame["data"]["gameinfo"]["gameid"].text(), "101");
    EXPECT_FALSE(withGame["data"]["gameinfo"]["gamename"].text().empty());

    auto withoutGame = call("strategy_info", { { "news_id", "502" } }, &session);
    EXPECT_EQ(withoutGame["state"].text(), "ok");
    // The whole "gameinfo" key is left out when the article names no game, while the code field
    // stays and is empty.
    EXPECT_TRUE(withoutGame["data"]["gameinfo"].isMissing()) << withoutGame.dump();
    EXPECT_EQ(withoutGame["data"]["info"]["extend_1"].text(), "");

    // These are sent with a live session, so the error comes from the id and not from a missing
    // login. "50x" must not be read as 50.
    for (const char* id : { "9999", "", "50x" })
        EXPECT_EQ(call("strategy_info", { { "news_id", id } }, &session)["state"].text(), "error") << id;
}

}
