#include "platform/render/FontConfig.h"

#include "platform/foundation/Log.h"
#include "platform/render/Font.h"
#include "platform/render/FontTable.h"
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <string_view>

namespace Gfx {

struct FontConfig::Impl {
    FcConfig* config { nullptr };
    PangoFontMap* fontMap { nullptr };
    PangoContext* context { nullptr };
    bool complete { true };

    ~Impl()
    {
        if (context)
            g_object_unref(context);
        if (fontMap)
            g_object_unref(fontMap);
        if (config)
            FcConfigDestroy(config);
    }
};

const std::vector<FontConfig::Face>& FontConfig::faces()
{
    static const std::vector<Face> list {
        { "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", 0, "Liberation Sans" },
        { "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf", 0, "Liberation Sans" },
        { "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2, "Noto Sans CJK SC" },
        { "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2, "Noto Sans CJK SC" },
    };
    return list;
}

namespace {

// Reads one face of a font file into the configuration's application fonts. When the face at
// the index is not the expected family (another packaging of the collection), the whole file
// is added instead, so the family is still found.
bool fontConfigAddFace(FcConfig* config, const FontConfig::Face& face)
{
    const auto* file = reinterpret_cast<const FcChar8*>(face.file.c_str());
    FcFontSet* set = FcConfigGetFonts(config, FcSetApplication);
    int count = 0;
    FcPattern* pattern = set ? FcFreeTypeQuery(file, static_cast<unsigned>(face.index), nullptr, &count) : nullptr;
    FcChar8* family = nullptr;
    if (pattern && FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch
        && std::string_view(reinterpret_cast<const char*>(family)) == face.family && FcFontSetAdd(set, pattern))
        return true;
    if (pattern)
        FcPatternDestroy(pattern);
    if (set)
        Fnd::logWarning("font: " + face.file.string() + " holds no " + face.family + " at its index; reading the whole file");
    return FcConfigAppFontAddFile(config, file);
}

}

FontConfig::FontConfig()
    : m_impl(std::make_unique<Impl>())
{
    // An empty configuration: no configuration files, no host fonts, no aliases. The first
    // face added makes its set of application fonts.
    m_impl->config = FcConfigCreate();
    for (auto& face : faces()) {
        if (!fontConfigAddFace(m_impl->config, face)) {
            m_impl->complete = false;
            Fnd::logWarning("font: cannot load " + face.file.string());
        }
    }

    m_impl->fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(m_impl->fontMap), m_impl->config);
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(m_impl->fontMap), 72);

    m_impl->context = pango_font_map_create_context(m_impl->fontMap);
    pango_cairo_context_set_resolution(m_impl->context, 72);
    pango_context_set_round_glyph_positions(m_impl->context, FALSE);
    pango_context_set_base_dir(m_impl->context, PANGO_DIRECTION_LTR);
    PangoLanguage* language = pango_language_from_string("zh-cn");
    pango_context_set_language(m_impl->context, language);

    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(m_impl->context, options);
    cairo_font_options_destroy(options);
}

FontConfig::~FontConfig() = default;

FontConfig& FontConfig::shared()
{
    static FontConfig* instance = new FontConfig; // lives as long as the process
    return *instance;
}

bool FontConfig::isComplete() const { return m_impl->complete; }

void* FontConfig::fontMap() const { return m_impl->fontMap; }

void* FontConfig::context() const { return m_impl->context; }

void* FontConfig::newDescription(const Font& font) const
{
    FontFace face = FontTable::faceFor(font);
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, face.family.c_str());
    pango_font_description_set_weight(description, face.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, font.italic ? PANGO_STYLE_OBLIQUE : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(description, font.size * PANGO_SCALE);
    return description;
}

std::string FontConfig::resolvedFamily(const Font& font)
{
    auto* description = static_cast<PangoFontDescription*>(newDescription(font));
    PangoFont* loaded = pango_font_map_load_font(m_impl->fontMap, m_impl->context, description);
    pango_font_description_free(description);
    if (!loaded)
        return {};
    PangoFontDescription* actual = pango_font_describe(loaded);
    std::string family = pango_font_description_get_family(actual) ? pango_font_description_get_family(actual) : "";
    if (pango_font_description_get_weight(actual) >= PANGO_WEIGHT_BOLD)
        family += " Bold";
    pango_font_description_free(actual);
    g_object_unref(loaded);
    return family;
}

}
