/*
 * Exercises the voucher tabs, voucher codes and gift code records of two users on a pinned clock.
 * Requests go through call(), mostly by way of records() and titles(), while sql() adds claims the
 * seeded data lacks. Whether a claim shows as unused or expired depends on the server's clock, so
 * tests move the clock instead of waiting. Using two sessions shows that lists stay with their own
 * user, while a used code is spent for both.
 */
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using SandboxTesting::AccountFields;
using SandboxTesting::AccountSession;

constexpr std::int64_t voucherNoon = 1709265600;

class MyVoucherActionsTest : public SandboxTesting::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        server.clock().set(voucherNoon);
        demo1 = login("demo001", "demo123");
        demo2 = login("demo002", "demo456");
    }
    void TearDown() override { TestSupport::expectRealFlow(server); }

    // An empty need_count asks for the rows instead of their number. Page and size are texts so
    // that a test can send values no integer type holds, such as "99999999999999999999".
    Fnd::Json records(const AccountSession& session, const std::string& tab, const std::string& page = "1", const std::string& count = "12")
    {
        return call("coupon_record", { { "list_type", tab }, { "need_count", "" }, { "page", page }, { "pagecount", count } }, &session);
    }
    // The vouchers' titles of one tab, in the order sent.
    std::vector<std::string> titles(const AccountSession& session, const std::string& tab)
    {
        auto reply = records(session, tab);
        EXPECT_EQ(reply["state"].text(), "ok") << reply.dump();
        std::vector<std::string> found;
        // A page without rows comes as a text instead of an array; it then yields an empty vector.
        if (reply["data"].isArray())
            for (const auto& card : reply["data"].items())
                found.push_back(card["coupon_name"].text());
        return found;
    }
    void sql(const std::string& statement)
    {
        server.withDatabase([&](Sandbox::Database& database) { database.execute(statement); });
    }

    AccountSession demo1;
    AccountSession demo2;
};

TEST_F(MyVoucherActionsTest, EachTabListsOnlyTheSessionUsersClaimsInThatState)
{
    using Titles = std::vector<std::string>;
    // The first title is unused for demo001 but used for demo002: the state belongs to a user's
    // claim, not to the voucher.
    EXPECT_EQ(titles(demo1, "unused"), (Titles { "三国点将录 满20减8", "星际指挥官 满50减15", "通用首充券 满10减5" }));
    EXPECT_EQ(titles(demo1, "used"), (Titles { "通用8元券 满30可用" }));
    EXPECT_EQ(titles(demo1, "expired"), (Titles { "新人礼券 满6减3" }));
    EXPECT_EQ(titles(demo2, "used"), (Titles { "三国点将录 满20减8", "星际指挥官 满50减15" }));

    auto reply = records(demo1, "unused");
    // Row 2 is the general voucher, 5 off from 10: gameid "0" stands for no single game, and the
    // range text says where it applies. Row 1 is bound to game 206 and so carries that game's name
    // and type.
    const Fnd::Json& general = reply["data"][2];
    EXPECT_EQ(general["gameid"].text(), "0");
    EXPECT_EQ(general["amount"].text(), "5");
    EXPECT_EQ(general["use_cdt"].text(), "满10元可用");
    EXPECT_EQ(general["range"].text(), "全部游戏(H5除外)");
    // The expected text comes from the sandbox's own formatter, so the check does not spell out a
    // time zone.
    EXPECT_EQ(general["expiry"].text(), Sandbox::Clock::format(1924963199, "%Y-%m-%d %H:%M"));
    EXPECT_EQ(general["game_type"].intValue(), 0);
    const Fnd::Json& bound = reply["data"][1];
    EXPECT_EQ(bound["gameid"].text(), "206");
    EXPECT_EQ(bound["gamename"].text(), "星际指挥官");
    EXPECT_EQ(bound["game_type"].intValue(), 2);
    EXPECT_EQ(bound["coupon_id"].intValue(), 2302);

    EXPECT_EQ(call("coupon_record", { { "list_type", "unused" }, { "page", "1" } })["state"].text(), "no_login");
    // An unknown tab is an error; it does not fall back to one of the three lists.
    EXPECT_EQ(records(demo1, "all")["state"].text(), "error");
}

TEST_F(MyVoucherActionsTest, AClaimIsUnusedUntilItsOwnExpiryOnTheSandboxClock)
{
    // Claimed ten minutes before the pinned time and expiring one hour after it.
    sql("INSERT INTO voucher_claims (uid, coupon_id, claimed, expires) VALUES (10001, 2305, 1709265000, 1709265600 + 3600)");
    // The expiry second itself still counts as unused: at 1709269200 the claim is in the unused
    // tab, and one second later it has moved to the expired one.
    server.clock().set(voucherNoon + 3600);
    EXPECT_EQ(titles(demo1, "unused").front(), "兑换码专享券 满20减10") << "still unused at its expiry";
    server.clock().set(voucherNoon + 3601);
    EXPECT_EQ(titles(demo1, "unused").front(), "三国点将录 满20减8");
    EXPECT_EQ(titles(demo1, "expired").front(), "兑换码专享券 满20减10");
}

