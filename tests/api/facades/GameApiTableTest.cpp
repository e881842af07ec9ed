/*
 * Checks the requests GameApi sends to the sandbox and the way answers and network states reach
 * the caller. rows() describes the methods as data, and the first test passes each row to
 * checkRow() with nobody logged in. The later tests take up what a row cannot show: absent
 * arguments, number forms, the UDID condition, a logged-in user, a refused session and missing
 * blocks. Stored values, overrides and logins are set before the call. send() serves where one
 * request is expected, settle() where none is, and sendWithoutBlocks() where no Outcome collects
 * the reply.
 */
#include "api/facades/GameApi.h"
#include "api/request/ApiFunc.h"
#include "kernel/util/ProgressHUD.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/api/facades/FacadeTestSupport.h"

#include <gtest/gtest.h>

namespace {

using GameWrap = FacadeCall::Wrapper;
using GameBlocks = FacadeFixture::Blocks;

class GameApiTableTest : public FacadeFixture {
protected:
    // These tests check what the client sends; the sandbox's voucher and gift claims, the user's
    // vouchers and codes, the points exchange, game record, favourites (and the lists of both),
    // reservations, share texts, collections and game transfer would refuse their logged-out
    // requests and made-up ids, so they answer a plain "ok".
    GameApiTableTest()
    {
        // checkRow() expects the state "ok" and exactly one success from a row's first answer. An
        // action whose handler would refuse a logged-out request or a made-up id therefore has to
        // be listed here when its row is added.
        for (const char* action : { "get_coupon", "coupon_record", "coupon_code_activate", "getcard", "randcard", "gameinfo",
                 "game_favorite", "game_favorite_cancel", "reserve", "invite_data", "game_container", "community_integral_exchange",
                 "user_game", "user_card", "add_invite", "transfer_gamelist", "transfer_gameinfo", "transfer_apply_reward",
                 "transfer_apply_do", "transfer_apply_info", "transfer_points_record" })
            answerOk(action);
        // No screen sends these, so the sandbox has no handler for them: "ok" with an empty object or list.
        answerOk("get_personal_url");
        // These three answer with a list, so their data is given as "[]" in place of answerOk()'s
        // default.
        for (const char* action : { "bt_game_index", "cg_game_index", "h5_game_index" })
            answerOk(action, "[]");
    }

