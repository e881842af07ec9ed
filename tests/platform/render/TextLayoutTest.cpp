#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/AttributedText.h"
#include "platform/render/FontConfig.h"
#include "platform/render/FontTable.h"
#include "platform/render/FontsUsedRecord.h"
#include "platform/render/Painter.h"
#include "platform/render/StreamedFontFace.h"
#include "platform/render/TextLayout.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

using Gfx::Font;
using Gfx::FontConfig;
using Gfx::LineBreakMode;
using Gfx::Size;
using Gfx::TextLayout;

namespace {

constexpr double textTolerance = 1e-3;

double lineHeightOf(const Font& font) { return Gfx::FontTable::metricsFor(font).lineHeight(); }
// The line height of text holding CJK characters: that of the fallback face when taller.
double cjkLineHeightOf(const Font& font) { return std::max(lineHeightOf(font), Gfx::FontTable::fallbackMetrics(font.size).lineHeight()); }

Size measureText(const std::string& text, const Font& font, double width = 0, double kern = 0, double spacing = 0,
    LineBreakMode mode = LineBreakMode::WordWrap)
{
    return TextLayout::measure(text, font, { width, 0 }, kern, spacing, mode);
}

}

TEST(FontConfigTest, LinesTakeTheMetricsOfTheFaceTheFontStandsFor)
{
    ASSERT_TRUE(FontConfig::shared().isComplete());
    // Ascent, descent and leading in em.
    struct Case {
        Font font;
        double ascent, descent, leading;
    } cases[] = {
        { Font::system(20), 0.952, 0.241, 0 },
        { Font::boldSystem(20), 0.952, 0.241, 0 },
        { Font::named("PingFangSC-Regular", 20), 1.06, 0.34, 0 },
        { Font::named("PingFangSC-Semibold", 20), 1.06, 0.34, 0 },
        { Font::named("HelveticaNeue", 20), 0.952, 0.213, 0.028 },
        { Font::named("HelveticaNeue-Bold", 20), 0.952, 0.213, 0.028 },
        { Font::named("HelveticaNeue-Medium", 20), 0.952, 0.213, 0.028 },
        { Font::named("Helvetica", 20), 0.920, 0.230, 0 },
        { Font::named("Helvetica-Bold", 20), 0.920, 0.230, 0 },
        { Font::named("Optima-Regular", 20), 0.952, 0.241, 0 }, // unknown: the system font's
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.font.name.empty() ? "system" : c.font.name);
        auto metrics = Gfx::FontTable::metricsFor(c.font);
        EXPECT_NEAR(metrics.ascent, c.ascent * 20, textTolerance);
        EXPECT_NEAR(metrics.descent, c.descent * 20, textTolerance);
        EXPECT_NEAR(metrics.leading, c.leading * 20, textTolerance);
        // A line of Latin text is that high; one holding a CJK character is 1.4 em.
        EXPECT_NEAR(measureText("Hello", c.font).height, (c.ascent + c.descent + c.leading) * 20, textTolerance);
        EXPECT_NEAR(measureText("Hello 世界", c.font).height, 1.4 * 20, textTolerance);
        // Metrics scale linearly with the size.
        Font doubled = c.font;
        doubled.size = 40;
        EXPECT_NEAR(Gfx::FontTable::metricsFor(doubled).lineHeight(), 2 * metrics.lineHeight(), textTolerance);
    }
}

TEST(FontConfigTest, CjkCharactersMakeTheirLineAsTallAsTheFallbackFace)
{
    Font font = Font::named("HelveticaNeue", 10);
    struct Case {
        const char* text;
        bool cjk;
    } cases[] = {
        { "abc 123", false },
        { "汉", true }, // ideograph
        { "かな", true }, // hiragana
        { "カナ", true }, // katakana
        { "a，b", true }, // full-width comma
        { "a。b", true }, // CJK full stop
        { "ＡＢ", true }, // full-width Latin
        { "𠀀", true }, // ideograph beyond the basic plane
        { "é ñ € “”", false },
        { "😀", false },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(measureText(c.text, font).height, c.cjk ? 14 : 11.93, textTolerance);
    }

    // Each line takes its own height: Latin, then CJK, then Latin.
    EXPECT_NEAR(measureText("abc\n汉字\nabc", font).height, 11.93 + 14 + 11.93, textTolerance);
    TextLayout spaced;
    spaced.setText("abc\n汉字");
    spaced.setFont(font);
    spaced.setLineSpacing(3);
    EXPECT_NEAR(spaced.measure().height, 11.93 + 3 + 14, textTolerance);

    // Attributed runs: the tallest face on the line wins, and a CJK run counts at its own size.
    Gfx::AttributedText text("ab汉");
    Gfx::TextAttributes small, big;
    small.font = Font::system(6);
    big.font = Font::named("Helvetica", 30);
    text.addAttributes({ 2, 1 }, small);
    EXPECT_NEAR(TextLayout::measure(text, {}, font).height, 11.93, textTolerance); // 1.4 × 6 < 1.193 × 10
    text.addAttributes({ 0, 1 }, big);
    EXPECT_NEAR(TextLayout::measure(text, {}, font).height, 34.5, textTolerance);
}

