/*
 * Checks the conversion between simplified and traditional characters, which pairs two lists by
 * position: a unit found at some position in one list becomes the unit at that position in the
 * other. The fixture starts the environment on a temporary bundle with tiny lists, so edge cases
 * can be traced by hand, while the last tests use the bundled lists. Text goes directly through
 * one of the two convert methods or through languageAutoConvert(), which follows the language
 * choice. Tests that alter a list file do so before they first request the converter, which works
 * from the lists it has loaded.
 */
#include "kernel/texts/ZMChineseConvert.h"
#include "api/request/Crypto.h"
#include "kernel/texts/LanguageManage.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Text16.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Binary mode writes the bytes exactly as given, and an existing file is replaced. The stream is a
// temporary, so the file is closed and complete when the statement ends.
void writeListFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A bundle with small lists. Positions count UTF-16 units: the emoji takes two, "é" takes one
// (but two bytes). "汉" is listed twice; its first partner wins. "级" lies past the end of the
// shorter traditional list.
class ChineseConvertFixture : public testing::Test {
protected:
    ChineseConvertFixture()
    {
        std::filesystem::create_directories(bundleDir());
        // By position: 0 and 1 hold the emoji against 𠀀, 2 é against e, 3 汉 against 漢, 4 体 against
        // 體, 5 汉 against 㵄, and 6 级 against nothing. So 汉 becomes 漢 from position 3, 㵄 goes back
        // to 汉 from position 5, and 级 stays.
        writeListFile(bundleDir() / "SimplifiedCode.txt", "😀é汉体汉级");
        writeListFile(bundleDir() / "TraditionalCode.txt", "𠀀e漢體㵄");
        m_test.emplace(bundleDir());
    }

    // Worked out anew on each call from the process id and the test's name. Both stay the same
    // while a test runs, so constructor, test and destructor agree on the path, and tests running
    // in parallel processes don't share a directory. It may only be called during a test, since
    // current_test_info() is null otherwise.
    std::filesystem::path bundleDir() const
    {
        return std::filesystem::temp_directory_path()
            / ("zentho-convert-" + std::to_string(::getpid()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    ~ChineseConvertFixture() override
    {
        // Ends the environment before its bundle directory is deleted. Left to the normal order,
        // the member would be destroyed only after this body.
        m_test.reset();
        std::filesystem::remove_all(bundleDir());
    }

    Fnd::Environment& env() { return m_test->env(); }

    // Optional, so that the constructor can write the list files before the environment starts on
    // them.
    std::optional<TestSupport::TestEnvironment> m_test;
};

struct ChineseConvertCase {
    std::string input;
    std::string toTraditional;
    std::string toSimplified;
};

TEST_F(ChineseConvertFixture, MapsEachUnitThroughTheFirstOccurrence)
{
    // Both directions get the same input. 漢㵄體 becomes 汉汉体 because positions 3 and 5 both lead back
    // to 汉; converting that again gives 漢漢體, so a round trip need not restore the text.
    const std::vector<ChineseConvertCase> cases = {
        { "汉", "漢", "汉" },
        { "体汉级", "體漢级", "体汉级" },
        { "漢㵄體", "漢㵄體", "汉汉体" },
        { "é", "e", "é" },
        { "e", "e", "é" },
        { "%@ 汉 12ab\n体", "%@ 漢 12ab\n體", "%@ 汉 12ab\n体" },
        // Outside the Basic Multilingual Plane: unchanged even when listed.
        { "😀汉😀", "😀漢😀", "😀汉😀" },
        { "𠀀", "𠀀", "𠀀" },
    };
    auto& convert = ZMChineseConvert::getInstance();
    for (auto& c : cases) {
        SCOPED_TRACE(c.input);
        auto traditional = convert.convertSimplifiedToTraditional(c.input);
        auto simplified = convert.convertTraditionalToSimplified(c.input);
        EXPECT_EQ(traditional.utf8(), c.toTraditional);
        EXPECT_EQ(simplified.utf8(), c.toSimplified);
        // One unit replaces one unit, so the UTF-16 length holds even where the number of bytes
        // changes: é takes two bytes in UTF-8 and e takes one.
        EXPECT_EQ(Fnd::Text16::length(traditional.utf8()), Fnd::Text16::length(c.input));
        EXPECT_EQ(Fnd::Text16::length(simplified.utf8()), Fnd::Text16::length(c.input));
    }
    EXPECT_EQ(ZMChineseConvert::sharedConvertSimplifiedToTraditional("汉体"), "漢體");
    EXPECT_EQ(ZMChineseConvert::sharedConvertTraditionalToSimplified("漢體"), "汉体");
}

TEST_F(ChineseConvertFixture, InvalidTextGivesNilAndAutoConvertGivesEmpty)
{
    // Selects the traditional branch, so the empty results below come from the text and not from
    // the language choice.
    Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, "zh-Hant");
    auto& convert = ZMChineseConvert::getInstance();
    for (const Fnd::Str& text : { Fnd::Str(), Fnd::Str(""), Fnd::Str("(null)") }) {
        SCOPED_TRACE(text.described());
        EXPECT_TRUE(convert.convertSimplifiedToTraditional(text).isNil());
        EXPECT_TRUE(convert.convertTraditionalToSimplified(text).isNil());
        EXPECT_EQ(ZMChineseConvert::languageAutoConvert(text), "");
    }
}

struct AutoConvertCase {
    const char* languageData; // nullptr: no choice
    std::string systemLanguage;
    std::string expected;
};

TEST_F(ChineseConvertFixture, AutoConvertFollowsTheLanguageChoice)
{
    const std::vector<AutoConvertCase> cases = {
        { "zh-Hant", "en-US", "漢體 1a" },
        { "zh-Hant-HK", "zh-Hans-CN", "漢體 1a" },
        { nullptr, "zh-Hant-TW", "漢體 1a" },
        { "(null)", "zh-Hant-TW", "漢體 1a" },
        { "zh-Hans", "zh-Hant-TW", "汉体 1a" },
        { nullptr, "en-US", "汉体 1a" },
        { nullptr, "zh-HK", "汉体 1a" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.languageData ? c.languageData : "absent") + " / " + c.systemLanguage);
        // Each row needs an environment without a converter, because the last check asks whether
        // this row created one. The stored choice is removed explicitly so that no row can see the
        // one before it.
        m_test->restart();
        Fnd::UserDefaults::standard().removeObjectForKey(LanguageManage::languageDataKey);
        Fnd::DeviceProfile::current().setPreferredLanguages({ c.systemLanguage });
        if (c.languageData)
            Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, c.languageData);
        // The input is already simplified, so a result equal to it means that no conversion was
        // wanted.
        EXPECT_EQ(ZMChineseConvert::languageAutoConvert("汉体 1a"), c.expected);
        // A client in simplified characters never loads the lists.
        EXPECT_EQ(env().has<ZMChineseConvert>(), c.expected != "汉体 1a");
    }
}

