/*
 * Checks a ring-shaped progress view by reading its values and by sampling pixels of its rendered
 * image. Setting a value changes the model at once, while the drawn value grows from zero as the
 * fixture's loop advances. A helper turns an angle into a pixel on the ring, and another compares
 * that pixel with an opaque colour.
 */
#include "platform/render/Bitmap.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// Allows a difference of up to 7 per channel but requires full opacity, so a pixel that was not
// drawn cannot match any colour.
bool near(const Gfx::Bitmap::Rgba& p, uint8_t r, uint8_t g, uint8_t b)
{
    return p.a == 255 && std::abs(p.r - r) < 8 && std::abs(p.g - g) < 8 && std::abs(p.b - b) < 8;
}

// A point on the ring's middle line at `degrees` (clockwise from the positive x axis).
Gfx::Bitmap::Rgba onRing(const Gfx::Bitmap& bitmap, double degrees)
{
    // (100 − 6) / 2 = 47 fits a 100-point view with a 6-point line and one pixel per point. At
    // 180° this samples pixel (3, 50).
    const double radius = (100 - 6) / 2.0;
    const double angle = degrees * M_PI / 180;
    return bitmap.rgba(static_cast<int>(std::lround(50 + radius * std::cos(angle))), static_cast<int>(std::lround(50 + radius * std::sin(angle))));
}

// The value grows from 0 over 1.5 s of the clock along the 270° arc from −225°; the bottom
// quarter stays open.
TEST(CircularProgressView, ValueGrowsFromZeroOverItsDurationAlongTheOpenRing)
{
    UiTests::UiFixture fixture;
    auto ring = UI::CircularProgressView::make({ 0, 0, 100, 100 });
    ring->setTrackColor(Gfx::Color::rgb(0xFF0000));
    ring->setFillColor(Gfx::Color::rgb(0x00FF00));
    fixture.window->addSubview(ring);
    EXPECT_TRUE(ring->valueLabel()->isHidden() && ring->captionLabel()->isHidden() && ring->centreLabel()->isHidden());

    ring->setProgress(0.5);
    EXPECT_DOUBLE_EQ(ring->progress(), 0.5) << "the model value is set at once";
    EXPECT_DOUBLE_EQ(ring->presentationProgress(), 0);
    EXPECT_TRUE(near(onRing(UI::ViewRenderer::render(*ring), 180), 255, 0, 0)) << "only the track at first";
    fixture.loop().advance(0.75);
    // Only the range is checked halfway through, so the test does not depend on the timing curve.
    EXPECT_GT(ring->presentationProgress(), 0);
    EXPECT_LT(ring->presentationProgress(), 0.5);
    fixture.loop().advance(0.75);
    EXPECT_DOUBLE_EQ(ring->presentationProgress(), 0.5);
    EXPECT_FALSE(ring->layer().animationForKey(UI::CircularProgressView::progressKey));

    auto bitmap = UI::ViewRenderer::render(*ring);
    // The arc starts at −225°, the same as 135°, and half of 270° fills it up to 270°. So 140° and
    // 180° are filled, 0° lies in the track, which runs on to 45°, and 90° falls in the gap.
    EXPECT_TRUE(near(onRing(bitmap, 140), 0, 255, 0)) << "filled from the start";
    EXPECT_TRUE(near(onRing(bitmap, 180), 0, 255, 0));
    EXPECT_TRUE(near(onRing(bitmap, 0), 255, 0, 0)) << "the rest is track";
    EXPECT_EQ(onRing(bitmap, 90).a, 0) << "open at the bottom";

    // Each new value grows from 0 again; values are clamped.
    ring->setProgress(2);
    // 2 is clamped to 1, and the drawn value drops to 0 rather than going on from 0.5.
    EXPECT_DOUBLE_EQ(ring->progress(), 1);
    EXPECT_DOUBLE_EQ(ring->presentationProgress(), 0);
}

}
