/*
 * Sends CommunityApi's calls to a sandbox server and checks what goes out on the wire and what
 * comes back to the caller's blocks. table() holds one row per tested method, and two tests walk
 * it: one hands each row to checkRow() and then sends it again to compare field values, the other
 * feeds nulls to the rows whose replies are cleaned. The remaining tests cover written text,
 * absent text and picture upload with their own lambdas. A special answer has to be set before the
 * call, since send() runs the call to its end.
 */
#include "api/facades/CommunityApi.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Image.h"
#include "sandbox/actions/Actions.h"
#include "tests/api/facades/FacadeTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class CommunityApiTableTest : public FacadeFixture {
protected:
    // The shared Row names only the keys a request must carry, so the expected texts sit beside it
    // here. A row without values, such as inviteAnswer's, still has its action and its empty key
    // set checked by checkRow().
    struct CommunityRow {
        Row row;
        std::map<std::string, std::string> values {};
    };

    // The sandbox's comment and question actions and footprints would refuse these tests'
    // logged-out requests and made-up ids, so they answer a plain "ok".
    CommunityApiTableTest()
    {
        // The replacement comes before the answerOk() calls, because those lay plain answers over
        // actions registered here. In the other order the registered handlers could take their
        // places back.
        server.handlers().replaceWith(Sandbox::registerCommunityActions);
        for (const char* action : { "comment_game_list", "comment_like", "comment_reply_add", "community_game_track", "comment_add",
                 "comment_info", "comment_reply_list", "comment_reply_like", "comment_user_list", "comment_game_question_list",
                 "comment_question_add", "comment_question_info", "comment_answer_like", "comment_question_solve",
                 "comment_my_question_list", "comment_my_answer_list", "comment_answer_invite" })
            answerOk(action);
        // No screen answers a question, so the sandbox has no handler for it.
        answerOk("comment_answer_add");
    }

    // Each entry nests a Row, in the order method, action, keys, user fields, transport, busy
    // indicator, wrapper and call, and follows it with the expected values. Neighbouring numbers
    // differ on purpose of the check: getMyTrackList(31, 2) must give user_id 31 and page 2, so
    // exchanged arguments would fail.
    static std::vector<CommunityRow> table()
    {
        using W = FacadeCall::Wrapper;
        const auto login = FacadeTransport::PostWithLogin;
        // The plain posts and the upload: no login path.
        const auto plain = FacadeTransport::Post;
        return {
            { { "getMyTrackList", "community_game_track", { "user_id", "page" }, true, login, true, W::Forward,
                  [](const Blocks& b) { CommunityApi::getMyTrackList(31, 2, b.success(), b.login(), b.failure()); } },
                { { "user_id", "31" }, { "page", "2" } } },
            // `cid` is not sent; no pictures still posts the comment.
            { { "addComment", "comment_add", { "content", "gameid" }, true, plain, false, W::Forward,
                  [](const Blocks& b) { CommunityApi::addComment(" nice game\n", "g5", {}, "c1", b.success(), b.failure()); } },
                { { "content", "bmljZSBnYW1l" }, { "gameid", "g5" } } },
            { { "getCommentList", "comment_game_list", { "gameid", "page", "pagecount" }, true, plain, false, W::Cleaned,
                  [](const Blocks& b) { CommunityApi::getCommentList("g5", 1, 12, b.success(), b.failure()); } },
                { { "gameid", "g5" }, { "page", "1" }, { "pagecount", "12" } } },
            { { "giveCommentZan", "comment_like", { "cid" }, true, login, false, W::Forward,
                  [](const Blocks& b) { CommunityApi::giveCommentZan("c1", b.success(), b.login(), b.failure()); } },
                { { "cid", "c1" } } },
            { { "giveReplyZan", "comment_reply_like", { "rid" }, true, login, false, W::Forward,
                  [](const Blocks& b) { CommunityApi::giveReplyZan("r2", b.success(), b.login(), b.failure()); } },
                { { "rid", "r2" } } },
            // An empty reply id answers the comment itself; it is still sent.
            { { "replyToCommentOrReply", "comment_reply_add", { "cid", "content", "torid" }, true, login, true, W::Forward,
                  [](const Blocks& b) { CommunityApi::replyToCommentOrReply(">>>", "c1", "", b.success(), b.login(), b.failure()); } },
                { { "cid", "c1" }, { "content", "Pj4_" }, { "torid", "" } } },
            { { "getCommentDetail", "comment_info", { "cid" }, true, plain, true, W::Forward,
                  [](const Blocks& b) { CommunityApi::getCommentDetail("c3", b.success(), b.failure()); } },
                { { "cid", "c3" } } },
            { { "getReplyList", "comment_reply_list", { "cid", "page", "pagecount" }, true, plain, true, W::Forward,
                  [](const Blocks& b) { CommunityApi::getReplyList("c3", 2, 20, b.success(), b.failure()); } },
                { { "cid", "c3" }, { "page", "2" }, { "pagecount", "20" } } },
            { { "getMyCommentList", "comment_user_list", { "user_id", "page", "pagecount" }, true, login, true, W::Forward,
                  [](const Blocks& b) { CommunityApi::getMyCommentList(41, 1, 12, b.success(), b.login(), b.failure()); } },
                { { "user_id", "41" }, { "page", "1" }, { "pagecount", "12" } } },
            { { "getMyQuestionList", "comment_my_question_list", { "user_id", "page", "pagecount" }, true, login, true, W::Forward,
                  [](const Blocks& b) { CommunityApi::getMyQuestionList(42, 3, 12, b.success(), b.login(), b.failure()); } },
                { { "user_id", "42" }, { "page", "3" }, { "pagecount", "12" } } },
            { { "getMyAnswerList", "comment_my_answer_list", { "user_id", "page", "pagecount" }, true, login, true, W::Forward,
                  [](const Blocks& b) { CommunityApi::getMyAnswerList(43, 4, 12, b.success(), b.login(), b.failure()); } },
                { { "user_id", "43" }, { "page", "4" }, { "pagecount", "12" } } },
            { { "getGameQuestionList", "comment_game_question_list", { "gameid", "page", "pagecount" }, true, plain, true, W::Cleaned,
                  [](const Blocks& b) { CommunityApi::getGameQuestionList("g6", 1, 10, b.success(), b.failure()); } },
                { { "gameid", "g6" }, { "page", "1" }, { "pagecount", "10" } } },
            { { "userAskGameQuestion", "comment_question_add", { "gameid", "content" }, true, login, true, W::Forward,
                  [](const Blocks& b) { CommunityApi::userAskGameQuestion("g6", "why?", b.success(), b.login(), b.failure()); } },
                { { "gameid", "g6" }, { "content", "d2h5Pw==" } } },
            { { "getGameQuestionDetail", "comment_question_info", { "qid" }, true, plain, true, W::Cleaned,
                  [](const Blocks& b) { CommunityApi::getGameQuestionDetail(0, b.success(), b.failure()); } },
                { { "qid", "0" } } },
            { { "userAnswerGameQuestion", "comment_answer_add", { "qid", "content" }, true, login, true, W::Forward,
                  [](const Blocks& b) { CommunityApi::userAnswerGameQuestion(8, "because", b.success(), b.login(), b.failure()); } },
                { { "qid", "8" }, { "content", "YmVjYXVzZQ==" } } },
            { { "giveAnswerZan", "comment_answer_like", { "aid" }, true, login, false, W::Forward,
                  [](const Blocks& b) { CommunityApi::giveAnswerZan(-1, b.success(), b.login(), b.failure()); } },
                { { "aid", "-1" } } },
            { { "inviteAnswer", "comment_answer_invite", {}, true, login, false, W::Forward,
                [](const Blocks& b) { CommunityApi::inviteAnswer(b.success(), b.login(), b.failure()); } } },
            { { "solvedQuestion", "comment_question_solve", { "qid" }, true, login, false, W::Forward,
                  [](const Blocks& b) { CommunityApi::solvedQuestion(7, b.success(), b.login(), b.failure()); } },
                { { "qid", "7" } } },
        };
    }

    // Sends the row once more, as checkRow() hands no request back. The Outcome is dropped because
    // the caller looks only at the decoded fields.
    std::optional<Sandbox::DecodedRequest> sendRow(const CommunityRow& communityRow)
    {
        Outcome outcome;
        return send(communityRow.row.action, communityRow.row.call, outcome);
    }
};

