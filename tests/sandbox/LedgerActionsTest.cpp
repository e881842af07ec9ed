#include "tests/sandbox/AccountFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LedgerActionsTest : public SandboxTesting::AccountFixture { };

TEST_F(LedgerActionsTest, PagesAreTheUsersOwnNewestFirstAndCheckTheirFields)
{
    EXPECT_EQ(call("gold_record", { { "type", "1" }, { "page", "1" }, { "pagecount", "12" } })["state"].text(), "no_login");
    auto demo = login("demo001", "demo123");

    auto first = call("gold_record", { { "type", "1" }, { "page", "1" }, { "pagecount", "5" } }, &demo);
    ASSERT_EQ(first["state"].text(), "ok") << first.dump();
    ASSERT_EQ(first["data"].size(), 5u);
    for (size_t i = 1; i < 5; ++i)
        EXPECT_GE(first["data"][i - 1]["logtime"].int64Value(), first["data"][i]["logtime"].int64Value());
    EXPECT_EQ(first["data"][0]["jiapingtaibi"].text().substr(0, 1), "+");

    // Fourteen income rows: the third page of five holds four, the fourth none.
    EXPECT_EQ(call("gold_record", { { "type", "1" }, { "page", "3" }, { "pagecount", "5" } }, &demo)["data"].size(), 4u);
    auto past = call("gold_record", { { "type", "1" }, { "page", "4" }, { "pagecount", "5" } }, &demo);
    EXPECT_EQ(past["state"].text(), "ok");
    EXPECT_EQ(past["data"], Fnd::Json(""));

    auto points = call("community_integral_balance", { { "page", "1" }, { "type", "2" }, { "pagecount", "12" } }, &demo);
    ASSERT_EQ(points["data"].size(), 3u) << points.dump();
    EXPECT_EQ(points["data"][0]["amount"], Fnd::Json(-100)) << "a whole amount goes as a number";
    EXPECT_EQ(points["data"][0]["type_name"].text(), "积分商城兑换");

    // Pages out of range are clamped (PagingLimitsTest); an unknown direction is refused.
    for (const char* type : { "3", "0", "x" })
        EXPECT_ACCOUNT_REPLY(call("gold_record", { { "type", type }, { "page", "1" }, { "pagecount", "12" } }, &demo), "error", "参数错误");
}

TEST_F(LedgerActionsTest, AnAppealNeedsANameAnAddressAndPictures)
{
    EXPECT_EQ(call("paypal_verify", { { "realname", "Amy" }, { "email", "amy@example.com" } })["state"].text(), "no_login");
    auto demo = login("demo001", "demo123");
    EXPECT_ACCOUNT_REPLY(call("paypal_verify", { { "realname", "" }, { "email", "amy@example.com" } }, &demo), "error", "请输入姓名");
    EXPECT_ACCOUNT_REPLY(call("paypal_verify", { { "realname", "Amy" }, { "email", "amy@example" } }, &demo), "error",
        "请输入正确的Email");
    EXPECT_ACCOUNT_REPLY(call("paypal_verify", { { "realname", "Amy" }, { "email", "amy@example.com" } }, &demo), "error",
        "请上传有效证件照");
}

}
