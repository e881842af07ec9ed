/*
 * Exercises the legacy NetworkTool helpers against a fixed clock and time zone, so that time
 * strings can be compared literally. Its value, time and channel helpers are checked against their
 * ToolClass and ApiFunc counterparts or fixed texts, and its JSON writers against exact output.
 * The longest test follows the click queue through user defaults: clicks accumulate per position,
 * a due batch is taken once, and the counts carry over a restart. Its steps build on each other's
 * stored state, so their order matters.
 */
#include "api/legacy/NetworkTool.h"
#include "api/request/ApiFunc.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Monday 2024-12-30 13:45:07 UTC: its week already counts to 2025.
constexpr std::int64_t lastMondayAfternoon = 1735566307;
constexpr std::int64_t oneDay = 24 * 60 * 60;

class NetworkToolTest : public testing::Test {
protected:
    // The environment member is constructed before this body runs, so the zone and time set here
    // land in the fresh environment.
    NetworkToolTest()
    {
        Fnd::DeviceProfile::current().setTimeZoneId("UTC");
        Fnd::Clock::main().setWallTime(lastMondayAfternoon);
    }

    // Reads the stored queue directly, bypassing NetworkTool, so tests see the bookkeeping fields
    // that the due list omits.
    static Fnd::Json queue() { return Fnd::UserDefaults::standard().objectForKey(NetworkTool::eventStatisticsDataKey); }
    static void click(const char* position, const char* extend)
    {
        NetworkTool::addEventStatisticsData(Fnd::Json::object({ { "position_id", position }, { "position_extend_id", extend } }));
    }

    TestSupport::TestEnvironment environment;
};

TEST_F(NetworkToolTest, ValuesTimesAndChannelIdsAnswerAsTheirNamesakes)
{
    for (const Fnd::Json& value : { Fnd::Json(3), Fnd::Json(nullptr), Fnd::Json(12.5), Fnd::Json("a"), Fnd::Json::missing() })
        EXPECT_EQ(NetworkTool::dataChangeString(value), ToolClass::dataChangeString(value)) << value.dump();
    // Literal results pin the behaviour down; the comparison above would also pass if both classes
    // changed together.
    EXPECT_EQ(NetworkTool::dataChangeString(Fnd::Json(3)), "3");
    EXPECT_EQ(NetworkTool::dataChangeString(Fnd::Json(nullptr)), "");

    EXPECT_EQ(NetworkTool::currentTimeStr(), "2024-12-30 13:45:07");
    // Midnight of the current day in milliseconds: 1735566307 minus 49507 seconds (13:45:07) is
    // 1735516800, times 1000. The result depends on the UTC zone set in the fixture.
    EXPECT_EQ(NetworkTool::getTimeStrWithString(), "1735516800000");
    Fnd::DeviceProfile::current().setSystemVersion("17.2");
    EXPECT_EQ(NetworkTool::getCurrentDeviceSystemVersion(), "17.2");

    EXPECT_EQ(NetworkTool::gettgid(), ApiFunc::gettgid());
    EXPECT_EQ(NetworkTool::getTgid_1(), ApiFunc::getTgid_1());
    EXPECT_EQ(NetworkTool::getTgid_2(), ApiFunc::getTgid_2());
    EXPECT_EQ(NetworkTool::getTgid_3(), ApiFunc::getTgid_3());
    EXPECT_EQ(NetworkTool::gettgidByPackage(), ApiFunc::gettgidByPackage());
}

