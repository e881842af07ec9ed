/*
 * Checks what RebateApi and RecycleApi send, and how nulls in a reply reach the caller. Both
 * facades share one fixture and one table, because their methods agree on user fields, transport
 * and indicator and differ in the wrapper. The table covers actions and key sets through checkRow;
 * the later tests use send to look at absent arguments, arguments that never reach the wire, and
 * replies scripted with nulls. The constructor scripts a plain answer for every action in the
 * table, and the last test puts its own bodies in place of two of them.
 */
#include "api/facades/RebateApi.h"
#include "api/facades/RecycleApi.h"
#include "tests/api/facades/FacadeTestSupport.h"

#include <gtest/gtest.h>

namespace {

using RebateBlocks = FacadeFixture::Blocks;

// The answers are scripted in the constructor, so they stand before a test body runs; a test that
// needs another body has to override it before its call.
class RebateRecycleTableTest : public FacadeFixture {
protected:
    // These tests check what the client sends; the sandbox's recycling actions and rebate
    // applications need a live session and real ids, so they answer a plain "ok".
    RebateRecycleTableTest()
    {
        // A new table row needs its action here or in the calls below, unless the sandbox can
        // answer it by itself; the table test ends by requiring that no action was left
        // unimplemented.
        for (const char* action : { "recycle_xh_list", "recycle_get_code", "recycle_record_add", "recycle_record_list",
                 "recycle_record_ransom", "recycle_record_del", "rebate_gamelist", "rebate_gamelist_v2", "rebate_server_history",
                 "rebate_apply", "rebate_apply_record", "rebate_apply_info", "rebate_revoke_remark", "rebate_apply_revoke",
                 "jianglishenqing_fankuitijiao" })
            answerOk(action);
        // No screen sends these, so the sandbox has no handler for them: "ok" with an empty object or list.
        answerOk("jianglishenqing_list", "[]");
        // Without a second argument the answer carries the default empty object, unlike the list
        // given to the action above.
        answerOk("shenqingfanlitishi");
    }

