/*
 * Turns hex text held in JSON values into colours, with two paler variants, and averages an image
 * into one darkened colour. The string readers share one path: drop a leading '#', scan the hex
 * digits, keep the low 24 bits, then adjust the result. A JSON null gives opaque white, while text
 * that does not start with a hex digit gives nullopt, so callers can tell the two apart.
 */
#include "kernel/util/ToolClass.h"

#include "platform/foundation/Hex.h"
#include "platform/render/Image.h"
#include "platform/render/Painter.h"

#include <cmath>

namespace {

// The scanner's hexadecimal reading: an optional "0x", then digits up to the first other
// character; too large saturates. Nothing when no digit starts the text.
std::optional<std::uint32_t> toolClassScanHex(std::string_view text)
{
    // The prefix goes only when a hex digit follows it, so "0xZZ" keeps its "0" and reads as 0.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && Fnd::hexDigitValue(text[2]) >= 0)
        text.remove_prefix(2);
    if (text.empty() || Fnd::hexDigitValue(text[0]) < 0)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        int digit = Fnd::hexDigitValue(c);
        if (digit < 0)
            break;
        // Capping in every round keeps the 64-bit product from overflowing, however long the text
        // is.
        value = std::min<std::uint64_t>(value * 16 + static_cast<std::uint64_t>(digit), 0xFFFFFFFFull);
    }
    return static_cast<std::uint32_t>(value);
}

std::optional<std::uint32_t> toolClassHexValue(const Fnd::Str& text)
{
    if (text.isNil())
        return std::nullopt;
    std::string_view rest = text.utf8();
    if (!rest.empty() && rest.front() == '#')
        rest.remove_prefix(1);
    return toolClassScanHex(rest);
}

Gfx::Color toolClassPaleTint(const Gfx::Color& color)
{
    // Keeps 15% of the channel's distance from white: 0 becomes 0.85 and 1 stays 1. The result is
    // opaque, unlike the alpha fade.
    auto tint = [](double c) { return 1 - (1 - c) * 0.15; };
    return { tint(color.r), tint(color.g), tint(color.b), 1 };
}

}

Gfx::Color ToolClass::colorWithHex(std::uint32_t rgb)
{
    // The mask drops the bits above 24, so eight digits such as "FF112233" give 112233.
    return Gfx::Color::rgb(rgb & 0xFFFFFF);
}

std::optional<Gfx::Color> ToolClass::colorWithHexString(const Fnd::Json& value)
{
    if (value.isNull())
        return Gfx::Color::whiteColor();
    auto hex = toolClassHexValue(value.str());
    if (!hex)
        return std::nullopt;
    return colorWithHex(*hex);
}

std::optional<Gfx::Color> ToolClass::colorFadeWithHexString(const Fnd::Json& value)
{
    // Tested before the shared reader, which would also answer white but would then have it faded
    // to 0.1 alpha.
    if (value.isNull())
        return Gfx::Color::whiteColor();
    auto color = colorWithHexString(value);
    if (!color)
        return std::nullopt;
    return color->withAlpha(0.1);
}

std::optional<Gfx::Color> ToolClass::colorFadeWithHexStringX(const Fnd::Json& value)
{
    if (value.isNull())
        return Gfx::Color::whiteColor();
    auto color = colorWithHexString(value);
    if (!color)
        return std::nullopt;
    return toolClassPaleTint(*color);
}

Gfx::Color ToolClass::getDominantColor(const std::shared_ptr<const Gfx::Image>& image)
{
    if (!image)
        return Gfx::Color::black();
    Gfx::Size size = image->size();
    double width = std::floor(size.width);
    double height = std::floor(size.height);
    // Written as negated comparisons so that a NaN size is refused too.
    if (!(width >= 1) || !(height >= 1))
        return Gfx::Color::black();
    Gfx::Painter painter({ width, height }, 1);
    painter.drawImage(*image, { 0, 0, width, height });
    Gfx::Bitmap bitmap = painter.bitmap();
    if (bitmap.isEmpty())
        return Gfx::Color::black();
    // Premultiplied components, as a bitmap context with premultiplied alpha holds them.
    std::uint64_t red = 0, green = 0, blue = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            std::uint32_t argb = bitmap.pixel(x, y);
            red += (argb >> 16) & 0xFF;
            green += (argb >> 8) & 0xFF;
            blue += argb & 0xFF;
        }
    }
    std::uint64_t count = static_cast<std::uint64_t>(bitmap.width()) * static_cast<std::uint64_t>(bitmap.height());
    // The mean is an integer division, cut to a whole 0-255 step before scaling: a mean of 200
    // gives 200 / 255 * 0.55, about 0.43. No channel can exceed 0.55.
    auto channel = [count](std::uint64_t sum) { return static_cast<double>(sum / count) / 255.0 * 0.55; };
    return { channel(red), channel(green), channel(blue), 1 };
}
