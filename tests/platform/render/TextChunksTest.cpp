#include "platform/render/TextChunks.h"
#include "platform/foundation/Text16.h"
#include "platform/render/LongTextLayout.h"
#include "platform/render/TextLayout.h"
#include "tests/support/TestEnvironment.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The UTF-16 indexes of a text that start a character (none inside a surrogate pair).
std::vector<size_t> characterStarts(const std::string& text)
{
    std::u16string units = Fnd::Text16::toUtf16(text);
    std::vector<size_t> starts;
    for (size_t i = 0; i <= units.size(); ++i) {
        if (i == units.size() || units[i] < 0xDC00 || units[i] > 0xDFFF)
            starts.push_back(i);
    }
    return starts;
}

// The editing geometry of a wrapped text, short and long (laid out in pieces): carets go in
// reading order, the caret's own point gives its index back, and a selection has one rectangle
// per line it lies on, from its first caret to its last.
TEST(TextChunksTest, CaretsSelectionsAndPointsAgree)
{
    TestSupport::TestEnvironment environment;
    std::string prose;
    for (int i = 0; i < 60; ++i)
        prose += "word" + std::to_string(i) + " 礼包 ";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        { "short lines and an empty one", "one two\n\nthree 😀 four" },
        { "a wrapped paragraph", "the quick brown fox jumps over the lazy dog and keeps running far away" },
        { "a long text in pieces", prose + "\n" + prose + "\nend" },
        { "a trailing line break", "last\n" },
        { "lines of one character", "x\ny" },
        { "empty", "" },
    };
    const Gfx::Font font = Gfx::Font::system(13);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Gfx::TextChunks pieces(c.text, font, Gfx::TextAlignment::Natural, 200);
        EXPECT_TRUE(pieces.isFor(c.text, font, Gfx::TextAlignment::Natural, 200));
        EXPECT_FALSE(pieces.isFor(c.text, font, Gfx::TextAlignment::Natural, 201));
        EXPECT_FALSE(pieces.isFor(c.text + "x", font, Gfx::TextAlignment::Natural, 200));
        EXPECT_DOUBLE_EQ(pieces.height(), Gfx::LongTextLayout(c.text, font, Gfx::TextAlignment::Natural, 200).height());

        Gfx::Rect previous { -1, -1, 0, 0 };
        for (size_t index : characterStarts(c.text)) {
            Gfx::Rect caret = pieces.caretRect(index);
            EXPECT_GT(caret.height(), 10) << index;
            EXPECT_TRUE(caret.y() > previous.y() || (caret.y() == previous.y() && caret.x() > previous.x())) << index;
            EXPECT_LE(caret.maxY(), pieces.height() + 0.01) << index;
            EXPECT_EQ(pieces.closestIndex({ caret.x(), caret.midY() }), index);
            previous = caret;
        }
        size_t length = Fnd::Text16::length(c.text);
        // Past the ends: the first and the last caret.
        EXPECT_EQ(pieces.closestIndex({ -50, -50 }), 0u);
        EXPECT_EQ(pieces.closestIndex({ 500, pieces.height() + 50 }), length);

        auto all = pieces.selectionRects(0, length, 0, pieces.height());
        std::vector<double> lineTops;
        for (size_t index : characterStarts(c.text)) {
            double top = pieces.caretRect(index).y();
            if (lineTops.empty() || lineTops.back() != top)
                lineTops.push_back(top);
        }
        // Empty lines have nothing to highlight.
        size_t emptyLines = 0;
        for (size_t i = 0; i + 1 < c.text.size(); ++i)
            emptyLines += c.text[i] == '\n' && c.text[i + 1] == '\n';
        emptyLines += !c.text.empty() && c.text.back() == '\n';
        EXPECT_EQ(all.size() + emptyLines, c.text.empty() ? 0 : lineTops.size());
        for (auto& rect : all)
            EXPECT_GT(rect.width(), 0);
        // Only the band asked for.
        auto band = pieces.selectionRects(0, length, 0, 1);
        EXPECT_LE(band.size(), 1u);
        if (length > 4) {
            auto part = pieces.selectionRects(1, 3, 0, pieces.height());
            ASSERT_EQ(part.size(), 1u);
            EXPECT_DOUBLE_EQ(part[0].x(), pieces.caretRect(1).x());
            EXPECT_DOUBLE_EQ(part[0].maxX(), pieces.caretRect(3).x());
        }
        EXPECT_TRUE(pieces.selectionRects(3, 3, 0, pieces.height()).empty());
    }
}

