/*
 * Draws into small bitmaps through Gfx::Painter and checks the result pixel by pixel or by the
 * bounding box of its ink. Each test makes its own painter from a size in points and a scale, so
 * no drawing state passes between tests. Drawing calls take points, while bitmap reads take device
 * pixels, so at scale 2 the point (20, 20) is read at pixel (40, 40). Expected values come from
 * simple geometry, with tolerances where blending, rounding or glyph shapes leave some play.
 */
#include "platform/render/AttributedText.h"
#include "platform/render/BitmapScaler.h"
#include "platform/render/Image.h"
#include "platform/render/Painter.h"
#include "platform/render/TextLayout.h"
#include <gtest/gtest.h>

using Gfx::Bitmap;
using Gfx::Color;
using Gfx::Painter;
using Gfx::Rect;

namespace {

// The bounding box, in points, of every pixel with some alpha.
Rect inkBounds(const Bitmap& bitmap, double scale)
{
    // The box starts inverted, minimums at the far edges and maximums at -1, so the first inked
    // pixel sets all four values.
    int x0 = bitmap.width(), y0 = bitmap.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            // Any alpha above zero counts, so faint antialiased edges widen the box too.
            if (bitmap.pixel(x, y) >> 24) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0)
        return {};
    // The maximums are inclusive, hence the + 1: pixels 20 to 27 at scale 2 give x 10 and width
    // (27 + 1 - 20) / 2 = 4 points.
    return { x0 / scale, y0 / scale, (x1 + 1 - x0) / scale, (y1 + 1 - y0) / scale };
}

uint8_t alphaAt(const Bitmap& bitmap, int x, int y) { return bitmap.rgba(x, y).a; }

std::shared_ptr<Gfx::Image> solidImage(int width, int height, Color color)
{
    Bitmap bitmap(width, height);
    bitmap.fill(color);
    return Gfx::Image::make(std::move(bitmap));
}

}

TEST(PainterTest, RoundedClipLeavesCornersClear)
{
    Painter painter({ 40, 40 }, 2);
    ASSERT_EQ(painter.bitmap().width(), 80);
    painter.save();
    painter.clipToRoundedRect({ 0, 0, 40, 40 }, 10, Gfx::CornerTopLeft | Gfx::CornerTopRight);
    painter.fillRect({ 0, 0, 40, 40 }, Color::rgb(0xFF0000));
    painter.restore();
    Bitmap bitmap = painter.bitmap();
    // Pixels (device) outside the radius of rounded corners are clear; square corners are filled.
    EXPECT_EQ(alphaAt(bitmap, 0, 0), 0);
    // The radius is 20 pixels here, with the arc's centre at (20, 20). The centre of pixel (4, 4)
    // is about 21.9 pixels away, so it lies just outside.
    EXPECT_EQ(alphaAt(bitmap, 4, 4), 0);
    EXPECT_EQ(alphaAt(bitmap, 79, 0), 0);
    EXPECT_EQ(alphaAt(bitmap, 0, 79), 255);
    EXPECT_EQ(alphaAt(bitmap, 79, 79), 255);
    // At x 20 the top-left arc has already met the top edge, so the fill is solid there.
    EXPECT_EQ(bitmap.rgba(20, 2), (Bitmap::Rgba { 255, 0, 0, 255 }));
    EXPECT_EQ(alphaAt(bitmap, 40, 40), 255);
}

TEST(PainterTest, TextPixelsLieInsideTheRect)
{
    for (bool centre : { false, true }) {
        Painter painter({ 200, 100 }, 2);
        Gfx::TextLayout layout;
        layout.setText("测试 Text 文字");
        layout.setFont(Gfx::Font::system(15));
        layout.setColor(Color::black());
        Rect rect { 20, 20, 150, 50 };
        painter.drawText(layout, rect, centre);
        Rect ink = inkBounds(painter.bitmap(), 2);
        // Bounds of a blank bitmap would say nothing about placement, so the test stops here.
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.minX(), rect.minX());
        EXPECT_LE(ink.maxX(), rect.maxX());
        EXPECT_GE(ink.minY(), rect.minY());
        EXPECT_LE(ink.maxY(), rect.maxY());
        // Glyph ink is rarely centred in its line box, so the centred case allows 3 points around
        // the middle, y 45. Otherwise the text must hang from the top of the rect, ending within
        // its measured height.
        if (centre)
            EXPECT_NEAR(ink.midY(), rect.midY(), 3);
        else
            EXPECT_LT(ink.maxY(), rect.minY() + layout.measure().height + 1);
    }
}