TEST_F(ChineseConvertFixture, MissingListLeavesTextUnchanged)
{
    // With one list gone no position has a partner, and both directions return the text as it
    // came. The list that remains is still loaded.
    std::filesystem::remove(bundleDir() / "TraditionalCode.txt");
    Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, "zh-Hant");
    auto& convert = ZMChineseConvert::getInstance();
    EXPECT_FALSE(convert.simplifiedCode().isNil());
    EXPECT_TRUE(convert.traditionalCode().isNil());
    EXPECT_EQ(ZMChineseConvert::languageAutoConvert("汉体级"), "汉体级");
    EXPECT_EQ(convert.convertTraditionalToSimplified("漢體"), "漢體");
}

TEST_F(ChineseConvertFixture, ListThatIsNotUtf8StaysNilAndNothingIsConverted)
{
    // These are the first two bytes of the three that encode 汉, so the file can't be decoded. The
    // list then counts as absent, like a deleted one.
    writeListFile(bundleDir() / "SimplifiedCode.txt", "\xE6\xB1");
    auto& convert = ZMChineseConvert::getInstance();
    EXPECT_TRUE(convert.simplifiedCode().isNil());
    EXPECT_EQ(convert.convertSimplifiedToTraditional("汉体"), "汉体");
}

TEST_F(ChineseConvertFixture, SettingAListRebuildsTheLookup)
{
    auto& convert = ZMChineseConvert::getInstance();
    // Against the fixture's simplified list this one ends at position 3. There 汉 meets 甲, while 体
    // at position 4 no longer has a partner and stays.
    convert.setTraditionalCode("乙乙乙甲");
    EXPECT_EQ(convert.convertSimplifiedToTraditional("汉体"), "甲体");
    // Now 体 is at position 0 and 汉 at 1, and both meet 乙. The lookup must drop the pairs of the
    // former list.
    convert.setSimplifiedCode("体汉");
    EXPECT_EQ(convert.convertSimplifiedToTraditional("汉体"), "乙乙");
    EXPECT_EQ(convert.simplifiedCode(), "体汉");

    // A pair's first half (here U+D800, of U+10000) is no character: listed against one it maps
    // nothing, and a lone half in the text keeps its bytes.
    convert.setSimplifiedCode("\xF0\x90\x80\x80");
    convert.setTraditionalCode("甲乙");
    // The three escaped bytes are U+D800 on its own. 汉 stays as well, since the new simplified
    // list no longer holds it.
    EXPECT_EQ(convert.convertSimplifiedToTraditional("\xED\xA0\x80汉"), "\xED\xA0\x80汉");
}

