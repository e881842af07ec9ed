/*
 * Checks a key-value store kept as one JSON file, and the atomic file writing beneath it. Setters
 * change values in memory; the file follows after the current turn of the run loop, or at once
 * through synchronize. Restarting the test environment makes the store load from disk again, which
 * shows what was really saved, and the tests call standard() again after a restart instead of
 * keeping the old reference. Crashes and damage are imitated by writing files into the data folder
 * by hand.
 */
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

TEST(UserDefaults, EveryKindOfValueSurvivesARestartExactly)
{
    TestSupport::TestEnvironment test;
    Fnd::Json list = Fnd::Json::array({ "a", 1, 2.5, true, nullptr });
    Fnd::Json dictionary = Fnd::Json::object({ { "singDate", "2021-03-05" }, { "42", "3" }, { "nested", list } });
    {
        auto& defaults = Fnd::UserDefaults::standard();
        defaults.setString("text", "中文 \"quoted\"");
        // Stored as ordinary text: the store must not take "(null)" for a missing value, though
        // isValidText rejects it.
        defaults.setString("nullText", "(null)");
        defaults.setString("empty", "");
        defaults.setInteger("int", 7);
        // 2 to the power of 40 does not fit in 32 bits, so a narrower integer anywhere on the way
        // would lose it.
        defaults.setInteger("int64", int64_t { 1 } << 40);
        // 0.1 has no exact binary form, and the check below compares exactly, so the file must
        // hold enough digits to restore the same double.
        defaults.setDouble("double", 0.1);
        defaults.setBool("bool", true);
        defaults.setDate("date", 1614899289.5);
        defaults.setObject("list", list);
        defaults.setObject("dictionary", dictionary);
        // A stored JSON null is a value of its own and must come back as null, not as missing.
        defaults.setObject("jsonNull", nullptr);
        defaults.setString("gone", "x");
        defaults.removeObjectForKey("gone");
        defaults.setString("nilRemoves", "x");
        // Setting nil removes the key, just as removeObjectForKey does.
        defaults.setString("nilRemoves", Fnd::Str::nil());
    }
    // Nothing here calls synchronize or runs the loop, so changes still pending must survive the
    // restart.
    test.restart();
    auto& defaults = Fnd::UserDefaults::standard();
    EXPECT_EQ(defaults.stringForKey("text"), "中文 \"quoted\"");
    EXPECT_EQ(defaults.stringForKey("nullText"), "(null)");
    EXPECT_EQ(defaults.stringForKey("empty"), "");
    EXPECT_EQ(defaults.integerForKey("int"), 7);
    EXPECT_EQ(defaults.integerForKey("int64"), int64_t { 1 } << 40);
    EXPECT_EQ(defaults.doubleForKey("double"), 0.1);
    // Makes sure true returns as a boolean and not as the number 1, which boolForKey alone might
    // not show.
    EXPECT_TRUE(defaults.objectForKey("bool").isBool());
    EXPECT_TRUE(defaults.boolForKey("bool"));
    EXPECT_EQ(defaults.dateForKey("date"), 1614899289.5);
    EXPECT_EQ(defaults.arrayForKey("list"), list);
    EXPECT_EQ(defaults.dictionaryForKey("dictionary"), dictionary);
    EXPECT_TRUE(defaults.objectForKey("jsonNull").isNull());
    EXPECT_TRUE(defaults.objectForKey("gone").isMissing());
    EXPECT_TRUE(defaults.objectForKey("nilRemoves").isMissing());
}

TEST(UserDefaults, ReadingsOfAbsentOrOtherKinds)
{
    TestSupport::TestEnvironment test;
    auto& defaults = Fnd::UserDefaults::standard();
    defaults.setString("number", "12abc");
    defaults.setInteger("count", 3);
    EXPECT_TRUE(defaults.stringForKey("absent").isNil());
    // A number is not turned into text: reading it as a string gives nil.
    EXPECT_TRUE(defaults.stringForKey("count").isNil());
    // The other way round, text is read for its leading digits, so "12abc" gives 12.
    EXPECT_EQ(defaults.integerForKey("number"), 12);
    // Zero is also a value that can be stored, so a caller that must tell the two apart has to
    // look at objectForKey.
    EXPECT_EQ(defaults.integerForKey("absent"), 0);
    EXPECT_FALSE(defaults.boolForKey("absent"));
    EXPECT_TRUE(defaults.arrayForKey("count").isMissing());
    EXPECT_TRUE(defaults.dictionaryForKey("number").isMissing());
    // Dates are stricter than integers: the same text that reads as 12 above gives no date.
    EXPECT_EQ(defaults.dateForKey("number"), std::nullopt);
    EXPECT_EQ(defaults.dateForKey("absent"), std::nullopt);
}

TEST(UserDefaults, ValidTextTest)
{
    TestSupport::TestEnvironment test;
    auto& defaults = Fnd::UserDefaults::standard();
    defaults.setString("ok", "zh-Hant");
    defaults.setString("empty", "");
    defaults.setString("nullText", "(null)");
    defaults.setObject("jsonNull", nullptr);
    defaults.setInteger("number", 5);
    // Text counts as valid when it is a string, not empty, and not "(null)", the text Foundation
    // prints for a nil object.
    struct {
        const char* key;
        bool valid;
    } cases[] = { { "ok", true }, { "empty", false }, { "nullText", false }, { "jsonNull", false }, { "number", false },
        { "absent", false } };
    for (auto& c : cases)
        EXPECT_EQ(Fnd::isValidText(defaults.objectForKey(c.key)), c.valid) << c.key;
}

