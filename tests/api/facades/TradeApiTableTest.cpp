/*
 * Checks what the TradeApi methods put on the wire: action, keys, argument values, channel id and,
 * for the two picture uploads, the multipart parts. Table rows pair a call with its expected
 * request; tradePublish and tradeEdit fix the text arguments of the uploads, so that a test varies
 * the pictures and blocks alone. checkTradeValues sends a row and compares its values along with
 * the channel id, which follows the logged-in user. Further tests look at the cleaning of upload
 * replies, at the password in the log and at absent texts.
 */
#include "api/facades/TradeApi.h"
#include "api/request/ApiFunc.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Image.h"
#include "sandbox/actions/Actions.h"
#include "tests/api/facades/FacadeTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Makes bitmaps that differ in their first dimension: a count of 3 gives 3 by 2, 4 by 2 and 5 by
// 2. A count of 0 gives the empty list that an upload without pictures needs.
HTTP::Images tradePictures(int count)
{
    HTTP::Images images;
    for (int i = 0; i < count; ++i)
        images.push_back(Gfx::Image::make(Gfx::Bitmap(3 + i, 2)));
    return images;
}

// Has the same signature as tradeEdit, so that both fit the function pointer in the upload cases.
// Its texts are repeated as expected values in the trade_goods_add row and have to change together
// with them.
void tradePublish(const HTTP::Images& images, const FacadeCall::Success& success, const FacadeCall::Failure& failure)
{
    // The password holds an at sign, a space and a plus, characters that form encoding rewrites,
    // so a value encoded once too often or decoded wrongly would not match the row.
    TradeApi::userPublishSellAccountInfo("g1", "sub01", "S3 east", 2, "120", "title", "desc", "c-42", "p@ss w0rd+", images, success,
        failure);
}

// The edit names an existing record: 77 is expected as gid and "5,6" as d_pids, and unlike the
// publish call it takes no code. The log test searches for the password given here, so the two
// texts must stay equal.
void tradeEdit(const HTTP::Images& images, const FacadeCall::Success& success, const FacadeCall::Failure& failure)
{
    TradeApi::userModifySellAccountInfo("g2", "sub02", "S4", 2, "130", "t2", "d2", images, 77, "5,6", "secret-pw", success, failure);
}

class TradeApiTableTest : public FacadeFixture {
protected:
    // A fixture row with the expected text of its arguments. Rows with no values are still worth
    // sending through checkTradeValues, because the channel id is compared for them as well.
    struct TradeRow {
        Row row;
        std::map<std::string, std::string> values {};
    };

    // These tests check what the client sends; the sandbox's real handlers would refuse their
    // logged-out requests and made-up ids, so they answer a plain "ok".
    TradeApiTableTest()
    {
        // Comes before the answerOk calls, which then take over single actions from the sandbox's
        // handlers.
        server.handlers().replaceWith(Sandbox::registerTradeActions);
        // trade_goods_del and trade_goods_cancel are not in this list; the test that runs the
        // whole table answers them itself.
        for (const char* action : { "trade_add_check", "trade_goods_info", "trade_modify_goods_price", "trade_goods_off",
                 "trade_goods_order", "trade_pay_cancel", "trade_user_game", "trade_user_xhlist", "trade_goods_add",
                 "trade_goods_edit" })
            answerOk(action);
        // No screen sends these, so the sandbox has no handler for them: "ok" with an empty object or list.
        for (const char* action : { "trade_get_code", "trade_goods_pic_del", "user_withdraw_ptb" })
            answerOk(action);
    }

