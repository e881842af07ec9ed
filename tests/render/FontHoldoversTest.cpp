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

Gfx::Bitmap fontHoldoverLabel(Gfx::FontConfig& fonts, const std::string& text, double scale)
{
    Gfx::Painter painter({ 360, 80 }, scale);
    Gfx::TextLayout layout(&fonts);
    layout.setText(text);
    layout.setFont(Gfx::Font::system(15));
    layout.draw(painter, { 0, 0, 360, 80 });
    return painter.takeBitmap();
}

}

// Text drawn at ever new sizes (as screens at 2x and transforms bring them): the glyphs of fonts
// no longer drawn are let go, so the heap stops growing once the recent fonts' glyphs are in;
// text drawn again after its font was pushed out looks as it did.
TEST(FontHoldoversTest, GlyphsOfFontsNoLongerDrawnAreLetGo)
{
    TestSupport::TestEnvironment environment;
    Gfx::FontConfig fonts(environment.root() / "fonts");
    ASSERT_TRUE(fonts.isComplete());
    const std::string text = "充值成功请稍后查看礼包兑换码已复制到剪贴板中";
    const Gfx::Bitmap first = fontHoldoverLabel(fonts, text, 2);

    // The same text under scales drawn once each (a font each, for cairo): as many as the fonts
    // kept with their glyphs, then four times as many.
    double scale = 2;
    auto drawSizes = [&](int count) {
        std::size_t before = fontHoldoverHeapInUse();
        for (int i = 0; i < count; ++i)
            fontHoldoverLabel(fonts, text, scale += 1.0 / 256);
        return static_cast<double>(fontHoldoverHeapInUse()) - static_cast<double>(before);
    };
    const int kept = static_cast<int>(Gfx::FontHoldovers::kept);
    double keptFonts = drawSizes(kept);
    double more = drawSizes(4 * kept);
    EXPECT_LT(more, keptFonts) << keptFonts << " bytes for the fonts kept, then " << more;

    EXPECT_TRUE(fontHoldoverLabel(fonts, text, 2) == first);
}