TEST(UserDefaults, PreferredLanguagesAnswerUntilSet)
{
    TestSupport::TestEnvironment test;
    // No value is stored under AppleLanguages yet, so the first reading comes from the device
    // profile; once a value is set, it takes precedence.
    test.env().get<Fnd::DeviceProfile>().setPreferredLanguages({ "zh-Hant-HK", "en-US" });
    auto& defaults = Fnd::UserDefaults::standard();
    EXPECT_EQ(defaults.objectForKey("AppleLanguages"), Fnd::Json::array({ "zh-Hant-HK", "en-US" }));
    defaults.setObject("AppleLanguages", Fnd::Json::array({ "en-US" }));
    EXPECT_EQ(defaults.arrayForKey("AppleLanguages"), Fnd::Json::array({ "en-US" }));
}

TEST(UserDefaults, ACrashBeforeTheRenameKeepsTheOldValues)
{
    TestSupport::TestEnvironment test;
    Fnd::UserDefaults::standard().setString("languageData", "zh-Hans");
    auto file = test.dataDir() / Fnd::UserDefaults::fileName;
    // What a crash between writing the temporary file and the rename leaves behind (and what
    // an earlier version's crash left at its fixed temporary name).
    auto leftOver = file;
    leftOver += std::string(Fnd::AtomicFile::temporaryInfix) + "1f2e-0";
    auto earlier = file;
    earlier += ".tmp";
    // The JSON is cut off in the middle of a value. Each stream is a temporary that closes at the
    // end of its statement, so the bytes are in the file before the restart.
    std::ofstream(leftOver) << "{\"languageData\":\"zh-Ha";
    std::ofstream(earlier) << "{\"languageData\":\"zh-Ha";
    test.restart();
    EXPECT_EQ(Fnd::UserDefaults::standard().stringForKey("languageData"), "zh-Hans");

    // The next write is read back whole; the earlier version's left-over is gone.
    Fnd::UserDefaults::standard().setString("languageData", "zh-Hant");
    // Writes at once, so the check for the left-over file does not depend on a turn of the loop.
    EXPECT_TRUE(Fnd::UserDefaults::standard().synchronize());
    EXPECT_FALSE(std::filesystem::exists(earlier));
    test.restart();
    EXPECT_EQ(Fnd::UserDefaults::standard().stringForKey("languageData"), "zh-Hant");
}

TEST(UserDefaults, ADamagedFileIsLoggedAndReplacedByAnEmptyStore)
{
    // Four kinds of damage: an object cut short, valid JSON that is not an object, an empty file,
    // and bytes that are not UTF-8.
    const char* damaged[] = { "{\"languageData\":", "[1,2]", "", "\xff\xfe" };
    for (auto* bytes : damaged) {
        // Each case gets its own environment, so no file or stored value carries over from the one
        // before.
        TestSupport::TestEnvironment test;
        std::ofstream(test.dataDir() / Fnd::UserDefaults::fileName) << bytes;
        // The capture has to exist before the restart, because loading the file is what logs the
        // damage.
        TestSupport::LogCapture logs;
        test.restart();
        auto& defaults = Fnd::UserDefaults::standard();
        EXPECT_TRUE(defaults.dictionaryRepresentation().empty()) << bytes;
        EXPECT_TRUE(logs.contains("UserDefaults")) << bytes;
        // The store must stay usable after the damage: a new value is saved over the bad file and
        // read back.
        defaults.setString("after", "ok");
        test.restart();
        EXPECT_EQ(Fnd::UserDefaults::standard().stringForKey("after"), "ok");
    }
}

// A change reaches the file after the turn of the loop it was made in, not before (a first frame
// does not wait for the disk); synchronize writes at once.
TEST(UserDefaults, ChangesReachTheFileAfterTheTurn)
{
    TestSupport::TestEnvironment test;
    auto file = test.dataDir() / Fnd::UserDefaults::fileName;
    auto& defaults = Fnd::UserDefaults::standard();
    defaults.setString("a", "1");
    defaults.setInteger("b", 2);
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_TRUE(test.env().get<Fnd::RunLoop>().runUntilIdle());
    // A failed read becomes empty text and shows up as a mismatch below, instead of an access to
    // an empty optional.
    auto written = Fnd::Json::parse(Fnd::AtomicFile::read(file).value_or(""));
    EXPECT_EQ(written, Fnd::Json::object({ { "a", "1" }, { "b", 2 } }));

    defaults.removeObjectForKey("a");
    // No turn of the loop runs between the removal and the read, so the file can be current only
    // if synchronize wrote it.
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(Fnd::Json::parse(Fnd::AtomicFile::read(file).value_or("")), Fnd::Json::object({ { "b", 2 } }));
}

TEST(AtomicFile, ReplacesWholeFilesWithTheGivenMode)
{
    TestSupport::TestEnvironment test;
    auto path = test.dataDir() / "file.bin";
    // The length is passed because the text contains a zero byte; without it the string would end
    // after "a".
    std::string binary("a\0b\n", 4);
    ASSERT_TRUE(Fnd::AtomicFile::write(path, binary, 0600));
    EXPECT_EQ(Fnd::AtomicFile::read(path), binary);
    ASSERT_TRUE(Fnd::AtomicFile::write(path, "shorter", 0640));
    EXPECT_EQ(Fnd::AtomicFile::read(path), "shorter");
    struct stat info { };
    // The mode below means nothing if stat fails, so the test stops here in that case.
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits. The mode must be that of the second write, 0640, not the
    // 0600 the file had before.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // A missing file gives no value, which a caller can tell from a file that exists but is empty.
    EXPECT_EQ(Fnd::AtomicFile::read(test.dataDir() / "absent"), std::nullopt);
    // A folder that does not exist: the write fails and says so, nothing is made.
    EXPECT_FALSE(Fnd::AtomicFile::write(test.dataDir() / "no" / "file", "x"));
}

}