    // The order of the first rows matters: ChannelIdIsReadAtEveryCall takes rows 0 and 3 by index
    // and needs row 3 to be an upload.
    static std::vector<TradeRow> table()
    {
        using W = FacadeCall::Wrapper;
        const auto login = FacadeTransport::PostWithLogin;
        // The plain post and the uploads: no login path.
        const auto plain = FacadeTransport::Post;
        // The keys decide where an argument belongs, not its position: userBuyGoods takes 58, 3
        // and "CNY", and its row expects gid "58", pay_type "3" and currency_code "CNY". The goods
        // list passes empty texts for orderby and r_time and expects both keys to go out empty.
        // The two uploads are marked Cleaned, the other rows Forward.
        return {
            { { "getUserChargedGameList", "trade_user_game", {}, true, login, false, W::Forward,
                [](const Blocks& b) { TradeApi::getUserChargedGameList(b.success(), b.login(), b.failure()); } } },
            { { "getUserChargedGameSubAccountList", "trade_user_xhlist", { "gameid" }, true, login, false, W::Forward,
                  [](const Blocks& b) { TradeApi::getUserChargedGameSubAccountList("g7", b.success(), b.login(), b.failure()); } },
                { { "gameid", "g7" } } },
            { { "getTradeCode", "trade_get_code", { "gameid" }, true, login, false, W::Forward,
                  [](const Blocks& b) { TradeApi::getTradeCode("g8", b.success(), b.login(), b.failure()); } },
                { { "gameid", "g8" } } },
            // An empty picture list still sends the fields; the password as given.
            { { "userPublishSellAccountInfo", "trade_goods_add",
                  { "gameid", "xh_username", "server_info", "xh_client", "goods_price", "goods_title", "goods_description", "code",
                      "xh_passwd" },
                  true, plain, false, W::Cleaned, [](const Blocks& b) { tradePublish({}, b.success(), b.failure()); } },
                { { "gameid", "g1" }, { "xh_username", "sub01" }, { "server_info", "S3 east" }, { "xh_client", "2" },
                    { "goods_price", "120" }, { "goods_title", "title" }, { "goods_description", "desc" }, { "code", "c-42" },
                    { "xh_passwd", "p@ss w0rd+" } } },
            { { "getTradeGoodsList", "trade_goods_list_v2", { "scene", "gameid", "page", "pagecount", "orderby", "rm_gid", "r_time" }, true,
                  plain, false, W::Forward,
                  [](const Blocks& b) { TradeApi::getTradeGoodsList("normal", "g1", "", 0, "", 1, 3, b.success(), b.failure()); } },
                { { "scene", "normal" }, { "gameid", "g1" }, { "orderby", "" }, { "rm_gid", "0" }, { "r_time", "" }, { "page", "1" },
                    { "pagecount", "3" } } },
            // The only one that shows the busy indicator.
            { { "getTradeGoodsDetail", "trade_goods_info", { "gid", "type" }, true, login, true, W::Forward,
                  [](const Blocks& b) { TradeApi::getTradeGoodsDetail(55, "modify", b.success(), b.login(), b.failure()); } },
                { { "gid", "55" }, { "type", "modify" } } },
            { { "modifyGoodsPrice", "trade_modify_goods_price", { "gid", "goods_price", "code" }, true, login, false, W::Forward,
                  [](const Blocks& b) { TradeApi::modifyGoodsPrice(55, "99.5", "c1", b.success(), b.login(), b.failure()); } },
                { { "gid", "55" }, { "goods_price", "99.5" }, { "code", "c1" } } },
            { { "offShelfGoods", "trade_goods_off", { "gid" }, true, login, false, W::Forward,
                  [](const Blocks& b) { TradeApi::offShelfGoods(56, b.success(), b.login(), b.failure()); } },
                { { "gid", "56" } } },
            { { "deleteGoodsRecord", "trade_goods_del", { "gid" }, true, login, false, W::Forward,
                  [](const Blocks& b) { TradeApi::deleteGoodsRecord(57, b.success(), b.login(), b.failure()); } },
                { { "gid", "57" } } },
            { { "getTradeGoodsOrderPage", "trade_goods_order_page", {}, true, plain, false, W::Forward,
                [](const Blocks& b) { TradeApi::getTradeGoodsOrderPage(b.success(), b.failure()); } } },
            { { "userBuyGoods", "trade_goods_order", { "currency_code", "gid", "pay_type" }, true, login, false, W::Forward,
                  [](const Blocks& b) { TradeApi::userBuyGoods(58, 3, "CNY", b.success(), b.login(), b.failure()); } },
                { { "currency_code", "CNY" }, { "gid", "58" }, { "pay_type", "3" } } },
            { { "userModifySellAccountInfo", "trade_goods_edit",
                  { "gameid", "xh_username", "server_info", "xh_client", "goods_price", "goods_title", "goods_description", "gid", "d_pids",
                      "xh_passwd" },
                  true, plain, false, W::Cleaned, [](const Blocks& b) { tradeEdit({}, b.success(), b.failure()); } },
                { { "gameid", "g2" }, { "xh_username", "sub02" }, { "server_info", "S4" }, { "xh_client", "2" }, { "goods_price", "130" },
                    { "goods_title", "t2" }, { "goods_description", "d2" }, { "gid", "77" }, { "d_pids", "5,6" },
                    { "xh_passwd", "secret-pw" } } },
            { { "deleteGoodsImage", "trade_goods_pic_del", { "gid", "pid" }, true, login, false, W::Forward,
                  [](const Blocks& b) { TradeApi::deleteGoodsImage(59, 4, b.success(), b.login(), b.failure()); } },
                { { "gid", "59" }, { "pid", "4" } } },
            { { "userWithdrawGold", "user_withdraw_ptb", { "amount" }, true, login, false, W::Forward,
                  [](const Blocks& b) { TradeApi::userWithdrawGold("100", b.success(), b.login(), b.failure()); } },
                { { "amount", "100" } } },
            { { "userCancelPay", "trade_pay_cancel", { "orderid" }, true, login, false, W::Forward,
                  [](const Blocks& b) { TradeApi::userCancelPay("o-1", b.success(), b.login(), b.failure()); } },
                { { "orderid", "o-1" } } },
            { { "buyerCancelPay", "trade_goods_cancel", { "gid" }, true, login, false, W::Forward,
                  [](const Blocks& b) { TradeApi::buyerCancelPay(60, b.success(), b.login(), b.failure()); } },
                { { "gid", "60" } } },
            { { "checkTradeAccount", "trade_add_check", {}, true, login, false, W::Forward,
                [](const Blocks& b) { TradeApi::checkTradeAccount(b.success(), b.login(), b.failure()); } } },
        };
    }