TEST_F(NetworkToolTest, JsonTextsOfContainersOnly)
{
    TestSupport::LogCapture log;
    struct Case {
        Fnd::Json value;
        std::optional<std::string> compact;
        std::optional<std::string> indented;
        bool logged;
    };
    // Only containers give text, with slashes escaped in both layouts. A missing value gives
    // nullopt silently, while a scalar gives nullopt and a log line.
    const Case cases[] = {
        { Fnd::Json::object({ { "a", 1 }, { "b", "x/y" } }), R"({"a":1,"b":"x\/y"})", "{\n  \"a\" : 1,\n  \"b\" : \"x\\/y\"\n}", false },
        { Fnd::Json::array({ 1, 2 }), "[1,2]", "[\n  1,\n  2\n]", false },
        { Fnd::Json::missing(), std::nullopt, std::nullopt, false },
        { Fnd::Json("text"), std::nullopt, std::nullopt, true },
        { Fnd::Json(4), std::nullopt, std::nullopt, true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.value.dump());
        log.clear();
        EXPECT_EQ(NetworkTool::objectToJson(test.value), test.compact);
        EXPECT_EQ(NetworkTool::DataTOjsonString(test.value), test.indented);
        auto lines = log.lines();
        // The count covers both calls together, so a scalar logs one line in total, not one per
        // writer. ASSERT stops here on a mismatch, which keeps lines[0] below from reading an
        // empty list.
        ASSERT_EQ(lines.size(), test.logged ? 1u : 0u);
        if (test.logged) {
            EXPECT_EQ(lines[0].rfind("Got an error: ", 0), 0u) << lines[0];
        }
    }
}

TEST_F(NetworkToolTest, ClickQueueCountsPerPositionAndSendsEachDueBatchOnce)
{
    NetworkTool::addEventStatisticsData(Fnd::Json(nullptr));
    NetworkTool::addEventStatisticsData(Fnd::Json::missing());
    // Null and missing events must not even create an empty queue.
    EXPECT_TRUE(queue().isMissing());

    click("7", "1");
    EXPECT_EQ(NetworkTool::getSendEventStatisticsData(), Fnd::Json::array()) << "one click is not due";
    click("7", "1");
    click("7", "2");
    // Entries are keyed by both ids: the repeated 7/1 click raises its count to 2, while 7/2 gets
    // its own entry. Counts are stored as strings, and "0" marks an entry never sent.
    EXPECT_EQ(queue(), Fnd::Json::array({
        Fnd::Json::object({ { "position_id", "7" }, { "position_extend_id", "1" }, { "click_num", "2" }, { "sendOutTime", "0" } }),
        Fnd::Json::object({ { "position_id", "7" }, { "position_extend_id", "2" }, { "click_num", "1" }, { "sendOutTime", "0" } }),
    }));

    Fnd::Clock::main().setWallTime(lastMondayAfternoon + oneDay);
    auto due = Fnd::Json::array({ Fnd::Json::object({ { "position_id", "7" }, { "position_extend_id", "1" }, { "click_num", "2" } }) });
    // Listing leaves the queue unchanged, so the take below still returns the same batch. Entry
    // 7/2 stays out with its single click, even a day later.
    EXPECT_EQ(NetworkTool::getSendEventStatisticsData(), due);
    EXPECT_EQ(NetworkTool::takeDueEventStatistics(), std::optional<std::string>(R"([{"click_num":"2","position_extend_id":"1","position_id":"7"}])"));
    // Taking keeps the entry but resets its count and stamps the send time; 7/2, which was not in
    // the batch, keeps "0".
    EXPECT_EQ(queue()[0]["click_num"], Fnd::Json("0"));
    EXPECT_EQ(queue()[0]["sendOutTime"], Fnd::Json("2024-12-31 13:45:07"));
    EXPECT_EQ(queue()[1]["sendOutTime"], Fnd::Json("0"));
    EXPECT_EQ(NetworkTool::takeDueEventStatistics(), std::nullopt) << "sent entries wait for new clicks";

    // The queue survives a new process through the user defaults.
    environment.restart();
    // The fixture constructor does not run again after the restart, so zone and time are set anew.
    Fnd::DeviceProfile::current().setTimeZoneId("UTC");
    Fnd::Clock::main().setWallTime(lastMondayAfternoon + oneDay);
    click("7", "2");
    // The stored single click plus this one makes 2, so 7/2 is now due. It comes first because 7/1
    // still has a count of 0.
    EXPECT_EQ(NetworkTool::getSendEventStatisticsData()[0]["click_num"], Fnd::Json("2"));

    // A stored value that is not an array reads as an empty queue, and the next click replaces it
    // with a one-entry queue.
    Fnd::UserDefaults::standard().setObject(NetworkTool::eventStatisticsDataKey, Fnd::Json("unreadable"));
    EXPECT_EQ(NetworkTool::getSendEventStatisticsData(), Fnd::Json::array());
    click("8", "1");
    EXPECT_EQ(queue().size(), 1u);
}

}
