/*
 * Expands printf-like format strings over type-tagged arguments. One pass in formatArgs copies
 * literal runs, parses a conversion into a FormatSpec, picks its argument by position or in turn,
 * and reads the value by the argument's own kind, not by the conversion letter. Texts go through
 * formatDescribe and formatPadText; numbers are first brought to a fixed C type and then handed to
 * snprintf by formatPrintf, so pattern and value agree. A misfit is logged through formatComplain
 * and the output goes on.
 */
#include "platform/foundation/Format.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Str.h"
#include "platform/foundation/Text16.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace Fnd {

namespace {

// An absent width or precision differs from zero: without a precision %f prints snprintf's default
// six decimals, while "%.f" stores 0 and prints none.
struct FormatSpec {
    std::string flags;
    std::optional<std::size_t> width;
    std::optional<std::size_t> precision;
    bool wide { false }; // l, ll, q, z, j or t
    char conversion { 0 };
};

// Gives the text for %@ and %s, and the fallback when a text meets a numeric conversion. A new
// kind needs its own case here, or it yields an empty string.
std::string formatDescribe(const FormatArg& arg)
{
    switch (arg.kind()) {
    case FormatArg::Kind::Signed:
        return std::to_string(arg.signedValue());
    case FormatArg::Kind::Unsigned:
        return std::to_string(arg.unsignedValue());
    case FormatArg::Kind::Double:
        return Json(arg.doubleValue()).description();
    case FormatArg::Kind::Text:
        return std::string(arg.textValue());
    case FormatArg::Kind::CText:
        return arg.cTextValue() ? std::string(arg.cTextValue()) : std::string("(null)");
    case FormatArg::Kind::Str:
        return arg.strValue().described();
    case FormatArg::Kind::Json:
        return arg.jsonValue().description();
    }
    return {};
}

bool formatIsText(const FormatArg& arg)
{
    auto kind = arg.kind();
    return kind == FormatArg::Kind::Text || kind == FormatArg::Kind::CText || kind == FormatArg::Kind::Str
        || (kind == FormatArg::Kind::Json && !arg.jsonValue().isNumber());
}

// Pads with spaces even under the "0" flag. A character outside the 16-bit range counts as two
// units, so alone in width 4 it gets two spaces. A text longer than the width is returned whole.
std::string formatPadText(std::string text, const FormatSpec& spec)
{
    if (!spec.width)
        return text;
    std::size_t units = Text16::length(text);
    if (units >= *spec.width)
        return text;
    std::string padding(*spec.width - units, ' ');
    return spec.flags.find('-') != std::string::npos ? text + padding : padding + text;
}

// The caller must pass a value whose type matches modifier and conversion: long long or unsigned
// long long with "ll", double with an empty modifier. snprintf cannot check this itself.
std::string formatPrintf(const FormatSpec& spec, std::string_view lengthModifier, char conversion, auto value)
{
    std::string pattern = "%" + spec.flags;
    if (spec.width)
        pattern += std::to_string(*spec.width);
    if (spec.precision)
        pattern += "." + std::to_string(*spec.precision);
    pattern += lengthModifier;
    pattern += conversion;
    char buffer[128];
    int length = std::snprintf(buffer, sizeof buffer, pattern.c_str(), value);
    if (length < 0)
        return {};
    if (static_cast<std::size_t>(length) < sizeof buffer)
        return std::string(buffer, static_cast<std::size_t>(length));
    // snprintf returned the full length needed, so the second run gets that plus the terminator:
    // "%200d" needs 200, uses 201 bytes and is trimmed back to 200.
    std::string out(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(out.data(), out.size(), pattern.c_str(), value);
    out.resize(static_cast<std::size_t>(length));
    return out;
}

void formatComplain(std::string_view format, const std::string& what)
{
    log("format: " + what + " in \"" + std::string(format) + "\"");
}

// Casting a NaN or an out-of-range double to an integer is undefined, hence the checks first. In
// range the cast truncates toward zero: -2.7 becomes -2.
std::int64_t formatClampToInteger(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<std::int64_t>::min()))
        return std::numeric_limits<std::int64_t>::min();
    // The int64 maximum rounds up to 2^63 as a double, so >= is needed to catch 2^63 itself.
    if (value >= static_cast<double>(std::numeric_limits<std::int64_t>::max()))
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(value);
}


}

