/*
 * The first test checks the daily limits on comments and picture bytes, the second who may see and
 * act on a comment refused in review. Both write their starting rows straight into the server's
 * database, because the actions would refuse or restrict such rows, then send real requests and
 * count the rows again. The clock is fixed at the start of each test, so "today" does not depend
 * on when the tests run. After each test TearDown passes the server to expectRealFlow.
 */
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using SandboxTesting::AccountSession;

// This is noon at UTC+8: with 28800 seconds added, the rest after dividing by 86400 is 43200. It
// lies twelve hours from either midnight, so a running clock would not change the day during a
// test.
constexpr std::int64_t commentNoon = 1709265600;
constexpr const char* tooManyComments = "今天已经发表了很多点评了，明天再来吧";
constexpr const char* tooManyBytes = "今天上传的图片太多了，明天再来吧";

// A JPEG's first bytes padded to `size`, as the server keeps it.
std::string pictureOf(std::int64_t size)
{
    std::string bytes("\xFF\xD8\xFF", 3);
    // resize fills up with zero bytes, so a size of 1000 gives the three first bytes and 997
    // zeros. A size below three would cut the first bytes off.
    bytes.resize(static_cast<std::size_t>(size), '\0');
    return bytes;
}

class CommentActionsTest : public SandboxTesting::AccountFixture {
protected:
    void SetUp() override
    {
        // The base SetUp starts the server and has to come first; the clock is set on the running
        // server.
        AccountFixture::SetUp();
        server.clock().set(commentNoon);
    }
    void TearDown() override { TestSupport::expectRealFlow(server); }
    // `count` comments of `uid` at `time`, the first with kept pictures of `bytes` bytes in all
    // (recorded by their size; the bytes kept are a stand-in).
    void seedComments(std::int64_t uid, int count, std::int64_t bytes, std::int64_t time)
    {
        // Direct inserts go round the daily limit, so a case can begin with the limit already used
        // up.
        server.withDatabase([&](Sandbox::Database& database) {
            for (int i = 0; i < count; ++i) {
                database.run("INSERT INTO comments (gameid, uid, nickname, content, add_time, pics, verify_status) "
                             "VALUES (101, ?, '老玩家', '之前的点评', ?, '[]', 1)",
                    { uid, time });
                // Only the first comment gets the picture row, so the total is "bytes" and not
                // "bytes" times "count". lastInsertId is read before any other insert could change
                // it.
                if (i == 0 && bytes > 0)
                    database.run("INSERT INTO comment_upload_pics (comment_id, content_type, bytes, size) VALUES (?, 'image/jpeg', ?, ?)",
                        { database.lastInsertId(), pictureOf(16), bytes });
            }
        });
    }

    Fnd::Json writeComment(const AccountSession& session, const std::vector<std::int64_t>& pictures)
    {
        std::vector<std::pair<std::string, std::string>> files;
        // Part names count from 1 while the index counts from 0, so the first picture is
        // "upload_pic1".
        for (std::size_t i = 0; i < pictures.size(); ++i)
            files.emplace_back("upload_pic" + std::to_string(i + 1), pictureOf(pictures[i]));
        // The content is sent as base64 inside the already encoded request. The comment goes to
        // game 102 and the seeded ones to 101, so the limit has to count over all games.
        return upload("comment_add", { { "gameid", "102" }, { "content", SandboxTesting::ProtocolWriter::base64("这款游戏的剧情很精彩") } },
            session, files);
    }
};

