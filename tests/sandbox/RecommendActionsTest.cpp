/*
 * Requests the recommendation page and claims vouchers through the sandbox's calls, and checks the
 * replies against the seeded catalogue. One test pins the content of each section, and another
 * edits the tables first and expects the next page to follow them. The voucher test walks one
 * coupon through its refusals and its single grant, reading the stock from the database between
 * the steps. Every test ends by checking the server's flow, after its last call has been made.
 */
#include "sandbox/Database.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using SandboxTesting::AccountSession;

class RecommendActionsTest : public SandboxTesting::AccountFixture {
protected:
    // Without a session the page is asked for logged out. A reply other than "ok" is recorded but
    // doesn't stop the test, since gtest's ASSERT macros can't be used in a function that returns
    // a value.
    Fnd::Json page(const AccountSession* session = nullptr)
    {
        auto reply = call("index_page_recommend_v3", { { "page", "1" } }, session);
        EXPECT_EQ(reply["state"].text(), "ok") << reply.dump();
        return reply["data"];
    }

    // Reads the stock straight from the table, so it doesn't depend on what a reply claims. An
    // unknown coupon throws at rows.at(0) rather than passing for an empty stock.
    std::int64_t remainOf(std::int64_t couponId)
    {
        std::int64_t remain = -1;
        server.withDatabase([&](Sandbox::Database& database) {
            auto rows = database.query("SELECT remain FROM vouchers WHERE coupon_id = ?", { couponId });
            remain = std::get<std::int64_t>(rows.at(0).at("remain"));
        });
        return remain;
    }
};