std::string formatArgs(std::string_view format, std::span<const FormatArg> args)
{
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t nextArgument = 0;
    std::size_t usedArguments = 0;

    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        if (c != '%') {
            std::size_t next = format.find('%', i);
            if (next == std::string_view::npos)
                next = format.size();
            out.append(format.substr(i, next - i));
            i = next;
            continue;
        }
        std::size_t start = i++;
        if (i < format.size() && format[i] == '%') {
            out += '%';
            ++i;
            continue;
        }

        FormatSpec spec;
        std::optional<std::size_t> position;
        auto readNumber = [&]() -> std::optional<std::size_t> {
            if (i >= format.size() || format[i] < '0' || format[i] > '9')
                return std::nullopt;
            std::size_t number = 0;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
                // Capping at each digit keeps long digit runs from overflowing and bounds the
                // padding; "99999" reads as 4096 with its digits all consumed.
                number = std::min<std::size_t>(number * 10 + static_cast<std::size_t>(format[i] - '0'), 4096);
                ++i;
            }
            return number;
        };
        // Positional argument: digits followed by "$".
        {
            // Digits may be a position or a width, which shows only at the "$". For "%2$d"
            // position becomes 1; for "%5d" the index goes back and 5 is read again as the width.
            // A leading 0 is left for the flags.
            std::size_t save = i;
            if (i < format.size() && format[i] != '0') {
                auto number = readNumber();
                if (number && *number > 0 && i < format.size() && format[i] == '$') {
                    position = *number - 1;
                    ++i;
                } else
                    i = save;
            }
        }
        while (i < format.size() && std::string_view("-0+ #'").find(format[i]) != std::string_view::npos) {
            if (format[i] != '\'' && spec.flags.find(format[i]) == std::string::npos)
                spec.flags += format[i];
            ++i;
        }
        spec.width = readNumber();
        if (i < format.size() && format[i] == '.') {
            ++i;
            spec.precision = readNumber().value_or(0);
        }
        while (i < format.size() && std::string_view("hlqzjtL").find(format[i]) != std::string_view::npos) {
            if (format[i] != 'h')
                spec.wide = true;
            ++i;
        }
        if (i >= format.size()) {
            // The string ended inside a conversion; its raw text is kept, so "50%" stays "50%".
            formatComplain(format, "unfinished conversion");
            out.append(format.substr(start));
            break;
        }
        spec.conversion = format[i++];
        std::string_view specText = format.substr(start, i - start);

        // Checked before an argument is picked, so an unknown conversion uses none up: "%k %d"
        // with 7 gives "%k 7". It also keeps letters outside this list from reaching snprintf
        // through the default case below.
        if (std::string_view("@sdiuxXofFeEgGaAcC").find(spec.conversion) == std::string_view::npos) {
            formatComplain(format, "unknown conversion " + std::string(specText));
            out.append(specText);
            continue;
        }
        // Positional conversions leave nextArgument alone, so "%2$@ %@" takes the second argument
        // and then the first.
        std::size_t index = position ? *position : nextArgument++;
        if (index >= args.size()) {
            formatComplain(format, "no argument for " + std::string(specText));
            continue;
        }
        usedArguments = std::max(usedArguments, index + 1);
        const FormatArg& arg = args[index];

        auto mismatch = [&]() {
            formatComplain(format, "argument " + std::to_string(index + 1) + " does not fit " + std::string(specText));
        };

        switch (spec.conversion) {
        case '@':
            out += formatPadText(formatDescribe(arg), spec);
            break;
        case 's':
            if (!formatIsText(arg))
                mismatch();
            out += formatPadText(formatDescribe(arg), spec);
            break;
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
        case 'c':
        case 'C': {
            std::optional<std::int64_t> signedValue;
            std::optional<std::uint64_t> unsignedValue;
            switch (arg.kind()) {
            case FormatArg::Kind::Signed:
                signedValue = arg.signedValue();
                break;
            case FormatArg::Kind::Unsigned:
                unsignedValue = arg.unsignedValue();
                break;
            case FormatArg::Kind::Double:
                // A plain double under an integer conversion is logged and cut, 12.5 to 12; a Json
                // double below is cut without a log line.
                mismatch();
                signedValue = formatClampToInteger(arg.doubleValue());
                break;
            case FormatArg::Kind::Json:
                if (arg.jsonValue().isNumber()) {
                    if (arg.jsonValue().isDouble())
                        signedValue = formatClampToInteger(arg.jsonValue().doubleValue());
                    else
                        signedValue = arg.jsonValue().int64Value();
                    break;
                }
                [[fallthrough]];
            default:
                mismatch();
                out += formatPadText(formatDescribe(arg), spec);
                continue;
            }
            if (spec.conversion == 'c' || spec.conversion == 'C') {
                // A negative value becomes a huge unsigned one and fails the range check, so like
                // 0 it yields an empty text, which is still padded to the width.
                std::uint64_t code = signedValue ? static_cast<std::uint64_t>(*signedValue) : *unsignedValue;
                std::string character;
                if (code > 0 && code <= 0x10FFFF) {
                    std::u16string units;
                    if (code >= 0x10000) {
                        // Splits the code into a surrogate pair: 0x1F600 less 0x10000 is 0xF600,
                        // giving 0xD83D and 0xDE00.
                        units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
                        units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
                    } else
                        units += static_cast<char16_t>(code);
                    character = Text16::fromUtf16(units);
                }
                out += formatPadText(character, spec);
            } else if (spec.conversion == 'd' || spec.conversion == 'i') {
                long long value = signedValue ? *signedValue
                                              : static_cast<long long>(std::min<std::uint64_t>(*unsignedValue, std::numeric_limits<long long>::max()));
                // Above the signed maximum the value prints as unsigned, because the clamped copy
                // would show a different number.
                if (unsignedValue && *unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<long long>::max()))
                    out += formatPrintf(spec, "ll", 'u', static_cast<unsigned long long>(*unsignedValue));
                else
                    out += formatPrintf(spec, "ll", 'd', value);
            } else {
                unsigned long long value;
                // The 32-bit cast drops the upper half before widening: -1 prints as ffffffff
                // under %x, but as sixteen f digits under %lx.
                if (unsignedValue)
                    value = *unsignedValue;
                else if (!spec.wide && *signedValue < 0)
                    value = static_cast<std::uint32_t>(*signedValue);
                else
                    value = static_cast<unsigned long long>(*signedValue);
                out += formatPrintf(spec, "ll", spec.conversion, value);
            }
            break;
        }
        default: { // floating-point conversions
            double value = 0;
            switch (arg.kind()) {
            case FormatArg::Kind::Double:
                value = arg.doubleValue();
                break;
            case FormatArg::Kind::Signed:
                mismatch();
                value = static_cast<double>(arg.signedValue());
                break;
            case FormatArg::Kind::Unsigned:
                mismatch();
                value = static_cast<double>(arg.unsignedValue());
                break;
            case FormatArg::Kind::Json:
                // A numeric Json converts without complaint, while plain integers above are logged
                // and still converted: 3 under %.2f gives "3.00".
                if (arg.jsonValue().isNumber()) {
                    value = arg.jsonValue().doubleValue();
                    break;
                }
                [[fallthrough]];
            default:
                mismatch();
                out += formatPadText(formatDescribe(arg), spec);
                continue;
            }
            out += formatPrintf(spec, "", spec.conversion, value);
            break;
        }
        }
    }
    // Counts the arguments past the highest one used, since positions may go backwards.
    if (usedArguments < args.size())
        log("format: " + std::to_string(args.size() - usedArguments) + " unused argument(s) in \"" + std::string(format) + "\"");
    return out;
}

}
