#include "platform/render/FontConfig.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WriteBehind.h"
#include "platform/render/Font.h"
#include "platform/render/FontTable.h"
#include "platform/render/FontsUsedRecord.h"
#include "platform/render/StreamedFontFace.h"
#include "platform/render/TextLayout.h"
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>
#include <fontconfig/fcfreetype.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace Gfx {

struct FontConfig::Impl {
    FcConfig* config { nullptr };
    PangoFontMap* fontMap { nullptr };
    PangoContext* context { nullptr };
    bool complete { true };
    int facesRead { 0 };
    bool cjkStreamed[2] { false, false }; // regular, bold
    // The shared instance's record of the fonts laid out first (fonts-used), the fonts ahead and
    // those of them text was laid out in (warmed, or by a screen first).
    std::filesystem::path recordFile;
    std::vector<Font> recorded;
    std::vector<Font> ahead;
    std::vector<Font> warm;
    // Set while a font is warmed: it is not recorded as a screen's.
    bool warming { false };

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
    // Lives as long as the process: a thread making the instance ahead may read it at the exit.
    static const auto* list = new std::vector<Face> {
        { "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", 0, "Liberation Sans" },
        { "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf", 0, "Liberation Sans" },
        { "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2, "Noto Sans CJK SC" },
        { "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2, "Noto Sans CJK SC" },
    };
    return *list;
}

struct FontConfig::Cache {
    std::map<std::string, std::string> entries;
    bool changed { false };
};

namespace {

    using FontCache = FontConfig::Cache;

    // The first line of the cache: its format and the fontconfig that wrote it.
    std::string fontCacheHeader() { return "zentho-fonts 1 fontconfig " + std::to_string(FcGetVersion()); }

    // A face's key in the cache: "file\tindex\tsize\tmtime"; empty when the file is missing.
    std::string fontCacheKey(const FontConfig::Face& face)
    {
        struct stat status;
        if (::stat(face.file.c_str(), &status) != 0)
            return {};
        return face.file.string() + '\t' + std::to_string(face.index) + '\t' + std::to_string(status.st_size) + '\t'
            + std::to_string(status.st_mtim.tv_sec) + '.' + std::to_string(status.st_mtim.tv_nsec);
    }

    // The cache file's entries: key, then the face's pattern as fontconfig writes it
    // (FcNameUnparse: one line, no tab), and a last line "end". Nothing when it is missing, cut
    // short or of another format.
    FontCache fontCacheRead(const std::filesystem::path& file)
    {
        FontCache cache;
        auto& entries = cache.entries;
        auto text = file.empty() ? std::nullopt : Fnd::AtomicFile::read(file);
        if (!text)
            return cache;
        std::string_view rest = *text;
        if (!rest.ends_with("\nend\n"))
            return cache;
        rest.remove_suffix(4);
        bool first = true;
        while (!rest.empty()) {
            auto end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            if (first) {
                if (line != fontCacheHeader())
                    return cache;
                first = false;
                continue;
            }
            auto split = line.rfind('\t');
            if (split != std::string_view::npos)
                entries.emplace(line.substr(0, split), line.substr(split + 1));
        }
        return cache;
    }

    void fontCacheWrite(const std::filesystem::path& file, const FontCache& cache, FontConfig::CacheWrite write)
    {
        std::string text = fontCacheHeader() + '\n';
        for (const auto& [key, pattern] : cache.entries)
            text += key + '\t' + pattern + '\n';
        text += "end\n";
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        auto* environment = Fnd::Environment::currentOrNull();
        if (write == FontConfig::CacheWrite::Behind && environment)
            environment->get<Fnd::WriteBehind>().write(file, [text = std::move(text)] { return text; }, 0600);
        else
            Fnd::AtomicFile::write(file, text, 0600);
    }

    bool fontIsFamily(FcPattern* pattern, const char* family)
    {
        FcChar8* found = nullptr;
        return FcPatternGetString(pattern, FC_FAMILY, 0, &found) == FcResultMatch
            && std::string_view(reinterpret_cast<const char*>(found)) == family;
    }

    // The face's pattern read from its file; null when the face at its index is not of its family.
    FcPattern* fontQuery(const FontConfig::Face& face)
    {
        int count = 0;
        FcPattern* pattern = FcFreeTypeQuery(
            reinterpret_cast<const FcChar8*>(face.file.c_str()), static_cast<unsigned>(face.index), nullptr, &count);
        if (pattern && !fontIsFamily(pattern, face.family)) {
            FcPatternDestroy(pattern);
            return nullptr;
        }
        return pattern;
    }

    // The pattern as the cache keeps it; empty when it does not fit on one line.
    std::string fontCacheLine(FcPattern* pattern)
    {
        FcChar8* text = FcNameUnparse(pattern);
        if (!text)
            return {};
        std::string line(reinterpret_cast<const char*>(text));
        FcStrFree(text);
        return line.find_first_of("\t\n") == std::string::npos ? line : std::string();
    }

    // The coverages parsed from the cache lines, by their text: the two weights of a family cover
    // the same characters, and a CJK face's coverage is most of its line and of its parsing.
    struct FontCharsets {
        std::map<std::string, FcCharSet*, std::less<>> parsed;
        ~FontCharsets()
        {
            for (auto& [text, charset] : parsed)
                FcCharSetDestroy(charset);
        }
    };

    // The pattern of a cache line, its coverage parsed once for all the lines that share it.
    FcPattern* fontCacheParse(const std::string& line, FontCharsets& charsets)
    {
        constexpr std::string_view tag = ":charset=";
        auto start = line.find(tag);
        // A coverage holds ranges of hexadecimal digits: the next ':' ends it.
        auto end = start == std::string::npos ? start : line.find(':', start + tag.size());
        if (start == std::string::npos || (start > 0 && line[start - 1] == '\\'))
            return FcNameParse(reinterpret_cast<const FcChar8*>(line.c_str()));
        if (end == std::string::npos)
            end = line.size();
        auto text = std::string_view(line).substr(start + tag.size(), end - start - tag.size());
        auto found = charsets.parsed.find(text);
        if (found == charsets.parsed.end()) {
            FcPattern* alone = FcNameParse(reinterpret_cast<const FcChar8*>(line.substr(start, end - start).c_str()));
            FcCharSet* charset = nullptr;
            if (!alone || FcPatternGetCharSet(alone, FC_CHARSET, 0, &charset) != FcResultMatch)
                charset = nullptr;
            if (charset)
                found = charsets.parsed.emplace(std::string(text), FcCharSetCopy(charset)).first;
            if (alone)
                FcPatternDestroy(alone);
            if (!charset)
                return FcNameParse(reinterpret_cast<const FcChar8*>(line.c_str()));
        }
        const std::string rest = line.substr(0, start) + line.substr(end);
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(rest.c_str()));
        if (pattern && !FcPatternAddCharSet(pattern, FC_CHARSET, found->second)) {
            FcPatternDestroy(pattern);
            return nullptr;
        }
        return pattern;
    }

    // Adds one face to the configuration's application fonts: its pattern from the cache, or read
    // from the file (and put into the cache). When the face at the index is not the expected family
    // (another packaging of the collection), the whole file is added instead, so the family is
    // still found.
    bool fontConfigAddFace(
        FcConfig* config, const FontConfig::Face& face, FontCache& cache, FontCharsets& charsets, int& facesRead)
    {
        FcFontSet* set = FcConfigGetFonts(config, FcSetApplication);
        std::string key = fontCacheKey(face);
        if (!set || key.empty())
            return false;
        if (auto cached = cache.entries.find(key); cached != cache.entries.end()) {
            FcPattern* pattern = fontCacheParse(cached->second, charsets);
            if (pattern && fontIsFamily(pattern, face.family) && FcFontSetAdd(set, pattern))
                return true;
            if (pattern)
                FcPatternDestroy(pattern);
            cache.entries.erase(cached);
            cache.changed = true;
        }

        const auto* file = reinterpret_cast<const FcChar8*>(face.file.c_str());
        ++facesRead;
        if (FcPattern* pattern = fontQuery(face)) {
            if (auto line = fontCacheLine(pattern); !line.empty()) {
                cache.entries[key] = std::move(line);
                cache.changed = true;
            }
            if (FcFontSetAdd(set, pattern))
                return true;
            FcPatternDestroy(pattern);
        }
        Fnd::logWarning(
            "font: " + face.file.string() + " holds no " + face.family + " at its index; reading the whole file");
        return FcConfigAppFontAddFile(config, file);
    }

}

namespace {

