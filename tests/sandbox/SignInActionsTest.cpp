/*
 * Follows the daily sign-in and the task centre through several days by moving the server's clock,
 * which starts each test at noon on 1 March 2024. Each step makes a call as a logged-in account
 * and checks the reply, and the balance and ledger helpers read the database directly to confirm
 * what was really paid. Steps build on the state left by earlier ones, such as the run of signed
 * days or a reservation, so their order matters. Balances are compared with a value read
 * beforehand instead of a fixed total.
 */
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "tests/sandbox/AccountFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

constexpr std::int64_t signMarch1Noon = 1709265600; // 2024-03-01 12:00 +08:00
constexpr std::int64_t signDay = 86400;

class SignInActionsTest : public SandboxTesting::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        server.clock().set(signMarch1Noon);
    }
    std::int64_t points(std::int64_t uid)
    {
        // Stays -1 unless the callback fills it in. The account must exist, because front() needs
        // at least one row.
        std::int64_t value = -1;
        server.withDatabase([&](Sandbox::Database& database) {
            value = std::stoll(Sandbox::Database::text(database.query("SELECT integral FROM users WHERE uid = ?", { uid }).front(), "integral"));
        });
        return value;
    }
    std::int64_t pointRows(std::int64_t uid)
    {
        std::int64_t count = 0;
        server.withDatabase([&](Sandbox::Database& database) {
            // Selects by the exact remark that a sign-in leaves in the points ledger, so other
            // point entries do not count. If the remark's wording changes on the server, this
            // finds no rows.
            count = static_cast<std::int64_t>(
                database.query("SELECT 1 FROM ledger_entries WHERE uid = ? AND ledger = 'points' AND remark = '每日签到'", { uid }).size());
        });
        return count;
    }
    Fnd::Json page(const SandboxTesting::AccountSession& session) { return call("community_sign_page", {}, &session); }
};

