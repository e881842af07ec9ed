/*
 * Checks that Gfx::Painter and Gfx::TextLayout hand out no stale or shared results. The painter
 * tests draw on after a bitmap was copied or taken and compare the pixels held outside. The layout
 * tests measure first, change a setting or the box, and compare with a fresh layout given the same
 * settings, so a build kept from the first measure would show as a difference.
 */
#include "platform/render/AttributedText.h"
#include "platform/render/Painter.h"
#include "platform/render/TextLayout.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

const Gfx::Color reuseTestRed = Gfx::Color::rgb(0xFF0000);
const Gfx::Color reuseTestBlue = Gfx::Color::rgb(0x0000FF);

void configureReuseBase(Gfx::TextLayout& layout)
{
    layout.setText("Hello world again");
    layout.setFont(Gfx::Font::system(17));
    layout.setLineBreakMode(Gfx::LineBreakMode::WordWrap);
    layout.setMaxSize({ 60, 0 });
}

// One change to a layout. It is applied to a measured layout and to a fresh one, so it must lead
// to the same final values on both.
struct LayoutChange {
    const char* name;
    std::function<void(Gfx::TextLayout&)> apply;
    bool endsAsTheBase { false }; // the values come back to the base ones in the end
};

}

TEST(PainterBitmapTest, SnapshotIsNotChangedByLaterDrawing)
{
    Gfx::Painter painter({ 10, 10 }, 2);
    painter.fillRect({ 0, 0, 10, 10 }, reuseTestRed);
    Gfx::Bitmap snapshot = painter.bitmap();
    painter.fillRect({ 0, 0, 10, 10 }, reuseTestBlue);

    EXPECT_EQ(snapshot.rgba(5, 5), (Gfx::Bitmap::Rgba { 255, 0, 0, 255 }));
    EXPECT_EQ(painter.bitmap().rgba(5, 5), (Gfx::Bitmap::Rgba { 0, 0, 255, 255 }));
}

TEST(PainterBitmapTest, TakenPictureStaysWhileThePainterGoesOn)
{
    Gfx::Painter painter({ 10, 5 }, 2);
    painter.fillRect({ 0, 0, 5, 5 }, reuseTestRed);
    // Copied before takeBitmap(), which leaves the painter without a picture to compare with.
    Gfx::Bitmap expected = painter.bitmap();

    Gfx::Bitmap taken = painter.takeBitmap();
    // 10 × 5 points at scale 2 make 20 × 10 pixels.
    EXPECT_EQ(taken.width(), 20);
    EXPECT_EQ(taken.height(), 10);
    EXPECT_EQ(taken, expected);
    // Pixel 15 lies at 7.5 points, to the right of the red fill that ends at 5 points.
    EXPECT_EQ(taken.rgba(15, 5).a, 0) << "the canvas starts clear";

    // Drawing after the hand-over neither crashes nor reaches the taken pixels.
    painter.fillRect({ 0, 0, 10, 5 }, reuseTestBlue);
    painter.clear(reuseTestBlue);
    // Once its bitmap is taken the painter stays empty: neither the fill nor the clear makes a new
    // one.
    EXPECT_TRUE(painter.bitmap().isEmpty());
    EXPECT_EQ(taken, expected);
}

// A layout measured once must see every later change: its result equals that of a fresh
// layout given the final values.
TEST(TextLayoutReuseTest, ChangesAfterAMeasureAreLaidOutAgain)
{
    Gfx::TextAttributes largerFont;
    largerFont.font = Gfx::Font::system(30);
    Gfx::AttributedText larger("Hello world again", largerFont);
    const LayoutChange changes[] = {
        { "text", [](Gfx::TextLayout& l) { l.setText("Hi"); } },
        { "font", [](Gfx::TextLayout& l) { l.setFont(Gfx::Font::system(25)); } },
        { "kern", [](Gfx::TextLayout& l) { l.setKern(3); } },
        { "line spacing", [](Gfx::TextLayout& l) { l.setLineSpacing(6); } },
        { "number of lines", [](Gfx::TextLayout& l) { l.setNumberOfLines(1); } },
        { "line break mode", [](Gfx::TextLayout& l) { l.setLineBreakMode(Gfx::LineBreakMode::CharWrap); } },
        { "max width",
            [](Gfx::TextLayout& l) {
                l.setMaxSize({ 400, 0 });
            } },
        { "max height",
            [](Gfx::TextLayout& l) {
                l.setMaxSize({ 60, 30 });
            } },
        { "attributes on the same string", [&](Gfx::TextLayout& l) { l.setAttributedText(larger); } },
        { "same string, attributes then plain again",
            [&](Gfx::TextLayout& l) {
                l.setAttributedText(larger);
                // Measuring here builds the layout with the larger font, so the plain text set
                // next, the same string, has a build to replace. Comparing strings alone would
                // miss that the attributes are gone.
                l.measure();
                l.setText("Hello world again");
            },
            true },
    };
    Gfx::TextLayout base;
    configureReuseBase(base);
    Gfx::Size baseSize = base.measure();

    for (auto& change : changes) {
        Gfx::TextLayout reused;
        configureReuseBase(reused);
        // This measure gives the layout a build that the change must then outdate; without it,
        // reused would be just another fresh layout.
        ASSERT_EQ(reused.measure(), baseSize);
        change.apply(reused);

        Gfx::TextLayout fresh;
        configureReuseBase(fresh);
        change.apply(fresh);
        Gfx::Size expected = fresh.measure();

        // Guards the test itself: a change that left the size as it was would let a stale measure
        // pass, so only the flagged case may end at the base size.
        EXPECT_EQ(expected == baseSize, change.endsAsTheBase) << change.name;
        EXPECT_EQ(reused.measure(), expected) << change.name;
        EXPECT_EQ(reused.lineCount(), fresh.lineCount()) << change.name;
    }
}

// Drawing re-sets the box; a layout measured in another box draws as a fresh one does.
TEST(TextLayoutReuseTest, DrawAfterMeasuringInAnotherBoxMatchesAFreshLayout)
{
    // Draws in a box 60 points wide, as in the base settings, but 50 high. Centring in both
    // directions depends on the line widths and the text height, so lines left from another box
    // would shift the pixels.
    auto drawWith = [](Gfx::TextLayout& layout) {
        Gfx::Painter painter({ 80, 60 }, 2);
        layout.draw(painter, { 5, 5, 60, 50 }, Gfx::TextLayout::VerticalPlacement::Center);
        return painter.takeBitmap();
    };
    Gfx::TextLayout fresh;
    configureReuseBase(fresh);
    fresh.setAlignment(Gfx::TextAlignment::Center);
    Gfx::Bitmap expected = drawWith(fresh);

    Gfx::TextLayout reused;
    configureReuseBase(reused);
    reused.setAlignment(Gfx::TextAlignment::Center);
    // Replaces the width of 60 before measuring, so the build made here is for another box than
    // the one draw() passes.
    reused.setMaxSize({ 0, 0 });
    reused.measure();
    EXPECT_EQ(drawWith(reused), expected);
    EXPECT_EQ(drawWith(reused), expected) << "drawn twice from one build";
}