TEST_F(CommunityApiTableTest, EveryMethodSendsItsActionKeysAndValues)
{
    // A fatal assertion inside checkRow() returns from that helper only, so the walk goes on with
    // this row's values. A fatal one written directly in this loop ends the whole test.
    for (auto& row : table()) {
        checkRow(row.row);
        SCOPED_TRACE(row.row.method + " values");
        auto request = sendRow(row);
        ASSERT_TRUE(request);
        for (auto& [key, value] : row.values) {
            // The key is asked for before its value so that a key left out is told apart from one
            // sent empty. The replyToCommentOrReply row depends on this, as its torid must be
            // there with the text "".
            ASSERT_TRUE(request->has(key)) << key;
            EXPECT_EQ(request->value(key), value) << key;
        }
    }
    // A wire test: it checks what each method sends, not the answers, many of which the test
    // scripts itself; so no flow is declared real here.
    EXPECT_TRUE(server.unimplemented().empty());
}

// Runs each typed text through each of the four writing methods, so 9 texts make 36 requests.
// Trimming has to happen before the encoding, because white space left at the ends would change
// the Base64 text.
TEST_F(CommunityApiTableTest, WrittenTextIsTrimmedEncodedAndPlusWrittenUnderscore)
{
    struct Case {
        const char* typed;
        std::string sent;
    };
    const Case cases[] = {
        { " hello\n", "aGVsbG8=" }, // both ends trimmed
        { "\t line one\nline two \r\n", "bGluZSBvbmUKbGluZSB0d28=" }, // the inner break stays
        { ">>>", "Pj4_" }, // Base64 "Pj4+"
        { "?\?>", "Pz8_" }, // Base64 "Pz8+"
        { "?\?\?", "Pz8/" }, // "/" stays
        { "a", "YQ==" }, // padding stays
        { "\u3000评论\u00a0", "6K_E6K66" }, // ideographic and no-break spaces are white space too; "6K+E6K66"
        { "", "" },
        { " \n\t ", "" },
    };
    // Every method that carries written text encodes it the same way.
    using Send = void (*)(const char*, const FacadeCall::Success&, const FacadeCall::Login&, const FacadeCall::Failure&);
    // Lambdas without captures convert to plain function pointers, which lets the four methods
    // share one signature although their own arguments differ. The comment_add entry ignores the
    // login block because addComment() takes none.
    const std::pair<const char*, Send> methods[] = {
        { "comment_question_add",
            [](const char* text, const FacadeCall::Success& s, const FacadeCall::Login& l, const FacadeCall::Failure& f) {
                CommunityApi::userAskGameQuestion("g1", text, s, l, f);
            } },
        { "comment_reply_add",
            [](const char* text, const FacadeCall::Success& s, const FacadeCall::Login& l, const FacadeCall::Failure& f) {
                CommunityApi::replyToCommentOrReply(text, "c1", "r1", s, l, f);
            } },
        { "comment_answer_add",
            [](const char* text, const FacadeCall::Success& s, const FacadeCall::Login& l, const FacadeCall::Failure& f) {
                CommunityApi::userAnswerGameQuestion(2, text, s, l, f);
            } },
        { "comment_add",
            [](const char* text, const FacadeCall::Success& s, const FacadeCall::Login&, const FacadeCall::Failure& f) {
                CommunityApi::addComment(text, "g1", {}, "c1", s, f);
            } },
    };
    for (auto& [action, method] : methods) {
        for (auto& c : cases) {
            SCOPED_TRACE(std::string(action) + " <" + c.typed + ">");
            Outcome outcome;
            auto request = send(action, [&](const Blocks& b) { method(c.typed, b.success(), b.login(), b.failure()); }, outcome);
            ASSERT_TRUE(request);
            EXPECT_EQ(request->value("content"), c.sent);
        }
    }
}