TEST(PainterTest, TruncatedTextStaysInItsWidth)
{
    Painter painter({ 200, 40 }, 1);
    Gfx::TextLayout layout;
    layout.setText("A long label that would run well past the edge of its frame");
    layout.setFont(Gfx::Font::system(14));
    layout.setNumberOfLines(1);
    layout.setLineBreakMode(Gfx::LineBreakMode::TruncateTail);
    // The layout has no maximum size, so the limit comes from this rect: x 10 to 10 + 90 = 100.
    // The painter is 200 wide, leaving room for overflow to show up in the ink.
    painter.drawText(layout, { 10, 5, 90, 30 }, true);
    Rect ink = inkBounds(painter.bitmap(), 1);
    EXPECT_GE(ink.minX(), 10);
    EXPECT_LE(ink.maxX(), 100);
}

TEST(PainterTest, InlineImageIsDrawnAtItsPlace)
{
    Painter painter({ 100, 40 }, 1);
    // The 4 × 4 image gets a 20 × 20 box, so column 10 turns green only if the image is stretched
    // to it.
    Gfx::TextAttachment attachment { solidImage(4, 4, Color::rgb(0x00FF00)), { 0, -2, 20, 20 } };
    Gfx::AttributedText text = Gfx::AttributedText::attachment(attachment);
    text.append("  title");
    Gfx::TextLayout layout;
    layout.setAttributedText(text);
    painter.drawText(layout, { 0, 0, 100, 40 });
    Bitmap bitmap = painter.bitmap();
    // The line is at least as tall as the image above the baseline; the image fills (0..20).
    EXPECT_GE(layout.measure().height, 20);
    // The image's vertical position depends on the font's metrics, so the whole column is searched
    // instead of one row.
    bool green = false;
    for (int y = 0; y < 40; ++y)
        green = green || bitmap.rgba(10, y) == Bitmap::Rgba { 0, 255, 0, 255 };
    EXPECT_TRUE(green);
}

TEST(PainterTest, GroupOpacityAppliesOnceToOverlaps)
{
    Painter painter({ 30, 10 }, 1);
    painter.beginGroup();
    // Both fills are opaque inside the group and share x 10 to 20; the opacity comes in only when
    // the group ends.
    painter.fillRect({ 0, 0, 20, 10 }, Color::rgb(0x0000FF));
    painter.fillRect({ 10, 0, 20, 10 }, Color::rgb(0x0000FF));
    painter.endGroup(0.5);
    Bitmap bitmap = painter.bitmap();
    // Overlap and single cover both at half alpha (not 0.75 in the overlap).
    EXPECT_NEAR(alphaAt(bitmap, 5, 5), 128, 1);
    EXPECT_NEAR(alphaAt(bitmap, 15, 5), 128, 1);
    // Full blue at half alpha shows that rgba() gives the colour without alpha multiplied in.
    EXPECT_EQ(bitmap.rgba(15, 5).b, 255);
}

TEST(PainterTest, MaskTakesTheImageAlpha)
{
    Painter painter({ 10, 10 }, 1);
    painter.beginGroup();
    painter.fillRect({ 0, 0, 10, 10 }, Color::rgb(0xFF0000));
    // The mask covers only the left half. There its alpha scales the red, its black having no
    // effect, and the group's content outside the mask's rect disappears.
    painter.endGroupWithMask(*solidImage(2, 2, Color::black().withAlpha(0.5)), { 0, 0, 5, 10 });
    Bitmap bitmap = painter.bitmap();
    EXPECT_NEAR(alphaAt(bitmap, 2, 5), 128, 1);
    EXPECT_EQ(alphaAt(bitmap, 8, 5), 0);
}