TEST_F(RecommendActionsTest, PageCarriesEverySectionFromTheCatalogue)
{
    Fnd::Json data = page();
    EXPECT_EQ(data["module_line_num"].text(), "2");
    EXPECT_EQ(data["user_today_signed"].text(), "0");
    EXPECT_EQ(data["max_gameid"].text(), "205");

    // The nine menu entries by id, banner and ad pictures with their router jumps.
    ASSERT_EQ(data["icon_menu_list"]["list"].size(), 9u);
    // The size is asserted just before, so index 8 is known to exist; the first and last IDs stand
    // for the order of the whole menu.
    EXPECT_EQ(data["icon_menu_list"]["list"][0]["menu_id"].text(), "1");
    EXPECT_EQ(data["icon_menu_list"]["list"][8]["menu_id"].text(), "9");
    ASSERT_EQ(data["slider_list"].size(), 4u);
    EXPECT_EQ(data["slider_list"][0]["param"]["gameid"].text(), "101");
    EXPECT_EQ(data["slider_list_2"].size(), 2u);

    // Notices with and without picture and intro, and the jumps the strip routes.
    const auto& notices = data["luobogonggao"];
    ASSERT_EQ(notices.size(), 4u);
    // A notice without a picture or intro still carries both keys as empty text.
    EXPECT_EQ(notices[1]["pic"].text(), "");
    EXPECT_EQ(notices[1]["intro"].text(), "");
    EXPECT_EQ(notices[1]["page_type"].text(), "coupon_record");
    EXPECT_EQ(notices[2]["page_type"].text(), "url");
    // Just the kind of the value is checked, so the seeded address can change without breaking the
    // test.
    EXPECT_TRUE(notices[2]["param"]["target_url"].isText());
    EXPECT_EQ(notices[3]["page_type"].text(), "no_jump");

    // Games carry their vouchers; one of "index_page_new" has none.
    const auto& fresh = data["index_page_new"]["list"];
    ASSERT_EQ(fresh.size(), 5u);
    EXPECT_EQ(fresh[0]["coupon_list"].size(), 3u);
    // Game 104 is the one without vouchers. Its list has to be present as an empty array, which
    // the next two checks tell apart from a missing key or a null.
    EXPECT_EQ(fresh[2]["gameid"].intValue(), 104);
    EXPECT_TRUE(fresh[2]["coupon_list"].isArray());
    EXPECT_TRUE(fresh[2]["coupon_list"].empty());
    EXPECT_EQ(data["index_page_hot"]["list"].size(), 6u);
    EXPECT_EQ(data["trial_list"].size(), 2u);
    EXPECT_EQ(data["trial_list"][0]["tid"].intValue(), 601);

    // Modules in reply order with their styles, games and genre ids.
    const auto& modules = data["game_manage_1234"];
    ASSERT_EQ(modules.size(), 5u);
    std::string styles;
    // Joining the style IDs checks values and order in one comparison: "12312" stands for five
    // modules with the styles 1, 2, 3, 1 and 2.
    for (const auto& module : modules.items())
        styles += module["style_id"].text();
    EXPECT_EQ(styles, "12312");
    EXPECT_EQ(modules[1]["list"].size(), 13u);
    EXPECT_EQ(modules[1]["param"]["genre_id"].text(), "5");
    EXPECT_EQ(modules[3]["param"]["genre_id"].text(), "0");
    EXPECT_EQ(modules[2]["extend_endtime"].text(), "1924991999");

    // Plaques by number, each the record of its game.
    std::set<std::string> plaques;
    // Collected into a set, so the order of the entries doesn't matter while a missing or
    // additional plaque still fails. The numbers have gaps: 2, 3, 5 and 8.
    for (const auto& entry : data["table_plaque"].entries())
        plaques.insert(entry.first);
    EXPECT_EQ(plaques, (std::set<std::string> { "table_plaque_2", "table_plaque_3", "table_plaque_5", "table_plaque_8" }));
    EXPECT_EQ(data["table_plaque"]["table_plaque_8"]["gameid"].intValue(), 105);
    // A plaque's own layout, texts and jump stand over its game's record.
    const auto& plaque = data["table_plaque"]["table_plaque_2"];
    EXPECT_EQ(plaque["tp_type"].intValue(), 1);
    EXPECT_EQ(plaque["title2"].text(), "新区");
    EXPECT_EQ(plaque["page_type"].text(), "gameinfo");
    // The jump's game ID is text here, while the gameid of a game's own record is read as a
    // number, as for plaque 8 above.
    EXPECT_EQ(plaque["param"]["gameid"].text(), "104");
    EXPECT_EQ(data["table_plaque"]["table_plaque_3"]["tp_type"].intValue(), 2);

    EXPECT_EQ(data["content_34"]["game_items"].size(), 4u);
    EXPECT_EQ(data["content_34"]["title"].text(), "限时折扣(每日10点更新)");
    ASSERT_EQ(data["strategy_list"].size(), 3u);
    EXPECT_EQ(data["strategy_list"][0]["news_id"].intValue(), 501);
    ASSERT_EQ(data["trade_list"].size(), 3u);
    EXPECT_EQ(data["trade_list"][0]["gameid"].text(), "101");
    EXPECT_EQ(data["trade_list"][0]["gamename"].text(), "星河战纪");
    EXPECT_EQ(data["trade_list"][0]["goods_price"].intValue(), 688);
    ASSERT_EQ(data["recommend_genre"]["list"].size(), 8u);
    EXPECT_EQ(data["recommend_genre"]["title"].text(), "热门分类");
    EXPECT_EQ(data["recommend_genre"]["list"][7]["lb_sort"].intValue(), 8);
    TestSupport::expectRealFlow(server);
}