    // Being static, it can use only its own sample arguments and no fixture state. State that a
    // row needs, such as the stored UDID for getPersonalUrl, is set by the test that walks the
    // rows.
    static std::vector<Row> rows();
};

// Each entry fills a Row in member order: method, action, own keys, user fields, transport,
// indicator, wrapper, call. The key set is compared exactly, so a key added to or dropped from a
// method needs its row changed too. Rows on the login transport pass b.login() between the success
// and failure blocks; plain ones have no such block, and their no_login answer has to arrive as a
// success.
std::vector<FacadeFixture::Row> GameApiTableTest::rows()
{
    // The flags get names because user and silent are both plain bool to the compiler, and a row
    // with the two exchanged would still build.
    constexpr auto post = FacadeTransport::Post;
    constexpr auto login = FacadeTransport::PostWithLogin;
    constexpr bool shown = true;
    constexpr bool silent = false;
    constexpr bool user = true;
    constexpr bool noUser = false;
    // An action does not identify a method: three rows send gamelist and two send get_coupon, and
    // the gamelist rows are told apart by their key sets. The argument order of a call need not
    // follow the keys either. getServerList("today", 1, 1) takes dt, page and game_type in that
    // order, as the absent-argument cases show with different numbers.
    return {
        // Start-up and home feeds.
        { "getNavAndInvitationShowStatus", "init", {}, user, post, silent, GameWrap::NetworkState,
            [](const GameBlocks& b) { GameApi::getNavAndInvitationShowStatus(b.success(), b.failure()); } },
        { "getAdvertisment", "splash_screen", {}, noUser, post, silent, GameWrap::Forward,
            [](const GameBlocks& b) { GameApi::getAdvertisment(b.success(), b.failure()); } },
        { "getHomeCommendAllData", "index_page_recommend_v3", { "page" }, user, post, silent, GameWrap::NetworkState,
            [](const GameBlocks& b) { GameApi::getHomeCommendAllData(1, b.success(), b.failure()); } },
        { "getHomeLimitTimeZKAllData", "index_page_recommend_zk", { "page" }, user, post, silent, GameWrap::NetworkState,
            [](const GameBlocks& b) { GameApi::getHomeLimitTimeZKAllData(1, b.success(), b.failure()); } },
        { "getHomeAllData", "game_index_page", { "game_type", "page", "order" }, user, post, silent, GameWrap::NetworkState,
            [](const GameBlocks& b) { GameApi::getHomeAllData(1, 2, "hot", b.success(), b.failure()); } },
        { "getHomeCommonData", "top_menu_content", { "eid", "slider_id", "page", "pagecount" }, user, post, silent, GameWrap::NetworkState,
            [](const GameBlocks& b) { GameApi::getHomeCommonData(3, 4, 1, 20, b.success(), b.failure()); } },
        { "getHomeBTAllData", "bt_game_index", { "page", "order" }, user, post, silent, GameWrap::NetworkState,
            [](const GameBlocks& b) { GameApi::getHomeBTAllData(1, "new", b.success(), b.failure()); } },
        { "getHomeDiscountAllData", "cg_game_index", { "page", "order" }, user, post, silent, GameWrap::NetworkState,
            [](const GameBlocks& b) { GameApi::getHomeDiscountAllData(1, "new", b.success(), b.failure()); } },
        { "getHomeH5AllData", "h5_game_index", { "page", "order" }, user, post, shown, GameWrap::CleanedNetworkState,
            [](const GameBlocks& b) { GameApi::getHomeH5AllData(1, "new", b.success(), b.failure()); } },
        { "getSearchHotRecommand", "game_s_best", { "best_title" }, noUser, post, shown, GameWrap::Cleaned,
            [](const GameBlocks& b) { GameApi::getSearchHotRecommand("1", b.success(), b.failure()); } },
        { "getPersonalUrl", "get_personal_url", { "gameid", "udid" }, user, post, silent, GameWrap::Cleaned,
            [](const GameBlocks& b) { GameApi::getPersonalUrl("77", b.success(), b.failure()); } },
        { "getVideoList", "video_list", { "page" }, user, post, silent, GameWrap::Forward,
            [](const GameBlocks& b) { GameApi::getVideoList(1, b.success(), b.failure()); } },
        { "getHd648", "hd_648", { "page" }, user, post, silent, GameWrap::Forward,
            [](const GameBlocks& b) { GameApi::getHd648(1, b.success(), b.failure()); } },

        // Game detail, gifts, favourites, sharing and activities.
        { "getGameInfo", "gameinfo", { "gameid" }, user, login, shown, GameWrap::Cleaned,
            [](const GameBlocks& b) { GameApi::getGameInfo("77", b.success(), b.login(), b.failure()); } },
        { "getGift", "getcard", { "cardid" }, user, login, shown, GameWrap::Cleaned,
            [](const GameBlocks& b) { GameApi::getGift("5", b.success(), b.login(), b.failure()); } },
        { "getGiftByTaohao", "randcard", { "cardid" }, user, login, shown, GameWrap::Cleaned,
            [](const GameBlocks& b) { GameApi::getGiftByTaohao("5", b.success(), b.login(), b.failure()); } },
        { "userCollectGame", "game_favorite", { "gameid", "type" }, user, login, silent, GameWrap::Cleaned,
            [](const GameBlocks& b) { GameApi::userCollectGame("77", 1, b.success(), b.login(), b.failure()); } },
        { "userCancelCollectGame", "game_favorite_cancel", { "gameid" }, user, login, silent, GameWrap::Cleaned,
            [](const GameBlocks& b) { GameApi::userCancelCollectGame("77", b.success(), b.login(), b.failure()); } },
        { "getShareData", "invite_data", { "invite_type" }, user, login, shown, GameWrap::Cleaned,
            [](const GameBlocks& b) { GameApi::getShareData(2, b.success(), b.login(), b.failure()); } },
        { "shareGameSuccess", "add_invite", { "gameid", "type" }, user, login, shown, GameWrap::Cleaned,
            [](const GameBlocks& b) { GameApi::shareGameSuccess("77", 1, b.success(), b.login(), b.failure()); } },
        { "getMyGameList", "user_game", { "page" }, user, login, shown, GameWrap::Cleaned,
            [](const GameBlocks& b) { GameApi::getMyGameList(1, b.success(), b.login(), b.failure()); } },
        { "getAllGift", "user_card", { "page" }, user, login, shown, GameWrap::Cleaned,
            [](const GameBlocks& b) { GameApi::getAllGift(1, b.success(), b.login(), b.failure()); } },
        { "getActList", "huodong_piclist", { "page" }, noUser, post, silent, GameWrap::Forward,
            [](const GameBlocks& b) { GameApi::getActList(1, b.success(), b.failure()); } },
        { "getActAnnouncement", "gonggao_list", { "page" }, noUser, post, silent, GameWrap::Forward,
            [](const GameBlocks& b) { GameApi::getActAnnouncement(1, b.success(), b.failure()); } },
        { "searchActAnnouncement", "gonggao_list", { "kw", "page" }, noUser, post, silent, GameWrap::Forward,
            [](const GameBlocks& b) { GameApi::searchActAnnouncement("news", 1, b.success(), b.failure()); } },

        // Catalogue, search, servers, reservations and collections.
        { "getGameGenre", "game_genre", { "type" }, noUser, post, silent, GameWrap::Forward,
            [](const GameBlocks& b) { GameApi::getGameGenre(1, b.success(), b.failure()); } },
        { "getGameListForGameCenter", "gamelist", { "game_type", "genre_id", "kw", "order", "page", "has_hd" }, noUser, post, silent,
            GameWrap::Forward,
            [](const GameBlocks& b) { GameApi::getGameListForGameCenter("rpg", "hot", "3", 1, 1, "1", b.success(), b.failure()); } },
        { "gameSearch", "gamelist", { "kw", "page", "more" }, user, post, silent, GameWrap::Forward,
            [](const GameBlocks& b) { GameApi::gameSearch("rpg", 1, b.success(), b.failure()); } },
        { "getGameListUnableCoupon", "gamelist", { "unable_coupon" }, user, post, silent, GameWrap::Forward,
            [](const GameBlocks& b) { GameApi::getGameListUnableCoupon(b.success(), b.failure()); } },
        { "gameSearchAll", "search_all", { "kw", "search_type", "page", "more" }, user, post, silent, GameWrap::Forward,
            [](const GameBlocks& b) { GameApi::gameSearchAll("rpg", "game", 1, b.success(), b.failure()); } },
        { "getRanking", "ranking", {}, noUser, post, shown, GameWrap::Cleaned,
            [](const GameBlocks& b) { GameApi::getRanking(b.success(), b.failure()); } },
        { "getServerList", "serverlist", { "game_type", "page", "dt" }, noUser, post, shown, GameWrap::NetworkState,
            [](const GameBlocks& b) { GameApi::getServerList("today", 1, 1, b.success(), b.failure()); } },
        { "getNewGameList", "reserve_gamelist_v2", { "page", "user_reserve" }, user, post, silent, GameWrap::Forward,
            [](const GameBlocks& b) { GameApi::getNewGameList("1", 1, b.success(), b.failure()); } },
        { "getFirstGameList", "gamelist_first", { "page" }, user, post, silent, GameWrap::Forward,
            [](const GameBlocks& b) { GameApi::getFirstGameList(1, b.success(), b.failure()); } },
        { "newGameReserve", "reserve", { "gameid" }, user, login, shown, GameWrap::Cleaned,
            [](const GameBlocks& b) { GameApi::newGameReserve("77", b.success(), b.login(), b.failure()); } },
        { "getCollectGame", "game_container", { "container_id" }, noUser, post, shown, GameWrap::Forward,
            [](const GameBlocks& b) { GameApi::getCollectGame("9", b.success(), b.failure()); } },
        { "getExtendGameList", "get_extend_game_list", { "eid" }, noUser, post, shown, GameWrap::Forward,
            [](const GameBlocks& b) { GameApi::getExtendGameList("1", b.success(), b.failure()); } },

        // Vouchers, points exchange and game transfer.
        { "getMyVouchersList", "coupon_record", { "need_count", "page", "pagecount", "list_type" }, user, login, shown, GameWrap::Cleaned,
            [](const GameBlocks& b) { GameApi::getMyVouchersList("1", "1", 1, 20, b.success(), b.login(), b.failure()); } },
        { "codeExchangeVouchers", "coupon_code_activate", { "code" }, user, login, shown, GameWrap::Cleaned,
            [](const GameBlocks& b) { GameApi::codeExchangeVouchers("ABCD", b.success(), b.login(), b.failure()); } },
        { "getGameVoucherList", "coupon_list", { "gameid" }, user, login, shown, GameWrap::Forward,
            [](const GameBlocks& b) { GameApi::getGameVoucherList("101", b.success(), b.login(), b.failure()); } },
        { "getGameVoucher", "get_coupon", { "coupon_id" }, user, login, shown, GameWrap::Forward,
            [](const GameBlocks& b) { GameApi::getGameVoucher(12, b.success(), b.login(), b.failure()); } },
        { "getGameAllVoucher", "get_coupon", { "coupon_id" }, user, login, shown, GameWrap::Forward,
            [](const GameBlocks& b) { GameApi::getGameAllVoucher(Fnd::Json(12), b.success(), b.login(), b.failure()); } },
        { "getCommunityIntegralExchange", "community_integral_exchange", { "good_type", "good_id" }, user, login, shown, GameWrap::Forward,
            [](const GameBlocks& b) { GameApi::getCommunityIntegralExchange("2", 8, b.success(), b.login(), b.failure()); } },
        { "getMoveGameList", "transfer_gamelist", {}, user, login, shown, GameWrap::Cleaned,
            [](const GameBlocks& b) { GameApi::getMoveGameList(b.success(), b.login(), b.failure()); } },
        { "moveGameSubmitInfo", "transfer_apply_reward", { "index_id" }, user, login, shown, GameWrap::Cleaned,
            [](const GameBlocks& b) { GameApi::moveGameSubmitInfo("4", b.success(), b.login(), b.failure()); } },
        { "submitMoveGameApply", "transfer_apply_do", { "index_id", "role_id", "rolename", "servername", "xh_username" }, user, login, shown,
            GameWrap::Cleaned,
            [](const GameBlocks& b) { GameApi::submitMoveGameApply("4", "s1", "hero", "r9", "xh1", b.success(), b.login(), b.failure()); } },
        { "moveGamePointRecord", "transfer_points_record", { "page" }, user, login, shown, GameWrap::Cleaned,
            [](const GameBlocks& b) { GameApi::moveGamePointRecord(1, b.success(), b.login(), b.failure()); } },
        { "moveGameDetail", "transfer_gameinfo", { "gameid" }, user, login, shown, GameWrap::Forward,
            [](const GameBlocks& b) { GameApi::moveGameDetail("77", b.success(), b.login(), b.failure()); } },
        { "applyMoveGameRecordDetail", "transfer_apply_info", { "index_id" }, user, login, shown, GameWrap::Forward,
            [](const GameBlocks& b) { GameApi::applyMoveGameRecordDetail("4", b.success(), b.login(), b.failure()); } },
    };
}

// A row causes at least two requests, one answered "ok" and one answered "no_login"; a
// network-state row adds a refused one.
TEST_F(GameApiTableTest, EveryMethodSendsItsActionAndKeysThroughItsTransport)
{
    // Needed by the getPersonalUrl row, which sends nothing unless a usable UDID is stored; send()
    // would then find no request and fail the row.
    environment.env().get<Fnd::UserDefaults>().setObject(ApiFunc::deviceUdidKey, Fnd::Json("0123456789abcdef0123456789abcdef01234567"));
    for (auto& row : rows())
        checkRow(row);
    // A wire test: it checks what each method sends, not the answers, many of which the test
    // scripts itself; so no flow is declared real here.
    EXPECT_TRUE(server.unimplemented().empty());
}

}

