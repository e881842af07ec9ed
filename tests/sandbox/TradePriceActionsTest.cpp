#include "sandbox/Database.h"
#include "tests/sandbox/AccountFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace SandboxTesting {
namespace {

class TradePriceActions : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        seller = login("demo001", "demo123");
    }
    std::string price(int gid)
    {
        std::string value;
        server.withDatabase([&](Sandbox::Database& database) {
            auto rows = database.query("SELECT goods_price FROM trade_goods WHERE gid = ?", { gid });
            value = rows.empty() ? std::string("-") : Sandbox::Database::text(rows.front(), "goods_price");
        });
        return value;
    }
    // A new listing of the free sub-account d1xh101a, without pictures: a price that passes
    // meets the pictures' refusal next.
    Fnd::Json add(const std::string& goodsPrice)
    {
        return call("trade_goods_add",
            { { "gameid", "101" }, { "xh_username", "d1xh101a" }, { "server_info", "双线1服" }, { "xh_client", "2" },
                { "goods_price", goodsPrice }, { "goods_title", "星河战纪 小号" }, { "goods_description", "" }, { "code", "demo123" },
                { "xh_passwd", "" } },
            &seller);
    }
    // Listing 710 edited, keeping its three pictures.
    Fnd::Json edit(const std::string& goodsPrice)
    {
        return call("trade_goods_edit",
            { { "gid", "710" }, { "xh_username", "d1xh101b" }, { "server_info", "双线3服" }, { "xh_client", "2" },
                { "goods_price", goodsPrice }, { "goods_title", "星河战纪 满V战舰号" }, { "goods_description", "" }, { "d_pids", "" },
                { "xh_passwd", "" } },
            &seller);
    }
    // Listing 711, on sale, priced anew.
    Fnd::Json modify(const std::string& goodsPrice)
    {
        return call("trade_modify_goods_price", { { "gid", "711" }, { "goods_price", goodsPrice }, { "code", "demo123" } }, &seller);
    }

    AccountSession seller;
};

// Publishing, editing and the price change read a price alike: one to five digits, optionally a
// point and one or two decimals, at least 6 yuan; the whole yuan are kept. Anything else is
// refused with a message and changes no price.
TEST_F(TradePriceActions, EveryActionReadsThePriceAlike)
{
    struct Case {
        const char* typed;
        const char* kept; // nullptr: refused
    };
    const Case cases[] = {
        { "300abc", nullptr },
        { "999999999", nullptr },
        { "123456", nullptr },
        { "-100", nullptr },
        { "+100", nullptr },
        { "1e3", nullptr },
        { " 100", nullptr },
        { "", nullptr },
        { "abc", nullptr },
        { "5", nullptr },
        { "5.99", nullptr },
        { "12.345", nullptr },
        { "12.", nullptr },
        { ".5", nullptr },
        { "12.3.4", nullptr },
        { "6", "6" },
        { "6.5", "6" },
        { "120.05", "120" },
        { "00120", "120" },
        { "99999", "99999" },
        { "99999.99", "99999" },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(std::string("\"") + item.typed + "\"");
        const std::string editedBefore = price(710);
        const std::string modifiedBefore = price(711);
        auto added = add(item.typed);
        auto edited = edit(item.typed);
        auto modified = modify(item.typed);
        if (!item.kept) {
            for (const auto* reply : { &added, &edited, &modified }) {
                EXPECT_EQ((*reply)["state"].text(), "error") << reply->dump();
                EXPECT_FALSE((*reply)["msg"].text().empty());
            }
            EXPECT_EQ(price(710), editedBefore);
            EXPECT_EQ(price(711), modifiedBefore);
            continue;
        }
        EXPECT_EQ(added["msg"].text(), "游戏截图不少于3张") << added.dump();
        EXPECT_EQ(edited["state"].text(), "ok") << edited.dump();
        EXPECT_EQ(modified["state"].text(), "ok") << modified.dump();
        EXPECT_EQ(price(710), item.kept);
        EXPECT_EQ(price(711), item.kept);
    }
}

}
}