    // The fonts a first start warms, which has no record yet: what the record of the first
    // starts holds (the launch ad, the consent pop-up and the home page on the default 375-point
    // screen), in the order of their first use; the 14-point CJK fonts are warmed first anyway.
    const std::vector<Font>& firstScreensFonts()
    {
        static const auto* fonts = new std::vector<Font> {
            Font::system(15),
            Font::system(12),
            Font::system(13),
            Font::boldSystem(18),
            Font::boldSystem(15),
            Font::system(17),
            Font::boldSystem(16),
            Font::system(10),
            Font::system(9),
            Font::boldSystem(12),
        };
        return *fonts;
    }

}

FontConfig::FontConfig(const std::filesystem::path& cacheFile, CacheWrite write)
    : FontConfig(cacheFile, write, fontCacheRead(cacheFile))
{
}

FontConfig::FontConfig(const std::filesystem::path& cacheFile, CacheWrite write, Cache cache)
    : m_impl(std::make_unique<Impl>())
{
    // An empty configuration: no configuration files, no host fonts, no aliases. fontconfig
    // makes the set of application fonts only when it adds a file or folder: adding a path
    // that is no folder makes the empty set.
    m_impl->config = FcConfigCreate();
    FcConfigAppFontAddDir(m_impl->config, reinterpret_cast<const FcChar8*>("/dev/null"));
    FontCharsets charsets;
    for (auto& face : faces()) {
        if (!fontConfigAddFace(m_impl->config, face, cache, charsets, m_impl->facesRead)) {
            m_impl->complete = false;
            Fnd::logWarning("font: cannot load " + face.file.string());
        }
    }
    if (cache.changed && !cacheFile.empty())
        fontCacheWrite(cacheFile, cache, write);

    // Pango's font map initialises fontconfig's default configuration on a thread of its own
    // and waits for it before the first text: that reads the host's configuration files and
    // the caches of every host font, which this process never uses. The first configuration
    // made becomes the current one, so there is nothing left to initialise.
    static const bool madeCurrent = FcConfigSetCurrent(m_impl->config);
    (void)madeCurrent;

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

namespace {

    // Where the thread making the shared instance ahead hands it back (FontConfig::whenReady):
    // the blocks waiting for it, queued on the main loop when the thread ends. The loop is
    // forgotten when its Environment goes, so a thread that ends later queues nothing.
    struct FontHandback {
        std::mutex mutex;
        std::condition_variable ended;
        Fnd::RunLoop* loop { nullptr };
        std::vector<std::function<void()>> waiting;
        Fnd::BusyToken busy;
        bool finished { false };

        // The thread, once its instance is made.
        void finish()
        {
            std::lock_guard lock(mutex);
            finished = true;
            if (loop) {
                for (auto& block : waiting)
                    loop->dispatchAsync(std::move(block));
            }
            waiting.clear();
            busy.end();
            ended.notify_all();
        }
    };

    // An Environment's side of the handback: made after its run loop, so it goes first.
    struct FontHandbackSlot {
        explicit FontHandbackSlot(Fnd::Environment& environment)
            : loop(environment.get<Fnd::RunLoop>())
        {
        }
        ~FontHandbackSlot()
        {
            auto kept = handback.lock();
            if (!kept)
                return;
            std::lock_guard lock(kept->mutex);
            if (kept->loop != &loop)
                return;
            kept->loop = nullptr;
            kept->waiting.clear();
            kept->busy.end();
        }
        Fnd::RunLoop& loop;
        std::weak_ptr<FontHandback> handback;
    };

    // The shared instance's set-up ahead of it, a step a turn: its cache, then the faces
    // missing there read one at a time (their cache lines).
    struct FontSetUpAhead {
        std::optional<FontCache> cache;
        std::size_t faces { 0 };
        std::map<std::string, std::string> read;
        bool made { false };
        // Whether a thread began making the instance (FontConfig::makeSharedAhead).
        bool begunAhead { false };
        // The instance being made on a thread of its own (FontConfig::makeSharedAhead), and
        // its stop: set, the thread warms no further font ahead.
        std::shared_future<FontConfig*> madeAhead;
        std::shared_ptr<std::atomic<bool>> stopAhead;
        std::shared_ptr<FontHandback> handback;
    };
    FontSetUpAhead& fontSetUpAhead()
    {
        static auto* ahead = new FontSetUpAhead; // lives as long as the process
        return *ahead;
    }

    // A file of the shared instance in the data folder's caches; none without an environment.
    std::filesystem::path sharedFontFile(const char* name)
    {
        auto* environment = Fnd::Environment::currentOrNull();
        return environment ? environment->dataDir() / "Caches" / name : std::filesystem::path();
    }

    std::filesystem::path sharedFontCacheFile() { return sharedFontFile("fonts"); }

    std::filesystem::path sharedFontRecordFile() { return sharedFontFile("fonts-used"); }

}

namespace {

    // How far the warm-up got: the CJK faces shaped (regular, then bold).
    struct FontWarmUp {
        int shaped { 0 };
    };
    FontWarmUp& fontWarmUp()
    {
        static FontWarmUp state;
        return state;
    }

    // Lays a short text out in the font: pango's fontset of it (fontconfig's sort, on pango's
    // thread), its faces at that size and HarfBuzz's are made.
    void fontWarmLayOut(FontConfig& config, const Font& font, const char* text)
    {
        TextLayout layout(&config);
        layout.setFont(font);
        layout.setText(text);
        layout.measure();
    }

}

FontConfig& FontConfig::shared()
{
    static FontConfig* instance = [] {
        auto& ahead = fontSetUpAhead();
        if (ahead.madeAhead.valid()) {
            // Waits for the thread to finish the faces or the font ahead it is warming; it
            // warmed the faces, the warm-up steps warm the fonts it left.
            ahead.stopAhead->store(true);
            auto* made = ahead.madeAhead.get();
            ahead = {};
            ahead.made = true;
            ahead.begunAhead = true;
            fontWarmUp().shaped = 2;
            return made;
        }
        auto file = sharedFontCacheFile();
        // The cache the steps read, with the lines they read from faces missing there.
        FontCache cache = ahead.cache ? std::move(*ahead.cache) : fontCacheRead(file);
        for (auto& [key, line] : ahead.read)
            cache.changed = cache.entries.try_emplace(key, std::move(line)).second || cache.changed;
        auto* made = new FontConfig(file, CacheWrite::Behind, std::move(cache));
        made->takeRecord(sharedFontRecordFile());
        ahead = {};
        ahead.made = true;
        return made;
    }(); // lives as long as the process
    return *instance;
}

bool FontConfig::setUpStep()
{
    auto& ahead = fontSetUpAhead();
    if (ahead.made)
        return false;
    if (ahead.madeAhead.valid()) {
        shared();
        return false;
    }
    if (!ahead.cache) {
        ahead.cache = fontCacheRead(sharedFontCacheFile());
        return true;
    }
    while (ahead.faces < faces().size()) {
        const Face& face = faces()[ahead.faces++];
        std::string key = fontCacheKey(face);
        if (key.empty() || ahead.cache->entries.contains(key))
            continue;
        if (FcPattern* pattern = fontQuery(face)) {
            if (auto line = fontCacheLine(pattern); !line.empty())
                ahead.read.emplace(std::move(key), std::move(line));
            FcPatternDestroy(pattern);
        }
        return true;
    }
    shared();
    return false;
}

void FontConfig::whenSetUp(std::function<void()> then)
{
    Fnd::RunLoop::main().dispatchAsync([then = std::move(then)]() mutable {
        // A thread making the instance hands it back on a later turn: no turn waits for it.
        if (!isReady())
            whenReady(std::move(then));
        else if (setUpStep())
            whenSetUp(std::move(then));
        else
            then();
    });
}

bool FontConfig::warmUpStep()
{
    auto& state = fontWarmUp();
    if (!fontSetUpAhead().made)
        return setUpStep() || state.shaped < 2;
    if (state.shaped >= 2)
        return shared().warmNextAhead();
    shared().warmCjk(state.shaped++ == 1);
    return true;
}

void FontConfig::makeSharedAhead()
{
    auto& ahead = fontSetUpAhead();
    // Not when the steps or a first use began it already.
    if (ahead.made || ahead.cache || ahead.madeAhead.valid())
        return;
    auto file = sharedFontCacheFile();
    auto recordFile = sharedFontRecordFile();
    auto stop = std::make_shared<std::atomic<bool>>(false);
    // At the main thread's priority: its first text waits for this thread.
    std::packaged_task<FontConfig*()> making([file, recordFile, stop] {
        auto* made = new FontConfig(file, CacheWrite::Now);
        made->takeRecord(recordFile);
        made->warmCjk(false);
        made->warmCjk(true);
        while (!stop->load() && made->warmNextAhead()) { }
        return made;
    });
    auto handback = std::make_shared<FontHandback>();
    ahead.begunAhead = true;
    ahead.stopAhead = stop;
    ahead.madeAhead = making.get_future().share();
    ahead.handback = handback;
    std::thread([making = std::move(making), handback]() mutable {
        making();
        handback->finish();
    }).detach();
}

bool FontConfig::isReady()
{
    auto& ahead = fontSetUpAhead();
    return !ahead.madeAhead.valid() || ahead.madeAhead.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void FontConfig::whenReady(std::function<void()> then)
{
    if (isReady()) {
        then();
        return;
    }
    auto& ahead = fontSetUpAhead();
    ahead.stopAhead->store(true);
    auto& handback = *ahead.handback;
    {
        std::lock_guard lock(handback.mutex);
        if (!handback.finished) {
            if (!handback.loop) {
                auto& slot = Fnd::Environment::current().get<FontHandbackSlot>();
                slot.handback = ahead.handback;
                handback.loop = &slot.loop;
                handback.busy = slot.loop.beginBusy(Fnd::BusyKind::Work, "fonts made ahead");
            }
            handback.waiting.push_back(std::move(then));
            return;
        }
    }
    then();
}

bool FontConfig::isMadeAhead() { return fontSetUpAhead().begunAhead; }

bool FontConfig::waitForHandback()
{
    auto& ahead = fontSetUpAhead();
    if (!ahead.handback)
        return false;
    auto& handback = *ahead.handback;
    std::unique_lock lock(handback.mutex);
    if (handback.finished || handback.waiting.empty())
        return false;
    handback.ended.wait(lock, [&] { return handback.finished; });
    return true;
}

void FontConfig::takeRecord(const std::filesystem::path& recordFile)
{
    m_impl->recordFile = recordFile;
    m_impl->recorded = FontsUsedRecord::read(recordFile);
    m_impl->ahead = m_impl->recorded.empty() ? firstScreensFonts() : m_impl->recorded;
}

std::vector<Font> FontConfig::fontsAhead() const { return m_impl->ahead; }

bool FontConfig::isWarm(const Font& font) const
{
    return std::find(m_impl->warm.begin(), m_impl->warm.end(), font) != m_impl->warm.end();
}

void FontConfig::noteLaidOut(const Font& font)
{
    auto& ahead = m_impl->ahead;
    if (std::find(ahead.begin(), ahead.end(), font) != ahead.end() && !isWarm(font))
        m_impl->warm.push_back(font);
    auto& recorded = m_impl->recorded;
    if (m_impl->warming || m_impl->recordFile.empty() || recorded.size() >= FontsUsedRecord::fontsAtMost
        || !FontsUsedRecord::isRecordable(font) || std::find(recorded.begin(), recorded.end(), font) != recorded.end())
        return;
    recorded.push_back(font);
    auto* environment = Fnd::Environment::currentOrNull();
    if (!environment)
        return;
    // The changes of one turn make one write; its folder is made beside the main thread too.
    environment->get<Fnd::WriteBehind>().write(
        m_impl->recordFile,
        [folder = m_impl->recordFile.parent_path(), text = FontsUsedRecord::text(recorded)] {
            std::error_code ignored;
            std::filesystem::create_directories(folder, ignored);
            return text;
        },
        0600);
}

void FontConfig::warmLayOut(const Font& font, const char* text)
{
    m_impl->warming = true;
    fontWarmLayOut(*this, font, text);
    m_impl->warming = false;
}

void FontConfig::warmCjk(bool bold) { warmLayOut(bold ? Font::boldSystem(14) : Font::system(14), "中文"); }

bool FontConfig::warmNextAhead()
{
    for (const auto& font : m_impl->ahead) {
        if (isWarm(font))
            continue;
        // Latin letters and Chinese: a Latin face's fallback to the CJK face is made too.
        warmLayOut(font, "中文 Ag1");
        return true;
    }
    return false;
}

void FontConfig::letAheadFinish()
{
    auto& ahead = fontSetUpAhead();
    if (ahead.madeAhead.valid())
        ahead.madeAhead.wait();
}

bool FontConfig::isComplete() const { return m_impl->complete; }

int FontConfig::facesRead() const { return m_impl->facesRead; }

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

void FontConfig::openFacesAhead()
{
    for (const auto& face : faces()) {
        if (std::string_view(face.family) == FontTable::cjkFamily)
            StreamedFontFace::openAhead(face.file, face.index);
    }
}

void FontConfig::prepareFor(const Font& font, std::string_view text)
{
    FontFace face = FontTable::faceFor(font);
    bool& streamed = m_impl->cjkStreamed[face.bold ? 1 : 0];
    if (streamed)
        return;
    if (face.family != FontTable::cjkFamily
        && std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return;
    streamed = true;
    // Pango's fonts take the face from their pattern, made from the configuration's pattern of
    // the face when a font is first made: the face goes there before any text uses it.
    FcFontSet* set = FcConfigGetFonts(m_impl->config, FcSetApplication);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern* pattern = set->fonts[i];
        int weight = FC_WEIGHT_REGULAR;
        FcChar8* file = nullptr;
        int index = 0;
        FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
        if (!fontIsFamily(pattern, FontTable::cjkFamily) || (weight >= FC_WEIGHT_DEMIBOLD) != face.bold
            || FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch
            || FcPatternGetInteger(pattern, FC_INDEX, 0, &index) != FcResultMatch)
            continue;
        if (auto* opened = static_cast<FT_Face>(StreamedFontFace::face(reinterpret_cast<const char*>(file), index)))
            FcPatternAddFTFace(pattern, FC_FT_FACE, opened);
    }
}

std::string FontConfig::resolvedFamily(const Font& font)
{
    prepareFor(font, {});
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