// The list ends with today and tomorrow; a sign-in pays 10, 20, … 50 for days in a row, once a
// day, with a ledger row; a missed day starts the run again; days turn at midnight UTC+8.
TEST_F(SignInActionsTest, RunsPayOncePerPlatformDayAndRestartAfterAMissedDay)
{
    EXPECT_EQ(call("community_sign_page", {})["state"].text(), "no_login");
    EXPECT_EQ(call("community_sign", {})["state"].text(), "no_login");
    auto demo = login("demo001", "demo123");
    // Both are read before the first sign-in, so whatever the account already holds does not
    // matter.
    const std::int64_t start = points(10001);
    const std::int64_t startRows = pointRows(10001);

    auto first = page(demo);
    ASSERT_EQ(first["state"].text(), "ok") << first.dump();
    const auto& days = first["data"]["sign_list"];
    // Fatal, because the checks below use fixed positions up to 19.
    ASSERT_EQ(days.size(), 20u);
    EXPECT_EQ(days[18]["is_today"], Fnd::Json(1));
    EXPECT_EQ(days[19]["is_today"], Fnd::Json(2)) << "tomorrow closes the list";
    EXPECT_EQ(days[17]["is_today"], Fnd::Json(0));
    EXPECT_EQ(days[18]["day_time"].text(), "03-01");
    // Two places before today is 28 February, since 2024 is a leap year and 29 February lies
    // between.
    EXPECT_EQ(days[16]["day_time"].text(), "02-28");
    EXPECT_EQ(days[18]["is_sign"], Fnd::Json(0));
    EXPECT_EQ(days[18]["integral"], Fnd::Json(10));
    EXPECT_EQ(first["data"]["continued_days"], Fnd::Json(0));
    EXPECT_EQ(first["data"]["signed_days"], Fnd::Json(0));
    // The points the next sign-in will bring: today's while today is unsigned, tomorrow's
    // afterwards.
    EXPECT_EQ(first["data"]["sign_integral"], Fnd::Json(10));
    EXPECT_EQ(first["data"]["integral"], Fnd::Json(start));
    EXPECT_TRUE(first["data"]["sign_illustration"]["illustration_pic"].text().starts_with("https://web."));

    // The pay grows by 10 a day and stays at 50 from the fifth day on; the sixth entry checks that
    // limit. Together the six days pay 200.
    const std::int64_t expected[] = { 10, 20, 30, 40, 50, 50 };
    std::int64_t paid = 0;
    for (std::int64_t day = 0; day < 6; ++day) {
        SCOPED_TRACE(day);
        server.clock().set(signMarch1Noon + day * signDay);
        // The trailing underscore is needed because signed is a C++ keyword.
        auto signed_ = call("community_sign", {}, &demo);
        ASSERT_EQ(signed_["state"].text(), "ok") << signed_.dump();
        EXPECT_EQ(signed_["data"]["integral"], Fnd::Json(expected[day]));
        paid += expected[day];
        // A second sign-in on the same day must be refused with a message. The totals after the
        // loop show that these refused calls paid nothing and left no ledger row.
        auto again = call("community_sign", {}, &demo);
        EXPECT_EQ(again["state"].text(), "error");
        EXPECT_FALSE(again["msg"].text().empty());
    }
    EXPECT_EQ(points(10001), start + paid) << "each sign-in once";
    EXPECT_EQ(pointRows(10001), startRows + 6);
    auto sixth = page(demo);
    EXPECT_EQ(sixth["data"]["continued_days"], Fnd::Json(6));
    EXPECT_EQ(sixth["data"]["signed_days"], Fnd::Json(6));
    EXPECT_EQ(sixth["data"]["sign_list"][18]["is_sign"], Fnd::Json(1));
    EXPECT_EQ(sixth["data"]["sign_list"][18]["integral"], Fnd::Json(50));
    // The clock now stands at 6 March in position 18, so position 13 is 1 March, the first signed
    // day, and position 12 is 29 February, before the run began.
    EXPECT_EQ(sixth["data"]["sign_list"][13]["is_sign"], Fnd::Json(1));
    EXPECT_EQ(sixth["data"]["sign_list"][12]["is_sign"], Fnd::Json(0));

    // A day missed: the run starts again at 10, the total counts on.
    server.clock().set(signMarch1Noon + 7 * signDay);
    // The last sign-in was on 6 March and the clock is now at 8 March, so the 7th is the gap. The
    // run already reads 0 before anything is signed.
    auto missed = page(demo);
    EXPECT_EQ(missed["data"]["continued_days"], Fnd::Json(0));
    EXPECT_EQ(missed["data"]["sign_integral"], Fnd::Json(10));
    EXPECT_EQ(call("community_sign", {}, &demo)["data"]["integral"], Fnd::Json(10));
    auto restarted = page(demo);
    EXPECT_EQ(restarted["data"]["continued_days"], Fnd::Json(1));
    EXPECT_EQ(restarted["data"]["signed_days"], Fnd::Json(7));
    EXPECT_EQ(restarted["data"]["sign_integral"], Fnd::Json(20)) << "tomorrow's, once today is signed";

    // 23:59:59 and 00:00 UTC+8 are two days.
    const std::int64_t lastSecond = signMarch1Noon + 7 * signDay + 12 * 3600 - 1;
    // Noon on 8 March plus twelve hours less one second. That day is already signed, so the call
    // is refused; one second later it is 9 March, the second day of the new run, which pays 20.
    server.clock().set(lastSecond);
    EXPECT_EQ(call("community_sign", {}, &demo)["state"].text(), "error");
    server.clock().set(lastSecond + 1);
    EXPECT_EQ(call("community_sign", {}, &demo)["data"]["integral"], Fnd::Json(20));
}

