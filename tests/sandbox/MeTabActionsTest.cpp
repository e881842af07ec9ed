/*
 * Exercises the actions behind gift codes, the daily member reward, banners and announcements. The
 * fixture pins the server's clock and logs demo001 in; the tests then send actions through call()
 * and compare the replies with what number() and unusedCount() report afterwards. Balances are
 * read before an exchange and checked as differences, so the order of steps within a test matters.
 * After each test the teardown passes the server to expectRealFlow().
 */
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace {

using SandboxTesting::AccountSession;

// Unix seconds: 04:00 UTC, which is noon at UTC+8.
constexpr std::int64_t meTabNoon = 1709265600;

class MeTabActionsTest : public SandboxTesting::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        // The clock is pinned before the login, so an end time can be compared to the exact second
        // instead of to a range.
        server.clock().set(meTabNoon);
        demo1 = login("demo001", "demo123");
    }
    void TearDown() override { TestSupport::expectRealFlow(server); }

    std::int64_t number(const std::string& query)
    {
        std::int64_t value = 0;
        // The query has to select a single integer column and match at least one row: the value is
        // taken from the first row's first column, and std::get throws if it holds anything but an
        // integer.
        server.withDatabase([&](Sandbox::Database& database) { value = std::get<std::int64_t>(database.query(query)[0].begin()->second); });
        return value;
    }
    // With need_count "1" the reply's data carries the number of claims under count_v instead of
    // the list.
    std::int64_t unusedCount() { return call("coupon_record", { { "list_type", "unused" }, { "need_count", "1" } }, &demo1)["data"]["count_v"].intValue(); }

    AccountSession demo1;
};

TEST_F(MeTabActionsTest, EachGiftCodeHandsOverItsGoodsOnceAndIsRecorded)
{
    const std::int64_t points = number("SELECT integral FROM users WHERE uid = 10001");
    const std::int64_t unused = unusedCount();
    ASSERT_GT(unused, 0);

    // One code hands over three goods, and each is checked where it lands: 50 points in users, one
    // more unused voucher, and a membership in vip_members and users.
    auto reply = call("user_exchange_gift_code", { { "code_v", "BUNDLE3" } }, &demo1);
    ASSERT_EQ(reply["state"].text(), "ok") << reply.dump();
    ASSERT_EQ(reply["data"].size(), 3u);
    EXPECT_EQ(reply["data"][0]["code_type"].text(), "integral");
    EXPECT_EQ(reply["data"][2]["desc"].text(), "会员体验卡3天");
    EXPECT_EQ(number("SELECT integral FROM users WHERE uid = 10001"), points + 50);
    EXPECT_EQ(unusedCount(), unused + 1);
    // Three days counted from the pinned clock: 1709265600 + 259200 = 1709524800.
    EXPECT_EQ(number("SELECT endtime FROM vip_members WHERE uid = 10001"), meTabNoon + 3 * 86400);
    EXPECT_EQ(number("SELECT vip_level FROM users WHERE uid = 10001"), 1);
    auto records = call("user_gift_code_record", {}, &demo1);
    ASSERT_TRUE(records["data"].isArray());
    EXPECT_EQ(records["data"][0]["code"].text(), "BUNDLE3");
    // The record joins the descriptions of the three goods in the order they were handed over.
    EXPECT_EQ(records["data"][0]["remarks"].text(), "积分×50、新人礼券 满6减3、会员体验卡3天");

    // Used, unknown, with spaces as typed, empty: refused, nothing more handed over.
    for (const char* code : { "BUNDLE3", "NOSUCHCODE", " POINTS100", "" }) {
        SCOPED_TRACE(code);
        EXPECT_EQ(call("user_exchange_gift_code", { { "code_v", code } }, &demo1)["state"].text(), "error");
    }
    // Still one exchange's worth of points: neither the repeated BUNDLE3 nor the code with a
    // leading space added any.
    EXPECT_EQ(number("SELECT integral FROM users WHERE uid = 10001"), points + 50);
    // POINTS100 itself has not been redeemed in this test, so the refusal comes from the missing
    // session and not from a used code.
    EXPECT_EQ(call("user_exchange_gift_code", { { "code_v", "POINTS100" } })["state"].text(), "no_login");
}

// The daily member reward by kind: an ordinary member takes the voucher ("3") alone, a PLUS
// member the coins ("1") or the voucher ("2") alone; someone else none.
TEST_F(MeTabActionsTest, TheDailyMemberRewardTakesOnlyItsKindsTypes)
{
    struct Case {
        const char* name;
        const char* password;
        const char* typeId;
        const char* msg; // nullptr: taken
    };
    // The order of the rows matters, as they share one server. demo004 is refused types 1 and 2
    // before type 3 is taken, so a refused request must not use up the day's reward; demo002
    // checks the same with type 3 before type 2.
    const Case cases[] = {
        { "demo004", "demo246", "1", "领取类型错误" },
        { "demo004", "demo246", "2", "领取类型错误" },
        { "demo004", "demo246", "3", nullptr },
        { "demo002", "demo456", "3", "领取类型错误" },
        { "demo002", "demo456", "2", nullptr },
        { "demo003", "demo789", "3", "您还不是会员，请先开通会员" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.typeId);
        auto session = login(c.name, c.password);
        auto reply = call("get_vip_ptb", { { "typeid", c.typeId } }, &session);
        // The message pointer also decides the expected state: null means "ok", a text means
        // "error" with exactly that message.
        EXPECT_EQ(reply["state"].text(), c.msg ? "error" : "ok") << reply.dump();
        if (c.msg)
            EXPECT_EQ(reply["msg"].text(), c.msg);
    }
}

TEST_F(MeTabActionsTest, TheBannerListAndTheAnnouncementsPage)
{
    auto banners = call("get_extend_list", { { "e_id", "43" } }, &demo1);
    ASSERT_EQ(banners["data"]["user_banner"].size(), 2u);
    EXPECT_EQ(banners["data"]["user_banner"][0]["page_type"].text(), "vip_center");
    // Without banners the field is an empty text, not an empty array.
    EXPECT_EQ(call("get_extend_list", { { "e_id", "7" } }, &demo1)["data"]["user_banner"].text(), "");

    // The announcements are asked for without a session. All three fit on page 1, so page 2 has no
    // rows, and the keyword narrows the three to one.
    auto first = call("gonggao_list", { { "page", "1" } });
    ASSERT_EQ(first["data"].size(), 3u);
    EXPECT_EQ(first["data"][0]["fabutime"].text(), "1718000000");
    EXPECT_EQ(first["data"][0]["gameid"].text(), "101");
    EXPECT_EQ(call("gonggao_list", { { "page", "2" } })["data"].size(), 0u);
    EXPECT_EQ(call("gonggao_list", { { "page", "1" }, { "kw", "维护" } })["data"].size(), 1u);
}

}
