#include "platform/render/LongTextLayout.h"
#include "platform/render/Painter.h"
#include "platform/render/TextBreaks.h"
#include "platform/render/TextLayout.h"
#include "tests/support/TestEnvironment.h"
#include <gtest/gtest.h>

#include <string>

namespace {

using Gfx::LongTextLayout;
using Gfx::TextBreaks;

std::string repeated(const std::string& piece, size_t times)
{
    std::string text;
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(TextBreaksTest, CutsOnlyBetweenClusters)
{
    const std::string accent = "e\u0301"; // 3 bytes, 2 units
    const std::string thumb = "\U0001F44D\U0001F3FD"; // 8 bytes, 4 units, one cluster
    const std::string flags = "\U0001F1E8\U0001F1F3\U0001F1EF\U0001F1F5"; // two flags of two indicators
    struct Case {
        std::string text;
        size_t units;
        size_t clusters; // bytes
        size_t drawn; // bytes
    };
    const Case cases[] = {
        { "abc", 2, 2, 2 },
        { "abc", 3, 3, 3 },
        { "abc", 10, 3, 3 },
        { accent + accent, 3, 3, 3 },
        { accent + accent, 1, 0, 1 },
        { thumb + thumb, 7, 8, 8 },
        { thumb, 3, 0, 4 },
        { thumb, 1, 0, 4 }, // a pair is never split
        { "a\r\nb", 2, 1, 1 },
        { "a\r\nb", 3, 3, 3 },
        { flags, 6, 8, 8 },
        { flags, 3, 0, 4 },
        { "e" + repeated("\u0301", 100), 50, 0, 1 + 2 * 49 },
        { "", 5, 0, 0 },
    };
    // The end of the cluster holding a byte.
    EXPECT_EQ(TextBreaks::clusterEnd("ab", 1), 1u);
    EXPECT_EQ(TextBreaks::clusterEnd(accent + "b", 1), 3u);
    EXPECT_EQ(TextBreaks::clusterEnd(thumb + "b", 4), 8u);
    EXPECT_EQ(TextBreaks::clusterEnd("e" + repeated("\u0301", 5000) + "b", 7), 10001u);
    EXPECT_EQ(TextBreaks::clusterEnd("e" + repeated("\u0301", 5000), 7), 10001u);
    EXPECT_EQ(TextBreaks::clusterEnd("ab", 9), 2u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " within " + std::to_string(c.units));
        EXPECT_EQ(TextBreaks::clusterPrefix(c.text, c.units), c.clusters);
        EXPECT_EQ(TextBreaks::drawnPrefix(c.text, c.units), c.drawn);
    }
}

// Long texts laid out piece by piece measure and draw as the whole text laid out at once.
// The caret's stops are read from a window of the text about it: a run of flags pairs its
// indicators from the run's start, wherever that window begins.
TEST(TextBreaksTest, FlagsPairFromTheirRunsStartWhereverTheWindowBegins)
{
    const std::string text = repeated("\U0001F1EF\U0001F1F5", 80); // 80 flags of 8 bytes
    for (size_t offset = 0; offset <= text.size(); offset += 4) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(TextBreaks::isStop(text, offset), offset % 8 == 0);
    }
}

TEST(LongTextLayoutTest, LongTextsMeasureAndDrawAsTheWholeLayout)
{
    TestSupport::TestEnvironment environment;
    const std::string prose = "The quick brown fox jumps over the lazy dog, again and again; ";
    const std::string chinese = "今天的活动开始了，快来领取礼包吧！";
    struct Case {
        const char* name;
        std::string text;
        double width;
    };
    const Case cases[] = {
        { "paragraphs of prose", repeated(repeated(prose, 12) + "\n", 8) + "\n" + repeated(prose, 20), 280 },
        { "prose, narrow", repeated(prose, 90), 120 },
        { "Chinese with empty lines", repeated(repeated(chinese, 20) + "\n\n", 5), 280 },
        { "one unbroken line", repeated("x", 5000), 280 },
        { "one unbroken line, wider than a first piece", repeated("x", 5000), 2000 },
        { "a last line break", repeated(prose, 70) + "\n", 200 },
    };
    const Gfx::Font font = Gfx::Font::system(12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LongTextLayout::isLong(c.text));
        // As the text view measures: a last empty line counts.
        std::string whole = c.text.back() == '\n' ? c.text + "X" : c.text;
        double expected = Gfx::TextLayout::measure(whole, font, { c.width, 0 }).height;
        LongTextLayout pieces(c.text, font, Gfx::TextAlignment::Natural, c.width);
        EXPECT_NEAR(pieces.height(), expected, 1e-6);

        // The top 300 points drawn both ways.
        const Gfx::Size box { c.width + 10, 300 };
        Gfx::Painter drawnWhole(box, 1);
        Gfx::TextLayout layout;
        layout.setFont(font);
        layout.setText(c.text);
        layout.setMaxSize({ c.width, 0 });
        layout.draw(drawnWhole, { 5, 0, c.width, 0 });
        Gfx::Painter drawnInPieces(box, 1);
        pieces.draw(drawnInPieces, Gfx::Color::black(), { 5, 0 }, 0, box.height);
        EXPECT_TRUE(drawnWhole.bitmap() == drawnInPieces.bitmap());
    }
}

// Drawing a band of a long text lays out the text down to the band's bottom, not beyond.
TEST(LongTextLayoutTest, DrawingLaysOutNothingBelowTheBand)
{
    TestSupport::TestEnvironment environment;
    const std::string text = repeated("line of text\n", 5000) + repeated("y", 60000);
    LongTextLayout layout(text, Gfx::Font::system(12), Gfx::TextAlignment::Natural, 280);
    Gfx::Painter painter({ 300, 100 }, 1);
    size_t before = Gfx::TextLayout::laidOutBytes();
    layout.draw(painter, Gfx::Color::black(), { 0, 0 }, 0, 100);
    EXPECT_LE(Gfx::TextLayout::laidOutBytes() - before, 13u * 10);
    // A band further down: the lines above it are laid out for their heights, the rest not.
    before = Gfx::TextLayout::laidOutBytes();
    layout.draw(painter, Gfx::Color::black(), { 0, -1000 }, 1000, 1100);
    EXPECT_LE(Gfx::TextLayout::laidOutBytes() - before, 13u * 80);
    // An unbroken line: pieces of whole lines.
    const std::string line = repeated("y", 60000);
    LongTextLayout unbroken(line, Gfx::Font::system(12), Gfx::TextAlignment::Natural, 280);
    before = Gfx::TextLayout::laidOutBytes();
    unbroken.draw(painter, Gfx::Color::black(), { 0, 0 }, 0, 100);
    EXPECT_LE(Gfx::TextLayout::laidOutBytes() - before, 4u * 1024);
    // A line wider than a first piece: the piece grows until it holds a whole line, no further.
    LongTextLayout wide(line, Gfx::Font::system(12), Gfx::TextAlignment::Natural, 2000);
    before = Gfx::TextLayout::laidOutBytes();
    wide.draw(painter, Gfx::Color::black(), { 0, 0 }, 0, 10);
    EXPECT_LE(Gfx::TextLayout::laidOutBytes() - before, 1536u);
}

}