namespace {

// Reduces a request to the names and values that belong to the method, so a test can compare it
// with one literal map. The names come from ownKeys(), which keeps this in step with what
// checkRow() counts as a method's own. A map holds one value per name, so for a repeated field the
// last one stands.
std::map<std::string, std::string> gameOwnFields(const Sandbox::DecodedRequest& request)
{
    std::map<std::string, std::string> fields;
    auto keys = FacadeFixture::ownKeys(request);
    for (auto& [name, value] : request.fields) {
        if (keys.contains(name))
            fields[name] = value;
    }
    return fields;
}

// The field map is compared whole: a missing key, an extra key and a wrong value each fail the
// case. That is why the fields that stay are written out as well.
struct GameAbsentCase {
    const char* name;
    const char* action;
    std::function<void(const GameBlocks&)> call;
    std::map<std::string, std::string> fields; // the method's own fields, exactly
};

TEST_F(GameApiTableTest, AnAbsentArgumentLeavesOutOnlyItsOwnKey)
{
    // A {} argument is an absent text and takes its key with it, while "" keeps the key with an
    // empty value; the two need_count cases put these side by side. In the first case {} is the
    // third argument, so genre_id is gone and 2 and 3 still arrive as game_type and page. In the
    // last case {} is the fourth argument, so role_id is gone while "s1" remains servername.
    std::vector<GameAbsentCase> cases {
        { "genre absent", "gamelist",
            [](const GameBlocks& b) { GameApi::getGameListForGameCenter("rpg", "hot", {}, 2, 3, "1", b.success(), b.failure()); },
            { { "game_type", "2" }, { "kw", "rpg" }, { "order", "hot" }, { "page", "3" }, { "has_hd", "1" } } },
        { "order absent", "game_index_page",
            [](const GameBlocks& b) { GameApi::getHomeAllData(1, 2, {}, b.success(), b.failure()); },
            { { "game_type", "1" }, { "page", "2" } } },
        { "dt absent", "serverlist",
            [](const GameBlocks& b) { GameApi::getServerList({}, 2, 1, b.success(), b.failure()); },
            { { "game_type", "1" }, { "page", "2" } } },
        { "keyword absent", "gonggao_list",
            [](const GameBlocks& b) { GameApi::searchActAnnouncement({}, 4, b.success(), b.failure()); }, { { "page", "4" } } },
        { "user_reserve absent", "reserve_gamelist_v2",
            [](const GameBlocks& b) { GameApi::getNewGameList({}, 2, b.success(), b.failure()); }, { { "page", "2" } } },
        { "need_count absent", "coupon_record",
            [](const GameBlocks& b) { GameApi::getMyVouchersList("3", {}, 1, 20, b.success(), b.login(), b.failure()); },
            { { "page", "1" }, { "pagecount", "20" }, { "list_type", "3" } } },
        { "need_count empty", "coupon_record",
            [](const GameBlocks& b) { GameApi::getMyVouchersList("3", "", 1, 20, b.success(), b.login(), b.failure()); },
            { { "need_count", "" }, { "page", "1" }, { "pagecount", "20" }, { "list_type", "3" } } },
        { "role id absent", "transfer_apply_do",
            [](const GameBlocks& b) { GameApi::submitMoveGameApply("4", "s1", "hero", {}, "xh1", b.success(), b.login(), b.failure()); },
            { { "index_id", "4" }, { "rolename", "hero" }, { "servername", "s1" }, { "xh_username", "xh1" } } },
    };
    for (auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Outcome outcome;
        auto request = send(testCase.action, testCase.call, outcome);
        ASSERT_TRUE(request);
        EXPECT_EQ(gameOwnFields(*request), testCase.fields);
        EXPECT_EQ(outcome.successes, 1);
    }
}

TEST_F(GameApiTableTest, IntegersAreSentAsDecimalTextAndObjectIdsAsTheirText)
{
    Outcome outcome;
    // Zero, a negative and both ends of the 32-bit range go through the four integer arguments in
    // order. INT32_MIN must come out as -2147483648, which has no positive counterpart in 32 bits,
    // so a conversion that negates the number first would fail here.
    auto request = send("top_menu_content", [](const GameBlocks& b) { GameApi::getHomeCommonData(0, -1, INT32_MIN, INT32_MAX, b.success(), b.failure()); }, outcome);
    ASSERT_TRUE(request);
    EXPECT_EQ(gameOwnFields(*request), (std::map<std::string, std::string> {
        { "eid", "0" }, { "slider_id", "-1" }, { "page", "-2147483648" }, { "pagecount", "2147483647" } }));

    // The voucher id as an integer, as a number object and as a text object: one request.
    std::vector<std::function<void(const GameBlocks&)>> claims {
        [](const GameBlocks& b) { GameApi::getGameVoucher(12, b.success(), b.login(), b.failure()); },
        [](const GameBlocks& b) { GameApi::getGameAllVoucher(Fnd::Json(12), b.success(), b.login(), b.failure()); },
        [](const GameBlocks& b) { GameApi::getGameAllVoucher(Fnd::Json("12"), b.success(), b.login(), b.failure()); },
    };
    // Whole field lists are kept, not only coupon_id, so the comparison at the end also covers the
    // fields the builder adds. They can be equal because the test changes neither the user nor the
    // device between the three sends.
    std::vector<Sandbox::FieldList> sent;
    for (auto& claim : claims) {
        Outcome claimed;
        auto voucher = send("get_coupon", claim, claimed);
        // Stops the test if a send failed, so sent[1] and sent[2] exist when they are read below.
        ASSERT_TRUE(voucher);
        EXPECT_EQ(voucher->value("coupon_id"), "12");
        sent.push_back(voucher->fields);
    }
    EXPECT_EQ(sent[0], sent[1]);
    EXPECT_EQ(sent[0], sent[2]);
}

// Tests the limit from both sides: with "abcd" stored the method sends nothing, and with "abcde",
// one character more, it sends that text as udid.
TEST_F(GameApiTableTest, PersonalUrlIsAskedOnlyWithAUsableDeviceUdid)
{
    auto& defaults = environment.env().get<Fnd::UserDefaults>();
    // Shorter stored values, "" and "(null)" never come back as the UDID; four characters do.
    for (const char* udid : { "abcd" }) {
        SCOPED_TRACE(udid);
        defaults.setObject(ApiFunc::deviceUdidKey, Fnd::Json(udid));
        // send() would do this clearing, but it also reports a failure when no request goes out,
        // which is the expected result here.
        server.clearRequests();
        Outcome outcome;
        // Both Blocks are temporaries that end with this statement. The callbacks they return
        // refer to outcome directly, so a late call would still be counted.
        GameApi::getPersonalUrl("77", GameBlocks { outcome }.success(), GameBlocks { outcome }.failure());
        // No callback is expected, so there is nothing to wait for; the loop is turned a fixed
        // number of times to give a wrongly sent request the chance to show up.
        settle();
        EXPECT_EQ(outcome.calls(), 0);
        EXPECT_TRUE(actionRequests("get_personal_url").empty());
    }

    defaults.setObject(ApiFunc::deviceUdidKey, Fnd::Json("abcde"));
    Outcome outcome;
    auto request = send("get_personal_url", [](const GameBlocks& b) { GameApi::getPersonalUrl("77", b.success(), b.failure()); }, outcome);
    ASSERT_TRUE(request);
    EXPECT_EQ(gameOwnFields(*request), (std::map<std::string, std::string> { { "gameid", "77" }, { "udid", "abcde" } }));
}

// Compares the two kinds of row: gameinfo is marked user in rows() and splash_screen noUser.
// Logged out, checkRow() expects the user fields on the first alone; with a login both must carry
// them.
TEST_F(GameApiTableTest, ALoggedInUserIsSentByBothBuilders)
{
    // The first three arguments come back below as uid "42", token "tok-1" and is_special "1".
    logIn(42, "tok-1", 1, "7");
    struct Case {
        const char* action;
        std::function<void(const GameBlocks&)> call;
    };
    std::vector<Case> cases {
        { "gameinfo", [](const GameBlocks& b) { GameApi::getGameInfo("77", b.success(), b.login(), b.failure()); } },
        { "splash_screen", [](const GameBlocks& b) { GameApi::getAdvertisment(b.success(), b.failure()); } },
    };
    for (auto& testCase : cases) {
        SCOPED_TRACE(testCase.action);
        Outcome outcome;
        auto request = send(testCase.action, testCase.call, outcome);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->value("uid"), "42");
        EXPECT_EQ(request->value("token"), "tok-1");
        EXPECT_EQ(request->value("is_special"), "1");
    }
}