TEST(PainterTest, DiagonalGradientEndpoints)
{
    Painter painter({ 100, 40 }, 2);
    Gfx::LinearGradient gradient { { Color::rgb(0x00D4FF), Color::rgb(0x0086FF) }, {}, { 0, 0 }, { 1, 1 } };
    painter.fillLinearGradient({ 0, 0, 100, 40 }, gradient);
    Bitmap bitmap = painter.bitmap();
    // The bitmap is 200 × 80 pixels, so these are its first, last and central pixels. Only green
    // differs between the two colours, going from 212 to 134 with 173 halfway.
    auto start = bitmap.rgba(0, 0), end = bitmap.rgba(199, 79), middle = bitmap.rgba(100, 40);
    EXPECT_NEAR(start.g, 0xD4, 2);
    EXPECT_NEAR(end.g, 0x86, 2);
    EXPECT_NEAR(middle.g, (0xD4 + 0x86) / 2, 3);
    EXPECT_EQ(start.b, 255);
    EXPECT_EQ(end.r, 0);
}

TEST(PainterTest, DashedStrokeLeavesGaps)
{
    Painter painter({ 16, 2 }, 1);
    Gfx::StrokeStyle style;
    style.color = Color::black();
    style.dash = { 3, 1 };
    // Centred on y 0.5, the stroke should fill row 0 exactly; on a whole y it would straddle two
    // rows at partial alpha.
    painter.strokeLine({ 0, 0.5 }, { 16, 0.5 }, style);
    Bitmap bitmap = painter.bitmap();
    // Three on and one off repeat every 4 pixels, leaving 3, 7, 11 and 15 clear.
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(alphaAt(bitmap, x, 0), x % 4 == 3 ? 0 : 255) << x;
    EXPECT_EQ(alphaAt(bitmap, 5, 1), 0);
}

TEST(PainterTest, BorderLiesInsideTheRect)
{
    Painter painter({ 20, 20 }, 1);
    painter.strokeBorder({ 5, 5, 10, 10 }, 0, 2, Color::black());
    Bitmap bitmap = painter.bitmap();
    // Row 10 crosses both vertical sides: the left one takes columns 5 and 6, and the right one
    // ends at 14, the rect's last column.
    EXPECT_EQ(alphaAt(bitmap, 4, 10), 0);
    EXPECT_EQ(alphaAt(bitmap, 5, 10), 255);
    EXPECT_EQ(alphaAt(bitmap, 6, 10), 255);
    EXPECT_EQ(alphaAt(bitmap, 7, 10), 0);
    EXPECT_EQ(alphaAt(bitmap, 14, 10), 255);
    EXPECT_EQ(alphaAt(bitmap, 15, 10), 0);
}

TEST(PainterTest, ImagesFollowTheirContentMode)
{
    // The image is 4 × 2 points in a 40 × 40 box. Fit scales by min(10, 20), giving 40 × 20
    // centred at y 10; fill scales by 20, giving 80 × 40 centred at x -20.
    struct Case {
        Gfx::ContentMode mode;
        Rect expected;
    } cases[] = {
        { Gfx::ContentMode::ScaleToFill, { 0, 0, 40, 40 } },
        { Gfx::ContentMode::ScaleAspectFit, { 0, 10, 40, 20 } },
        { Gfx::ContentMode::ScaleAspectFill, { -20, 0, 80, 40 } },
        { Gfx::ContentMode::Center, { 18, 19, 4, 2 } },
        { Gfx::ContentMode::BottomRight, { 36, 38, 4, 2 } },
        { Gfx::ContentMode::Left, { 0, 19, 4, 2 } },
    };
    auto image = solidImage(8, 4, Color::rgb(0xFF0000));
    auto retina = Gfx::Image::make(image->bitmap(), 2); // 4 × 2 points
    for (auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Painter painter({ 40, 40 }, 1);
        painter.drawImage(*retina, { 0, 0, 40, 40 }, c.mode);
        // contentRect() reports the full placement, even beyond the box, while ink ends at the
        // bitmap's edge: x -20, width 80 is seen as 0 to 40.
        EXPECT_EQ(Gfx::contentRect(c.mode, retina->size(), { 0, 0, 40, 40 }), c.expected);
        EXPECT_EQ(inkBounds(painter.bitmap(), 1), c.expected.intersection({ 0, 0, 40, 40 }));
    }
}