TEST(FontConfigTest, FontTableMapsNamesToPinnedFaces)
{
    struct Case {
        Font font;
        const char* family;
        bool bold;
    } cases[] = {
        { Font::system(14), "Noto Sans CJK SC", false },
        { Font::boldSystem(14), "Noto Sans CJK SC", true },
        { Font::system(14, Font::Weight::Medium), "Noto Sans CJK SC", false },
        { Font::system(14, Font::Weight::Semibold), "Noto Sans CJK SC", true },
        { Font::named("HelveticaNeue", 17), "Liberation Sans", false },
        { Font::named("HelveticaNeue-Bold", 11), "Liberation Sans", true },
        { Font::named("Helvetica-Bold", 11), "Liberation Sans", true },
        { Font::named("HelveticaNeue-Medium", 11), "Liberation Sans", false },
        { Font::named("PingFangSC-Regular", 11), "Noto Sans CJK SC", false },
        { Font::named("PingFangSC-Semibold", 11), "Noto Sans CJK SC", true },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.font.name.empty() ? "system" : c.font.name);
        auto face = Gfx::FontTable::faceFor(c.font);
        EXPECT_EQ(face.family, c.family);
        EXPECT_EQ(face.bold, c.bold);
        // The private configuration really draws that face, not a host substitute.
        EXPECT_EQ(FontConfig::shared().resolvedFamily(c.font), std::string(c.family) + (c.bold ? " Bold" : ""));
    }
}

TEST(FontConfigTest, UnknownNameTakesTheSystemFontAndLogsOnce)
{
    TestSupport::LogCapture log;
    auto face = Gfx::FontTable::faceFor(Font::named("Papyrus-Condensed", 12));
    Gfx::FontTable::faceFor(Font::named("Papyrus-Condensed", 30));
    auto lines = log.lines();
    EXPECT_EQ(face, (Gfx::FontFace { "Noto Sans CJK SC", false }));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Papyrus-Condensed"), std::string::npos);
    EXPECT_FALSE(Gfx::FontTable::isKnownName("Papyrus-Condensed"));
}

TEST(FontConfigTest, SeparateFontMapsMeasureIdentically)
{
    FontConfig first, second;
    const char* texts[] = { "Hello, world", "充值成功，请稍后查看", "Mixed 混排 text 123", "😀 emoji" };
    for (auto* text : texts) {
        for (auto& font : { Font::system(13), Font::named("HelveticaNeue", 17), Font::boldSystem(18) }) {
            TextLayout a(&first), b(&second);
            for (auto* layout : { &a, &b }) {
                layout->setText(text);
                layout->setFont(font);
                layout->setMaxSize({ 80, 0 });
            }
            EXPECT_EQ(a.measure(), b.measure()) << text;
        }
    }
}

// Text drawn with a font configuration: Latin, CJK and mixed, plain and bold, in a few sizes.
Gfx::Bitmap drawnWith(FontConfig& fonts)
{
    Gfx::Painter painter({ 200, 240 }, 2);
    const char* texts[] = { "Hello, world", "充值成功，请稍后查看", "Mixed 混排 text 123", "😀 emoji" };
    double y = 0;
    for (auto* text : texts) {
        for (auto& font : { Font::system(13), Font::named("HelveticaNeue", 17), Font::boldSystem(18) }) {
            TextLayout layout(&fonts);
            layout.setText(text);
            layout.setFont(font);
            layout.setMaxSize({ 200, 0 });
            layout.draw(painter, { 0, y, 200, 20 });
            y += 20;
        }
    }
    return painter.takeBitmap();
}

