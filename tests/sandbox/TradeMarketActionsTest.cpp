#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using SandboxTesting::AccountFields;

class TradeMarketActionsTest : public SandboxTesting::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        server.clock().set(marketNow);
    }

    Fnd::Json list(AccountFields fields)
    {
        fields.try_emplace("scene", "normal");
        fields.try_emplace("pagecount", "12");
        fields.try_emplace("page", "1");
        fields.try_emplace("r_time", "0");
        auto reply = call("trade_goods_list_v2", fields);
        EXPECT_EQ(reply["state"].text(), "ok") << reply.dump();
        return reply;
    }

    static std::vector<std::string> gids(const Fnd::Json& reply)
    {
        std::vector<std::string> out;
        for (const auto& goods : reply["data"]["list"].items())
            out.push_back(goods["gid"].dump());
        return out;
    }

    static constexpr std::int64_t marketNow = 1797200000;
};

// Page 2 with the first page's moment lists only what was on sale then: a listing put on sale
// after page 1 shifts nothing; past the last row "list" is left out.
TEST_F(TradeMarketActionsTest, LaterPagesKeepTheFirstPagesMoment)
{
    auto first = list({});
    ASSERT_EQ(first["data"]["list"].size(), 12u);
    EXPECT_EQ(first["msg"].text(), std::to_string(marketNow));
    EXPECT_GT(first["data"]["recommend_list"].size(), 0u);
    const auto firstIds = gids(first);
    server.withDatabase([](Sandbox::Database& database) {
        database.run("INSERT INTO trade_goods (gid, gameid, goods_title, goods_pic, goods_price, show_time, status) "
                     "VALUES (759, 102, '新上架', '', 10, ?, 3)",
            { marketNow + 10 });
    });
    auto second = list({ { "page", "2" }, { "r_time", first["msg"].text() } });
    EXPECT_EQ(second["msg"].text(), first["msg"].text());
    EXPECT_TRUE(second["data"]["recommend_list"].isNullOrMissing());
    auto secondIds = gids(second);
    EXPECT_EQ(secondIds.size(), 9u); // 21 on sale then
    for (const auto& gid : secondIds)
        EXPECT_EQ(std::find(firstIds.begin(), firstIds.end(), gid), firstIds.end()) << gid;
    EXPECT_EQ(std::find(secondIds.begin(), secondIds.end(), "759"), secondIds.end());
    EXPECT_TRUE(list({ { "page", "3" }, { "r_time", first["msg"].text() } })["data"]["list"].isNullOrMissing());
    EXPECT_EQ(gids(list({})).front(), "759");
    TestSupport::expectRealFlow(server);
}

// Filters by game, skips rm_gid, orders by price both ways; "trends" lists sold listings,
// newest deal first; a reserved listing comes back on sale once its reservation ran out.
TEST_F(TradeMarketActionsTest, FiltersOrdersAndScenes)
{
    EXPECT_EQ(gids(list({ { "gameid", "102" } })), (std::vector<std::string> { "702", "722", "716", "721", "720" }));
    EXPECT_EQ(gids(list({ { "gameid", "102" }, { "rm_gid", "716" } })), (std::vector<std::string> { "702", "722", "721", "720" }));
    EXPECT_EQ(gids(list({ { "gameid", "102" }, { "orderby", "price_up" } })),
        (std::vector<std::string> { "721", "722", "716", "702", "720" }));
    EXPECT_EQ(gids(list({ { "gameid", "102" }, { "orderby", "price_down" } })),
        (std::vector<std::string> { "720", "702", "716", "722", "721" }));
    EXPECT_TRUE(list({ { "gameid", "999999" } })["data"]["list"].isNullOrMissing());
    auto deals = list({ { "scene", "trends" } });
    EXPECT_EQ(gids(deals), (std::vector<std::string> { "741", "740", "742", "715" }));
    EXPECT_EQ(deals["data"]["list"][0]["goods_status"].dump(), "10");
    EXPECT_EQ(call("trade_goods_list_v2", { { "scene", "bogus" } })["state"].text(), "error");

    server.withDatabase([](Sandbox::Database& database) {
        database.run("UPDATE trade_goods SET status = 4 WHERE gid = 721");
        database.run("INSERT INTO trade_orders (out_trade_no, gid, buyer_uid, pay_type, currency_code, amount, created, expires) "
                     "VALUES ('T721', 721, 10002, '2', 'CNY', 45, ?, ?)",
            { marketNow - 900, marketNow });
    });
    auto released = gids(list({ { "gameid", "102" } }));
    EXPECT_NE(std::find(released.begin(), released.end(), "721"), released.end());
    TestSupport::expectRealFlow(server);
}

// The payment settings carry the channel order and sixteen rates; the sell check answers every
// logged-in user and only them.
TEST_F(TradeMarketActionsTest, PaySettingsAndSellCheck)
{
    auto settings = call("trade_goods_order_page", {});
    ASSERT_EQ(settings["state"].text(), "ok") << settings.dump();
    EXPECT_EQ(settings["data"]["pay_sort"].dump(), R"(["4","2","3","7","51","8"])");
    EXPECT_EQ(settings["data"]["rate_arr"].size(), 16u);
    EXPECT_EQ(settings["data"]["rate_arr"]["TWD_CNY"].text(), "0.21111");
    for (const auto& [name, password] : { std::pair { "demo001", "demo123" }, std::pair { "demo002", "demo456" } }) {
        auto user = login(name, password);
        EXPECT_EQ(call("trade_add_check", {}, &user)["state"].text(), "ok") << name;
    }
    EXPECT_EQ(call("trade_add_check", {})["state"].text(), "no_login");
    TestSupport::expectRealFlow(server);
}

}
