#include "platform/render/Bitmap.h"
#include "platform/render/Font.h"
#include "platform/render/FontConfig.h"
#include "platform/render/FontHoldovers.h"
#include "platform/render/Painter.h"
#include "platform/render/TextLayout.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <malloc.h>
#include <string>

namespace {

// The heap in use, in bytes.
std::size_t fontHoldoverHeapInUse()
{
    struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The text drawn in a box of that height on a canvas of 360 × 80 points.
Gfx::Bitmap fontHoldoverLabel(Gfx::FontConfig& fonts, const std::string& text, double scale, double size = 15, double height = 80)
{
    Gfx::Painter painter({ 360, 80 }, scale);
    Gfx::TextLayout layout(&fonts);
    layout.setText(text);
    layout.setFont(Gfx::Font::system(size));
    layout.draw(painter, { 0, 0, 360, height });
    return painter.takeBitmap();
}

}

// Text drawn under ever new scales (as transforms and sizes bring them, a scaled font each for
// cairo): the glyphs drawn are let go past the budget, so the heap stops growing there; text
// drawn again after its glyphs were let go looks as it did.
TEST(FontHoldoversTest, GlyphsDrawnStayWithinTheBudget)
{
    TestSupport::TestEnvironment environment;
    Gfx::FontConfig fonts(environment.root() / "fonts");
    ASSERT_TRUE(fonts.isComplete());
    struct Case {
        const char* text;
        double size;
    };
    // Each several times the budget's glyphs without it: runs of many glyphs, one glyph.
    const Case cases[] = {
        { "充值成功请稍后查看礼包兑换码已复制到剪贴板中 Recharge 2024", 15 },
        { "充", 60 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Gfx::Bitmap first = fontHoldoverLabel(fonts, c.text, 2, c.size);
        std::size_t before = fontHoldoverHeapInUse();
        for (int i = 1; i <= 320; ++i)
            fontHoldoverLabel(fonts, c.text, 2 + i / 256.0, c.size);
        double grown = static_cast<double>(fontHoldoverHeapInUse()) - static_cast<double>(before);
        EXPECT_LT(grown, 2 * Gfx::FontHoldovers::budgetBytes) << grown << " bytes";

        EXPECT_TRUE(fontHoldoverLabel(fonts, c.text, 2, c.size) == first);
    }
}

// A screen's glyphs are counted once: drawing it again lets nothing go.
TEST(FontHoldoversTest, AScreenCrossingTheBudgetIsLetGoOnce)
{
    TestSupport::TestEnvironment environment;
    Gfx::FontConfig fonts(environment.root() / "fonts");
    ASSERT_TRUE(fonts.isComplete());
    // Ideographs from `first`, every third, at 40 points in a box tall enough for all: about
    // 11 KB each at 2x.
    auto ideographs = [](char32_t first, int count) {
        std::string text;
        for (char32_t c = first; c < first + 3 * static_cast<char32_t>(count); c += 3) {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
        return text;
    };
    // Three quarters of the budget in glyphs, drawn four times: the first may cross the budget,
    // the others add none.
    const std::string screen = ideographs(0x4E00, static_cast<int>(0.75 * Gfx::FontHoldovers::budgetBytes / 11000));
    const std::size_t before = Gfx::FontHoldovers::letGoCount();
    for (int frame = 0; frame < 4; ++frame)
        fontHoldoverLabel(fonts, screen, 2, 40, 4000);
    EXPECT_LE(Gfx::FontHoldovers::letGoCount(), before + 1);
}