    // Every method of both facades: user fields, login transport, indicator shown.
    static Row row(std::string method, std::string action, std::set<std::string> keys, FacadeCall::Wrapper wrapper, Call call)
    {
        // The three fixed values are the user flag, the transport and the indicator flag. A method
        // that differs in one of them cannot use this helper and needs a full Row.
        return { std::move(method), std::move(action), std::move(keys), true, FacadeTransport::PostWithLogin, true, wrapper, std::move(call) };
    }
};

TEST_F(RebateRecycleTableTest, EveryMethodSendsItsActionAndKeysThroughTheLoginTransport)
{
    // The wrapper follows the facade: the RebateApi rows expect Cleaned and the RecycleApi rows
    // expect Forward.
    constexpr auto cleaned = FacadeCall::Wrapper::Cleaned;
    constexpr auto forward = FacadeCall::Wrapper::Forward;
    // Keys are held in a set, so their order in a row does not matter. An empty set means that the
    // method adds no keys of its own. Where a call passes "ignored", as getApplyPrizeDetail and
    // getRecycleCode do, the row has no key for that argument.
    std::vector<Row> rows {
        row("getCanApplyPrzieGame", "rebate_gamelist", { "game_type" }, cleaned,
            [](const RebateBlocks& b) { RebateApi::getCanApplyPrzieGame(1, b.success(), b.login(), b.failure()); }),
        row("getRebateGameList", "rebate_gamelist_v2", { "page", "pagecount" }, cleaned,
            [](const RebateBlocks& b) { RebateApi::getRebateGameList(1, 20, b.success(), b.login(), b.failure()); }),
        row("getServerHistory", "rebate_server_history", { "xh_username", "gameid" }, cleaned,
            [](const RebateBlocks& b) { RebateApi::getServerHistory("xh1", "77", b.success(), b.login(), b.failure()); }),
        row("applyPrize", "rebate_apply",
            { "xh_username", "sid", "apply_id", "servername", "role_name", "role_id", "user_beizhu", "prop_beizhu", "apply_amount" }, cleaned,
            [](const RebateBlocks& b) {
                // All nine texts differ, which keeps them apart in a failure message; the row
                // itself compares keys, and the value of apply_amount is checked in the next test.
                RebateApi::applyPrize("s1", "xh1", "a1", "srv", "hero", "r9", "note", "prop", "100", b.success(), b.login(), b.failure());
            }),
        row("getApplyRecord", "rebate_apply_record", { "game_type" }, cleaned,
            [](const RebateBlocks& b) { RebateApi::getApplyRecord(2, b.success(), b.login(), b.failure()); }),
        row("getApplyDetail", "rebate_apply_info", { "apply_id" }, cleaned,
            [](const RebateBlocks& b) { RebateApi::getApplyDetail("a1", b.success(), b.login(), b.failure()); }),
        row("getCancelApplyReasonList", "rebate_revoke_remark", {}, cleaned,
            [](const RebateBlocks& b) { RebateApi::getCancelApplyReasonList(b.success(), b.login(), b.failure()); }),
        row("userCancelApply", "rebate_apply_revoke", { "apply_id", "rmk_id" }, cleaned,
            [](const RebateBlocks& b) { RebateApi::userCancelApply("a1", "3", b.success(), b.login(), b.failure()); }),
        row("submitCheckApplyPrize", "jianglishenqing_fankuitijiao", { "fankui_email", "fankui_shuoming", "game_type", "id" }, cleaned,
            [](const RebateBlocks& b) { RebateApi::submitCheckApplyPrize("8", "why", "a@b.c", 1, b.success(), b.login(), b.failure()); }),
        row("getApplyPrizeDetail", "jianglishenqing_list", { "game_type" }, cleaned,
            [](const RebateBlocks& b) { RebateApi::getApplyPrizeDetail("ignored", 1, b.success(), b.login(), b.failure()); }),
        row("getCanApplyPrzieGameTip", "shenqingfanlitishi", { "game_type" }, cleaned,
            [](const RebateBlocks& b) { RebateApi::getCanApplyPrzieGameTip(1, b.success(), b.login(), b.failure()); }),

        row("getUserCanRecycleSubAccountList", "recycle_xh_list", { "gameid" }, forward,
            [](const RebateBlocks& b) { RecycleApi::getUserCanRecycleSubAccountList("77", b.success(), b.login(), b.failure()); }),
        row("getRecycleCode", "recycle_get_code", {}, forward,
            [](const RebateBlocks& b) { RecycleApi::getRecycleCode("ignored", b.success(), b.login(), b.failure()); }),
        row("submitRecycleSubAccount", "recycle_record_add", { "xh_username", "code" }, forward,
            [](const RebateBlocks& b) { RecycleApi::submitRecycleSubAccount("xh1", "1234", b.success(), b.login(), b.failure()); }),
        row("getRecycledRecord", "recycle_record_list", { "page", "pagecount" }, forward,
            [](const RebateBlocks& b) { RecycleApi::getRecycledRecord(1, 20, b.success(), b.login(), b.failure()); }),
        row("getBackRecycledSubAccount", "recycle_record_ransom", { "xh_username" }, forward,
            [](const RebateBlocks& b) { RecycleApi::getBackRecycledSubAccount("xh1", b.success(), b.login(), b.failure()); }),
        row("deleteRecycledRecord", "recycle_record_del", { "rid" }, forward,
            [](const RebateBlocks& b) { RecycleApi::deleteRecycledRecord(5, b.success(), b.login(), b.failure()); }),
    };
    for (auto& each : rows)
        checkRow(each);
    // A wire test: it checks what each method sends, not the answers, many of which the test
    // scripts itself; so no flow is declared real here.
    EXPECT_TRUE(server.unimplemented().empty());
}

// An absent text must remove one key and leave the rest: of the nine keys that applyPrize can
// send, each case expects the other eight.
TEST_F(RebateRecycleTableTest, AbsentApplicationFieldsLeaveOutOnlyTheirOwnKeys)
{
    struct Case {
        const char* name;
        std::function<void(const RebateBlocks&)> call;
        // The full set expected after the omission, not the key that is missing.
        std::set<std::string> keys;
    };
    std::vector<Case> cases {
        { "sub-account absent",
            [](const RebateBlocks& b) {
                // The empty braces give an absent text as the second argument, which is the one
                // sent as xh_username.
                RebateApi::applyPrize("s1", {}, "a1", "srv", "hero", "r9", "note", "prop", "100", b.success(), b.login(), b.failure());
            },
            { "sid", "apply_id", "servername", "role_name", "role_id", "user_beizhu", "prop_beizhu", "apply_amount" } },
        { "remark absent",
            [](const RebateBlocks& b) {
                // Here the seventh argument is absent, so user_beizhu goes while its neighbour
                // prop_beizhu must stay.
                RebateApi::applyPrize("s1", "xh1", "a1", "srv", "hero", "r9", {}, "prop", "100", b.success(), b.login(), b.failure());
            },
            { "xh_username", "sid", "apply_id", "servername", "role_name", "role_id", "prop_beizhu", "apply_amount" } },
    };
    for (auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Outcome outcome;
        auto request = send("rebate_apply", testCase.call, outcome);
        ASSERT_TRUE(request);
        // Comparing whole sets catches a lost key as well as a surplus one, including an absent
        // field sent with an empty value.
        EXPECT_EQ(ownKeys(*request), testCase.keys);
        // The amount is the last text argument, so its value shows that the gap did not shift the
        // arguments behind it.
        EXPECT_EQ(request->value("apply_amount"), "100");
    }
}

// getRecycleCode takes a code that it does not send. An absent text and two different ones must
// therefore give the same request.
TEST_F(RebateRecycleTableTest, ArgumentsThatAreNotSentChangeNothing)
{
    // Whole field lists are kept, not just the method's own keys, so the common fields must also
    // be equal across the three sends.
    std::vector<Sandbox::FieldList> sent;
    for (Fnd::Str code : { Fnd::Str(), Fnd::Str("x"), Fnd::Str("another") }) {
        Outcome outcome;
        auto request = send("recycle_get_code", [code](const RebateBlocks& b) { RecycleApi::getRecycleCode(code, b.success(), b.login(), b.failure()); }, outcome);
        // Stops the test when a request is missing, which also ensures that three entries exist
        // before they are indexed below.
        ASSERT_TRUE(request);
        sent.push_back(request->fields);
    }
    // Comparing the first list with each of the others is enough; the second and third are then
    // equal too.
    EXPECT_EQ(sent[0], sent[1]);
    EXPECT_EQ(sent[0], sent[2]);
}

TEST_F(RebateRecycleTableTest, RepliesWithNullsReachTheCallerAsEmptyTexts)
{
    // The transport cleans before either wrapper runs, so both facades hand over "" for null.
    overrideAction("rebate_apply_info", R"json({"state":"ok","msg":null,"data":{"remark":null,"name":"(null)"}})json");
    // A plain raw string will do here. The body above needs the json delimiter because its
    // "(null)" holds a closing parenthesis followed by a quote, which would end the literal early.
    overrideAction("recycle_record_list", R"({"state":"ok","msg":null,"data":[{"remark":null}]})");
    Outcome rebate;
    // The returned request is not used; this test reads the reply recorded in the outcome.
    send("rebate_apply_info", [](const RebateBlocks& b) { RebateApi::getApplyDetail("a1", b.success(), b.login(), b.failure()); }, rebate);
    EXPECT_EQ(rebate.reply["data"]["remark"], Fnd::Json(""));
    // The text (null) is emptied just like a real null.
    EXPECT_EQ(rebate.reply["data"]["name"], Fnd::Json(""));
    Outcome recycle;
    send("recycle_record_list", [](const RebateBlocks& b) { RecycleApi::getRecycledRecord(1, 20, b.success(), b.login(), b.failure()); }, recycle);
    // The cleaning also reaches into objects inside a list, not only into a data object as in the
    // rebate reply.
    EXPECT_EQ(recycle.reply["data"][0]["remark"], Fnd::Json(""));
    // The top level is covered as well: msg was null beside data and arrives as an empty text.
    EXPECT_EQ(recycle.reply["msg"], Fnd::Json(""));
}

}
