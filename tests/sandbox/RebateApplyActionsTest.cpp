/*
 * Files, withdraws and refiles rebate applications through the account calls, then reads the
 * database to see what was really kept. Set-up logs the player in and looks up the seeded
 * recharge, whose ID every application uses unless a test gives another. Each test sends its
 * changes on top of a complete set of default fields and compares both the reply and the stored
 * rows. Since one day holds one live application, the tests have to withdraw an application before
 * the same day can take the next.
 */
#include "sandbox/Database.h"
#include "tests/sandbox/AccountFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace SandboxTesting {
namespace {

std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// demo002 applies for the 98-yuan day of 苍穹小号2 (game 201).
class RebateApplyActions : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        player = login("demo002", "demo456");
        sid = value("SELECT recharge_id AS v FROM game_recharges WHERE xh_username = 'd2xh201b'");
    }
    // Gives the column named v of the first row as text, so each query has to alias its result to
    // v. No rows give "-", which can't be mistaken for a count or an ID.
    std::string value(const std::string& sql)
    {
        std::string text;
        server.withDatabase([&](Sandbox::Database& database) {
            auto rows = database.query(sql);
            text = rows.empty() ? std::string("-") : Sandbox::Database::text(rows.front(), "v");
        });
        return text;
    }
    Fnd::Json apply(AccountFields fields)
    {
        // A complete, acceptable application for the full 98 yuan. The caller's fields are already
        // in place when these are inserted, so a test names just what it changes; apply_id stays
        // "0" for a new application and carries an older ID to file that one again.
        const AccountFields defaults { { "sid", sid }, { "xh_username", "d2xh201b" }, { "apply_id", "0" }, { "servername", "云端1服" },
            { "role_name", "飞鹰" }, { "role_id", "" }, { "user_beizhu", "" }, { "prop_beizhu", "" }, { "apply_amount", "98" } };
        fields.insert(defaults.begin(), defaults.end());
        return call("rebate_apply", fields, &player);
    }
    Fnd::Json revoke(const std::string& applyId) { return call("rebate_apply_revoke", { { "apply_id", applyId } }, &player); }
    // The applications of the day that are not withdrawn.
    std::string live()
    {
        // Counts by the recharge's day and game, not by recharge or sub-account, so a second
        // application filed through another sub-account on that day would raise the count as well.
        return value("SELECT COUNT(*) AS v FROM rebate_applications WHERE uid = 10002 AND gameid = 201 AND day_time = "
                     "(SELECT day_time FROM game_recharges WHERE recharge_id = "
            + sid + ") AND status <> -1");
    }

    AccountSession player;
    std::string sid;
};

// The amount is a finite number above 0 with at most two decimals, not above the day's 98 yuan;
// server, role and notes past their bounds are refused whole, never cut. A refusal says why and
// files nothing; an accepted application keeps what was sent (each is withdrawn for the next).
TEST_F(RebateApplyActions, AmountsAndTextsAreCheckedNotCut)
{
    struct Case {
        AccountFields fields;
        bool accepted;
    };
    // Some refused amounts would be in range if they were parsed loosely: "1e1" is 10 and "0x10"
    // is 16, so they fail for their form and not their size. The text bounds are met from both
    // sides, 50 and 51 or 200 and 201. They count characters, not bytes: 50 times "区" is 150 bytes
    // in UTF-8 and is still accepted.
    const Case cases[] = {
        { { { "apply_amount", "-100" } }, false },
        { { { "apply_amount", "inf" } }, false },
        { { { "apply_amount", "INF" } }, false },
        { { { "apply_amount", "nan" } }, false },
        { { { "apply_amount", "1e300" } }, false },
        { { { "apply_amount", "1e1" } }, false },
        { { { "apply_amount", "abc" } }, false },
        { { { "apply_amount", "99999" } }, false },
        { { { "apply_amount", "98.01" } }, false },
        { { { "apply_amount", "0" } }, false },
        { { { "apply_amount", "0.00" } }, false },
        { { { "apply_amount", "" } }, false },
        { { { "apply_amount", "12.345" } }, false },
        { { { "apply_amount", "12." } }, false },
        { { { "apply_amount", ".5" } }, false },
        { { { "apply_amount", " 50" } }, false },
        { { { "apply_amount", "+50" } }, false },
        { { { "apply_amount", "0x10" } }, false },
        { { { "servername", repeated("区", 51) } }, false },
        { { { "role_name", repeated("a", 51) } }, false },
        { { { "role_id", repeated("9", 51) } }, false },
        { { { "user_beizhu", repeated("快", 201) } }, false },
        { { { "prop_beizhu", repeated("刀", 201) } }, false },
        { { { "apply_amount", "98" } }, true },
        { { { "apply_amount", "98.00" } }, true },
        { { { "apply_amount", "0.01" } }, true },
        { { { "apply_amount", "50.5" } }, true },
        { { { "servername", repeated("区", 50) }, { "role_name", repeated("a", 50) }, { "role_id", repeated("9", 50) },
              { "user_beizhu", repeated("快", 200) }, { "prop_beizhu", repeated("刀", 200) } },
            true },
    };
    for (const auto& item : cases) {
        std::string trace;
        // Twelve bytes of each value keep the 200-character cases readable in a failure message.
        for (const auto& [key, text] : item.fields)
            trace += key + "=" + text.substr(0, 12) + " ";
        SCOPED_TRACE(trace);
        // Taken before the call, so a refusal can be shown to have added no row whatever the table
        // held already.
        const std::string filed = value("SELECT COUNT(*) AS v FROM rebate_applications");
        auto reply = apply(item.fields);
        if (!item.accepted) {
            EXPECT_EQ(reply["state"].text(), "error") << reply.dump();
            EXPECT_FALSE(reply["msg"].text().empty());
            EXPECT_EQ(value("SELECT COUNT(*) AS v FROM rebate_applications"), filed);
            continue;
        }
        // Asserted rather than expected, because the rest of the loop needs the new application's
        // ID for its queries.
        ASSERT_EQ(reply["state"].text(), "ok") << reply.dump();
        const std::string applyId = reply["data"]["apply_id"].text();
        for (const auto& [key, text] : item.fields) {
            // The amount is stored under another column name; the other fields use their own. The
            // comparison is on text, so "98.00" has to come back as "98.00" and not as "98".
            const std::string column = key == "apply_amount" ? "usable_total" : key;
            EXPECT_EQ(value("SELECT " + column + " AS v FROM rebate_applications WHERE apply_id = " + applyId), text) << key;
        }
        // Left live, this application would hold the day and the next accepted case would be
        // refused for that reason.
        ASSERT_EQ(revoke(applyId)["state"].text(), "ok");
    }
}

