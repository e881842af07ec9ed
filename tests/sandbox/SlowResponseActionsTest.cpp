#include "sandbox/Database.h"
#include "sandbox/actions/SlowResponseActions.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Sandbox::SlowResponseActions;

class SlowResponseActionsTest : public SandboxTesting::AccountFixture {
protected:
    void TearDown() override { TestSupport::expectRealFlow(server); }

    std::vector<Sandbox::Database::Row> kept()
    {
        std::vector<Sandbox::Database::Row> rows;
        server.withDatabase([&](Sandbox::Database& database) { rows = database.query("SELECT * FROM slow_responses ORDER BY id"); });
        return rows;
    }
};

// The client's report of a slow reply is kept with its user and time, the request's text cut
// to its bound; a time that is no number of milliseconds is refused.
TEST_F(SlowResponseActionsTest, AReportIsKeptWithItsUserAndTime)
{
    auto demo = login("demo001", "demo123");
    const std::string longName(SlowResponseActions::nameBytes + 1, 'Q');
    struct Case {
        const char* name;
        std::string apiName;
        const char* time;
        bool logged;
        bool kept;
        std::string keptName;
    };
    const Case cases[] = {
        { "logged out", "QUJD+=", "4000", false, true, "QUJD+=" },
        { "logged in", "QUJD+=", "10000", true, true, "QUJD+=" },
        { "a long request text", longName, "3001", true, true, longName.substr(0, SlowResponseActions::nameBytes) },
        { "no time", "QUJD", "", true, false, "" },
        { "a time that is no number", "QUJD", "4000ms", true, false, "" },
        { "a time of seven digits", "QUJD", "1000000", true, false, "" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::size_t before = kept().size();
        auto reply = call("monitor_slow_response", { { "api_name", test.apiName }, { "response_time", test.time } }, test.logged ? &demo : nullptr);
        EXPECT_EQ(reply["state"].text(), test.kept ? "ok" : "error") << reply.dump();
        auto rows = kept();
        ASSERT_EQ(rows.size(), before + (test.kept ? 1 : 0));
        if (!test.kept)
            continue;
        EXPECT_EQ(Sandbox::Database::text(rows.back(), "api_name"), test.keptName);
        EXPECT_EQ(Sandbox::Database::text(rows.back(), "response_time"), test.time);
        EXPECT_EQ(Sandbox::Database::integer(rows.back(), "uid"), test.logged ? 10001 : 0);
    }
}

// Only the newest reports are kept.
TEST_F(SlowResponseActionsTest, TheNewestReportsAreKept)
{
    const int sent = static_cast<int>(SlowResponseActions::kept) + 3;
    for (int i = 1; i <= sent; ++i)
        ASSERT_EQ(call("monitor_slow_response", { { "api_name", "R" + std::to_string(i) }, { "response_time", "3500" } })["state"].text(), "ok");
    auto rows = kept();
    ASSERT_EQ(rows.size(), SlowResponseActions::kept);
    EXPECT_EQ(Sandbox::Database::text(rows.front(), "api_name"), "R4");
    EXPECT_EQ(Sandbox::Database::text(rows.back(), "api_name"), "R" + std::to_string(sent));
}

}