TEST_F(RecommendActionsTest, PageFollowsTheCatalogueAndLeavesEmptySectionsOut)
{
    server.withDatabase([](Sandbox::Database& database) {
        // All edits are made before the page is requested. They cover a section whose table is
        // empty, a setting whose row is gone, a changed sort number and a module naming a game
        // that doesn't exist.
        database.run("DELETE FROM recommend_notices");
        database.run("DELETE FROM recommend_settings WHERE name = 'module_line_num'");
        database.run("DELETE FROM trials");
        // Rotates the sort numbers: 1 becomes 8 and the others drop by one, so 8 becomes 7.
        // Without the case for 1, that genre would end at 0.
        database.run("UPDATE recommend_genres SET lb_sort = CASE WHEN lb_sort = 1 THEN 8 ELSE lb_sort - 1 END");
        database.run("UPDATE recommend_modules SET gameids = '101,999,102' WHERE id = 1");
    });
    Fnd::Json data = page();
    // Sections with nothing to show lose their key altogether; they are not sent as empty lists.
    EXPECT_FALSE(data.contains("luobogonggao"));
    EXPECT_FALSE(data.contains("module_line_num"));
    // A setting stored as NULL goes out as null.
    server.withDatabase([](Sandbox::Database& database) {
        database.run("INSERT INTO recommend_settings (name, value) VALUES ('module_line_num', NULL)");
    });
    // Asks for a fresh page, while the checks after it go on reading the one fetched before the
    // insert. A missing row drops the key, as checked above, but a row holding NULL keeps it.
    EXPECT_TRUE(page()["module_line_num"].isNull());
    EXPECT_EQ(data["max_gameid"].text(), "205");
    EXPECT_FALSE(data.contains("trial_list"));
    // The genre moved from 1 to 8 is expected at the front. The one that held 8 now holds 7, so in
    // ascending lb_sort order 8 could not come first.
    EXPECT_EQ(data["recommend_genre"]["list"][0]["lb_sort"].intValue(), 8);
    // An id the catalogue does not hold is left out of the module.
    EXPECT_EQ(data["game_manage_1234"][0]["list"].size(), 2u);
    TestSupport::expectRealFlow(server);
}

TEST_F(RecommendActionsTest, VoucherIsClaimedOncePerUserWithARealName)
{
    // Logged out: the claim needs a session.
    EXPECT_EQ(call("get_coupon", { { "coupon_id", "2001" } })["state"].text(), "no_login");

    // demo001 has no real name on record.
    auto withoutName = login("demo001", "demo123");
    EXPECT_ACCOUNT_REPLY(call("get_coupon", { { "coupon_id", "2001" } }, &withoutName), "error", "no_idcard");
    // A refused claim must not touch the stock: it is still 930, and the first granted claim below
    // takes it to 929.
    EXPECT_EQ(remainOf(2001), 930);

    auto named = login("demo002", "demo456");
    EXPECT_ACCOUNT_REPLY(call("get_coupon", { { "coupon_id", "2001" } }, &named), "ok", "领取成功");
    EXPECT_EQ(remainOf(2001), 929);
    EXPECT_ACCOUNT_REPLY(call("get_coupon", { { "coupon_id", "2001" } }, &named), "error", "您已领取过该代金券");
    // The second claim by the same user is refused without taking another one from the stock.
    EXPECT_EQ(remainOf(2001), 929);
    // Another voucher is a claim of its own; unknown ids and used-up vouchers are refused.
    EXPECT_EQ(call("get_coupon", { { "coupon_id", "2004" } }, &named)["state"].text(), "ok");
    // Empty, non-numeric, unknown and negative IDs must all end in the same answer, not in a
    // failure of their own.
    for (const char* id : { "", "abc", "999999", "-1" })
        EXPECT_ACCOUNT_REPLY(call("get_coupon", { { "coupon_id", id } }, &named), "error", "代金券不存在");
    // This user hasn't claimed voucher 2006, so the refusal below comes from the empty stock and
    // not from an earlier claim.
    server.withDatabase([](Sandbox::Database& database) { database.run("UPDATE vouchers SET remain = 0 WHERE coupon_id = 2006"); });
    EXPECT_ACCOUNT_REPLY(call("get_coupon", { { "coupon_id", "2006" } }, &named), "error", "代金券已领完");
    TestSupport::expectRealFlow(server);
}

}
