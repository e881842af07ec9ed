/*
 * Builds two sorted lookup maps from a pair of parallel character lists and rewrites UTF-8 text
 * through them one UTF-16 unit at a time. The constructor loads both lists and rebuildMaps derives
 * both maps from them; a setter replaces one list and derives both maps again. Conversions only
 * read the maps, so the work of pairing the lists is done once per change of a list and not per
 * text.
 */
#include "kernel/texts/ZMChineseConvert.h"

#include "kernel/texts/LanguageManage.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Units in this range are halves of a UTF-16 pair and stand for no character alone.
bool isChineseListSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// Strict UTF-8 to UTF-16; nothing when the bytes are not valid UTF-8.
std::optional<std::u16string> chineseListUnits(std::string_view bytes)
{
    std::u16string units;
    // The byte count is an upper bound: one to three bytes give one unit, four bytes give two.
    units.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        auto lead = static_cast<unsigned char>(bytes[i]);
        char32_t code;
        std::size_t length;
        // The smallest code this length may carry. It rejects overlong forms: C0 80 decodes to 0,
        // which is below 0x80.
        char32_t minimum;
        if (lead < 0x80) {
            code = lead;
            length = 1;
            minimum = 0;
        } else if ((lead & 0xE0) == 0xC0) {
            code = lead & 0x1F;
            length = 2;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            code = lead & 0x0F;
            length = 3;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            code = lead & 0x07;
            length = 4;
            minimum = 0x10000;
        } else
            return std::nullopt;
        if (i + length > bytes.size())
            return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || isChineseListSurrogate(code))
            return std::nullopt;
        if (code < 0x10000)
            units.push_back(static_cast<char16_t>(code));
        else {
            // Split into a surrogate pair: U+20000 leaves 0x10000, whose upper ten bits give D840
            // and lower ten give DC00. Such a character takes two positions in a list, which
            // counts when the lists are paired by index.
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        }
        i += length;
    }
    return units;
}

// Gives nil, with a log line, when the file cannot be read or is not strict UTF-8. The decoding
// here is only a check; the text is kept as UTF-8 and rebuildMaps decodes it again.
Fnd::Str readChineseList(const char* name)
{
    auto bytes = Fnd::Bundle::main().readFile(name);
    if (!bytes) {
        Fnd::log(std::string("ZMChineseConvert: cannot read ") + name);
        return {};
    }
    if (!chineseListUnits(*bytes)) {
        Fnd::log(std::string("ZMChineseConvert: ") + name + " is not UTF-8 text");
        return {};
    }
    return Fnd::Str(std::move(*bytes));
}

// Writes one unit as UTF-8. Three bytes suffice for 16 bits: 0x4E07 becomes E4 B8 87. The unit
// must not be a surrogate, which holds because convert and the maps both leave surrogates out.
void appendChineseListUnit(std::string& out, char16_t unit)
{
    if (unit < 0x80)
        out.push_back(static_cast<char>(unit));
    else if (unit < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (unit >> 6)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
        out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
}

}

ZMChineseConvert::ZMChineseConvert(Fnd::Environment&)
    : m_simplifiedCode(readChineseList(simplifiedFileName))
    , m_traditionalCode(readChineseList(traditionalFileName))
{
    // Needs both lists, so it runs after the member initialisers have read them.
    rebuildMaps();
}

ZMChineseConvert::~ZMChineseConvert() = default;

ZMChineseConvert& ZMChineseConvert::getInstance()
{
    // Environment::get makes the instance once, under its lock.
    return Fnd::Environment::current().get<ZMChineseConvert>();
}

std::string ZMChineseConvert::languageAutoConvert(const Fnd::Str& text)
{
    if (!Fnd::isValidText(text))
        return {};
    // Tested before getInstance, so this call does not load the lists while the language in use is
    // not traditional.
    if (!LanguageManage::usesTraditionalCharacters())
        return text.utf8();
    return getInstance().convertSimplifiedToTraditional(text).utf8();
}

Fnd::Str ZMChineseConvert::convertSimplifiedToTraditional(const Fnd::Str& text) const
{
    return convert(text, m_toTraditional);
}

Fnd::Str ZMChineseConvert::convertTraditionalToSimplified(const Fnd::Str& text) const
{
    return convert(text, m_toSimplified);
}

Fnd::Str ZMChineseConvert::sharedConvertSimplifiedToTraditional(const Fnd::Str& text)
{
    return getInstance().convertSimplifiedToTraditional(text);
}

Fnd::Str ZMChineseConvert::sharedConvertTraditionalToSimplified(const Fnd::Str& text)
{
    return getInstance().convertTraditionalToSimplified(text);
}

void ZMChineseConvert::setSimplifiedCode(Fnd::Str code)
{
    m_simplifiedCode = std::move(code);
    // Both maps are rebuilt because each pairs one list with the other. When both lists are to
    // change, the maps are built from one new and one old list until the second setter has run.
    rebuildMaps();
}