TEST(ChineseConvertTables, BundledListsPairEveryListedCharacter)
{
    TestSupport::TestEnvironment test;
    auto& convert = ZMChineseConvert::getInstance();
    ASSERT_FALSE(convert.simplifiedCode().isNil());
    ASSERT_FALSE(convert.traditionalCode().isNil());
    auto simplified = Fnd::Text16::toUtf16(convert.simplifiedCode().utf8());
    auto traditional = Fnd::Text16::toUtf16(convert.traditionalCode().utf8());
    ASSERT_EQ(simplified.size(), traditional.size());
    for (std::size_t k = 0; k < simplified.size(); ++k) {
        // Line breaks must face each other. If one faced a character, converting a text would turn
        // its line breaks into that character or the character into a line break.
        ASSERT_EQ(simplified[k] == u'\n', traditional[k] == u'\n') << k;
        ASSERT_FALSE(simplified[k] >= 0xD800 && simplified[k] <= 0xDFFF) << k;
    }
    // Each simplified character is listed once, so the whole list converts into the other.
    EXPECT_EQ(convert.convertSimplifiedToTraditional(convert.simplifiedCode()), convert.traditionalCode());
    EXPECT_EQ(convert.convertSimplifiedToTraditional("简体中文，发送消息：%@ 😀"), "簡體中文，發送消息：%@ 😀");
    EXPECT_EQ(convert.convertTraditionalToSimplified("簡體中文"), "简体中文");
}

// The lookup holds the pairs that change, not a table over every unit: the bundled lists (about
// 11 KB each) and their lookup stay under 96 KB.
TEST(ChineseConvertTables, BundledListsAreLookedUpInLittleMemory)
{
    TestSupport::TestEnvironment test;
    // Bytes in use according to the C library's allocator: uordblks covers ordinary heap blocks
    // and hblkhd those mapped separately, so one large table would be counted too.
    auto heldBytes = [] {
        auto counts = ::mallinfo2();
        return counts.uordblks + counts.hblkhd;
    };
    // Taken just before the converter is first requested, so the difference is what it keeps;
    // buffers freed during loading drop out. A table of two bytes for each of the 65,536 units
    // would take 131,072 bytes for one direction alone, above the limit of 98,304.
    auto before = heldBytes();
    auto& convert = ZMChineseConvert::getInstance();
    auto held = heldBytes() - before;
    EXPECT_LT(held, 96u * 1024);
    EXPECT_EQ(convert.convertSimplifiedToTraditional("国会"), "國會");
}

// The lists as a whole: one changed entry anywhere changes a digest. scripts/gen-chinese-tables
// writes them; record the new digests when it does.
TEST(ChineseConvertTables, BundledListsAreTheGeneratedOnes)
{
    TestSupport::TestEnvironment test;
    auto& convert = ZMChineseConvert::getInstance();
    EXPECT_EQ(Crypto::hexUpper(Crypto::sha256(convert.simplifiedCode().utf8())),
        "74C8B5FCACACC788317928A7EF3BED70EF3CD6E103A99BE2EFAE9923EEFF1AA5");
    EXPECT_EQ(Crypto::hexUpper(Crypto::sha256(convert.traditionalCode().utf8())),
        "DF6F37793563E834034061224D08D1663D94F2BF5CB7949803C36B0FBAE362A0");
    // A spread of pairs from the start of the lists to their end, and common characters.
    const std::pair<const char*, const char*> pairs[] = {
        { "醖", "醞" }, { "鲪", "鮶" }, { "颣", "纇" }, { "驯", "馴" }, { "诼", "諑" }, { "荐", "薦" },
        { "踪", "蹤" }, { "劢", "勱" }, { "绥", "綏" }, { "瘆", "瘮" }, { "滞", "滯" }, { "氩", "氬" },
        { "㤽", "懤" }, { "们", "們" }, { "国", "國" }, { "会", "會" }, { "后", "後" }, { "礼", "禮" },
    };
    // Checking both ways also proves that the traditional character has this simplified one as its
    // first partner.
    for (auto& [simplified, traditional] : pairs) {
        EXPECT_EQ(convert.convertSimplifiedToTraditional(simplified), traditional) << simplified;
        EXPECT_EQ(convert.convertTraditionalToSimplified(traditional), simplified) << traditional;
    }
}

}