// A withdrawn application made again while a newer one holds its day is refused: one day keeps
// one live application. Once the newer one is withdrawn too, the older comes back (within the
// day's amount).
TEST_F(RebateApplyActions, OneLiveApplicationADay)
{
    auto first = apply({});
    ASSERT_EQ(first["state"].text(), "ok") << first.dump();
    const std::string older = first["data"]["apply_id"].text();
    ASSERT_EQ(revoke(older)["state"].text(), "ok");
    auto second = apply({});
    ASSERT_EQ(second["state"].text(), "ok") << second.dump();
    const std::string newer = second["data"]["apply_id"].text();

    // Files the withdrawn application again by its ID while the newer one is live.
    auto again = apply({ { "apply_id", older } });
    EXPECT_EQ(again["state"].text(), "error") << again.dump();
    EXPECT_FALSE(again["msg"].text().empty());
    EXPECT_EQ(live(), "1");
    // The refused attempt must leave the older application withdrawn, not half revived.
    EXPECT_EQ(value("SELECT status AS v FROM rebate_applications WHERE apply_id = " + older), "-1");

    ASSERT_EQ(revoke(newer)["state"].text(), "ok");
    // Nothing holds the day any more, so this refusal comes from the amount alone, 0.01 above the
    // day's 98.
    EXPECT_EQ(apply({ { "apply_id", older }, { "apply_amount", "98.01" } })["state"].text(), "error");
    auto back = apply({ { "apply_id", older }, { "apply_amount", "90" } });
    EXPECT_EQ(back["state"].text(), "ok") << back.dump();
    EXPECT_EQ(live(), "1");
    // The 90 sent now has replaced the 98 the application was first filed with.
    EXPECT_EQ(value("SELECT usable_total AS v FROM rebate_applications WHERE apply_id = " + older), "90");

    // Another sub-account's recharge in the same game on the same day is that day too.
    server.withDatabase([&](Sandbox::Database& database) {
        // Copies the user, game and day of the recharge under test and changes the sub-account and
        // the amount. The application below asks for exactly the 30 yuan of this row, so the
        // amount gives no ground to refuse it and the day already taken does.
        database.run("INSERT INTO game_recharges (uid, gameid, sid, xh_username, xh_showname, day_time, amount) "
                     "SELECT uid, gameid, sid, 'd2xh201a', '苍穹小号1', day_time, 30 FROM game_recharges WHERE recharge_id = ?",
            { sid });
    });
    // Takes the row just inserted to be the one with the highest recharge_id.
    const std::string sameDay = value("SELECT MAX(recharge_id) AS v FROM game_recharges");
    auto beside = apply({ { "sid", sameDay }, { "xh_username", "d2xh201a" }, { "apply_amount", "30" } });
    EXPECT_EQ(beside["state"].text(), "error") << beside.dump();
    EXPECT_EQ(live(), "1");
}

}
}