// Fnd::Str() stands for no text at all, unlike the "" sent as torid in the table, which keeps its
// key. The two ids given beside it must still go out.
TEST_F(CommunityApiTableTest, AbsentTextLeavesOutOnlyItsOwnKey)
{
    Outcome outcome;
    auto request = send("comment_reply_add",
        [](const Blocks& b) { CommunityApi::replyToCommentOrReply(Fnd::Str(), "c1", "r1", b.success(), b.login(), b.failure()); }, outcome);
    ASSERT_TRUE(request);
    // The sets are compared exactly, so this fails if content is still sent, if an id is lost with
    // it, or if a further key appears.
    EXPECT_EQ(ownKeys(*request), (std::set<std::string> { "cid", "torid" }));
}

TEST_F(CommunityApiTableTest, CommentUploadCarriesPicturesAndHandsTheReplyUncleaned)
{
    // The nulls are the probe for cleaning: a cleaning wrapper would hand them over as "", so
    // finding them still null below shows that addComment() forwards the reply as it came.
    overrideAction("comment_add", R"({"state":"ok","msg":null,"data":{"cid":null}})");
    HTTP::Images images { Gfx::Image::make(Gfx::Bitmap(4, 4)), Gfx::Image::make(Gfx::Bitmap(2, 6)) };
    Outcome outcome;
    auto request = send("comment_add",
        [&](const Blocks& b) { CommunityApi::addComment("two pictures", "g9", images, "c7", b.success(), b.failure()); }, outcome);
    restoreAction("comment_add");
    ASSERT_TRUE(request);
    ASSERT_EQ(outcome.successes, 1);
    EXPECT_TRUE(outcome.reply["msg"].isNull());
    EXPECT_TRUE(outcome.reply["data"]["cid"].isNull());
    // send() gives back only the decoded request, so the pictures are read from the recorded one.
    // The record is still there, as restoreAction() changes handlers only and the log is cleared
    // at the next send().
    auto sent = actionRequests("comment_add");
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].files.size(), 2u);
    EXPECT_EQ(sent[0].files[0].name, "upload_pic1");
    EXPECT_EQ(sent[0].files[1].name, "upload_pic2");
}

// Picks its rows by their wrapper, so a new table row marked Cleaned is covered without a change
// here.
TEST_F(CommunityApiTableTest, CleanedListsAndDetailHandOverNullsAsEmptyTexts)
{
    for (auto& row : table()) {
        if (row.row.wrapper != FacadeCall::Wrapper::Cleaned)
            continue;
        SCOPED_TRACE(row.row.method);
        // The body holds both a real null and the text "(null)", inside an object in an array, and
        // the number 1, which must come through as it is. The raw string needs its json delimiter
        // because "(null)" contains the two characters that would end a plain one.
        overrideAction(row.row.action, R"json({"state":"ok","msg":null,"data":[{"nick":null,"text":"(null)","n":1}]})json");
        Outcome outcome;
        send(row.row.action, row.row.call, outcome);
        restoreAction(row.row.action);
        ASSERT_EQ(outcome.successes, 1);
        EXPECT_EQ(outcome.reply["msg"], Fnd::Json(""));
        EXPECT_EQ(outcome.reply["data"][0]["nick"], Fnd::Json(""));
        EXPECT_EQ(outcome.reply["data"][0]["text"], Fnd::Json(""));
        EXPECT_EQ(outcome.reply["data"][0]["n"].intValue(), 1);
    }
}

}
