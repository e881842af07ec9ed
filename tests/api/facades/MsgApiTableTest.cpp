/*
 * Checks the requests that MsgApi puts on the wire, without judging the replies. A table drives
 * the broad pass: each row pairs a facade call with the action, keys, transport and wrapper
 * expected of it, and checkRow compares the two. The tests after it call send, which hands back
 * the request caught for one action, and look at single values: trimmed text, absent text, tokens,
 * channels and integers. Answers are scripted in the fixture's constructor, before a test body
 * makes its first call.
 */
#include "api/facades/MsgApi.h"
#include "api/request/ApiFunc.h"
#include "tests/api/facades/FacadeTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using MsgWrap = FacadeCall::Wrapper;
using MsgBlocks = FacadeFixture::Blocks;

// GoogleTest builds a new fixture object for each TEST_F, so the constructor's scripted answers
// are set up again ahead of every test body.
class MsgApiTableTest : public FacadeFixture {
protected:
    // The sandbox's message lists, the feedback categories and forms and the interactions refuse
    // these logged-out requests and made-up values, so they answer a plain "ok".
    MsgApiTableTest()
    {
        // Of the actions in the table only kefu_info is not scripted here or below; its row gets
        // whatever the sandbox itself answers.
        for (const char* action : { "msg_gamechange", "msg_kefumsg", "kefu_feedback_cate", "kefu_feedback", "comment_user_interaction" })
            answerOk(action);
        // No screen sends these, so the sandbox has no handler for them: "ok" with an empty object or list.
        for (const char* action : { "msg_msgad", "kefu_opinion", "vip_kefu_apply", "vip_kefu_info" })
            answerOk(action);
        for (const char* action : { "kefu_list", "kefu_question_info" })
            answerOk(action, "[]");
    }

    static std::vector<Row> rows();
};

// Each row reads: label, action, the method's own keys, user flag, transport, indicator flag,
// wrapper, call. The key set leaves out fields that are not the method's own: token is missing
// from the submitSuggest (username) row and tgid from the getService row, though later tests read
// both from those requests.
std::vector<FacadeFixture::Row> MsgApiTableTest::rows()
{
    constexpr auto post = FacadeTransport::Post;
    // Goes with the rows whose call passes b.login(); rows without a login block use plain Post.
    // Changing one side of a row means changing the other.
    constexpr auto login = FacadeTransport::PostWithLogin;
    // The indicator and user flags are both plain bools in a row, so swapped literals would still
    // compile; the names make such a slip visible.
    constexpr bool shown = true;
    constexpr bool silent = false;
    constexpr bool user = true;
    constexpr bool noUser = false;
    // Overloads share an action, so a label with a suffix in parentheses tells which of the two
    // failed.
    return {
        { "getService", "kefu_info", { "oldtgid" }, noUser, post, shown, MsgWrap::Cleaned,
            [](const MsgBlocks& b) { MsgApi::getService(b.success(), b.failure()); } },
        { "getSuggestQuestionType", "kefu_feedback_cate", {}, user, login, silent, MsgWrap::Cleaned,
            [](const MsgBlocks& b) { MsgApi::getSuggestQuestionType(b.success(), b.login(), b.failure()); } },
        { "getSuggestQuestionType (type)", "kefu_feedback_cate", { "type" }, user, post, shown, MsgWrap::Forward,
            [](const MsgBlocks& b) { MsgApi::getSuggestQuestionType(1, b.success(), b.failure()); } },
        { "submitSuggest", "kefu_feedback", { "cate_id", "content", "qq_number" }, user, login, silent, MsgWrap::Forward,
            [](const MsgBlocks& b) { MsgApi::submitSuggest("slow downloads", "10001", "3", b.success(), b.login(), b.failure()); } },
        { "submitSuggest (username)", "kefu_feedback", { "cate_id", "content", "qq_number", "username" }, user, post, shown,
            MsgWrap::Forward,
            [](const MsgBlocks& b) { MsgApi::submitSuggest("amy", "tok", "slow downloads", "10001", "3", b.success(), b.failure()); } },
        { "getMsgAdver", "msg_msgad", {}, noUser, post, shown, MsgWrap::Cleaned,
            [](const MsgBlocks& b) { MsgApi::getMsgAdver(b.success(), b.failure()); } },
        { "gameDevelopMsg", "msg_gamechange", { "logtime" }, user, login, silent, MsgWrap::Cleaned,
            [](const MsgBlocks& b) { MsgApi::gameDevelopMsg("1700000000", b.success(), b.login(), b.failure()); } },
        { "gameServiceMsg", "msg_kefumsg", { "id" }, user, post, silent, MsgWrap::Forward,
            [](const MsgBlocks& b) { MsgApi::gameServiceMsg("12", b.success(), b.failure()); } },
        { "getInteractionMessage", "comment_user_interaction", { "page", "pagecount" }, user, login, silent, MsgWrap::Cleaned,
            [](const MsgBlocks& b) { MsgApi::getInteractionMessage(1, 12, b.success(), b.login(), b.failure()); } },
        { "getNeedScoreServiceList", "kefu_list", {}, user, login, silent, MsgWrap::Cleaned,
            [](const MsgBlocks& b) { MsgApi::getNeedScoreServiceList(b.success(), b.login(), b.failure()); } },
        { "scoreService", "kefu_opinion", { "kid", "type", "remark" }, user, login, silent, MsgWrap::Cleaned,
            [](const MsgBlocks& b) { MsgApi::scoreService(5, 1, "fast", b.success(), b.login(), b.failure()); } },
        { "userApplyVIPService", "vip_kefu_apply", { "qq", "weixin" }, user, login, silent, MsgWrap::Forward,
            [](const MsgBlocks& b) { MsgApi::userApplyVIPService("10001", "wx-amy", b.success(), b.login(), b.failure()); } },
        { "getVIPInfo", "vip_kefu_info", {}, user, post, silent, MsgWrap::Forward,
            [](const MsgBlocks& b) { MsgApi::getVIPInfo(b.success(), b.failure()); } },
        { "getQuestionList", "kefu_question_info", {}, user, post, shown, MsgWrap::Forward,
            [](const MsgBlocks& b) { MsgApi::getQuestionList(b.success(), b.failure()); } },
    };
}