TEST(PainterTest, ShadowSpreadsBeyondTheShapeWithItsOffset)
{
    Painter painter({ 60, 60 }, 2);
    Gfx::Shadow shadow { { 0, 4 }, 4, 0.5, Color::black() };
    painter.drawShadow({ 20, 20, 20, 20 }, 0, shadow);
    Bitmap bitmap = painter.bitmap();
    // The shape spans pixels 40 to 80 and the 4-point offset moves its shadow to rows 48 to 88, so
    // row 68 is the middle, beyond the blur's reach.
    EXPECT_NEAR(alphaAt(bitmap, 60, 68), 128, 2); // inside the shape, moved down
    EXPECT_GT(alphaAt(bitmap, 60, 87), 0); // below the shape: the offset and the blur
    EXPECT_EQ(alphaAt(bitmap, 60, 30), 0); // well above the shape
    EXPECT_EQ(alphaAt(bitmap, 5, 5), 0);
}

TEST(PainterTest, TransformsCompose)
{
    Painter painter({ 20, 20 }, 2);
    painter.translate(10, 0);
    painter.scaleBy(2, 1);
    // The later scale applies to coordinates first: x becomes 2x + 10, so 0 to 2 lands on 10 to
    // 14. The other order would shift by 20.
    EXPECT_EQ(painter.transform(), (Gfx::AffineTransform { 2, 0, 0, 1, 10, 0 }));
    painter.fillRect({ 0, 0, 2, 2 }, Color::black());
    EXPECT_EQ(inkBounds(painter.bitmap(), 2), (Rect { 10, 0, 4, 2 }));
}

// A video picture's bitmap: its fourth byte is the decoder's padding, whatever it holds. It is
// read, drawn and scaled as opaque, and its rows start on 64-byte boundaries.
TEST(PainterTest, AnOpaqueBitmapIgnoresItsPaddingByte)
{
    const Bitmap::Rgba colour { 0xF0, 0x80, 0x10, 0xFF };
    // Read as alpha, these would be transparent, partial and opaque.
    for (uint8_t padding : { 0x00, 0x5A, 0xFF }) {
        SCOPED_TRACE(padding);
        Bitmap bitmap = Bitmap::unclearedOpaque(5, 3);
        ASSERT_TRUE(bitmap.isOpaque());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bitmap.data()) % 64, 0u);
        // A row needs only 5 × 4 = 20 bytes, so rows must be stepped by stride, not by width.
        EXPECT_EQ(bitmap.stride(), 64);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                uint8_t* pixel = bitmap.data() + y * bitmap.stride() + x * 4;
                pixel[0] = colour.b;
                pixel[1] = colour.g;
                pixel[2] = colour.r;
                pixel[3] = padding;
            }
        }
        EXPECT_EQ(bitmap.rgba(4, 2), colour);

        Painter painter({ 5, 3 }, 1);
        // Blue lies underneath so that padding mistaken for alpha would let it show through.
        painter.fillRect({ 0, 0, 5, 3 }, Color::rgb(0x0000FF));
        painter.drawImage(*Gfx::Image::make(bitmap), { 0, 0, 5, 3 }, Gfx::ContentMode::ScaleToFill);
        EXPECT_EQ(painter.bitmap().rgba(2, 1), colour);

        Bitmap scaled = Gfx::BitmapScaler::scaled(bitmap, 10, 6);
        EXPECT_EQ(scaled.rgba(5, 3), colour);
    }
    EXPECT_TRUE(Bitmap::unclearedOpaque(0, 3).isEmpty());
    EXPECT_TRUE(Bitmap::unclearedOpaque(3, 0).isEmpty());
}
