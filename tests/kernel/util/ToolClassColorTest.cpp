/*
 * Pins the colours ToolClass makes from numbers, from hex text in JSON values and from images. Hex
 * lookups return an optional, so text that is no colour (nullopt) stays apart from JSON null,
 * which counts as white; the faded variants keep the same split. The dominant-colour test builds
 * tiny bitmaps whose average can be worked out by hand.
 */
#include "kernel/util/ToolClass.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Image.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The input is JSON, not a string, so that one table can hold text, null, nil text and a number.
struct HexCase {
    const char* name;
    Fnd::Json input;
    std::optional<Gfx::Color> expected;
};

const Gfx::Color opaqueRed { 1, 0, 0, 1 };

TEST(ToolClassColor, HexIntegerIgnoresBitsAboveTheColour)
{
    EXPECT_EQ(ToolClass::colorWithHex(0x288DFF), Gfx::Color::rgb(0x288DFF));
    // The top byte is dropped, not read as alpha: the result is green at alpha 1.
    EXPECT_EQ(ToolClass::colorWithHex(0xFF000000u | 0x00FF00), (Gfx::Color { 0, 1, 0, 1 }));
}

TEST(ToolClassColor, HexStringReadsFromItsStart)
{
    // "#FF" is read as the number 0xFF, so it fills the low byte and gives blue. Parsing needs a
    // digit right after the optional prefix: "#GG0000" has none, while "FF0000zz" keeps what came
    // before the z.
    const HexCase cases[] = {
        { "hash", "#FF0000", opaqueRed },
        { "bare", "FF0000", opaqueRed },
        { "0x prefix", "0xFF0000", opaqueRed },
        { "top byte ignored", "#80FF0000", opaqueRed },
        { "lower case", "#ff0000", opaqueRed },
        { "stops at the first non-digit", "FF0000zz", opaqueRed },
        { "short value", "#FF", Gfx::Color::rgb(0x0000FF) },
        { "overflow saturates", "#FFFFFFFFFFFF", Gfx::Color::whiteColor() },
        { "no leading digit", "#GG0000", std::nullopt },
        { "empty", "", std::nullopt },
        { "only a hash", "#", std::nullopt },
        { "JSON null is white", Fnd::Json::null(), Gfx::Color::whiteColor() },
        { "nil text", Fnd::Json(Fnd::Str()), std::nullopt },
        { "a number is no text", Fnd::Json(255), std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolClass::colorWithHexString(c.input), c.expected) << c.name;
}

TEST(ToolClassColor, FadedVariants)
{
    EXPECT_EQ(ToolClass::colorFadeWithHexString("#FF0000"), (Gfx::Color { 1, 0, 0, 0.1 }));
    EXPECT_EQ(ToolClass::colorFadeWithHexString(Fnd::Json::null()), Gfx::Color::whiteColor());
    EXPECT_EQ(ToolClass::colorFadeWithHexString("#GG0000"), std::nullopt);

    auto grey = ToolClass::colorFadeWithHexStringX("#000000");
    ASSERT_TRUE(grey);
    // Black rises to 0.85 per channel and white stays at 1, with alpha left at 1: this variant
    // lightens the colour instead of making it transparent.
    EXPECT_NEAR(grey->r, 0.85, 1e-12);
    EXPECT_NEAR(grey->g, 0.85, 1e-12);
    EXPECT_NEAR(grey->b, 0.85, 1e-12);
    EXPECT_EQ(grey->a, 1);
    EXPECT_EQ(ToolClass::colorFadeWithHexStringX("#FFFFFF"), Gfx::Color::whiteColor());
    EXPECT_EQ(ToolClass::colorFadeWithHexStringX(Fnd::Json::null()), Gfx::Color::whiteColor());
    EXPECT_EQ(ToolClass::colorFadeWithHexStringX("zz"), std::nullopt);
}

TEST(ToolClassColor, DominantColourIsTheDarkenedAverage)
{
    TestSupport::TestEnvironment environment;
    auto plain = [](int width, int height, Gfx::Color color) {
        Gfx::Bitmap bitmap(width, height);
        bitmap.fill(color);
        return Gfx::Image::make(std::move(bitmap));
    };

    Gfx::Color white = ToolClass::getDominantColor(plain(8, 4, Gfx::Color::whiteColor()));
    // A plain white image averages 1 per channel, so the 0.55 is the darkening factor alone.
    EXPECT_NEAR(white.r, 0.55, 1e-9);
    EXPECT_NEAR(white.g, 0.55, 1e-9);
    EXPECT_NEAR(white.b, 0.55, 1e-9);
    EXPECT_EQ(white.a, 1);

    // Half red, half blue: each channel averages 127 (integer division of 255 / 2).
    Gfx::Bitmap halves(2, 1);
    halves.setRgba(0, 0, { 255, 0, 0, 255 });
    halves.setRgba(1, 0, { 0, 0, 255, 255 });
    Gfx::Color mixed = ToolClass::getDominantColor(Gfx::Image::make(std::move(halves)));
    EXPECT_NEAR(mixed.r, 127 / 255.0 * 0.55, 1e-9);
    EXPECT_NEAR(mixed.g, 0, 1e-9);
    EXPECT_NEAR(mixed.b, 127 / 255.0 * 0.55, 1e-9);

    EXPECT_EQ(ToolClass::getDominantColor(nullptr), Gfx::Color::black());
}

}
