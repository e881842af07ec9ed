/*
 * Pins down Base64 in both directions and the difference between its two decoding modes. The
 * strict default returns no value for malformed text, while IgnoreUnknown skips foreign characters
 * and returns what it could decode.
 */
#include "platform/foundation/Base64.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Fnd::Base64;

TEST(Base64, EncodesWithPadding)
{
    struct Case {
        // A std::string, since the last case contains a zero byte and needs its explicit length of
        // 4.
        std::string bytes;
        const char* text;
    };
    const Case cases[] = {
        { "", "" },
        { "f", "Zg==" },
        { "fo", "Zm8=" },
        { "foo", "Zm9v" },
        { "foob", "Zm9vYg==" },
        { "fooba", "Zm9vYmE=" },
        { "foobar", "Zm9vYmFy" },
        { "中文", "5Lit5paH" },
        { std::string("\x00\xFF\xFE\x3F", 4), "AP/+Pw==" },
    };
    for (auto& c : cases) {
        EXPECT_EQ(Base64::encode(c.bytes), c.text);
        EXPECT_EQ(Base64::decode(c.text), c.bytes) << c.text;
    }
    // The bits of FB FF split into 62, 63 and, filled up with zeros, 60, which gives "+/8" and one
    // "=".
    std::vector<std::uint8_t> bytes { 0xFB, 0xFF };
    EXPECT_EQ(Base64::encode(bytes), "+/8=");
    EXPECT_EQ(Base64::decodeBytes("+/8="), bytes);
}

TEST(Base64, StrictDecodingRefusesAnythingOutsideTheAlphabet)
{
    const char* refused[] = {
        "Zg", // no padding
        "Zg=", // short padding
        "Zm9v\n", // a line break
        "Zm9v\r\nYmFy",
        " Zm9v",
        "Zm 9v",
        "Zm9v====",
        "Z===",
        "Zg==Zg==", // padding inside
        "Zm-v", // URL-safe alphabet
        "Zm_v",
        "Zm9\xC3\xA9",
        "=Zm9",
    };
    for (const char* text : refused)
        EXPECT_EQ(Base64::decode(text), std::nullopt) << text;
    // Empty text is valid and decodes to an empty string, which differs from the nullopt of a
    // refusal.
    EXPECT_EQ(Base64::decode(""), std::string());
}

// Two characters carry 12 bits, enough for one byte, but a lone one carries only 6 and is dropped.
TEST(Base64, LenientDecodingSkipsUnknownCharactersAndStopsAtPadding)
{
    struct Case {
        const char* text;
        std::string bytes;
    };
    const Case cases[] = {
        { "Zm9v\nYmFy", "foobar" },
        { "Zm 9v*YmFy\r\n", "foobar" },
        { "Zg==Zm9v", "f" }, // decoding ends at "="
        { "Zg", "f" }, // padding not required
        { "Zm9vY", "foo" }, // a lone last character gives nothing
        { "", "" },
        { "***", "" },
    };
    for (auto& c : cases)
        EXPECT_EQ(Base64::decode(c.text, Base64::Mode::IgnoreUnknown), c.bytes) << c.text;
}

}