TEST_F(MsgApiTableTest, EveryMethodSendsItsActionAndKeysThroughItsTransport)
{
    // The loop keeps the vector returned by rows() alive until its last pass, so the references
    // stay valid.
    for (auto& row : rows())
        checkRow(row);
    // A wire test: it checks what each method sends, not the answers, many of which the test
    // scripts itself; so no flow is declared real here.
    EXPECT_TRUE(server.unimplemented().empty());
}

// Runs of blanks inside the text survive: the first case keeps both spaces between its words and
// loses only what stands before and after them.
TEST_F(MsgApiTableTest, FeedbackIsTrimmedAtBothEndsOnly)
{
    struct Case {
        const char* name;
        Fnd::Str content;
        // Three results must stay apart: text, an empty value when only blanks were given, and no
        // key at all when the argument was absent.
        std::optional<std::string> sent; // nullopt: the key is left out
    };
    // The second case shows that the ideographic space U+3000 and the no-break space U+00A0 count
    // as blanks at the ends, while the ordinary space between the two words stays.
    const std::vector<Case> cases {
        { "blanks and a line break", "  \t slow  downloads \n", "slow  downloads" },
        { "CRLF and wide spaces", "\u3000\u00A0卡顿 严重\r\n\u3000", "卡顿 严重" },
        { "only blanks", " \n\t ", "" },
        { "nothing to trim", "ok", "ok" },
        { "absent", Fnd::Str(), std::nullopt },
    };
    for (auto& item : cases) {
        // Adds the case name to any failure message, since all cases share the same assertions.
        SCOPED_TRACE(item.name);
        Outcome outcome;
        auto request = send("kefu_feedback",
            [content = item.content](const Blocks& b) { MsgApi::submitSuggest(content, "10001", "3", b.success(), b.login(), b.failure()); },
            outcome);
        // A failed ASSERT leaves the whole test, so the request is not dereferenced when none was
        // caught, and the remaining cases do not run.
        ASSERT_TRUE(request);
        // Presence is checked apart from the value, so an absent text sent as an empty one fails
        // here.
        EXPECT_EQ(request->has("content"), item.sent.has_value());
        if (item.sent) {
            EXPECT_EQ(request->value("content"), *item.sent);
        }
        EXPECT_EQ(request->value("qq_number"), "10001");
        EXPECT_EQ(request->value("cate_id"), "3");
    }
}

// This overload treats its arguments differently from the one above: the content keeps its outer
// blanks, and the token argument is not what goes out.
TEST_F(MsgApiTableTest, FeedbackWithUsernameWritesValuesAsTextAndSendsTheUsersToken)
{
    // One callable serves both sends, so the login state is the only thing that differs between
    // them.
    auto submit = [](const Blocks& b) {
        MsgApi::submitSuggest("amy", "stale-token", "  kept as is ", Fnd::Str(), "3", b.success(), b.failure());
    };
    Outcome loggedOut;
    auto request = send("kefu_feedback", submit, loggedOut);
    ASSERT_TRUE(request);
    // The absent fourth argument is written out as the text (null) here; its key is not dropped as
    // an absent content is in the other overload.
    EXPECT_EQ(request->value("qq_number"), "(null)");
    EXPECT_EQ(request->value("content"), "  kept as is ");
    EXPECT_EQ(request->value("username"), "amy");
    // Logged out, the token field is empty even though the call passed stale-token.
    EXPECT_EQ(request->value("token"), "");

    // The first two values come back below as uid and token, which shows that the session wins
    // over the passed token.
    logIn(42, "tok-42", 0, "");
    Outcome loggedIn;
    request = send("kefu_feedback", submit, loggedIn);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->value("token"), "tok-42");
    EXPECT_EQ(request->value("uid"), "42");
}

TEST_F(MsgApiTableTest, ServiceInfoSendsThePackageChannelNotTheUsers)
{
    // The fourth value is the user's channel; it must come back as tgid, while oldtgid carries the
    // package's.
    logIn(42, "tok-42", 0, "8123");
    Outcome outcome;
    auto request = send("kefu_info", [](const Blocks& b) { MsgApi::getService(b.success(), b.failure()); }, outcome);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->value("oldtgid"), ApiFunc::gettgidByPackage());
    // Guards the check above: were the package channel also 8123, equality alone could not tell
    // the two sources apart.
    EXPECT_NE(request->value("oldtgid"), "8123");
    EXPECT_EQ(request->value("tgid"), "8123");
}

// Zero and negative numbers are sent like any other, so 0 must not be taken for a missing value.
// The absent remark, by contrast, drops its key.
TEST_F(MsgApiTableTest, IntegersGoAsDecimalText)
{
    Outcome outcome;
    auto request = send("kefu_opinion",
        [](const Blocks& b) { MsgApi::scoreService(0, -1, Fnd::Str(), b.success(), b.login(), b.failure()); }, outcome);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->value("kid"), "0");
    EXPECT_EQ(request->value("type"), "-1");
    EXPECT_FALSE(request->has("remark"));
}

}