// The same answer is given twice, first to a login-transport method and then to a plain one. The
// first must call the login block and drop the stored user; the second must hand the answer to the
// success block and leave the user alone.
TEST_F(GameApiTableTest, ANoLoginAnswerClearsTheUserOnTheLoginTransportOnly)
{
    overrideAction("game_favorite", R"({"state":"no_login","msg":"","data":null})");
    logIn(42, "tok-1", 0, "7");
    int shows = ProgressHUD::shared().showCount();
    Outcome outcome;
    send("game_favorite", [](const GameBlocks& b) { GameApi::userCollectGame("77", 1, b.success(), b.login(), b.failure()); }, outcome);
    EXPECT_EQ(outcome.logins, 1);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(ProgressHUD::shared().showCount(), shows) << "a favourite change is silent";
    EXPECT_FALSE(TempData::getuserdata());

    overrideAction("game_genre", R"({"state":"no_login","msg":"","data":null})");
    // Logged in again, since the first half removed the user; without this the last check would
    // have nothing to find.
    logIn(42, "tok-1", 0, "7");
    Outcome plain;
    send("game_genre", [](const GameBlocks& b) { GameApi::getGameGenre(1, b.success(), b.failure()); }, plain);
    EXPECT_EQ(plain.successes, 1);
    EXPECT_TRUE(TempData::getuserdata());
}

