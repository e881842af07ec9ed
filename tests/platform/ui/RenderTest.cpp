#include "platform/render/Bitmap.h"
#include "platform/render/Painter.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using UI::View;

bool isOpaqueColor(const Gfx::Bitmap::Rgba& p, uint8_t r, uint8_t g, uint8_t b)
{
    return p.a == 255 && std::abs(p.r - r) < 3 && std::abs(p.g - g) < 3 && std::abs(p.b - b) < 3;
}

TEST(ViewRendering, RoundedClipHiddenViewsAndGroupOpacity)
{
    TestSupport::TestEnvironment environment;
    auto root = View::make({ 0, 0, 100, 100 });
    auto card = View::make({ 10, 10, 80, 80 });
    card->setBackgroundColor(Gfx::Color::rgb(0xFF0000));
    card->layer().setCornerRadius(20);
    card->setClipsToBounds(true);
    root->addSubview(card);
    // A child filling the card is clipped to its rounded corners too.
    auto fill = View::make({ 0, 0, 80, 80 });
    fill->setBackgroundColor(Gfx::Color::rgb(0x00FF00));
    card->addSubview(fill);
    auto hidden = View::make({ 0, 0, 100, 100 });
    hidden->setBackgroundColor(Gfx::Color::rgb(0x0000FF));
    hidden->setHidden(true);
    root->addSubview(hidden);

    auto bitmap = UI::ViewRenderer::render(*root, 2);
    ASSERT_EQ(bitmap.width(), 200);
    // Clear outside the radius at the corner, green inside, nothing blue anywhere.
    EXPECT_EQ(bitmap.rgba(22, 22).a, 0);
    EXPECT_TRUE(isOpaqueColor(bitmap.rgba(100, 100), 0, 255, 0));
    EXPECT_TRUE(isOpaqueColor(bitmap.rgba(40, 100), 0, 255, 0));
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x)
            ASSERT_EQ(bitmap.rgba(x, y).b, 0) << x << "," << y;
    }

    // Half alpha on the card: the subtree is composited once (green over red shows no red).
    card->setAlpha(0.5);
    auto faded = UI::ViewRenderer::render(*root, 1);
    auto centre = faded.rgba(50, 50);
    EXPECT_NEAR(centre.a, 128, 2);
    EXPECT_EQ(centre.r, 0);
}

// Drawn into the caller's pixels (as a window's own), a frame is the one render() gives, byte for
// byte, whatever the pixels held before: a view that leaves some of them clear clears them, one
// that paints all of them opaque covers them. Pixels of another size are left as they were.
TEST(ViewRendering, DrawnIntoTheCallersPixelsAFrameIsTheRenderedOne)
{
    TestSupport::TestEnvironment environment;
    auto clear = View::make({ 0, 0, 30, 20 });
    auto square = View::make({ 5, 5, 10, 10 });
    square->setBackgroundColor(Gfx::Color::rgb(0xFF0000));
    clear->addSubview(square);
    auto opaque = View::make({ 0, 0, 30, 20 });
    opaque->setBackgroundColor(Gfx::Color::rgb(0x0000FF));
    opaque->addSubview(View::make({ 5, 5, 10, 10 }));
    for (auto* view : { clear.get(), opaque.get() }) {
        for (double scale : { 2.0, 0.5 }) {
            auto expected = UI::ViewRenderer::render(*view, scale);
            const int width = expected.width();
            const int height = expected.height();
            ASSERT_EQ(width, int(30 * scale));
            // Rows longer than the picture's, as a window's may be; the bytes past each row stay.
            const int stride = width * 4 + 16;
            std::vector<uint8_t> pixels(static_cast<size_t>(stride) * height, 0xAB);
            ASSERT_TRUE(
                UI::ViewRenderer::render(*view, scale, Gfx::PixelBuffer { pixels.data(), width, height, stride }));
            for (int y = 0; y < height; ++y) {
                const uint8_t* row = expected.data() + static_cast<size_t>(y) * expected.stride();
                ASSERT_TRUE(std::equal(row, row + width * 4, pixels.data() + static_cast<size_t>(y) * stride))
                    << "scale " << scale << ", row " << y;
                ASSERT_TRUE(std::all_of(pixels.begin() + y * stride + width * 4, pixels.begin() + (y + 1) * stride,
                    [](uint8_t byte) { return byte == 0xAB; }))
                    << "scale " << scale << ", past row " << y;
            }
            std::vector<uint8_t> other(static_cast<size_t>(width - 1) * 4 * height, 0xAB);
            EXPECT_FALSE(UI::ViewRenderer::render(
                *view, scale, Gfx::PixelBuffer { other.data(), width - 1, height, (width - 1) * 4 }));
            EXPECT_TRUE(std::all_of(other.begin(), other.end(), [](uint8_t byte) { return byte == 0xAB; }));
        }
    }
}

