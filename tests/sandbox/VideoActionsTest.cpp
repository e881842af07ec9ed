/*
 * Drives the video feed through the sandbox's actions and reads the replies as a client would. One
 * test walks the pages and looks into one game's entry; the others change a user's likes or
 * coupons and fetch page one again to see the effect. Like counts are compared with a value read
 * at the start, so the tests don't depend on how many likes the sample data holds. Game 101 must
 * stay on the first page for these lookups to work.
 */
#include "tests/sandbox/AccountFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class VideoActionsTest : public SandboxTesting::AccountFixture {
protected:
    // Runs after each test of this fixture, so a case can also fail here once its own checks have
    // passed.
    void TearDown() override { TestSupport::expectRealFlow(server); }

    Fnd::Json feedPage(const std::string& page, const SandboxTesting::AccountSession* session = nullptr)
    {
        return call("video_list", { { "page", page } }, session);
    }
    // The result points into the reply, so the reply must outlive it. A temporary reply lasts to
    // the end of the full expression, enough for reading one value; a pointer kept longer needs a
    // named reply. Null means the page doesn't list the game.
    static const Fnd::Json* gameIn(const Fnd::Json& reply, const std::string& gameid)
    {
        for (const auto& game : reply["data"]["list"].items())
            if (game["gameid"].text() == gameid)
                return &game;
        return nullptr;
    }
};

TEST_F(VideoActionsTest, TheFeedPagesFiveGamesWithTheirVideosFramesAndComments)
{
    std::vector<std::string> ids;
    // Expected games per page: 5 + 5 + 4 = 14, the total checked below. The fourth page lies past
    // the end and must still answer "ok" with an empty array.
    const size_t sizes[] = { 5, 5, 4, 0 };
    for (int page = 1; page <= 4; ++page) {
        auto reply = feedPage(std::to_string(page));
        ASSERT_EQ(reply["state"].text(), "ok") << reply.dump();
        ASSERT_TRUE(reply["data"]["list"].isArray());
        EXPECT_EQ(reply["data"]["list"].size(), sizes[page - 1]) << page;
        for (const auto& game : reply["data"]["list"].items())
            ids.push_back(game["gameid"].text());
    }
    EXPECT_EQ(ids.front(), "101");
    EXPECT_EQ(ids.size(), 14u);

    auto first = feedPage("1");
    const Fnd::Json* game = gameIn(first, "101");
    ASSERT_TRUE(game);
    EXPECT_NE(game->operator[]("video_url").text().find("/video/101.mp4"), std::string::npos);
    EXPECT_NE(game->operator[]("video_pic").text().find("/frame/101.jpeg"), std::string::npos);
    // The danmaku texts: the game's passed comments, newest first.
    ASSERT_TRUE((*game)["comment_list"].isArray());
    // Asserted before indexing, as the next check reads the first comment.
    ASSERT_GE((*game)["comment_list"].size(), 3u);
    EXPECT_FALSE((*game)["comment_list"][0]["content"].text().empty());
    // Logged out: nothing liked, the coupons by stock, each with its condition line.
    EXPECT_EQ((*game)["is_favorite"].intValue(), 0);
    ASSERT_TRUE((*game)["coupon_list"].isArray());
    EXPECT_EQ((*game)["coupon_list"][0]["status"].text(), "1");
    EXPECT_FALSE((*game)["coupon_list"][0]["use_cdt_2"].text().empty());
    // A hostile page number reads as the first page.
    EXPECT_EQ(gameIn(feedPage("-3"), "101") != nullptr, true);
}

TEST_F(VideoActionsTest, LikesAndClaimsShowPerUser)
{
    auto session = login("demo002", "demo456");
    // Both the like and its withdrawal are measured against this count, read before anything
    // changes.
    const int before = (*gameIn(feedPage("1", &session), "101"))["favorite_count"].intValue();
    ASSERT_EQ(call("game_favorite", { { "gameid", "101" }, { "type", "1" } }, &session)["state"].text(), "ok");
    // Coupon 2001 is the first in the game's list, so its claim shows at index 0 below, where the
    // status goes from "1" to "10".
    ASSERT_EQ(call("get_coupon", { { "coupon_id", "2001" } }, &session)["state"].text(), "ok");

    const Fnd::Json mine = feedPage("1", &session);
    EXPECT_EQ((*gameIn(mine, "101"))["is_favorite"].intValue(), 1);
    EXPECT_EQ((*gameIn(mine, "101"))["favorite_count"].intValue(), before + 1);
    EXPECT_EQ((*gameIn(mine, "101"))["coupon_list"][0]["status"].text(), "10");

    // Another viewer sees the count, not the like or the claim.
    const Fnd::Json theirs = feedPage("1");
    EXPECT_EQ((*gameIn(theirs, "101"))["is_favorite"].intValue(), 0);
    EXPECT_EQ((*gameIn(theirs, "101"))["favorite_count"].intValue(), before + 1);
    EXPECT_EQ((*gameIn(theirs, "101"))["coupon_list"][0]["status"].text(), "1");

    ASSERT_EQ(call("game_favorite_cancel", { { "gameid", "101" } }, &session)["state"].text(), "ok");
    EXPECT_EQ((*gameIn(feedPage("1", &session), "101"))["favorite_count"].intValue(), before);
}


// A like answers "ok" only when it adds the game to the collection, and its withdrawal only
// when it removes it: a repeated one is refused, so the count a page adds up stays true.
TEST_F(VideoActionsTest, OnlyALikeThatChangesTheCollectionIsOk)
{
    // The first step expects a refusal, so this user must start without game 101 in the
    // collection.
    auto session = login("demo002", "demo456");
    const int before = (*gameIn(feedPage("1", &session), "101"))["favorite_count"].intValue();
    struct Step {
        const char* action;
        const char* type;
        const char* state;
        const char* msg;
        // Serves twice: as the expected flag and as the offset from the starting count, so with 1
        // the count must be before + 1.
        int liked; // after the step
    };
    // The order matters, because each step starts from the collection the previous one left. A
    // repeated like is refused with the same type and with another type, so the type doesn't make
    // it a second like.
    const Step steps[] = {
        { "game_favorite_cancel", "", "error", "未收藏", 0 },
        { "game_favorite", "1", "ok", "收藏成功", 1 },
        { "game_favorite", "1", "error", "已收藏", 1 },
        { "game_favorite", "2", "error", "已收藏", 1 },
        { "game_favorite_cancel", "", "ok", "已取消收藏", 0 },
        { "game_favorite_cancel", "", "error", "未收藏", 0 },
        { "game_favorite", "2", "ok", "收藏成功", 1 },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.action) + " " + step.type + " to " + std::to_string(step.liked));
        EXPECT_ACCOUNT_REPLY(call(step.action, { { "gameid", "101" }, { "type", step.type } }, &session), step.state, step.msg);
        // Kept in a variable because the pointer taken from it is used over several statements.
        const Fnd::Json page = feedPage("1", &session);
        const Fnd::Json* game = gameIn(page, "101");
        ASSERT_NE(game, nullptr);
        EXPECT_EQ((*game)["is_favorite"].intValue(), step.liked);
        EXPECT_EQ((*game)["favorite_count"].intValue(), before + step.liked);
    }
}

}