TEST_F(GameApiTableTest, NetworkStateIsPostedAfterTheCallersBlockAndNeverWithoutOne)
{
    // Posted once, after the block has returned, with no object.
    std::vector<std::size_t> seenInBlock;
    int successes = 0;
    // The success block is written out here rather than taken from an Outcome, because it has to
    // look at networkStates while it runs. sendWithoutBlocks() turns the loop until it is idle and
    // does not depend on which blocks were passed.
    sendWithoutBlocks([&] {
        GameApi::getHomeCommendAllData(
            1,
            [&](const Fnd::Json&) {
                ++successes;
                // Notes how many states were posted by the time the block runs: 0 here and a
                // single "1" afterwards put the post behind the block. A post made first would be
                // noted as 1.
                seenInBlock.push_back(networkStates.size());
            },
            nullptr);
    });
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(seenInBlock, std::vector<std::size_t> { 0 });
    EXPECT_EQ(networkStates, std::vector<std::string> { "1" });
    EXPECT_EQ(networkStatePostsWithObject, 0);

    // Without blocks: the request is sent, the indicator shown and taken down, nothing posted.
    networkStates.clear();
    int shows = ProgressHUD::shared().showCount();
    sendWithoutBlocks([] { GameApi::getServerList("today", 1, 1, nullptr, nullptr); });
    // A null block must not stop the request itself. The log holds this call only, since
    // sendWithoutBlocks() emptied it at its start.
    EXPECT_EQ(actionRequests("serverlist").size(), 1u);
    EXPECT_EQ(ProgressHUD::shared().showCount(), shows + 1);
    // Shown once and no longer visible: taking the indicator down must not depend on the caller
    // having passed a block.
    EXPECT_FALSE(ProgressHUD::shared().isVisible());
    EXPECT_TRUE(networkStates.empty());

    // The failure path has its own wrapper, so it is tried as well: a refused call without blocks
    // must not post "0", where the same method with blocks has to do so in checkRow().
    refuseEverything();
    sendWithoutBlocks([] { GameApi::getServerList("today", 1, 1, nullptr, nullptr); });
    server.clearFaults();
    EXPECT_TRUE(networkStates.empty());
}

}
