/*
 * Turns a font name into a pinned family with a bold flag, and into line metrics, through one
 * parse of the name. The name is split at its first dash into family and style; faceFor and
 * metricsFor both go by that parse, so the drawn face and the line height agree on which names are
 * known. A name that fails on either half is treated as the system font. The only state kept
 * between calls is the set of names already logged, guarded by a mutex.
 */
#include "platform/render/FontTable.h"

#include "platform/foundation/Log.h"
#include "platform/render/Font.h"
#include <mutex>
#include <set>
#include <string>

namespace Gfx {

namespace {

enum class FontNameKind { Unknown, Latin, Cjk };

// The face of the kit a font name stands in for; it decides the line metrics.
enum class KitFace { System, PingFang, HelveticaNeue, Helvetica };

// The defaults are themselves an answer: Unknown with the System face is what a failed parse
// returns, and metricsFor relies on that to give unknown names the system metrics.
struct ParsedFontName {
    FontNameKind kind { FontNameKind::Unknown };
    KitFace kitFace { KitFace::System };
    bool bold { false };
};

// Ascent, descent and leading in em.
struct EmMetrics {
    double ascent;
    double descent;
    double leading;
};

constexpr EmMetrics emMetricsOf(KitFace face)
{
    switch (face) {
    case KitFace::PingFang:
        return { 1.06, 0.34, 0 };
    case KitFace::HelveticaNeue:
        return { 0.952, 0.213, 0.028 };
    case KitFace::Helvetica:
        return { 0.920, 0.230, 0 };
    case KitFace::System:
        break;
    }
    // The System case breaks out of the switch to reach this, which also gives the function a
    // return value on every path.
    return { 0.952, 0.241, 0 };
}

FontMetrics scaled(KitFace face, double size)
{
    // Em values times the size give points: the system face at 10 has ascent 9.52, descent 2.41
    // and no leading, a line of 11.93.
    EmMetrics em = emMetricsOf(face);
    return { em.ascent * size, em.descent * size, em.leading * size };
}

bool fontTableBoldStyle(std::string_view style)
{
    return style == "Bold" || style == "Semibold" || style == "SemiBold" || style == "Heavy" || style == "Black"
        || style == "BoldMT";
}

bool fontTableRegularStyle(std::string_view style)
{
    return style.empty() || style == "Regular" || style == "Medium" || style == "Light" || style == "Thin"
        || style == "UltraLight" || style == "Ultralight";
}

ParsedFontName parseFontTableName(std::string_view name)
{
    std::string_view family = name;
    std::string_view style;
    // Only the first dash splits, so "Arial-BoldMT" gives "Arial" and "BoldMT", while "ArialMT"
    // has no dash and keeps an empty style, which counts as regular.
    if (auto dash = name.find('-'); dash != std::string_view::npos) {
        family = name.substr(0, dash);
        style = name.substr(dash + 1);
    }
    ParsedFontName parsed;
    if (family == "HelveticaNeue") {
        parsed.kind = FontNameKind::Latin;
        parsed.kitFace = KitFace::HelveticaNeue;
    } else if (family == "Helvetica" || family == "Arial" || family == "ArialMT") {
        parsed.kind = FontNameKind::Latin;
        parsed.kitFace = KitFace::Helvetica;
    } else if (family.starts_with("PingFang")) {
        parsed.kind = FontNameKind::Cjk;
        parsed.kitFace = KitFace::PingFang;
    }
    if (parsed.kind == FontNameKind::Unknown)
        return parsed;
    // A known family with a style in neither list, such as "Helvetica-Oblique", is reset whole,
    // family included, so it ends up as Unknown and not as a regular Helvetica.
    if (fontTableBoldStyle(style))
        parsed.bold = true;
    else if (!fontTableRegularStyle(style))
        parsed = {};
    return parsed;
}

bool boldWeight(Font::Weight weight) { return weight == Font::Weight::Semibold || weight == Font::Weight::Bold; }

}

bool FontTable::isKnownName(std::string_view name)
{
    return name.empty() || parseFontTableName(name).kind != FontNameKind::Unknown;
}

FontFace FontTable::faceFor(const Font& font)
{
    // The font's weight counts only here and for unknown names. A known name carries its weight in
    // its style, so "HelveticaNeue" with weight Bold is still drawn regular.
    if (font.name.empty())
        return { cjkFamily, boldWeight(font.weight) };
    auto parsed = parseFontTableName(font.name);
    switch (parsed.kind) {
    case FontNameKind::Latin:
        return { latinFamily, parsed.bold };
    case FontNameKind::Cjk:
        return { cjkFamily, parsed.bold };
    case FontNameKind::Unknown:
        break;
    }
    static std::mutex mutex;
    static std::set<std::string> reported;
    {
        std::lock_guard lock(mutex);
        // The insert succeeds only the first time a name is seen, which limits the log to one line
        // per name; the lock covers both the set and the log call.
        if (reported.insert(font.name).second)
            Fnd::log("font: unknown font name \"" + font.name + "\", using the system font");
    }
    return { cjkFamily, boldWeight(font.weight) };
}

FontMetrics FontTable::metricsFor(const Font& font)
{
    // An unknown name takes the system font, and so its metrics.
    KitFace face = font.name.empty() ? KitFace::System : parseFontTableName(font.name).kitFace;
    return scaled(face, font.size);
}

FontMetrics FontTable::fallbackMetrics(double size) { return scaled(KitFace::PingFang, size); }

bool FontTable::fallsBackToCjk(char32_t code)
{
    // Both ends of each range are included: U+4E00 falls back, U+0041 matches no range and stays
    // in the font's own face.
    return (code >= 0x3000 && code <= 0x303F) // CJK symbols and punctuation
        || (code >= 0x3040 && code <= 0x30FF) // hiragana, katakana
        || (code >= 0x31F0 && code <= 0x31FF) // katakana phonetic extensions
        || (code >= 0x3400 && code <= 0x4DBF) // ideographs, extension A
        || (code >= 0x4E00 && code <= 0x9FFF) // unified ideographs
        || (code >= 0xF900 && code <= 0xFAFF) // compatibility ideographs
        || (code >= 0xFE30 && code <= 0xFE4F) // CJK compatibility forms
        || (code >= 0xFF01 && code <= 0xFF60) // full-width forms
        || (code >= 0xFF65 && code <= 0xFF9F) // half-width katakana
        || (code >= 0xFFE0 && code <= 0xFFE6) // full-width signs
        || (code >= 0x1B000 && code <= 0x1B16F) // kana supplement and extensions
        || (code >= 0x20000 && code <= 0x3FFFF); // ideographs, extension B and later, compatibility supplement
}

}