// Only a PLUS member gets five more a day; an ordinary member and a non-member get the plain points.
TEST_F(SignInActionsTest, OnlyPlusMembersGetFiveMore)
{
    struct Case {
        const char* name;
        const char* user;
        const char* password;
        std::int64_t uid;
        std::int64_t points;
    };
    // Each case uses an account of its own on its first day of a run, so the plain pay is 10 and a
    // PLUS member's is 10 + 5 = 15.
    const Case cases[] = {
        { "PLUS member", "demo002", "demo456", 10002, 15 },
        { "ordinary member", "demo004", "demo246", 10008, 10 },
        { "no membership", "demo003", "demo789", 10007, 10 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto session = login(test.user, test.password);
        const std::int64_t before = points(test.uid);
        // The amount announced on the page must equal the amount paid and the change in the
        // balance.
        EXPECT_EQ(page(session)["data"]["sign_integral"], Fnd::Json(test.points));
        EXPECT_EQ(call("community_sign", {}, &session)["data"]["integral"], Fnd::Json(test.points));
        EXPECT_EQ(points(test.uid), before + test.points);
    }
}

// The reservation task: open until the day's first reservation, claimable, claimed once; a new
// day opens it again. The sign-in and the daily tasks show in the summary.
TEST_F(SignInActionsTest, TaskCentreFollowsTheDaysReservationSignInAndDailyTasks)
{
    EXPECT_EQ(call("community_task_center", {})["state"].text(), "no_login");
    auto demo = login("demo001", "demo123");
    // Asks the server afresh each time, whereas data below keeps the reply of the moment it was
    // fetched.
    auto centre = [&] {
        auto reply = call("community_task_center", {}, &demo);
        EXPECT_EQ(reply["state"].text(), "ok") << reply.dump();
        return reply["data"];
    };
    auto data = centre();
    EXPECT_EQ(data["daily_task_reserver"]["task_status"].text(), "0");
    EXPECT_EQ(data["daily_task_status"].text(), "0");
    EXPECT_EQ(data["sign_status"], Fnd::Json(0));
    EXPECT_EQ(data["today_pay_status"], Fnd::Json(0));
    ASSERT_TRUE(data["trial_list"].isArray());
    EXPECT_EQ(data["trial_count"], Fnd::Json(static_cast<std::int64_t>(data["trial_list"].size())));
    EXPECT_TRUE(data["trial_list"][0]["gameicon"].text().starts_with("https://web."));
    EXPECT_TRUE(data["center_illustration"].isObject());

    EXPECT_EQ(call("community_task_reward", { { "tid", "204" } }, &demo)["state"].text(), "error") << "not reserved yet";
    ASSERT_EQ(call("reserve", { { "gameid", "104" } }, &demo)["state"].text(), "ok");
    // Reserving the same game again cancels the reservation, and the third call makes it once
    // more. The task must still be claimable after this.
    ASSERT_EQ(call("reserve", { { "gameid", "104" } }, &demo)["data"]["op"].text(), "cancel");
    ASSERT_EQ(call("reserve", { { "gameid", "104" } }, &demo)["state"].text(), "ok");
    EXPECT_EQ(centre()["daily_task_reserver"]["task_status"].text(), "1");
    ASSERT_EQ(call("community_sign", {}, &demo)["state"].text(), "ok");
    EXPECT_EQ(centre()["sign_status"], Fnd::Json(1));
    server.withDatabase([](Sandbox::Database& database) {
        // Marks the daily tasks other than 204 as finished and claimed. 204 is the reservation
        // task, which is claimable but not claimed at this point, so the summary must reach "1"
        // without it. The day is stored as its midnight in UTC+8, here 1709222400 for 1 March.
        database.run("INSERT INTO daily_task_progress (uid, tid, day, finished_count, claimed) "
                     "SELECT 10001, tid, ?, task_count, 1 FROM daily_tasks WHERE tid != 204",
            { std::int64_t { 1709222400 } });
    });
    EXPECT_EQ(centre()["daily_task_status"].text(), "1") << "every daily task claimed today";
    // Reads the reply fetched at the start, so it shows the state before the rookie rows are
    // written below.
    EXPECT_EQ(data["newbie_task_status"].text(), "0");
    server.withDatabase([](Sandbox::Database& database) {
        // Replaces rows that may already exist for this account. Status 10 stands for claimed, the
        // same number the reservation task shows once its reward is taken.
        database.run("INSERT OR REPLACE INTO newbie_task_progress (uid, tid, status) SELECT 10001, tid, 10 FROM newbie_tasks");
    });
    EXPECT_EQ(centre()["newbie_task_status"].text(), "1") << "every rookie task claimed";

    // Read after the sign-in above has been paid, so the difference of 10 comes from the task
    // reward alone, and from one claim although two were tried.
    const std::int64_t before = points(10001);
    EXPECT_EQ(call("community_task_reward", { { "tid", "204" } }, &demo)["state"].text(), "ok");
    EXPECT_EQ(call("community_task_reward", { { "tid", "204" } }, &demo)["state"].text(), "error");
    EXPECT_EQ(points(10001), before + 10);
    EXPECT_EQ(centre()["daily_task_reserver"]["task_status"].text(), "10");

    server.clock().set(signMarch1Noon + signDay);
    data = centre();
    // The reservation made on 1 March and its claim no longer count on 2 March.
    EXPECT_EQ(data["daily_task_reserver"]["task_status"].text(), "0") << "a new day";
    EXPECT_EQ(data["sign_status"], Fnd::Json(0));
}

}
