#include "sandbox/actions/SteadySignActions.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

namespace {

using SandboxTesting::AccountSession;

class SteadySignActionsTest : public SandboxTesting::AccountFixture { };

// Each channel's order carries its route's fields; an unknown channel is refused, nobody
// logged in gets "no_login", a user without a real name "empty_idcard".
TEST_F(SteadySignActionsTest, OrdersAnswerPerChannel)
{
    auto user = login("demo002", "demo456");
    auto offer = call("ios_purchase_page", {}, &user);
    ASSERT_EQ(offer["state"].text(), "ok") << offer.dump();
    EXPECT_EQ(offer["data"]["amount"].text(), "15");
    EXPECT_EQ(offer["data"]["pay_sort"].size(), 8u);
    EXPECT_EQ(offer["data"]["tips"].size(), 3u);
    EXPECT_EQ(offer["data"]["rate_arr"]["CNY_TWD"].text(), "4.72503");

    auto alipay = call("ios_purchase", { { "paytype", "2" }, { "currency_code", "CNY" } }, &user);
    ASSERT_EQ(alipay["state"].text(), "ok") << alipay.dump();
    const std::string order = alipay["data"]["out_trade_no"].text();
    EXPECT_NE(alipay["data"]["pay_str"].text().find(order), std::string::npos);
    auto cashier = call("ios_purchase", { { "paytype", "3" }, { "currency_code", "CNY" } }, &user);
    EXPECT_EQ(cashier["data"]["package"].text(), "zenthocashier");
    EXPECT_NE(cashier["data"]["wx_plug_url"].text().find("itms-services://"), std::string::npos);
    auto web = call("ios_purchase", { { "paytype", "51" }, { "currency_code", "VND" } }, &user);
    EXPECT_NE(web["data"]["pay_url"].text().find("/pay/edition.html?paytype=51&out_trade_no=" + web["data"]["out_trade_no"].text()), std::string::npos);
    EXPECT_EQ(call("ios_purchase", { { "paytype", "99" }, { "currency_code", "CNY" } }, &user)["state"].text(), "error");
    EXPECT_EQ(call("ios_purchase", { { "paytype", "2" }, { "currency_code", "CNY" } })["state"].text(), "no_login");
    auto unnamed = login("demo001", "demo123");
    EXPECT_EQ(call("ios_purchase", { { "paytype", "2" }, { "currency_code", "CNY" } }, &unnamed)["state"].text(), "empty_idcard");
    TestSupport::expectRealFlow(server);
}

// The edition is the user's once one of the user's orders is paid, and no one else's.
TEST_F(SteadySignActionsTest, PaidOrderMakesOnlyItsUserAHolder)
{
    auto buyer = login("demo002", "demo456");
    auto other = login("demo001", "demo123");
    auto order = call("ios_purchase", { { "paytype", "2" }, { "currency_code", "CNY" } }, &buyer)["data"]["out_trade_no"].text();
    EXPECT_EQ(call("ios_personal_pop", {}, &buyer)["data"]["status"].text(), "0");
    EXPECT_FALSE(Sandbox::SteadySignActions::markPaid(server, "no-such-order"));
    ASSERT_TRUE(Sandbox::SteadySignActions::markPaid(server, order));
    auto held = call("ios_personal_pop", {}, &buyer);
    EXPECT_EQ(held["data"]["status"].text(), "1");
    EXPECT_EQ(held["data"]["personal_show"].text(), "1");
    EXPECT_EQ(call("ios_personal_pop", {}, &other)["data"]["status"].text(), "0");
    EXPECT_EQ(call("ios_personal_pop", {})["data"]["status"].text(), "0");
    TestSupport::expectRealFlow(server);
}

}