// A one-line clipped field's geometry follows its alignment and vertical centring.
TEST(TextChunksTest, AFieldsCaretFollowsAlignmentAndCentring)
{
    TestSupport::TestEnvironment environment;
    struct Case {
        Gfx::TextAlignment alignment;
        double firstCaretX; // with "ab" 20 points wide in a 100-point box: 0, 80 or 40
    };
    Gfx::TextLayout measure;
    measure.setFont(Gfx::Font::system(17));
    measure.setText("ab");
    double width = measure.measure().width;
    const Case cases[] = { { Gfx::TextAlignment::Natural, 0 }, { Gfx::TextAlignment::Right, 100 - width }, { Gfx::TextAlignment::Center, (100 - width) / 2 } };
    for (const auto& c : cases) {
        Gfx::TextLayout layout;
        layout.setFont(Gfx::Font::system(17));
        layout.setNumberOfLines(1);
        layout.setLineBreakMode(Gfx::LineBreakMode::Clip);
        layout.setAlignment(c.alignment);
        layout.setText("ab");
        const Gfx::Rect box { 10, 0, 100, 40 };
        Gfx::Rect first = layout.caretRect(0, box, Gfx::TextLayout::VerticalPlacement::Center);
        Gfx::Rect last = layout.caretRect(2, box, Gfx::TextLayout::VerticalPlacement::Center);
        EXPECT_NEAR(first.x(), 10 + c.firstCaretX, 0.01);
        EXPECT_NEAR(last.x() - first.x(), width, 0.01);
        EXPECT_NEAR(first.midY(), 20, 0.01);
        EXPECT_EQ(layout.closestIndex({ first.x() - 5, 20 }, box, Gfx::TextLayout::VerticalPlacement::Center), 0u);
        EXPECT_EQ(layout.closestIndex({ last.x() + 5, 20 }, box, Gfx::TextLayout::VerticalPlacement::Center), 2u);
        auto rects = layout.selectionRects(0, 2, box, Gfx::TextLayout::VerticalPlacement::Center);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_NEAR(rects[0].x(), first.x(), 0.01);
        EXPECT_NEAR(rects[0].width(), width, 0.01);
        EXPECT_NEAR(rects[0].midY(), 20, 0.01);
    }
    // Empty: the caret stands at the start, a line high, centred.
    Gfx::TextLayout empty;
    empty.setFont(Gfx::Font::system(17));
    Gfx::Rect caret = empty.caretRect(0, { 0, 0, 100, 40 }, Gfx::TextLayout::VerticalPlacement::Center);
    EXPECT_NEAR(caret.midY(), 20, 0.01);
    EXPECT_GT(caret.height(), 17);
    EXPECT_EQ(empty.closestIndex({ 50, 20 }, { 0, 0, 100, 40 }), 0u);
}

}

namespace {

// A changed text laid out again only around the change gives what laying it all out gives:
// the same height, carets and selections, for changes at the start, in the middle and at the end
// of long paragraphs, of line breaks and of the whole text.
TEST(TextChunksTest, AChangedTextIsLaidOutAsAFreshOne)
{
    TestSupport::TestEnvironment environment;
    std::string paragraph;
    for (int i = 0; i < 80; ++i)
        paragraph += "word" + std::to_string(i) + " 礼包 ";
    const std::string text = paragraph + "\n\n" + paragraph + "\nshort\n" + paragraph;
    struct Case {
        const char* what;
        std::string changed;
    };
    const size_t middle = paragraph.size() / 2;
    const Case cases[] = {
        { "typed at the end", text + "x" },
        { "typed at the start", "x" + text },
        { "typed in the middle of the first paragraph", text.substr(0, middle) + "typed " + text.substr(middle) },
        { "a word deleted in the middle", text.substr(0, middle) + text.substr(middle + 9) },
        { "a line break typed in a paragraph", text.substr(0, middle) + "\n" + text.substr(middle) },
        { "a line break deleted", paragraph + "\n" + paragraph + "\nshort\n" + paragraph },
        { "a space joining two lines' words", text.substr(0, 40) + "，" + text.substr(40) },
        { "all of it replaced", "new" },
        { "emptied", "" },
        { "the same text again", text },
    };
    const Gfx::Font font = Gfx::Font::system(13);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Gfx::TextChunks changed(text, font, Gfx::TextAlignment::Natural, 220);
        changed.setText(c.changed);
        Gfx::TextChunks fresh(c.changed, font, Gfx::TextAlignment::Natural, 220);
        EXPECT_TRUE(changed.isFor(c.changed, font, Gfx::TextAlignment::Natural, 220));
        EXPECT_DOUBLE_EQ(changed.height(), fresh.height());
        const size_t length = Fnd::Text16::length(c.changed);
        for (size_t index = 0; index <= length; index += 13) {
            EXPECT_EQ(changed.caretRect(index), fresh.caretRect(index)) << index;
            Gfx::Point point { 10 + double(index % 200), double(index) / 2 };
            EXPECT_EQ(changed.closestIndex(point), fresh.closestIndex(point)) << index;
        }
        EXPECT_EQ(changed.selectionRects(3, length, 0, 1e9), fresh.selectionRects(3, length, 0, 1e9));
    }
}

}