TEST(ViewRendering, SomeCornersRoundedAndBorderInside)
{
    TestSupport::TestEnvironment environment;
    auto root = View::make({ 0, 0, 60, 60 });
    auto box = View::make({ 0, 0, 60, 60 });
    box->setBackgroundColor(Gfx::Color::black());
    box->layer().setCornerRadius(20);
    box->layer().setMaskedCorners(UI::Layer::MinXMinY);
    box->setClipsToBounds(true);
    root->addSubview(box);
    auto bitmap = UI::ViewRenderer::render(*root);
    EXPECT_EQ(bitmap.rgba(1, 1).a, 0);    // rounded top left
    EXPECT_EQ(bitmap.rgba(58, 1).a, 255); // square top right
    EXPECT_EQ(bitmap.rgba(1, 58).a, 255);

    box->layer().setCornerRadius(0);
    box->setBackgroundColor(Gfx::Color::clear());
    box->layer().setBorderWidth(2);
    box->layer().setBorderColor(Gfx::Color::rgb(0xFF0000));
    bitmap = UI::ViewRenderer::render(*root);
    EXPECT_TRUE(isOpaqueColor(bitmap.rgba(0, 30), 255, 0, 0));
    EXPECT_TRUE(isOpaqueColor(bitmap.rgba(1, 30), 255, 0, 0));
    EXPECT_EQ(bitmap.rgba(3, 30).a, 0);
}

TEST(ViewRendering, GradientAndDashedShapeLayers)
{
    TestSupport::TestEnvironment environment;
    auto root = View::make({ 0, 0, 100, 40 });
    auto gradient = UI::GradientLayer::make();
    gradient->setFrame({ 0, 0, 100, 20 });
    gradient->setColors({ Gfx::Color::rgb(0x00D4FF), Gfx::Color::rgb(0x0086FF) });
    gradient->setStartPoint({ 0, 0 });
    gradient->setEndPoint({ 1, 1 });
    root->layer().addSublayer(gradient);

    auto dash = UI::ShapeLayer::make();
    dash->setFrame({ 0, 20, 100, 20 });
    Gfx::Path line;
    line.moveTo({ 0, 10 });
    line.lineTo({ 100, 10 });
    dash->setPath(line);
    dash->setFillColor(Gfx::Color::clear());
    dash->setStrokeColor(Gfx::Color::black());
    dash->setLineWidth(2);
    dash->setLineDashPattern({ 3, 1 });
    root->layer().addSublayer(dash);

    auto bitmap = UI::ViewRenderer::render(*root);
    auto first = bitmap.rgba(1, 1), last = bitmap.rgba(98, 18);
    EXPECT_EQ(first.a, 255);
    EXPECT_GT(first.g, last.g); // from light to deep blue along the diagonal
    // The dash pattern: 3 on, 1 off along the line's row.
    EXPECT_EQ(bitmap.rgba(1, 30).a, 255);
    EXPECT_EQ(bitmap.rgba(3, 30).a, 0);
    EXPECT_EQ(bitmap.rgba(5, 30).a, 255);
}

TEST(ViewRendering, PresentationValuesOfRunningAnimationsAreDrawn)
{
    UiTests::UiFixture fixture;
    fixture.window->setBackgroundColor(Gfx::Color::whiteColor());
    auto box = View::make({ 0, 0, 20, 20 });
    box->setBackgroundColor(Gfx::Color::black());
    fixture.window->addSubview(box);
    View::animate(1, 0, { UI::AnimationCurve::Linear }, [&] { box->setFrame({ 100, 0, 20, 20 }); });
    fixture.loop().advance(0.5);
    auto bitmap = UI::ViewRenderer::render(*fixture.window);
    EXPECT_TRUE(isOpaqueColor(bitmap.rgba(60, 10), 0, 0, 0));
    EXPECT_TRUE(isOpaqueColor(bitmap.rgba(110, 10), 255, 255, 255));
    fixture.loop().advance(0.5);
}

