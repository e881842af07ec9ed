#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using SandboxTesting::AccountSession;

constexpr std::int64_t questionNoon = 1709265600;

class QuestionActionsTest : public SandboxTesting::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        server.clock().set(questionNoon);
        demo1 = login("demo001", "demo123");
        demo2 = login("demo002", "demo456");
    }
    void TearDown() override { TestSupport::expectRealFlow(server); }

    Fnd::Json info(int qid, const AccountSession* session)
    {
        return call("comment_question_info", { { "qid", std::to_string(qid) } }, session);
    }

    AccountSession demo1;
    AccountSession demo2;
};

// The answer state is the asking user's: -2 answered, 1 invited, -3 otherwise or logged out.
TEST_F(QuestionActionsTest, AnswerStatePerUser)
{
    EXPECT_EQ(info(7104, &demo1)["data"]["can_answer"].intValue(), 1);
    EXPECT_EQ(info(7101, &demo1)["data"]["can_answer"].intValue(), -2);
    EXPECT_EQ(info(7104, &demo2)["data"]["can_answer"].intValue(), -3);
    auto visitor = info(7104, nullptr);
    EXPECT_EQ(visitor["data"]["can_answer"].intValue(), -3);
    EXPECT_EQ(visitor["data"]["a_count"].intValue(), 2);
    EXPECT_EQ(visitor["data"]["can_solve"].intValue(), 0);
    EXPECT_EQ(info(9999, nullptr)["state"].text(), "error");
}

// Asking decodes the text ("_" for "+"), answers the new id, and bounds the text and the day.
TEST_F(QuestionActionsTest, AskDecodesBoundsAndAnswersTheId)
{
    // "??>??>" is "Pz8+Pz8+" in Base64.
    auto asked = call("comment_question_add", { { "gameid", "102" }, { "content", "Pz8_Pz8_" } }, &demo2);
    ASSERT_EQ(asked["state"].text(), "ok") << asked.dump();
    const int qid = asked["data"].intValue();
    EXPECT_EQ(info(qid, &demo2)["data"]["content"].text(), "?\?>?\?>");
    EXPECT_EQ(call("comment_question_add", { { "gameid", "102" }, { "content", "" } }, &demo2)["state"].text(), "error");
    std::string longText;
    for (int i = 0; i < 34; ++i)
        longText += "YWFh"; // 102 units
    EXPECT_EQ(call("comment_question_add", { { "gameid", "102" }, { "content", longText } }, &demo2)["state"].text(), "error");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(call("comment_question_add", { { "gameid", "102" }, { "content", "Pz8_Pz8_" } }, &demo2)["state"].text(), "ok");
    EXPECT_EQ(call("comment_question_add", { { "gameid", "102" }, { "content", "Pz8_Pz8_" } }, &demo2)["state"].text(), "error");
    auto list = call("comment_game_question_list", { { "gameid", "102" }, { "page", "1" }, { "pagecount", "12" } }, &demo2);
    EXPECT_EQ(list["data"]["can_question"].intValue(), 0);
    EXPECT_EQ(call("comment_question_add", { { "gameid", "102" }, { "content", "Pz8_Pz8_" } }, nullptr)["state"].text(), "no_login");
}

// A like counts once per user; only the asker marks a question solved.
TEST_F(QuestionActionsTest, LikeOnceAndSolveOwnOnly)
{
    EXPECT_EQ(call("comment_answer_like", { { "aid", "8109" } }, &demo1)["state"].text(), "ok");
    // The second like is refused with the action's own message.
    auto again = call("comment_answer_like", { { "aid", "8109" } }, &demo1);
    EXPECT_EQ(again["state"].text(), "error");
    EXPECT_EQ(again["msg"].text(), "您已经点过赞了");
    auto answers = info(7106, &demo1)["data"]["answerlist"];
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1]["like_count"].intValue(), 1);
    EXPECT_EQ(answers[1]["me_like"].intValue(), 1);

    EXPECT_EQ(call("comment_question_solve", { { "qid", "7103" } }, &demo1)["state"].text(), "error");
    EXPECT_EQ(info(7103, &demo2)["data"]["status"].intValue(), 0);
    EXPECT_EQ(call("comment_question_solve", { { "qid", "7103" } }, &demo2)["state"].text(), "ok");
    EXPECT_EQ(info(7103, &demo2)["data"]["status"].intValue(), 1);
}

// A question refused in review is its asker's alone, and so are the answers under it: reading
// it and liking its answers follow one rule. demo002 asked 7103 (answer 8105).
TEST_F(QuestionActionsTest, ARefusedQuestionAndItsAnswersAreTheAskersAlone)
{
    server.withDatabase([](Sandbox::Database& database) { database.run("UPDATE questions SET verify_status = -1 WHERE qid = 7103"); });
    struct Case {
        const char* action;
        const char* field;
        const char* id;
        const AccountSession* viewer;
        bool shown;
    };
    const Case cases[] = {
        { "comment_question_info", "qid", "7103", &demo1, false },
        { "comment_answer_like", "aid", "8105", &demo2, true },
        { "comment_answer_like", "aid", "8105", &demo1, false },
        { "comment_question_info", "qid", "7103", &demo2, true },
        { "comment_question_info", "qid", "7106", &demo1, true },
        { "comment_answer_like", "aid", "8109", &demo1, true },
    };
    auto likesOf = [&](const char* aid) {
        return numberOf("SELECT like_count * 1000 + (SELECT COUNT(*) FROM answer_likes WHERE aid = ?) AS n FROM answers WHERE aid = ?",
            { std::stoll(aid), std::stoll(aid) });
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.action) + " " + test.id + (test.viewer == &demo2 ? " by the asker" : " by another user"));
        const std::int64_t likes = std::string(test.field) == "aid" ? likesOf(test.id) : 0;
        auto answer = call(test.action, { { test.field, test.id } }, test.viewer);
        if (!test.shown) {
            EXPECT_ACCOUNT_REPLY(answer, "error", "问题不存在");
            if (std::string(test.field) == "aid") {
                EXPECT_EQ(likesOf(test.id), likes);
            }
        } else {
            EXPECT_EQ(answer["state"].text(), "ok") << answer.dump();
        }
    }
}

}
