/*
 * Checks device naming and the daily download counter that ToolClass keeps in UserDefaults. The
 * counter tests set the wall clock, call the check and the add function, and read the stored
 * record back. They therefore fix the stored shape as well as the answers: the day under
 * "singDate", and next to it a count per id, kept as text.
 */
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace ToolClassDeviceTests {

TEST(ToolClassDevice, MachineIdentifierNames)
{
    struct Case {
        const char* identifier;
        const char* name;
    };
    // An identifier without a known name comes back unchanged, as "iPhone15,2" and the empty
    // string do. The comparison is exact, so the underscores in names such as "iPhone_8" matter.
    const Case cases[] = {
        { "iPhone3,2", "iPhone 4" },
        { "iPhone10,4", "iPhone_8" },
        { "iPhone10,5", "iPhone_8_Plus" },
        { "iPhone10,6", "iPhone X" },
        { "iPhone11,8", "iPhone XR" },
        { "iPhone12,8", "iPhone SE (2nd generation)" },
        { "iPod5,1", "iPod Touch (5 Gen)" },
        { "iPad4,9", "iPad Mini 3" },
        { "AppleTV5,3", "Apple TV 4" },
        { "x86_64", "Simulator" },
        { "iPhone15,2", "iPhone15,2" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolClass::deviceName(c.identifier), c.name) << c.identifier;

    TestSupport::TestEnvironment environment;
    EXPECT_EQ(ToolClass::deviceType(), "iPhone 11");
    Fnd::DeviceProfile::current().setMachineIdentifier("iPhone14,5");
    EXPECT_EQ(ToolClass::deviceType(), "iPhone14,5");
}

class ExternalSignCounter : public testing::Test {
protected:
    // 2024-03-01 12:00 and the next day, in Asia/Shanghai.
    static constexpr double firstDay = 1709265600;
    static constexpr double nextDay = firstDay + 86400;

    // The environment member is built before SetUp runs, so the time is set on the clock the test
    // will use.
    void SetUp() override { Fnd::Clock::main().setWallTime(firstDay); }
    Fnd::Json record() { return Fnd::UserDefaults::standard().objectForKey(ToolClass::externalSignUseDataKey); }

    TestSupport::TestEnvironment environment;
};

TEST_F(ExternalSignCounter, FiveDownloadsADayThenRefusedUntilTheNextDay)
{
    EXPECT_TRUE(ToolClass::isDownExternalSign("7"));
    // Four downloads leave "7" one short of the limit, so it is still allowed; the fifth one below
    // turns the answer to false. "8" has its own count and is not affected.
    for (int i = 0; i < 4; ++i)
        ToolClass::addDownExternalSign("7");
    ToolClass::addDownExternalSign("8");
    EXPECT_TRUE(ToolClass::isDownExternalSign("7"));
    EXPECT_EQ(record(), Fnd::Json::object({ { "singDate", "2024-03-01" }, { "7", "4" }, { "8", "1" } }));

    ToolClass::addDownExternalSign("7");
    EXPECT_FALSE(ToolClass::isDownExternalSign("7"));
    EXPECT_TRUE(ToolClass::isDownExternalSign("8"));

    // The count survives a restart of the client.
    environment.restart();
    // Sets the same day again, so that the refusal after the restart comes from the saved count.
    Fnd::Clock::main().setWallTime(firstDay);
    EXPECT_FALSE(ToolClass::isDownExternalSign("7"));

    Fnd::Clock::main().setWallTime(nextDay);
    EXPECT_TRUE(ToolClass::isDownExternalSign("7"));
    // The first download of a new day replaces the whole record: the count of "7" is dropped, not
    // carried along under the new date.
    ToolClass::addDownExternalSign("8");
    EXPECT_EQ(record(), Fnd::Json::object({ { "singDate", "2024-03-02" }, { "8", "1" } }));
}

TEST_F(ExternalSignCounter, DamagedRecordsCountAsNone)
{
    auto& defaults = Fnd::UserDefaults::standard();
    defaults.setObject(ToolClass::externalSignUseDataKey, Fnd::Json("broken"));
    EXPECT_TRUE(ToolClass::isDownExternalSign("7"));
    ToolClass::addDownExternalSign("7");
    EXPECT_EQ(record(), Fnd::Json::object({ { "singDate", "2024-03-01" }, { "7", "1" } }));

    defaults.setObject(ToolClass::externalSignUseDataKey, Fnd::Json::null());
    EXPECT_TRUE(ToolClass::isDownExternalSign("7"));

    // A count that is not valid text counts as 0.
    defaults.setObject(ToolClass::externalSignUseDataKey,
        Fnd::Json::object({ { "singDate", "2024-03-01" }, { "7", Fnd::Json(9) }, { "8", "(null)" } }));
    // The stored 9 is over the limit but is a number, not text, so it reads as 0 and the download
    // is allowed. "(null)" reads as 0 too, which is why one more download gives "1".
    EXPECT_TRUE(ToolClass::isDownExternalSign("7"));
    ToolClass::addDownExternalSign("8");
    EXPECT_EQ(record()["8"], Fnd::Json("1"));
}

}
