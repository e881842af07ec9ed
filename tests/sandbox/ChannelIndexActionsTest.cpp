/*
 * These tests request "game_index_page" and check the data a client gets for each game type, for
 * each user and for each page number. Most go through a helper that expects "ok" and hands on only
 * the data, so a request that should be refused is sent with the fixture's call instead. The
 * expected ids and counts are those of the sample catalogue and change with it.
 */
#include "tests/sandbox/AccountFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using SandboxTesting::AccountSession;

class ChannelIndexActionsTest : public SandboxTesting::AccountFixture {
protected:
    Fnd::Json page(const std::string& gameType, const std::string& number, const std::string& order,
        const AccountSession* session = nullptr)
    {
        // A null session sends the request as a guest. The check on the state does not stop the
        // test, so after a refusal the callers go on with whatever "data" holds.
        auto reply = call("game_index_page", { { "game_type", gameType }, { "page", number }, { "order", order } }, session);
        EXPECT_EQ(reply["state"].text(), "ok") << reply.dump();
        return reply["data"];
    }
    static std::vector<std::string> gameIds(const Fnd::Json& list)
    {
        // The order of the reply is kept, because the tests compare positions and not just
        // membership.
        std::vector<std::string> ids;
        for (const auto& game : list.items())
            ids.push_back(game["gameid"].str().utf8());
        return ids;
    }
};

TEST_F(ChannelIndexActionsTest, EachGameTypeHasTheKeysItsPageReads)
{
    Fnd::Json bt = page("1", "1", "");
    for (const char* key : { "user_today_signed", "slider_list", "luobogonggao", "newest_list", "hot_list", "trial_list",
             "tp_data_top", "bt_banner_menu" })
        EXPECT_FALSE(bt[key].isMissing()) << key;
    EXPECT_EQ(bt["bt_banner_menu"]["list"].size(), 3u);
    EXPECT_EQ(bt["tp_data_top"][0]["position"].text(), "2");
    EXPECT_EQ(bt["tp_data_top"][0]["game_items"].size(), 3u);
    // Rows count from zero, so this is the thirteenth row of the list; rows that are not games
    // take up places of their own.
    EXPECT_EQ(bt["hot_list"][12]["tp_type"].intValue(), 1) << "an image row among the games";
    EXPECT_EQ(bt["hot_list"][16]["game_items"].size(), 3u) << "a sideways collection row";

    Fnd::Json discount = page("2", "1", "hot");
    EXPECT_TRUE(discount["flash_discount_list_v2"].isArray());
    EXPECT_EQ(discount["flash_discount_list_v2"][0]["list"].size(), 3u);
    // A key of one game type must be absent from another's page, not merely empty.
    EXPECT_TRUE(discount["bt_banner_menu"].isMissing());

    Fnd::Json h5 = page("3", "1", "hot");
    EXPECT_EQ(h5["flash_discount_list"]["list"].size(), 2u);
    EXPECT_EQ(h5["recommend_list"].size(), 4u);
    EXPECT_TRUE(h5["play_list"].isArray());
    // The key is still sent for a guest, as an empty array.
    EXPECT_TRUE(h5["play_list"].empty()) << "a guest has played nothing";

    auto refused = call("game_index_page", { { "game_type", "9" }, { "page", "1" }, { "order", "" } });
    EXPECT_NE(refused["state"].text(), "ok");
}

TEST_F(ChannelIndexActionsTest, ThePlayedStripIsTheSessionUsersOwn)
{
    AccountSession first = login("demo001", "demo123");
    EXPECT_EQ(gameIds(page("3", "1", "hot", &first)["play_list"]), (std::vector<std::string> { "301", "303" }));
    AccountSession second = login("demo002", "demo456");
    // Game 301 is in both users' lists at different places, so the order belongs to the user too.
    EXPECT_EQ(gameIds(page("3", "1", "hot", &second)["play_list"]), (std::vector<std::string> { "302", "304", "301" }));
}

TEST_F(ChannelIndexActionsTest, LaterPagesListTenRowsAndNoListPastTheLast)
{
    EXPECT_EQ(page("1", "2", "hot")["list"].size(), 10u);
    // Page 2 is full with ten rows and page 3 holds the last two, so page 4 is the first one past
    // the end.
    EXPECT_EQ(page("1", "3", "hot")["list"].size(), 2u);
    Fnd::Json past = page("1", "4", "hot");
    EXPECT_TRUE(past["list"].isMissing()) << "the client ends its list";
    EXPECT_EQ(gameIds(page("1", "3", "newest")["list"]), (std::vector<std::string> { "106", "105" }))
        << "the newest order lists the rows the other way round";
}

}