// The set-up reads the faces once and keeps what it read in the cache file; a set-up from the
// cache reads no face and draws the very same pixels. An entry that does not fit its face (or a
// cache of another format) is read again from the file.
TEST(FontConfigTest, CachedFacesDrawAsTheFacesRead)
{
    TestSupport::TestEnvironment environment;
    auto cacheFile = environment.root() / "Caches" / "fonts";
    FontConfig read(cacheFile);
    ASSERT_TRUE(read.isComplete());
    EXPECT_EQ(read.facesRead(), static_cast<int>(FontConfig::faces().size()));
    ASSERT_TRUE(std::filesystem::exists(cacheFile));
    Gfx::Bitmap expected = drawnWith(read);
    ASSERT_FALSE(expected == Gfx::Bitmap(expected.width(), expected.height()));

    FontConfig cached(cacheFile);
    EXPECT_TRUE(cached.isComplete());
    EXPECT_EQ(cached.facesRead(), 0);
    EXPECT_TRUE(drawnWith(cached) == expected);

    std::string text = *Fnd::AtomicFile::read(cacheFile);
    struct Case {
        const char* name;
        std::string text;
        int facesRead;
    } cases[] = {
        { "another family", std::string(text).replace(text.find(":familylang="), 0, "X"), 1 },
        { "another format", "zentho-fonts 0\n" + text.substr(text.find('\n') + 1), 4 },
        { "cut short", text.substr(0, text.size() / 2), 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Fnd::AtomicFile::write(cacheFile, c.text));
        FontConfig again(cacheFile);
        EXPECT_TRUE(again.isComplete());
        EXPECT_EQ(again.facesRead(), c.facesRead);
        EXPECT_TRUE(drawnWith(again) == expected);
        // The cache was written again: the next set-up reads nothing.
        EXPECT_EQ(FontConfig(cacheFile).facesRead(), 0);
    }
}

// Written behind (the process's own set-up), the cache reaches the disk after the turn of the loop,
// or when the Environment ends, and the next set-up reads it.
TEST(FontConfigTest, ACacheWrittenBehindIsThereForTheNextStart)
{
    for (bool turn : { true, false }) {
        SCOPED_TRACE(turn ? "after the turn" : "at the end");
        TestSupport::TestEnvironment environment({}, TestSupport::TestEnvironment::Start::First);
        auto cacheFile = environment.dataDir() / "Caches" / "fonts";
        {
            FontConfig first(cacheFile, FontConfig::CacheWrite::Behind);
            EXPECT_EQ(first.facesRead(), static_cast<int>(FontConfig::faces().size()));
        }
        EXPECT_FALSE(std::filesystem::exists(cacheFile));
        if (turn)
            ASSERT_TRUE(Fnd::RunLoop::main().runUntilIdle());
        else
            environment.restart();
        EXPECT_EQ(FontConfig(cacheFile).facesRead(), 0);
    }
}