TEST_F(MyVoucherActionsTest, PagesAreClampedAndEndWithAnEmptyText)
{
    // Twenty claims join the three seeded unused ones, which makes 23: 12 on page 1, 11 on page 2
    // and none on page 3.
    sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
        "INSERT INTO voucher_claims (uid, coupon_id, claimed, expires) SELECT 10001, 2306, 1700000000 - i, 1924963199 FROM n");
    EXPECT_EQ(records(demo1, "unused", "1")["data"].size(), 12u);
    EXPECT_EQ(records(demo1, "unused", "2")["data"].size(), 11u);
    // A page past the end is no error: the state stays "ok" and data is a text.
    auto past = records(demo1, "unused", "3");
    EXPECT_EQ(past["state"].text(), "ok");
    EXPECT_TRUE(past["data"].isText()) << past.dump();
    // Page -4 is read as page 1 and the size is cut to 50, which still holds all 23 rows.
    EXPECT_EQ(records(demo1, "unused", "-4", "100000")["data"].size(), 23u) << "page 1, at most 50 rows";
    // A page number beyond 64 bits counts as past the end; it must not wrap round or fall back to
    // page 1.
    EXPECT_TRUE(records(demo1, "unused", "99999999999999999999")["data"].isText());
}

TEST_F(MyVoucherActionsTest, ACodeGivesOneUnusedVoucherOnce)
{
    auto first = call("coupon_code_activate", { { "code", "WELCOME10" } }, &demo1);
    EXPECT_EQ(first["state"].text(), "ok") << first.dump();
    auto unused = records(demo1, "unused");
    EXPECT_EQ(unused["data"][0]["coupon_name"].text(), "兑换码专享券 满20减10");
    // The voucher runs seven days from the moment of the exchange: 1709265600 + 604800 =
    // 1709870400.
    EXPECT_EQ(unused["data"][0]["expiry"].text(), Sandbox::Clock::format(voucherNoon + 7 * 86400, "%Y-%m-%d %H:%M"));

    // A code is spent for everyone, not just for the user who redeemed it. The lookup is exact:
    // lower case, a leading space or an overlong text gives the same answer as an unknown code.
    EXPECT_ACCOUNT_REPLY(call("coupon_code_activate", { { "code", "WELCOME10" } }, &demo2), "error", "兑换码已被使用");
    EXPECT_ACCOUNT_REPLY(call("coupon_code_activate", { { "code", "welcome10" } }, &demo2), "error", "兑换码不存在");
    EXPECT_ACCOUNT_REPLY(call("coupon_code_activate", { { "code", " WELCOME10" } }, &demo2), "error", "兑换码不存在");
    EXPECT_ACCOUNT_REPLY(call("coupon_code_activate", { { "code", std::string(100, 'A') } }, &demo2), "error", "兑换码不存在");
    EXPECT_EQ(call("coupon_code_activate", { { "code", "ZT2024VIP" } })["state"].text(), "no_login");
    // After all the refusals there is still one claim of this voucher, and it belongs to the first
    // user. The ASSERT returns from the lambda alone, not from the test.
    server.withDatabase([](Sandbox::Database& database) {
        auto rows = database.query("SELECT uid, source FROM voucher_claims WHERE coupon_id = 2305");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(Sandbox::Database::text(rows[0], "uid"), "10001");
        EXPECT_EQ(Sandbox::Database::text(rows[0], "source"), "code");
    });
}

TEST_F(MyVoucherActionsTest, GiftCodeRecordsAreTheSessionUsersOwn)
{
    auto mine = call("user_gift_code_record", {}, &demo2);
    ASSERT_TRUE(mine["data"].isArray()) << mine.dump();
    ASSERT_EQ(mine["data"].size(), 3u);
    EXPECT_EQ(mine["data"][0]["remarks"].text(), "会员体验卡3天");
    EXPECT_EQ(mine["data"][0]["addtime"].text(), "1709000000");
    // A user without records gets an empty array here, unlike the voucher tabs, which send a text.
    auto none = call("user_gift_code_record", {}, &demo1);
    EXPECT_TRUE(none["data"].isArray());
    EXPECT_EQ(none["data"].size(), 0u);
    EXPECT_EQ(call("user_gift_code_record", {})["state"].text(), "no_login");
}

}