// A user adds at most ten comments and 24 MiB of their pictures a platform day (UTC+8); what
// other days or other users added does not count, and a refused comment keeps nothing.
TEST_F(CommentActionsTest, EachUserAddsBoundedCommentsAndPictureBytesADay)
{
    // Midnight and the second before it.
    const std::int64_t today = Sandbox::Clock::dayStart(commentNoon);
    const std::int64_t yesterday = today - 1;
    // Both limits are written out here and not read from the server, so a change to the server's
    // limits has to be made here too.
    const std::int64_t limit = 24 * 1024 * 1024;
    const int comments = 10;
    struct Case {
        const char* name;
        std::int64_t uid; // whose earlier comments
        int earlier;
        std::int64_t earlierBytes;
        std::int64_t when;
        std::vector<std::int64_t> pictures;
        const char* refusal; // nullptr: added
    };
    // Each limit is tried on both sides. Nine earlier comments and one new make ten and pass; ten
    // earlier ones refuse the next. The limit is 25165824 bytes, so 25162824 used and 3000 sent
    // reach it exactly and pass, while 3001 sent are refused. A comment without pictures still
    // passes when the bytes are used up.
    const Case cases[] = {
        { "one comment short of the day's", 10002, comments - 1, 0, today, { 1000 }, nullptr },
        { "the day's comments", 10002, comments, 0, today, {}, tooManyComments },
        { "yesterday's comments", 10002, comments, 0, yesterday, {}, nullptr },
        { "another user's comments", 10001, comments, 0, today, {}, nullptr },
        { "pictures up to the day's bytes", 10002, 1, limit - 3000, today, { 1000, 2000 }, nullptr },
        { "one byte past the day's bytes", 10002, 1, limit - 3000, today, { 1000, 2001 }, tooManyBytes },
        { "the day's bytes used, no picture", 10002, 1, limit, today, {}, nullptr },
        { "yesterday's bytes", 10002, 1, limit, yesterday, { 2 * 1024 * 1024 }, nullptr },
        { "another user's bytes", 10001, 1, limit, today, { 2 * 1024 * 1024 }, nullptr },
    };
    auto session = login("demo002", "demo456");
    // The highest id of the sample comments marks the line between them and those added by the
    // cases.
    const std::int64_t seeded = numberOf("SELECT MAX(comment_id) AS n FROM comments");
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        server.withDatabase([&](Sandbox::Database& database) {
            // Each case starts without picture rows and with just the sample comments, so nothing
            // counts towards the next case. The pictures go first because they refer to comments.
            database.run("DELETE FROM comment_upload_pics");
            database.run("DELETE FROM comments WHERE comment_id > ?", { seeded });
        });
        seedComments(test.uid, test.earlier, test.earlierBytes, test.when);
        // This counts the comments of demo002, who sends the request, even when the case seeds
        // those of another user.
        const std::int64_t before = numberOf("SELECT COUNT(*) AS n FROM comments WHERE uid = 10002");
        const std::int64_t pictures = numberOf("SELECT COUNT(*) AS n FROM comment_upload_pics");
        auto reply = writeComment(session, test.pictures);
        if (test.refusal) {
            EXPECT_ACCOUNT_REPLY(reply, "error", test.refusal);
            // A refusal must leave no comment and no picture behind, so both counts stay the same.
            EXPECT_EQ(numberOf("SELECT COUNT(*) AS n FROM comments WHERE uid = 10002"), before);
            EXPECT_EQ(numberOf("SELECT COUNT(*) AS n FROM comment_upload_pics"), pictures);
        } else {
            EXPECT_ACCOUNT_REPLY(reply, "ok", "提交成功");
            EXPECT_EQ(numberOf("SELECT COUNT(*) AS n FROM comments WHERE uid = 10002"), before + 1);
            EXPECT_EQ(numberOf("SELECT COUNT(*) AS n FROM comment_upload_pics"), pictures + static_cast<std::int64_t>(test.pictures.size()));
            std::int64_t sent = 0;
            for (std::int64_t size : test.pictures)
                sent += size;
            // The highest comment id is the comment just added. SUM over no rows is NULL, so
            // COALESCE turns a comment without pictures into 0, which equals the nothing that was
            // sent.
            EXPECT_EQ(numberOf("SELECT COALESCE(SUM(size), 0) AS n FROM comment_upload_pics p JOIN comments c ON c.comment_id = p.comment_id "
                             "WHERE c.comment_id = (SELECT MAX(comment_id) FROM comments)"),
                sent);
        }
    }
}