// The process's own set-up made a step at a time (each in a turn of its own): the cache, then
// each face missing there read in a step of its own; the instance then reads no face itself and
// writes what the steps read into its cache. In a new process each: the shared instance is made
// once a process.
TEST(FontConfigTest, TheSharedSetUpReadsOneMissingFaceAStep)
{
    const int faces = static_cast<int>(FontConfig::faces().size());
    for (bool cached : { false, true }) {
        SCOPED_TRACE(cached ? "with a cache" : "first start");
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(
            {
                TestSupport::TestEnvironment environment({}, TestSupport::TestEnvironment::Start::First);
                auto cacheFile = environment.dataDir() / "Caches" / "fonts";
                if (cached)
                    FontConfig written(cacheFile);
                int steps = 0;
                while (FontConfig::setUpStep())
                    ++steps;
                // Once made, a step has nothing left to do.
                const bool again = FontConfig::setUpStep();
                const int made = FontConfig::shared().facesRead();
                const bool complete = FontConfig::shared().isComplete();
                // Text laid out before any warm-up is recorded for the next start.
                TextLayout::measure("新游", Font::system(19), {}, 0, 0, LineBreakMode::WordWrap);
                environment.restart();
                const int next = FontConfig(cacheFile).facesRead();
                const auto recorded = Gfx::FontsUsedRecord::read(environment.dataDir() / "Caches" / "fonts-used");
                const bool laidOutRecorded = recorded == std::vector<Font> { Font::system(19) };
                std::fprintf(stderr, "steps %d, again %d, read by the instance %d, complete %d, next start read %d, recorded %d\n",
                    steps, again, made, complete, next, laidOutRecorded);
                std::exit(steps == 1 + (cached ? 0 : faces) && !again && made == 0 && complete && next == 0 && laidOutRecorded ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

// Warmed over turns on the main thread: with the font cache written, a step reads it, one
// makes the instance, then one shapes Chinese text in the regular CJK face and one in the bold
// (both read from then on). In a new process: the shared instance is made once a process.
TEST(FontConfigTest, TheWarmUpShapesEachCjkWeightInAStepOfItsOwn)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TestSupport::TestEnvironment environment;
            FontConfig written(environment.dataDir() / "Caches" / "fonts");
            auto known = [](bool bold) {
                const auto& face = FontConfig::faces()[bold ? 3 : 2];
                return Gfx::StreamedFontFace::isKnown(face.file, face.index);
            };
            int steps = 0;
            bool regularFirst = false;
            // After the faces, each step warms one font ahead, in their order; one a screen laid
            // text out in first is not warmed again.
            bool oneFontAStep = true;
            while (FontConfig::warmUpStep()) {
                ++steps;
                if (steps == 3)
                    regularFirst = known(false) && !known(true);
                if (steps < 4)
                    continue; // the instance is made by the steps
                const auto ahead = FontConfig::shared().fontsAhead();
                if (steps == 4 && !ahead.empty())
                    TextLayout::measure("新游", ahead.back(), {}, 0, 0, LineBreakMode::WordWrap);
                for (size_t i = 0; i + 1 < ahead.size(); ++i)
                    oneFontAStep = oneFontAStep && FontConfig::shared().isWarm(ahead[i]) == (i < size_t(steps - 4));
            }
            const auto ahead = FontConfig::shared().fontsAhead();
            std::fprintf(stderr, "steps %d, regular first %d, regular %d, bold %d, %zu fonts ahead, one a step %d\n", steps,
                regularFirst, known(false), known(true), ahead.size(), oneFontAStep);
            std::exit(ahead.size() > 1 && steps == 3 + static_cast<int>(ahead.size()) && regularFirst && known(true) && oneFontAStep ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The fonts ahead: on a first start those of the first screens, later those the screens laid
// text out in first, as the start before recorded them. The thread, let finish, lays text out
// in each; the record then holds what the screens laid out (a font warmed ahead
// too), never a font only warmed, and the warmed instance draws as one made on the spot. Run in
// a process of its own: the shared instance is made once a process.
int warmedAheadInAProcess(bool returning, const std::vector<Font>& earlier)
{
    TestSupport::TestEnvironment environment;
    auto recordFile = environment.dataDir() / "Caches" / "fonts-used";
    if (returning) {
        std::filesystem::create_directories(recordFile.parent_path());
        Fnd::AtomicFile::write(recordFile, Gfx::FontsUsedRecord::text(earlier));
    }
    FontConfig::makeSharedAhead();
    FontConfig::letAheadFinish();
    auto& fonts = FontConfig::shared();
    // The thread warmed them all: no warm-up step is left.
    const bool stepLeft = FontConfig::warmUpStep();
    const auto ahead = fonts.fontsAhead();
    bool allWarm = !ahead.empty() && !stepLeft;
    for (const auto& font : ahead)
        allWarm = allWarm && fonts.isWarm(font);
    const bool aheadAsRecorded = returning ? ahead == earlier : !ahead.empty();

    // A screen lays text out in a font ahead and in a new one.
    const Font screens[] = { ahead.back(), Font::system(19) };
    for (const auto& font : screens)
        TextLayout::measure("新游 Zentho", font, {}, 0, 0, LineBreakMode::WordWrap);
    Fnd::RunLoop::main().runUntilIdle();
    auto expected = returning ? earlier : std::vector<Font>();
    for (const auto& font : screens) {
        if (std::find(expected.begin(), expected.end(), font) == expected.end())
            expected.push_back(font);
    }
    const bool recorded = Gfx::FontsUsedRecord::read(recordFile) == expected;

    FontConfig here;
    const bool samePixels = drawnWith(fonts) == drawnWith(here);
    std::fprintf(stderr, "%zu ahead, as recorded %d, all warm %d, recorded %d, same pixels %d\n", ahead.size(),
        aheadAsRecorded, allWarm, recorded, samePixels);
    return aheadAsRecorded && allWarm && recorded && samePixels ? 0 : 1;
}

TEST(FontConfigTest, TheFontsTheScreensLaidOutBeforeAreWarmedAhead)
{
    const std::vector<Font> earlier { Font::system(21), Font::named("HelveticaNeue", 11.5), Font::boldSystem(16.5) };
    for (bool returning : { false, true }) {
        SCOPED_TRACE(returning ? "returning start" : "first start");
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(std::exit(warmedAheadInAProcess(returning, earlier)), testing::ExitedWithCode(0), "");
    }
}

// A record reads back the fonts written, sizes exact; a record of another format or cut short
// is none, and a line that does not parse is left out.
TEST(FontsUsedRecordTest, ReadsBackWhatWasWrittenAndLeavesOutWhatDoesNotParse)
{
    const std::vector<Font> fonts { Font::system(16.533333333333333), Font::named("HelveticaNeue-Bold", 11.5),
        Font { "PingFangSC-Medium", 13, Font::Weight::Medium, true } };
    const std::string text = Gfx::FontsUsedRecord::text(fonts);
    EXPECT_EQ(Gfx::FontsUsedRecord::parse(text), fonts);

    const std::string header = text.substr(0, text.find('\n') + 1);
    const std::string good = "12\t3\t0\t\n";
    struct Case {
        const char* name;
        std::string text;
        std::vector<Font> fonts;
    } cases[] = {
        { "cut short", text.substr(0, text.size() - 2), {} },
        { "another format", "zentho-fonts-used 0" + text.substr(header.size() - 1), {} },
        { "empty", header + "end\n", {} },
        { "a size out of range", header + "0\t0\t0\t\n500\t0\t0\t\nnan\t0\t0\t\n" + good + "end\n", { Font::boldSystem(12) } },
        { "a weight or slant out of range", header + "12\t4\t0\t\n12\t-1\t0\t\n12\t0\t2\t\n" + good + "end\n", { Font::boldSystem(12) } },
        { "no name field", header + "12\t0\t0\n" + good + "end\n", { Font::boldSystem(12) } },
        { "no tab before the name", header + "12\t0\t0Helvetica\n" + good + "end\n", { Font::boldSystem(12) } },
        { "not a number", header + "x\t0\t0\t\n\n" + good + "end\n", { Font::boldSystem(12) } },
        { "twice", header + good + good + "end\n", { Font::boldSystem(12) } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Gfx::FontsUsedRecord::parse(c.text), c.fonts);
    }

    // A name that would break the record's lines is not written; a record keeps the first fonts.
    EXPECT_EQ(Gfx::FontsUsedRecord::parse(Gfx::FontsUsedRecord::text({ Font::named("Helvetica\nBold", 12) })),
        std::vector<Font>());
    std::vector<Font> many;
    for (int size = 1; size <= 40; ++size)
        many.push_back(Font::system(size));
    auto kept = Gfx::FontsUsedRecord::parse(Gfx::FontsUsedRecord::text(many));
    EXPECT_EQ(kept, std::vector<Font>(many.begin(), many.begin() + Gfx::FontsUsedRecord::fontsAtMost));
}

// Made ahead on a thread of its own, the shared instance is taken whole by the first step or
// use: no step reads the cache again, the CJK faces are warm (the warm-up steps warm only the
// fonts ahead the thread had not reached), and it measures as an instance made on the main thread. In a new process: the shared instance is made once a process.
TEST(FontConfigTest, TheSharedInstanceMadeAheadIsTakenWholeAndWarm)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TestSupport::TestEnvironment environment;
            FontConfig::makeSharedAhead();
            const bool setUpAgain = FontConfig::setUpStep();
            // The faces are warm: the steps warm only the fonts ahead the thread left.
            const auto fontsAhead = FontConfig::shared().fontsAhead();
            const auto left = std::count_if(fontsAhead.begin(), fontsAhead.end(), [](const Font& font) { return !FontConfig::shared().isWarm(font); });
            int warmSteps = 0;
            while (FontConfig::warmUpStep())
                ++warmSteps;
            const bool warmAgain = warmSteps != left;
            const bool complete = FontConfig::shared().isComplete();
            const Font font = Font::boldSystem(15);
            const std::string text = "新游预约 Zentho";
            TextLayout ahead(&FontConfig::shared());
            ahead.setFont(font);
            ahead.setText(text);
            FontConfig here;
            TextLayout local(&here);
            local.setFont(font);
            local.setText(text);
            const Size a = ahead.measure();
            const Size b = local.measure();
            std::fprintf(stderr, "set-up again %d, warm-up again %d, complete %d, %g x %g against %g x %g\n", setUpAgain,
                warmAgain, complete, a.width, a.height, b.width, b.height);
            std::exit(!setUpAgain && !warmAgain && complete && a.width > 0 && a == b ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Asked for while the thread still warms, the instance made ahead is handed back on a later turn,
// once the thread stopped, so the turn that asks never waits for it; an Environment that goes
// before the thread ends gets nothing queued. Each in a new process: the instance is made once a
// process.
TEST(FontConfigTest, TheInstanceMadeAheadIsHandedBackOnALaterTurnWithoutAWait)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TestSupport::TestEnvironment environment;
            FontConfig::makeSharedAhead();
            const bool readyBefore = FontConfig::isReady();
            bool ran = false;
            bool readyWhenRun = false;
            FontConfig::whenReady([&] {
                ran = true;
                readyWhenRun = FontConfig::isReady();
            });
            const bool ranInCall = ran;
            const bool settled = Fnd::RunLoop::main().runUntilIdle();
            const auto ahead = FontConfig::shared().fontsAhead();
            const auto left = std::count_if(ahead.begin(), ahead.end(), [](const Font& font) { return !FontConfig::shared().isWarm(font); });
            std::fprintf(stderr, "ready before %d, ran in the call %d, settled %d, ran %d, ready when run %d, fonts left %d\n",
                readyBefore, ranInCall, settled, ran, readyWhenRun, static_cast<int>(left));
            std::exit(settled && ran && readyWhenRun && (readyBefore || !ranInCall) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            bool ran = false;
            {
                TestSupport::TestEnvironment environment;
                FontConfig::makeSharedAhead();
                FontConfig::whenReady([&] { ran = true; });
            }
            FontConfig::letAheadFinish();
            TestSupport::TestEnvironment next;
            bool ranNext = false;
            FontConfig::whenReady([&] { ranNext = true; });
            const bool settled = Fnd::RunLoop::main().runUntilIdle();
            std::exit(!ran && ranNext && settled ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(TextLayoutTest, HeightFollowsTheLineRule)
{
    struct Case {
        const char* text;
        int lines;
        double spacing;
    } cases[] = {
        { "One", 1, 0 },
        { "One", 1, 6 },
        { "One\nTwo", 2, 0 },
        { "One\nTwo", 2, 6 },
        { "One\nTwo\nThree", 3, 0 },
        { "One\nTwo\nThree", 3, 2.5 },
    };
    for (auto& font : { Font::system(13), Font::named("HelveticaNeue", 17) }) {
        double line = lineHeightOf(font);
        for (auto& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " spacing " + std::to_string(c.spacing));
            TextLayout layout;
            layout.setText(c.text);
            layout.setFont(font);
            layout.setLineSpacing(c.spacing);
            EXPECT_EQ(layout.lineCount(), c.lines);
            EXPECT_NEAR(layout.measure().height, c.lines * line + (c.lines - 1) * c.spacing, textTolerance);
        }
    }
}

TEST(TextLayoutTest, KernIsAddedAfterEveryCharacter)
{
    struct Case {
        const char* text;
        int characters;
    } cases[] = { { "abcde", 5 }, { "充值成功", 4 }, { "a", 1 } };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        double plain = measureText(c.text, Font::system(14)).width;
        double kerned = measureText(c.text, Font::system(14), 0, 1.5).width;
        EXPECT_NEAR(kerned - plain, c.characters * 1.5, textTolerance);
    }
}

TEST(TextLayoutTest, CharacterWrappingBreaksInsideWords)
{
    Font font = Font::named("HelveticaNeue", 17);
    double width = measureText("ab cdef", font).width + 0.5;
    Size words = measureText("ab cdefg", font, width);
    Size characters = measureText("ab cdefg", font, width, 0, 0, LineBreakMode::CharWrap);
    // Word wrapping moves the whole word down; character wrapping fills the first line.
    EXPECT_NEAR(words.width, measureText("cdefg", font).width, textTolerance);
    EXPECT_NEAR(characters.width, measureText("ab cdef", font).width, textTolerance);
    EXPECT_NEAR(characters.height, 2 * lineHeightOf(font), textTolerance);

    // A word longer than the width breaks between characters, with no hyphen added.
    TextLayout layout;
    layout.setText("abcdefghijklmnopqrstuvwxyz");
    layout.setFont(font);
    layout.setLineBreakMode(LineBreakMode::CharWrap);
    layout.setMaxSize({ 60, 0 });
    EXPECT_GT(layout.lineCount(), 2);
    EXPECT_LE(layout.measure().width, 60);
}

TEST(TextLayoutTest, ChineseWrapsAtTheWidth)
{
    // Ideographs are one em wide: seven of 14 points fit in 100.
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "游";
    Size size = measureText(text, Font::system(14), 100);
    EXPECT_NEAR(size.width, 7 * 14, textTolerance);
    EXPECT_NEAR(size.height, 3 * cjkLineHeightOf(Font::system(14)), textTolerance);
}

// Word wrapping keeps every line within the width: a run with no word boundary in it breaks
// between characters, and all of its characters are still laid out.
TEST(TextLayoutTest, NoMeasuredTextIsWiderThanItsWidth)
{
    auto repeat = [](const char* piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        Font font;
        double kern;
    } cases[] = {
        { "long digit run", "￥" + repeat("1234567890", 3), Font::boldSystem(29), 0 },
        { "long latin word", repeat("abcdefghijklmnopqrstuvwxyz", 2), Font::named("HelveticaNeue", 17), 0 },
        { "CJK", repeat("游戏", 15), Font::system(14), 0 },
        { "mixed", "充值" + repeat("987654321", 4) + "元abcdefghijklmnop", Font::system(15), 0 },
        { "kerned digits", repeat("8", 40), Font::system(13), 1.5 },
    };
    struct Lines {
        LineBreakMode mode;
        int numberOfLines;
    } limits[] = { { LineBreakMode::WordWrap, 0 }, { LineBreakMode::WordWrap, 1 }, { LineBreakMode::TruncateTail, 2 },
        { LineBreakMode::Clip, 0 } };
    for (auto& c : cases) {
        const double whole = measureText(c.text, c.font, 0, c.kern).width;
        for (double width : { 60.0, 150.0, 265.0 }) {
            for (auto& limit : limits) {
                SCOPED_TRACE(std::string(c.what) + " in " + std::to_string(width) + ", mode "
                    + std::to_string(static_cast<int>(limit.mode)) + ", lines " + std::to_string(limit.numberOfLines));
                TextLayout layout;
                layout.setText(c.text);
                layout.setFont(c.font);
                layout.setKern(c.kern);
                layout.setLineBreakMode(limit.mode);
                layout.setNumberOfLines(limit.numberOfLines);
                layout.setMaxSize({ width, 0 });
                EXPECT_LE(layout.measure().width, width + textTolerance);
                // Broken into as many lines as its width needs at least.
                EXPECT_GE(layout.totalLineCount(), static_cast<int>(std::ceil(whole / width)));
            }
        }
    }
}

TEST(TextLayoutTest, LineLimitsAndMaxHeightCutTheVisibleLines)
{
    Font font = Font::system(15);
    double line = lineHeightOf(font);
    std::string text = "1\n2\n3\n4\n5";
    struct Case {
        int numberOfLines;
        double maxHeight;
        int visible;
    } cases[] = {
        { 0, 0, 5 },
        { 2, 0, 2 },
        { 0, 2.5 * line + 8, 2 }, // spacing 4: two lines and their gap fit, three do not
        { 0, 1, 1 }, // never fewer than one line
        { 7, 0, 5 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.numberOfLines);
        TextLayout layout;
        layout.setText(text);
        layout.setFont(font);
        layout.setLineSpacing(4);
        layout.setNumberOfLines(c.numberOfLines);
        layout.setMaxSize({ 200, c.maxHeight });
        EXPECT_EQ(layout.totalLineCount(), 5);
        EXPECT_EQ(layout.lineCount(), c.visible);
        EXPECT_NEAR(layout.measure().height, c.visible * line + (c.visible - 1) * 4, textTolerance);
    }
}

TEST(TextLayoutTest, TruncatedSingleLineStaysWithinTheWidth)
{
    for (auto mode : { LineBreakMode::TruncateTail, LineBreakMode::TruncateHead, LineBreakMode::TruncateMiddle }) {
        TextLayout layout;
        layout.setText("A rather long title that cannot fit in the label");
        layout.setFont(Font::system(14));
        layout.setNumberOfLines(1);
        layout.setLineBreakMode(mode);
        layout.setMaxSize({ 100, 0 });
        EXPECT_EQ(layout.lineCount(), 1);
        EXPECT_LE(layout.measure().width, 100);
        EXPECT_GT(layout.measure().width, 80);
    }
}

TEST(TextLayoutTest, EmptyTextMeasuresZero)
{
    EXPECT_EQ(measureText("", Font::system(14), 100), (Size { 0, 0 }));
}

TEST(AttributedTextTest, RunByteRangesAreEachRunsByteOffsets)
{
    struct Case {
        const char* text;
        std::vector<Gfx::TextRange> ranges; // each given a font of its own
    };
    const Case cases[] = {
        { "plain ascii text", { { 2, 3 }, { 6, 4 }, { 12, 4 } } },
        { "单日充值满一百元返还元宝", { { 0, 2 }, { 5, 3 }, { 9, 3 } } },
        // Run edges inside and after surrogate pairs, and after a CJK character.
        { "😀ab😀c中😀d", { { 1, 2 }, { 3, 2 }, { 5, 1 }, { 7, 2 } } },
        { "a😀😀😀b", { { 2, 1 }, { 4, 2 }, { 7, 1 } } },
        // Invalid bytes count as one unit each.
        { "x\xF0\xFFy\xE4z", { { 1, 1 }, { 2, 2 }, { 4, 2 } } },
    };
    for (size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE("case " + std::to_string(n));
        Gfx::AttributedText text(c.text);
        double size = 10;
        for (auto range : c.ranges) {
            Gfx::TextAttributes attributes;
            attributes.font = Font::system(size += 2);
            text.addAttributes(range, attributes);
        }
        ASSERT_GT(text.runs().size(), c.ranges.size());
        auto ranges = text.runByteRanges();
        ASSERT_EQ(ranges.size(), text.runs().size());
        for (size_t i = 0; i < ranges.size(); ++i) {
            EXPECT_EQ(ranges[i].first, text.byteOffset(text.runs()[i].range.location)) << "run " << i;
            EXPECT_EQ(ranges[i].second, text.byteOffset(text.runs()[i].range.end())) << "run " << i;
        }
    }
}

TEST(AttributedTextTest, RangesCountUtf16Units)
{
    // The emoji is two UTF-16 units and four UTF-8 bytes.
    Gfx::AttributedText text("😀ab");
    EXPECT_EQ(text.length(), 4u);
    EXPECT_EQ(text.byteOffset(2), 4u);
    EXPECT_EQ(text.byteOffset(1), 0u); // inside the pair: its start
    Gfx::TextAttributes big;
    big.font = Font::system(40);
    text.addAttributes({ 3, 1 }, big);
    ASSERT_EQ(text.runs().size(), 2u);
    EXPECT_EQ(text.runs()[1].range, (Gfx::TextRange { 3, 1 }));

    // The large font lands on "b", so the line takes its height.
    Size size = TextLayout::measure(text, {}, Font::system(12));
    EXPECT_NEAR(size.height, lineHeightOf(Font::system(40)), textTolerance);
    EXPECT_GT(size.width, measureText("😀a", Font::system(12)).width + 15);
}

TEST(AttributedTextTest, AddMergesAndSetReplaces)
{
    Gfx::AttributedText text("abcdef");
    Gfx::TextAttributes red, kerned;
    red.color = Gfx::Color::rgb(0xFF0000);
    kerned.kern = 2;
    text.addAttributes({ 0, 4 }, red);
    text.addAttributes({ 2, 4 }, kerned);
    EXPECT_EQ(text.attributesAt(1).color, red.color);
    EXPECT_FALSE(text.attributesAt(1).kern);
    EXPECT_EQ(text.attributesAt(3).color, red.color);
    EXPECT_EQ(text.attributesAt(3).kern, 2);
    EXPECT_FALSE(text.attributesAt(5).color);
    text.setAttributes({ 0, 6 }, kerned);
    ASSERT_EQ(text.runs().size(), 1u);
    EXPECT_EQ(text.runs()[0].attributes, kerned);
}

TEST(AttributedTextTest, RangeOutsideTheTextIsClampedAndLogged)
{
    TestSupport::LogCapture log;
    Gfx::AttributedText text("abc");
    Gfx::TextAttributes kerned;
    kerned.kern = 1;
    text.addAttributes({ 2, 10 }, kerned);
    text.addAttributes({ 9, 1 }, kerned);
    auto lines = log.lines();
    EXPECT_EQ(lines.size(), 2u);
    ASSERT_EQ(text.runs().size(), 2u);
    EXPECT_EQ(text.runs()[1].range, (Gfx::TextRange { 2, 1 }));
}

TEST(AttributedTextTest, KernAndLineSpacingAttributesFollowTheRule)
{
    // The paragraph and kern of the text, as attributes, measure as the plain properties do.
    Font font = Font::system(13);
    std::string body = "任务说明第一行内容比较长需要换行显示";
    Gfx::TextAttributes attributes;
    attributes.font = font;
    attributes.kern = 0.5;
    Gfx::ParagraphStyle paragraph;
    paragraph.lineSpacing = 2;
    paragraph.lineBreakMode = LineBreakMode::CharWrap;
    attributes.paragraph = paragraph;
    Size attributed = TextLayout::measure(Gfx::AttributedText(body, attributes), { 120, 1000 });
    Size plain = TextLayout::measure(body, font, { 120, 1000 }, 0.5, 2, LineBreakMode::CharWrap);
    EXPECT_EQ(attributed, plain);
    int lines = static_cast<int>(std::lround((plain.height + 2) / (cjkLineHeightOf(font) + 2)));
    EXPECT_GT(lines, 1);
    EXPECT_NEAR(plain.height, lines * cjkLineHeightOf(font) + (lines - 1) * 2, textTolerance);
}
