#include "platform/render/FontTable.h"

#include "platform/foundation/Log.h"
#include "platform/render/Font.h"
#include <mutex>
#include <set>
#include <string>

namespace Gfx {

namespace {

enum class FontNameKind { Unknown, Latin, Cjk };

struct ParsedFontName {
    FontNameKind kind { FontNameKind::Unknown };
    bool bold { false };
};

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
    if (auto dash = name.find('-'); dash != std::string_view::npos) {
        family = name.substr(0, dash);
        style = name.substr(dash + 1);
    }
    ParsedFontName parsed;
    if (family == "HelveticaNeue" || family == "Helvetica" || family == "Arial" || family == "ArialMT")
        parsed.kind = FontNameKind::Latin;
    else if (family.starts_with("PingFang"))
        parsed.kind = FontNameKind::Cjk;
    if (parsed.kind == FontNameKind::Unknown)
        return parsed;
    if (fontTableBoldStyle(style))
        parsed.bold = true;
    else if (!fontTableRegularStyle(style))
        parsed.kind = FontNameKind::Unknown;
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
        if (reported.insert(font.name).second)
            Fnd::log("font: unknown font name \"" + font.name + "\", using the system font");
    }
    return { cjkFamily, boldWeight(font.weight) };
}

}