void ZMChineseConvert::setTraditionalCode(Fnd::Str code)
{
    m_traditionalCode = std::move(code);
    rebuildMaps();
}

void ZMChineseConvert::rebuildMaps()
{
    // A nil list (or one that is not UTF-8) lists nothing, so every unit maps to itself.
    auto simplified = chineseListUnits(m_simplifiedCode.utf8()).value_or(std::u16string());
    auto traditional = chineseListUnits(m_traditionalCode.utf8()).value_or(std::u16string());

    // Example: searched "AAB" with partner "XYB" gives the single entry A to X. The second A is
    // ignored, and B is left out because it pairs with itself.
    auto build = [](const std::u16string& searched, const std::u16string& partner) {
        UnitMap map;
        // One flag for each possible 16-bit value, so a unit can index it directly.
        std::vector<bool> seen(0x10000, false);
        for (std::size_t k = 0; k < searched.size(); ++k) {
            char16_t unit = searched[k];
            if (seen[unit])
                continue; // the first occurrence decides
            // Marked before the partner is checked: a first occurrence without a usable partner
            // also settles the unit, and a later one cannot map it.
            seen[unit] = true;
            // Halves of a pair are no characters of their own; a position past the end of
            // the other list leaves the character as it is.
            if (isChineseListSurrogate(unit) || k >= partner.size() || isChineseListSurrogate(partner[k]))
                continue;
            // Identical pairs are not stored, since partnerOf returns an unlisted unit as it is.
            if (partner[k] != unit)
                map.emplace_back(unit, partner[k]);
        }
        // partnerOf needs this order for its binary search and for its test against the first
        // entry. The seen flags keep the keys unique.
        std::sort(map.begin(), map.end());
        map.shrink_to_fit();
        return map;
    };
    m_toTraditional = build(simplified, traditional);
    m_toSimplified = build(traditional, simplified);
}

char16_t ZMChineseConvert::partnerOf(const UnitMap& map, char16_t unit)
{
    // Below the first listed unit (ASCII and the like): no search.
    if (map.empty() || unit < map.front().first)
        return unit;
    // Finds the first entry not below the unit, which may be a larger one or the end, so the key
    // is compared again before its partner is used.
    auto found = std::lower_bound(
        map.begin(), map.end(), unit, [](const auto& entry, char16_t key) { return entry.first < key; });
    return found != map.end() && found->first == unit ? found->second : unit;
}

// Decodes by hand instead of through chineseListUnits, which would refuse the whole text for one
// bad byte. Here such a byte is copied and the scan goes on from the next one.
Fnd::Str ZMChineseConvert::convert(const Fnd::Str& text, const UnitMap& map)
{
    if (!Fnd::isValidText(text))
        return {};
    const std::string& in = text.utf8();
    std::string out;
    // Spare room of an eighth, as a partner may need more UTF-8 bytes than the unit it replaces.
    out.reserve(in.size() + in.size() / 8);
    std::size_t i = 0;
    const std::size_t size = in.size();
    while (i < size) {
        auto lead = static_cast<unsigned char>(in[i]);
        if (lead < 0x80) {
            appendChineseListUnit(out, partnerOf(map, lead));
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0 && i + 1 < size && (static_cast<unsigned char>(in[i + 1]) & 0xC0) == 0x80) {
            char16_t unit = static_cast<char16_t>(((lead & 0x1F) << 6) | (in[i + 1] & 0x3F));
            // An overlong form such as C1 81 fails this test and falls through to the byte copy at
            // the end of the loop.
            if (unit >= 0x80) {
                appendChineseListUnit(out, partnerOf(map, unit));
                i += 2;
                continue;
            }
        } else if ((lead & 0xF0) == 0xE0 && i + 2 < size && (static_cast<unsigned char>(in[i + 1]) & 0xC0) == 0x80
            && (static_cast<unsigned char>(in[i + 2]) & 0xC0) == 0x80) {
            char16_t unit
                = static_cast<char16_t>(((lead & 0x0F) << 12) | ((in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F));
            // Excludes overlong forms and encoded surrogates, so appendChineseListUnit is not
            // given half a pair.
            if (unit >= 0x800 && !isChineseListSurrogate(unit)) {
                appendChineseListUnit(out, partnerOf(map, unit));
                i += 3;
                continue;
            }
        } else if ((lead & 0xF8) == 0xF0 && i + 3 < size) {
            // Outside the Basic Multilingual Plane: passes unchanged.
            out.append(in, i, 4);
            i += 4;
            continue;
        }
        // A byte that starts no valid sequence is kept as it is.
        out.push_back(static_cast<char>(lead));
        ++i;
    }
    return Fnd::Str(std::move(out));
}