    // The values of one call, the channel id among them.
    void checkTradeValues(const TradeRow& tradeRow, const std::string& channel)
    {
        // Names the method in failure messages, since all rows share these assertions.
        SCOPED_TRACE(tradeRow.row.method + " values");
        Outcome outcome;
        auto request = send(tradeRow.row.action, tradeRow.row.call, outcome);
        ASSERT_TRUE(request);
        // Checked apart from the row's values, because the expected id depends on who is logged in
        // when the call is made.
        EXPECT_EQ(request->value("tgid"), channel);
        for (auto& [key, value] : tradeRow.values) {
            // An absent key must be reported as absent and not be compared as if it were an empty
            // value.
            ASSERT_TRUE(request->has(key)) << key;
            EXPECT_EQ(request->value(key), value) << key;
        }
    }
};

// Sends the table logged out, each row first through the fixture's general check and then for its
// values.
TEST_F(TradeApiTableTest, EveryMethodSendsItsActionKeysValuesAndChannel)
{
    // The sandbox's record actions would refuse these logged-out requests and made-up ids.
    for (const char* action : { "trade_goods_del", "trade_goods_cancel" })
        answerOk(action);
    for (auto& row : table()) {
        checkRow(row.row);
        // The expected id is asked for anew at each row, so the test does not fix a channel of its
        // own.
        checkTradeValues(row, ApiFunc::gettgid());
    }
    // A wire test: it checks what each method sends, not the answers, many of which the test
    // scripts itself; so no flow is declared real here.
    EXPECT_TRUE(server.unimplemented().empty());
}

// Sends the same row under channel 4711 and then under 4712. An id remembered from the first call
// would fail the last check.
TEST_F(TradeApiTableTest, ChannelIdIsReadAtEveryCall)
{
    auto rows = table();
    // The fourth argument is the channel id that must come out as tgid.
    logIn(9, "tok", 0, "4711");
    checkTradeValues(rows[0], "4711");
    checkTradeValues(rows[3], "4711"); // an upload
    logIn(9, "tok", 0, "4712");
    checkTradeValues(rows[0], "4712");
}

