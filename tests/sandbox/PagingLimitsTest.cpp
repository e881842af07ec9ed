// Every paged action answers any "page" and "pagecount" at once, with at most 50 rows.
#include "sandbox/Database.h"
#include "tests/sandbox/AccountFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using SandboxTesting::AccountFields;

// More rows than a page may hold in each paged list: mall coupons, comments of game 101, the
// games of page 99, demo001's coin and points income and guide articles.
constexpr const char* pagingManyRows = R"(
    CREATE TEMP TABLE numbers AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) SELECT i FROM n;
    INSERT INTO vouchers (coupon_id, gameid, title, amount, use_amount, total, remain, starttime, endtime, zone)
        SELECT 800000 + i, 0, 'coupon ' || i, '1', '0', 0, 0, 0, 0, 'mall' FROM numbers;
    INSERT INTO comments (gameid, uid, nickname, content, add_time) SELECT 101, 10001, 'n', 'comment ' || i, i FROM numbers;
    INSERT INTO games (gameid, game_type, gamename, gameicon) SELECT 900000 + i, 1, 'game ' || i, '' FROM numbers;
    INSERT INTO channel_games (eid, gameid, sort) SELECT 99, 900000 + i, i FROM numbers;
    INSERT INTO ledger_entries (uid, ledger, direction, logtime, amount) SELECT 10001, 'gold', 1, i, '+1' FROM numbers;
    INSERT INTO ledger_entries (uid, ledger, direction, logtime, amount) SELECT 10001, 'points', 1, i, '1' FROM numbers;
    INSERT INTO strategy_news (news_id, sort, pic, title, fabutime) SELECT 700000 + i, 1000 + i, '', 'guide ' || i, i FROM numbers;
    DROP TABLE numbers;
)";

// An action to page through, with the fields it needs besides page and pagecount. The replies keep
// their lists in different places (data itself, data.list, data.game_data.list), so each entry
// brings its own way to reach the rows.
struct PagedAction {
    const char* action;
    AccountFields fields;
    // The rows of a reply's page.
    std::function<Fnd::Json(const Fnd::Json& data)> rows;
    // False where the reply's size does not follow pagecount; the size checks are then skipped,
    // while the page checks still run.
    bool sizeFromRequest { true };
};

// An empty page may arrive as something other than an array; turning that into an empty array lets
// the tests use size() either way.
Fnd::Json asRows(const Fnd::Json& list) { return list.isArray() ? list : Fnd::Json::array(); }

const std::vector<PagedAction>& pagedActions()
{
    // Built on the first call and shared afterwards. The fields match the rows of pagingManyRows,
    // such as eid 99, game 101 and income type 1, so those lists hold more than one full page.
    static const std::vector<PagedAction> actions {
        { "couponlist_v2", {}, [](const Fnd::Json& data) { return asRows(data["coupon_list_mall"]); } },
        { "comment_game_list", { { "gameid", "101" } }, [](const Fnd::Json& data) { return asRows(data); } },
        { "top_menu_content", { { "eid", "99" }, { "slider_id", "0" } },
            [](const Fnd::Json& data) { return asRows(data["game_data"]["list"]); } },
        { "gold_record", { { "type", "1" } }, [](const Fnd::Json& data) { return asRows(data); } },
        { "community_integral_balance", { { "type", "1" } }, [](const Fnd::Json& data) { return asRows(data); } },
        { "game_index_page", { { "game_type", "1" }, { "order", "hot" } }, [](const Fnd::Json& data) { return asRows(data["list"]); },
            false },
        { "gamelist", { { "game_type", "1" }, { "order", "hot" } }, [](const Fnd::Json& data) { return asRows(data); }, false },
        { "strategy_newslist", {}, [](const Fnd::Json& data) { return asRows(data["list"]); } },
    };
    return actions;
}

class PagingLimitsTest : public SandboxTesting::AccountFixture {
protected:
    // Any page and size, however odd, must be answered with "ok"; the callers then look at the
    // rows.
    Fnd::Json ask(const PagedAction& paged, const std::string& page, const std::string& pageCount)
    {
        // A copy, so that the page and size of one request do not stay in the shared table.
        auto fields = paged.fields;
        fields["page"] = page;
        fields["pagecount"] = pageCount;
        auto reply = call(paged.action, fields, &session);
        EXPECT_EQ(reply["state"].text(), "ok") << page << " " << pageCount << ": " << reply.dump();
        return reply;
    }

    SandboxTesting::AccountSession session;
};

TEST_F(PagingLimitsTest, HugeNegativeAndNonNumericPagesAreClamped)
{
    // Sixty rows per list: more than the cap of 50, and enough left over for a second page.
    server.withDatabase([](Sandbox::Database& database) { database.execute(pagingManyRows); });
    session = login("demo001", "demo123");
    // The first value is 2^62, which still fits 64 bits but overflows once multiplied by a page
    // size of 12. The second is the largest signed 64-bit number, and the third fits no 64-bit
    // integer.
    const char* pastEveryRow[] = { "4611686018427387904", "9223372036854775807", "99999999999999999999" };
    // All of these mean page 1. "1e3", "0x10" and " 2" must not be read as 1000, 16 or 2, and the
    // negative values reach below the smallest 64-bit number.
    const char* firstPage[] = { "0", "-1", "-9223372036854775808", "-99999999999999999999", "x", "", "1e3", "0x10", " 2" };
    // 51 is the smallest size above the cap.
    const char* hugeSize[] = { "4611686018427387904", "9223372036854775807", "99999999999999999999", "51" };
    const char* tinySize[] = { "0", "-5", "-9223372036854775808" };

    for (const auto& paged : pagedActions()) {
        SCOPED_TRACE(paged.action);
        // The whole reply is kept, so a clamped page has to match page 1 in every field and not
        // just in its number of rows.
        const Fnd::Json first = ask(paged, "1", "12");
        for (const char* page : pastEveryRow) {
            EXPECT_EQ(paged.rows(ask(paged, page, "12")["data"]).size(), 0u) << page;
            // Page and size are huge together, so that their product would overflow if neither
            // were limited first.
            EXPECT_EQ(paged.rows(ask(paged, page, page)["data"]).size(), 0u) << page;
        }
        for (const char* page : firstPage)
            EXPECT_EQ(ask(paged, page, "12"), first) << page;
        if (!paged.sizeFromRequest)
            continue;
        for (const char* size : hugeSize)
            EXPECT_EQ(paged.rows(ask(paged, "1", size)["data"]).size(), 50u) << size;
        // Zero and negative sizes become a single row, not the cap and not an empty page.
        for (const char* size : tinySize)
            EXPECT_EQ(paged.rows(ask(paged, "1", size)["data"]).size(), 1u) << size;
        // The second page of 50 starts after the first.
        auto second = paged.rows(ask(paged, "2", "99999999999999999999")["data"]);
        // The offset has to come from the capped size: page 2 then starts at row 51 and still has
        // rows. Computed from the size as sent, it would lie past the end of the list.
        ASSERT_GT(second.size(), 0u);
        EXPECT_NE(second[0], paged.rows(ask(paged, "1", "50")["data"])[0]);
    }
    // The server still answers.
    EXPECT_EQ(call("get_version", {})["state"].text(), "ok");
}

}
