/*
 * Checks the texts ToolClass makes from numbers: counts in units of 万, masked phone numbers,
 * discounts and locale-aware number formats. The first three are table tests on plain values. The
 * formatter tests need a TestEnvironment, because their output depends on the locale in the device
 * profile.
 */
#include "kernel/util/ToolClass.h"
#include "platform/foundation/DeviceProfile.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(ToolClassNumber, CountsInTenThousands)
{
    struct Case {
        std::int32_t count;
        const char* expected;
    };
    // From 10000 up the count is divided by 10000. Exact multiples have no decimal, others are
    // rounded to one: 20000 gives "2万", but 19999 is 1.9999 and gives "2.0万". Negative counts stay
    // plain digits, even -20000.
    const Case cases[] = {
        { 0, "0" },
        { 9999, "9999" },
        { -5, "-5" },
        { -20000, "-20000" },
        { 10000, "1万" },
        { 12345, "1.2万" },
        { 15000, "1.5万" },
        { 19999, "2.0万" },
        { 20000, "2万" },
        { 2147483647, "214748.4万" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolClass::numberTurnToString(c.count), c.expected) << c.count;
}

TEST(ToolClassNumber, PhoneMask)
{
    struct Case {
        const char* name;
        Fnd::Json value;
        const char* expected;
    };
    // With 8 or more UTF-16 units, the four at indexes 3 to 6 become stars and the rest stays, so
    // "12345678" keeps "123" and "8". Shorter text keeps its first character, followed by three
    // stars. Values without usable text give the "not bound" wording.
    const Case cases[] = {
        { "11 digits", "13812345678", "138****5678" },
        { "8 characters", "12345678", "123****8" },
        { "7 characters", "1234567", "1***" },
        { "1 character", "9", "9***" },
        { "non-ASCII counts in UTF-16 units", "一二三四五六七八九", "一二三****八九" },
        { "empty", "", "未绑定！" },
        { "the text (null)", "(null)", "未绑定！" },
        { "the null object", Fnd::Json::null(), "未绑定！" },
        { "nil", Fnd::Json(Fnd::Str()), "未绑定！" },
        { "a number is no text", Fnd::Json(13812345678LL), "未绑定！" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolClass::getjiamiphonenum(c.value), c.expected) << c.name;
}

TEST(ToolClassNumber, DiscountTexts)
{
    struct Case {
        Fnd::Json value;
        const char* removedZero;
        std::int32_t bits;
    };
    // The digit count includes trailing zeros: "9.50" gives 2 and "9.125" gives 3, while text
    // without a point gives 1. Zero and negative discounts have an empty text, yet their decimals
    // are still counted.
    const Case cases[] = {
        { "9.50", "9.5", 2 },
        { "9.55", "9.55", 2 },
        { "9.00", "9.0", 2 },
        { "9.05", "9.05", 2 },
        { "9.5", "9.0", 1 },
        { "9.125", "9.125", 3 },
        { "9", "", 1 },
        { "0.00", "", 2 },
        { "-1.50", "", 2 },
        { "abc", "", 1 },
        { "", "", 1 },
        { "(null)", "", 1 },
        { Fnd::Json::null(), "", 1 },
        { Fnd::Json(9.5), "", 1 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToolClass::discountRemoveEndZero(c.value), c.removedZero) << c.value.description();
        EXPECT_EQ(ToolClass::discountOfBitNumber(c.value), c.bits) << c.value.description();
    }
}

TEST(ToolClassNumber, SeparatedNumberFollowsTheLocale)
{
    TestSupport::TestEnvironment environment;
    EXPECT_EQ(ToolClass::seprateNumber("12345", 1), "12,345");
    EXPECT_EQ(ToolClass::seprateNumber("-1234567.5", 1), "-1,234,567.5");
    EXPECT_EQ(ToolClass::seprateNumber("999", 1), "999");
    EXPECT_EQ(ToolClass::seprateNumber("abc", 1), Fnd::Str());
    // The whole text must be a number: a valid start such as "12" is not enough, and the result is
    // nil, not empty text.
    EXPECT_EQ(ToolClass::seprateNumber("12a", 1), Fnd::Str());
    EXPECT_EQ(ToolClass::seprateNumber(Fnd::Str(), 1), Fnd::Str());
    Fnd::DeviceProfile::current().setLocaleId("de_DE");
    // The new locale counts from the next call on, so a formatter kept from the calls above would
    // fail here.
    EXPECT_EQ(ToolClass::seprateNumber("12345", 1), "12.345");
}

// Styles 2-4 are currency, percent and scientific; any other is a plain whole number.
TEST(ToolClassNumber, SeparatedNumberStyles)
{
    TestSupport::TestEnvironment environment;
    // 1234567.5 is a tie that lands on 1234568 both when rounding half up and when rounding half
    // to even, so this row does not tell the two apart. Percent multiplies by 100 first.
    struct {
        const char* text;
        std::uint64_t style;
        const char* expected;
    } cases[] = {
        { "1234567.5", 0, "1234568" },
        { "-1234.4", 7, "-1234" },
        { "12345", 2, "¥12,345.00" },
        { "0.5", 3, "50%" },
        { "12345", 4, "1.2345E4" },
    };
    for (auto& c : cases)
        EXPECT_EQ(ToolClass::seprateNumber(c.text, c.style), c.expected) << c.text << " style " << c.style;
}

}