// Liking, replying to and reading a comment and its replies follow one rule: a comment refused in review is
// its writer's alone, and so are the replies under it. demo002 wrote 3203 (refused) and 3201 (passed).
TEST_F(CommentActionsTest, LikesRepliesAndReadingsSeeTheSameComments)
{
    const AccountSession writer = login("demo002", "demo456");
    const AccountSession other = login("demo001", "demo123");
    const std::string reply = SandboxTesting::ProtocolWriter::base64("同意");
    // A reply of demo002's under each comment, the one each case's "rid" names.
    std::map<std::string, std::string> replyUnder;
    server.withDatabase([&](Sandbox::Database& database) {
        for (const char* cid : { "3203", "3201" }) {
            database.run("INSERT INTO comment_replies (comment_id, uid, nickname, content, add_time) VALUES (?, 10002, '老玩家', '补充一句', ?)",
                { std::stoll(cid), commentNoon });
            // The reply ids are only known after the insert, so they are kept by comment id for
            // the requests below.
            replyUnder[cid] = std::to_string(database.lastInsertId());
        }
    });
    struct Case {
        const char* action;
        const char* cid;
        const AccountSession* viewer;
        bool shown;
    };
    // Five actions are tried on the refused comment, first by another user and then by its writer,
    // so the only difference between the two groups is who asks. The rows for 3201 show that the
    // other user is held back by the review and not by the actions themselves.
    const Case cases[] = {
        { "comment_info", "3203", &other, false },
        { "comment_reply_list", "3203", &other, false },
        { "comment_like", "3203", &other, false },
        { "comment_reply_add", "3203", &other, false },
        { "comment_reply_like", "3203", &other, false },
        { "comment_info", "3203", &writer, true },
        { "comment_reply_list", "3203", &writer, true },
        { "comment_like", "3203", &writer, true },
        { "comment_reply_add", "3203", &writer, true },
        { "comment_reply_like", "3203", &writer, true },
        { "comment_info", "3201", &other, true },
        { "comment_like", "3201", &other, true },
        { "comment_reply_add", "3201", &other, true },
        { "comment_reply_like", "3201", &other, true },
    };
    // A like may show in the counter or as a row of its own, so the two are added and a change in
    // either is noticed. The id is passed twice because the query has two placeholders.
    auto replyLikes = [&](const char* cid) {
        return numberOf("SELECT like_count + (SELECT COUNT(*) FROM comment_reply_likes WHERE reply_id = ?) AS n FROM comment_replies "
                        "WHERE reply_id = ?",
            { std::stoll(replyUnder[cid]), std::stoll(replyUnder[cid]) });
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.action) + " " + test.cid + (test.viewer == &writer ? " by its writer" : " by another user"));
        // The counts are taken anew for each case, since the allowed likes and replies of earlier
        // cases stay in the database.
        const std::int64_t likes = numberOf("SELECT like_count AS n FROM comments WHERE comment_id = ?", { std::stoll(test.cid) });
        const std::int64_t replies = numberOf("SELECT COUNT(*) AS n FROM comment_replies WHERE comment_id = ?", { std::stoll(test.cid) });
        const std::int64_t likesOfReply = replyLikes(test.cid);
        // All actions get the same three fields and each uses those it needs, so one call serves
        // the whole table.
        auto answer = call(test.action, { { "cid", test.cid }, { "rid", replyUnder[test.cid] }, { "content", reply } }, test.viewer);
        if (!test.shown) {
            // The refusal says that the comment does not exist, so the other user is not told that
            // it was refused. The counts after it show that the request changed nothing before it
            // was turned down.
            EXPECT_ACCOUNT_REPLY(answer, "error", "评论不存在");
            EXPECT_EQ(numberOf("SELECT like_count AS n FROM comments WHERE comment_id = ?", { std::stoll(test.cid) }), likes);
            EXPECT_EQ(numberOf("SELECT COUNT(*) AS n FROM comment_replies WHERE comment_id = ?", { std::stoll(test.cid) }), replies);
            EXPECT_EQ(replyLikes(test.cid), likesOfReply);
        } else {
            EXPECT_EQ(answer["state"].text(), "ok") << answer.dump();
        }
    }
}

}