// Covers both upload actions, with several pictures and with none. Names, order and number of the
// parts are compared, not the picture data.
TEST_F(TradeApiTableTest, UploadsCarryThePicturesAsNamedPartsInOrder)
{
    struct Case {
        const char* action;
        // A plain function pointer will do, as tradePublish and tradeEdit share one signature.
        void (*call)(const HTTP::Images&, const FacadeCall::Success&, const FacadeCall::Failure&);
        int pictures;
    };
    // The last case has no pictures and must still go out as multipart, with no file parts.
    const Case cases[] = { { "trade_goods_add", tradePublish, 2 }, { "trade_goods_edit", tradeEdit, 3 },
        { "trade_goods_add", tradePublish, 0 } };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " with " + std::to_string(c.pictures));
        Outcome outcome;
        // The lambda below refers to this list, so it has to outlive the send; the success counted
        // right after shows that the reply is in by then.
        auto images = tradePictures(c.pictures);
        auto request = send(c.action, [&](const Blocks& b) { c.call(images, b.success(), b.failure()); }, outcome);
        ASSERT_TRUE(request);
        EXPECT_EQ(outcome.successes, 1);
        auto sent = actionRequests(c.action);
        // trade_goods_add is sent by the first and the last case and yet one request is expected
        // each time, so this relies on actionRequests covering the latest send alone.
        ASSERT_EQ(sent.size(), 1u);
        // Only the start of the header is compared, because a multipart content type goes on with
        // its boundary.
        EXPECT_EQ(sent[0].contentType.rfind("multipart/form-data", 0), 0u) << sent[0].contentType;
        ASSERT_EQ(sent[0].files.size(), std::size_t(c.pictures));
        // Part names count from 1 while the index counts from 0: three pictures give upload_pic1,
        // upload_pic2 and upload_pic3.
        for (int i = 0; i < c.pictures; ++i)
            EXPECT_EQ(sent[0].files[i].name, "upload_pic" + std::to_string(i + 1));
    }
}

// The reply mixes a JSON null in msg and gid, the text "<null>" in note and the number 3 in n. The
// first two kinds must reach success as empty strings, and the number must come through as it is.
TEST_F(TradeApiTableTest, UploadRepliesReachSuccessCleaned)
{
    for (auto* action : { "trade_goods_add", "trade_goods_edit" }) {
        SCOPED_TRACE(action);
        overrideAction(action, R"({"state":"ok","msg":null,"data":{"gid":null,"note":"<null>","n":3}})");
        Outcome outcome;
        send(action,
            [&](const Blocks& b) {
                // The action is a C string, so it is wrapped to compare the text and not the
                // addresses.
                if (std::string(action) == "trade_goods_add")
                    tradePublish(tradePictures(1), b.success(), b.failure());
                else
                    tradeEdit(tradePictures(1), b.success(), b.failure());
            },
            outcome);
        // Taken back before the fatal check, which could otherwise leave the test with the
        // override still set.
        restoreAction(action);
        ASSERT_EQ(outcome.successes, 1);
        EXPECT_EQ(outcome.reply["msg"], Fnd::Json(""));
        EXPECT_EQ(outcome.reply["data"]["gid"], Fnd::Json(""));
        EXPECT_EQ(outcome.reply["data"]["note"], Fnd::Json(""));
        EXPECT_EQ(outcome.reply["data"]["n"].intValue(), 3);
    }
}

// The edit must log its request text once, and the password must not be readable in any captured
// line.
TEST_F(TradeApiTableTest, EditLogsItsRequestTextWithoutThePasswordInClear)
{
    // Set up before the send, so that the lines logged while the request is built and sent are
    // captured.
    TestSupport::LogCapture log(TestSupport::LogCapture::Debug::on);
    Outcome outcome;
    send("trade_goods_edit", [](const Blocks& b) { tradeEdit(tradePictures(1), b.success(), b.failure()); }, outcome);

    int requestLines = 0;
    for (auto& line : log.lines()) {
        // A request line is told apart from other mentions of the action by the double slash of
        // its address.
        if (line.find("trade_goods_edit") != std::string::npos && line.find("//") != std::string::npos)
            ++requestLines;
        EXPECT_EQ(line.find("secret-pw"), std::string::npos) << line;
    }
    // Requiring one such line keeps the password check from passing merely because nothing was
    // logged.
    EXPECT_EQ(requestLines, 1);
}

// gameid and orderby are given as absent texts and must be missing from the request. In the table
// row the same call passes orderby as an empty string, and there the key is sent.
TEST_F(TradeApiTableTest, AbsentTextsLeaveOutOnlyTheirOwnKeys)
{
    Outcome outcome;
    auto request = send("trade_goods_list_v2",
        [](const Blocks& b) { TradeApi::getTradeGoodsList("trends", Fnd::Str(), Fnd::Str(), 5, "0", 2, 10, b.success(), b.failure()); },
        outcome);
    ASSERT_TRUE(request);
    EXPECT_EQ(ownKeys(*request), (std::set<std::string> { "scene", "page", "pagecount", "rm_gid", "r_time" }));
    EXPECT_EQ(request->value("rm_gid"), "5");
    EXPECT_EQ(request->value("r_time"), "0");
}

}
