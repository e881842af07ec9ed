/*
 * Reads and rewrites numbers held as text: lenient and strict parsing, a short form in units of 万,
 * locale formatting through ICU, phone number masking and discount fractions. The text parsers
 * rest on toolClassNumberPrefix, which lets only plain decimals reach strtod, so exponents, hex
 * and "inf" are not read as numbers. The methods that take JSON first require valid text and
 * otherwise answer with a fixed fallback.
 */
#include "kernel/util/ToolClass.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/IcuLibrary.h"
#include "platform/foundation/Text16.h"

#include <unicode/unum.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Valid text: a text, not empty and not "(null)".
bool toolClassValidText(const Fnd::Json& value)
{
    return value.isText() && Fnd::isValidText(value.str());
}

// The length of the plain decimal number (sign, digits, an optional fraction) the text starts
// with; 0 when it starts with no digit.
std::size_t toolClassNumberPrefix(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    // "5." and ".5" both count as numbers of length 2, while a lone "-" or "." has no digit and
    // gives 0.
    return digits == 0 ? 0 : i;
}

// The whole text as a plain decimal number.
std::optional<double> toolClassReadNumber(std::string_view text)
{
    const std::size_t length = toolClassNumberPrefix(text);
    // Anything left over fails the whole text: "12a" and " 12" give nothing here, while floatValue
    // reads both as 12.
    if (length == 0 || length != text.size())
        return std::nullopt;
    // The copy supplies the terminating null that strtod needs and a string_view does not promise.
    return std::strtod(std::string(text).c_str(), nullptr);
}

// The pieces of the text at ".", as the platform splits: "9.50" gives "9" and "50".
std::vector<std::string> toolClassSplitAtPoint(const std::string& text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t point = text.find('.', start);
        pieces.push_back(text.substr(start, point == std::string::npos ? std::string::npos : point - start));
        if (point == std::string::npos)
            return pieces;
        start = point + 1;
    }
}

}

double ToolClass::floatValue(std::string_view text)
{
    // For blank text the search gives npos; the clamp to the size keeps substr from throwing and
    // leaves an empty rest, read as 0.
    const std::size_t start = std::min(text.find_first_not_of(" \t\n"), text.size());
    const std::string_view rest = text.substr(start);
    const std::size_t length = toolClassNumberPrefix(rest);
    return length == 0 ? 0 : std::strtod(std::string(rest.substr(0, length)).c_str(), nullptr);
}

std::string ToolClass::numberTurnToString(std::int32_t count)
{
    // Negative counts also take this path and are written out in full.
    if (count <= 9999)
        return Fnd::format("%d", count);
    // Exact multiples get no decimal: 20000 gives "2万", while 12345 gives "1.2万". The rounding can
    // reach the next unit, as 19999 gives "2.0万".
    if (count % 10000 == 0)
        return Fnd::format("%d万", count / 10000);
    return Fnd::format("%.1f万", count / 10000.0);
}

Fnd::Str ToolClass::seprateNumber(const Fnd::Str& text, std::uint64_t style)
{
    if (text.isNil())
        return {};
    auto number = toolClassReadNumber(text.utf8());
    if (!number)
        return {};
    if (!Fnd::IcuLibrary::load())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    // Styles 1 to 4 are passed to ICU as its own style numbers; 0 and anything above 4 use the
    // decimal style, stripped down below.
    bool plain = style == 0 || style > 4;
    // Owning the formatter here closes it on each return path.
    std::unique_ptr<UNumberFormat, decltype(&unum_close)> formatter(
        unum_open(plain ? UNUM_DECIMAL : static_cast<UNumberFormatStyle>(style), nullptr, 0,
            Fnd::DeviceProfile::current().localeId().c_str(), nullptr, &status),
        &unum_close);
    if (U_FAILURE(status) || !formatter)
        return {};
    if (plain) {
        // No style: no grouping and no fraction digits.
        unum_setAttribute(formatter.get(), UNUM_GROUPING_USED, 0);
        unum_setAttribute(formatter.get(), UNUM_MAX_FRACTION_DIGITS, 0);
    }
    return Fnd::Str(Fnd::IcuLibrary::written([&](char16_t* buffer, int32_t capacity) {
        UErrorCode error = U_ZERO_ERROR;
        int32_t length = unum_formatDouble(formatter.get(), *number, buffer, capacity, nullptr, &error);
        // A buffer overflow is not a failure: ICU then returns the length it needs, which is
        // passed on. Other errors are reported as -1.
        return U_FAILURE(error) && error != U_BUFFER_OVERFLOW_ERROR ? -1 : length;
    }));
}

std::string ToolClass::getjiamiphonenum(const Fnd::Json& value)
{
    if (!toolClassValidText(value))
        return "未绑定！";
    const std::string& text = value.text();
    // From eight units on, the fourth to seventh are hidden: "13812345678" gives "138****5678".
    // Shorter text shows only its first unit, so "1234567" gives "1***".
    if (Fnd::Text16::length(text) >= 8)
        return Fnd::Text16::substring(text, 0, 3) + "****" + Fnd::Text16::substringFrom(text, 7);
    return Fnd::Text16::substring(text, 0, 1) + "***";
}

std::string ToolClass::discountRemoveEndZero(const Fnd::Json& value)
{
    if (!toolClassValidText(value))
        return "";
    const std::string& text = value.text();
    // The point required here guarantees that the split below yields a second piece. Text without
    // one, such as "9", gives an empty result.
    if (!(value.doubleValue() > 0) || text.find('.') == std::string::npos)
        return "";
    auto pieces = toolClassSplitAtPoint(text);
    const std::string& integerPart = pieces[0];
    std::string fraction = pieces[1];
    if (Fnd::Json(fraction).doubleValue() > 0 && Fnd::Text16::length(fraction) >= 2) {
        // Drops the zero from a two-digit fraction: "9.50" gives "9.5", while "9.55" stays as it
        // is.
        if (Fnd::Text16::substringFrom(fraction, 1) == "0")
            fraction = Fnd::Text16::substring(fraction, 0, 1);
    } else {
        fraction = "0";
    }
    return integerPart + "." + fraction;
}

std::int32_t ToolClass::discountOfBitNumber(const Fnd::Json& value)
{
    if (!toolClassValidText(value))
        return 1;
    const std::string& text = value.text();
    if (text.find('.') == std::string::npos)
        return 1;
    auto digits = static_cast<std::int32_t>(Fnd::Text16::length(toolClassSplitAtPoint(text)[1]));
    // The result is at least 1: "9." and "9.5" both give 1, and "9.55" gives 2.
    return digits >= 2 ? digits : 1;
}
