/*
 * Tests the gift packs and comments of a game's detail tab by sending actions to a sandbox server
 * and checking the replies and the stored state. Each test is one chain of steps on shared state:
 * a claim lowers the stock, puts the code in the user's list and makes it available to a draw, and
 * a like changes what later pages show. Reordering the steps would change the expected values.
 */
#include "sandbox/Database.h"
#include "sandbox/actions/GiftRecords.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using SandboxTesting::AccountSession;

class DetailTabActionsTest : public SandboxTesting::AccountFixture {
protected:
    // Reads the stock from the table, so the check doesn't rest on a reply. std::get throws when
    // the column holds no integer.
    std::int64_t remainOf(std::int64_t cardid)
    {
        std::int64_t remain = -1;
        server.withDatabase([&](Sandbox::Database& database) {
            remain = std::get<std::int64_t>(database.query("SELECT remain FROM gifts WHERE cardid = ?", { cardid }).at(0).at("remain"));
        });
        return remain;
    }

    // Calls the list builder directly, without a request; uid 0 stands for no user.
    Fnd::Json cardlist(std::int64_t gameid, std::int64_t uid)
    {
        std::string text;
        server.withDatabase([&](Sandbox::Database& database) { text = Sandbox::GiftRecords::cardlist(database, gameid, uid); });
        return Fnd::Json::parse(text);
    }
};

TEST_F(DetailTabActionsTest, GiftIsClaimedOncePerUserWithARealNameAndTheStockGoesDown)
{
    EXPECT_EQ(call("getcard", { { "cardid", "1001" } })["state"].text(), "no_login");
    auto withoutName = login("demo001", "demo123");
    EXPECT_ACCOUNT_REPLY(call("getcard", { { "cardid", "1001" } }, &withoutName), "error", "no_idcard");
    // Neither refusal touched the stock.
    EXPECT_EQ(remainOf(1001), 836);

    auto named = login("demo002", "demo456");
    auto first = call("getcard", { { "cardid", "1001" } }, &named);
    ASSERT_EQ(first["state"].text(), "ok") << first.dump();
    const std::string code = first["data"]["card"].text();
    EXPECT_EQ(code.size(), 10u);
    EXPECT_EQ(remainOf(1001), 835);
    EXPECT_ACCOUNT_REPLY(call("getcard", { { "cardid", "1001" } }, &named), "error", "您已领取过该礼包");
    EXPECT_EQ(remainOf(1001), 835);
    // Out of stock, unknown packs.
    EXPECT_ACCOUNT_REPLY(call("getcard", { { "cardid", "1008" } }, &named), "error", "礼包已领完");
    // An empty id, one that is no number and an unknown number all get the same reply.
    for (const char* id : { "", "x1", "999999" })
        EXPECT_ACCOUNT_REPLY(call("getcard", { { "cardid", id } }, &named), "error", "礼包不存在");

    // The game's list carries the user's code; nobody else's.
    auto list = cardlist(101, named.uid);
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[0]["cardid"].text(), "1001");
    EXPECT_EQ(list[0]["card"].text(), code);
    EXPECT_EQ(list[0]["cardkucun"].text(), "835");
    EXPECT_EQ(cardlist(101, 0)[0]["card"].text(), "");
    // The comparison adds 1 for each gift of card_type 2, here 5 of the 8.
    int recharge = 0;
    for (const auto& gift : list.items())
        recharge += gift["card_type"].intValue() == 2;
    EXPECT_EQ(recharge, 5);

    // A draw hands out a code someone claimed.
    auto drawn = call("randcard", { { "cardid", "1001" } }, &withoutName);
    // demo001, refused a claim above for want of a real name, may still draw.
    EXPECT_EQ(drawn["state"].text(), "ok");
    EXPECT_EQ(drawn["data"]["card"].text(), code);
    // A pack that is out of stock still gives a 10-character code.
    EXPECT_EQ(call("randcard", { { "cardid", "1008" } }, &withoutName)["data"]["card"].text().size(), 10u);
    EXPECT_EQ(call("randcard", { { "cardid", "1001" } })["state"].text(), "no_login");
    TestSupport::expectRealFlow(server);
}

TEST_F(DetailTabActionsTest, CommentsComeInPagesAndAreLikedOncePerUser)
{
    auto page = [&](const char* number, const AccountSession* session = nullptr) {
        auto reply = call("comment_game_list", { { "gameid", "101" }, { "page", number }, { "pagecount", "12" } }, session);
        EXPECT_EQ(reply["state"].text(), "ok") << reply.dump();
        return reply["data"];
    };
    auto first = page("1");
    // There are 15 comments at 12 a page: 12, then 3, then an empty page rather than an error.
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(first[0]["cid"].text(), "3112");
    EXPECT_EQ(first[0]["reply_count"].text(), "4");
    // The comment counts 4 replies, but its list carries 3.
    ASSERT_EQ(first[0]["reply_list"].size(), 3u);
    EXPECT_EQ(first[0]["reply_list"][1]["to_community_info"]["user_nickname"].text(), "星际旅人");
    EXPECT_EQ(page("2").size(), 3u);
    EXPECT_EQ(page("3").size(), 0u);

    auto user = login("demo002", "demo456");
    EXPECT_EQ(call("comment_like", { { "cid", "3112" } })["state"].text(), "no_login");
    EXPECT_ACCOUNT_REPLY(call("comment_like", { { "cid", "3112" } }, &user), "ok", "点赞成功");
    EXPECT_ACCOUNT_REPLY(call("comment_like", { { "cid", "3112" } }, &user), "error", "您已经点过赞了");
    auto liked = page("1", &user)[0];
    EXPECT_EQ(liked["like_count"].text(), "8");
    EXPECT_EQ(liked["me_like"].text(), "1");
    // The same comment read logged out: me_like belongs to the viewer.
    EXPECT_EQ(page("1")[0]["me_like"].text(), "0");

    // A reply to a reply names its addressee; the content travels Base64 with "_" for "+".
    auto reply = call("comment_reply_add", { { "cid", "3110" }, { "content", "5aW955qE" }, { "torid", "5005" } }, &user);
    ASSERT_EQ(reply["state"].text(), "ok") << reply.dump();
    EXPECT_EQ(reply["data"]["content"].text(), "好的");
    EXPECT_EQ(reply["data"]["to_community_info"]["user_nickname"].text(), "小雨点");
    EXPECT_EQ(call("comment_reply_add", { { "cid", "3110" }, { "content", "" } }, &user)["state"].text(), "error");
    TestSupport::expectRealFlow(server);
}

}