// A ticker line sliding up out of its rounded pill, as the lucky wheel's winners do: half way,
// nothing of the line (its background, a sublayer and a subview) shows outside the pill.
TEST(ViewRendering, ClippedRoundedViewClipsWhatMovesOutOfIt)
{
    UiTests::UiFixture fixture;
    fixture.window->setBackgroundColor(Gfx::Color::whiteColor());
    const Gfx::Rect pillFrame { 40, 40, 200, 24 };
    auto pill = View::make(pillFrame);
    pill->setBackgroundColor(Gfx::Color::rgb(0xFF4E00));
    pill->layer().setCornerRadius(12);
    pill->setClipsToBounds(true);
    fixture.window->addSubview(pill);
    auto line = View::make({ 0, 0, 200, 24 });
    line->setBackgroundColor(Gfx::Color::rgb(0x0000FF));
    auto mark = View::make({ 0, 0, 200, 24 });
    mark->setBackgroundColor(Gfx::Color::rgb(0x0000FF));
    line->addSubview(mark);
    auto plain = std::make_shared<UI::Layer>();
    plain->setFrame({ 0, 0, 200, 24 });
    plain->setBackgroundColor(Gfx::Color::rgb(0x0000FF));
    line->layer().addSublayer(plain);
    pill->addSubview(line);
    fixture.loop().advance(0);

    View::animate(0.25, 0, { UI::AnimationCurve::Linear }, [&] { line->setFrame({ 0, -24, 200, 24 }); });
    fixture.loop().advance(0.125);
    const double scale = 2;
    auto bitmap = UI::ViewRenderer::render(*fixture.window, scale);
    // Whether a pixel's centre lies within the rounded rectangle grown by one pixel (its
    // antialiased edge).
    auto withinPill = [&](int x, int y) {
        const double grow = 1 / scale;
        const double px = (x + 0.5) / scale, py = (y + 0.5) / scale;
        const double radius = 12 + grow;
        const double cx = std::clamp(px, pillFrame.minX() + 12, pillFrame.maxX() - 12);
        const double cy = std::clamp(py, pillFrame.minY() + 12, pillFrame.maxY() - 12);
        return std::hypot(px - cx, py - cy) <= radius;
    };
    int blueInside = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            auto p = bitmap.rgba(x, y);
            const bool blue = p.b > 0 && p.b > p.r;
            if (!blue)
                continue;
            ASSERT_TRUE(withinPill(x, y)) << "line drawn outside the pill at " << x << "," << y;
            ++blueInside;
        }
    }
    // The lower half of the line shows in the pill.
    EXPECT_GT(blueInside, 100);
    fixture.loop().advance(0.125);
}

TEST(LabelText, ChineseTextMeasuresAndDrawsInsideTheFrame)
{
    TestSupport::TestEnvironment environment;
    auto label = UI::Label::make({ 10, 40, 120, 30 });
    label->setFont(Gfx::Font::system(17));
    label->setText("你好世界");
    Gfx::Size single = label->sizeThatFits({ 0, 0 });
    // Four ideographs of one em each; one line high.
    EXPECT_NEAR(single.width, 68, 0.5);
    EXPECT_GT(single.height, 17);
    EXPECT_LT(single.height, 30);

    // Several lines wrap within the width; one line ignores it.
    EXPECT_EQ(label->sizeThatFits({ 40, 0 }), single);
    label->setNumberOfLines(0);
    Gfx::Size wrapped = label->sizeThatFits({ 40, 0 });
    EXPECT_LE(wrapped.width, 40);
    EXPECT_NEAR(wrapped.height, 2 * single.height, 0.5);
    label->setNumberOfLines(1);

    auto root = View::make({ 0, 0, 200, 100 });
    root->addSubview(label);
    auto bitmap = UI::ViewRenderer::render(*root, 2);
    int inked = 0;
    double top = 1e9, bottom = -1;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (bitmap.rgba(x, y).a == 0)
                continue;
            ++inked;
            double px = x / 2.0, py = y / 2.0;
            ASSERT_TRUE(px >= 10 && px < 130 && py >= 40 && py < 70) << px << "," << py;
            top = std::min(top, py);
            bottom = std::max(bottom, py);
        }
    }
    EXPECT_GT(inked, 50);
    // Centred vertically: the ink sits around the frame's middle (55).
    EXPECT_NEAR((top + bottom) / 2, 55, 3);
}

TEST(LabelText, LongTextTruncatesToOneLineInsideTheFrame)
{
    TestSupport::TestEnvironment environment;
    auto root = View::make({ 0, 0, 100, 40 });
    auto label = UI::Label::make({ 0, 0, 60, 40 });
    label->setText("这是一段很长很长很长的文字");
    root->addSubview(label);
    auto bitmap = UI::ViewRenderer::render(*root);
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 60; x < bitmap.width(); ++x)
            ASSERT_EQ(bitmap.rgba(x, y).a, 0) << x << "," << y;
    }
}

// A one-line field draws its text where its alignment puts it: right-aligned text ends at the
// frame's right edge, centred text sits around its middle.
TEST(LabelText, OneLineFieldTextFollowsItsAlignment)
{
    TestSupport::TestEnvironment environment;
    struct Case {
        Gfx::TextAlignment alignment;
        double left;
        double right;
    };
    for (const auto& c : { Case { Gfx::TextAlignment::Left, 0, 60 }, Case { Gfx::TextAlignment::Right, 140, 200 },
             Case { Gfx::TextAlignment::Center, 70, 130 } }) {
        auto root = View::make({ 0, 0, 200, 40 });
        auto field = UI::TextField::make(Gfx::Rect { 0, 0, 200, 40 });
        field->setFont(Gfx::Font::system(12));
        field->setTextAlignment(c.alignment);
        field->setText("星河战纪");
        root->addSubview(field);
        auto bitmap = UI::ViewRenderer::render(*root);
        int first = -1, last = -1;
        for (int x = 0; x < bitmap.width(); ++x)
            for (int y = 0; y < bitmap.height(); ++y)
                if (bitmap.rgba(x, y).a != 0) {
                    first = first < 0 ? x : first;
                    last = x;
                }
        ASSERT_GE(first, 0);
        EXPECT_GE(first, c.left) << static_cast<int>(c.alignment);
        EXPECT_LE(last, c.right) << static_cast<int>(c.alignment);
    }
}

}
