#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Painter.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A view that counts how often it is drawn and draws a blue square.
class RenderCountingView : public UI::View {
public:
    UI_OBJECT(RenderCountingView, UI::View)

    void draw(Gfx::Painter& painter, const Gfx::Rect&) override
    {
        ++draws;
        painter.fillRect({ 5, 5, 10, 10 }, Gfx::Color::rgb(0x0000FF));
    }
    int draws { 0 };
};

// The tree drawn the long way: a cleared canvas and every sublayer, whatever covers it.
Gfx::Bitmap renderCoverReference(UI::View& root, double scale)
{
    Gfx::Painter painter(root.bounds().size, scale);
    UI::ViewRenderer::drawView(painter, root);
    return painter.takeBitmap();
}

// Leaves a freed frame of that size behind, painted red, so that an uncleared canvas shows it.
void renderCoverDirtyHeap(UI::View& root, double scale)
{
    Gfx::Painter painter(root.bounds().size, scale);
    painter.fillRect(root.bounds(), Gfx::Color::rgb(0xFF0000));
    (void)painter.takeBitmap();
}

// A full-size view with an opaque background over the rest hides it: what lies under it is not
// drawn. Every tree, covered or not, renders exactly as drawn the long way.
TEST(ViewRenderingCover, WhatAnOpaqueCoverHidesIsNotDrawnAndTheFrameIsTheSame)
{
    TestSupport::TestEnvironment environment;
    struct Case {
        const char* name;
        std::function<void(UI::View& root, UI::View& under, UI::View& cover)> change;
        bool underDrawn;
    };
    const Case cases[] = {
        { "opaque full cover", [](UI::View&, UI::View&, UI::View&) { }, false },
        { "cover larger than the root", [](UI::View&, UI::View&, UI::View& cover) { cover.setFrame({ -10, -10, 80, 90 }); }, false },
        { "cover half transparent", [](UI::View&, UI::View&, UI::View& cover) { cover.setAlpha(0.5); }, true },
        { "cover background half transparent",
            [](UI::View&, UI::View&, UI::View& cover) { cover.setBackgroundColor(Gfx::Color::rgb(0xFFFFFF, 0.5)); }, true },
        { "cover with rounded corners", [](UI::View&, UI::View&, UI::View& cover) { cover.layer().setCornerRadius(8); }, true },
        { "cover a pixel short", [](UI::View&, UI::View&, UI::View& cover) { cover.setFrame({ 0, 0, 60, 69 }); }, true },
        { "cover hidden", [](UI::View&, UI::View&, UI::View& cover) { cover.setHidden(true); }, true },
        { "cover rotated",
            [](UI::View&, UI::View&, UI::View& cover) { cover.layer().setTransform(Gfx::AffineTransform::rotation(0.1)); }, true },
        { "root transparent, cover opaque", [](UI::View& root, UI::View&, UI::View&) { root.setBackgroundColor(Gfx::Color::clear()); }, false },
        { "root half transparent", [](UI::View& root, UI::View&, UI::View& cover) {
             root.setBackgroundColor(Gfx::Color::rgb(0x00FF00, 0.5));
             cover.setHidden(true);
         }, true },
        { "root on part pixels", [](UI::View& root, UI::View&, UI::View& cover) {
             root.setFrame({ 0, 0, 60.25, 70 });
             cover.setHidden(true);
         }, true },
        { "root clipped to rounded corners over the cover", [](UI::View& root, UI::View& under, UI::View&) {
             root.layer().setCornerRadius(10);
             root.setClipsToBounds(true);
             under.setFrame(root.bounds());
         }, true },
        { "root with rounded corners", [](UI::View& root, UI::View&, UI::View& cover) {
             root.layer().setCornerRadius(10);
             cover.setHidden(true);
         }, true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto root = UI::View::make({ 0, 0, 60, 70 });
        root->setBackgroundColor(Gfx::Color::whiteColor());
        auto under = RenderCountingView::make({ 10, 10, 30, 30 });
        under->setBackgroundColor(Gfx::Color::rgb(0x00FF00));
        root->addSubview(under);
        auto cover = UI::View::make({ 0, 0, 60, 70 });
        cover->setBackgroundColor(Gfx::Color::rgb(0xFFFFFF));
        root->addSubview(cover);
        test.change(*root, *under, *cover);

        renderCoverDirtyHeap(*root, 2);
        auto frame = UI::ViewRenderer::render(*root, 2);
        EXPECT_EQ(under->draws > 0, test.underDrawn);
        EXPECT_TRUE(frame == renderCoverReference(*root, 2));
    }
}

// A view that counts its layouts.
class RenderLayoutCountingView : public UI::View {
public:
    UI_OBJECT(RenderLayoutCountingView, UI::View)

    void layoutSubviews() override { ++layouts; }
    int layouts { 0 };
};

// A frame lays out only what shows: a view under one that covers the window is laid out by the
// loop's layout pass, or by the first frame it shows in.
TEST(ViewRenderingCover, AViewUnderACoverIsLaidOutWhenItShowsOrByTheLoop)
{
    TestSupport::TestEnvironment environment;
    for (bool loopFirst : { false, true }) {
        SCOPED_TRACE(loopFirst ? "the loop's pass" : "the frame it shows in");
        auto window = UI::Window::make({ 0, 0, 40, 60 });
        window->setBackgroundColor(Gfx::Color::whiteColor());
        auto under = RenderLayoutCountingView::make({ 0, 0, 40, 60 });
        window->addSubview(under);
        auto cover = UI::View::make({ 0, 0, 40, 60 });
        cover->setBackgroundColor(Gfx::Color::rgb(0x202020));
        window->addSubview(cover);
        under->setNeedsLayout();
        cover->setNeedsLayout();

        (void)UI::ScreenRenderer::render(*window, 1);
        EXPECT_FALSE(cover->needsLayout());
        EXPECT_EQ(under->layouts, 0);
        if (loopFirst) {
            ASSERT_TRUE(Fnd::RunLoop::main().runUntilIdle());
            EXPECT_EQ(under->layouts, 1);
        }
        cover->removeFromSuperview();
        (void)UI::ScreenRenderer::render(*window, 1);
        EXPECT_EQ(under->layouts, 1);
    }
}

// A view that says its content is opaque but paints only its left half blue, so the right half
// shows whether its background was filled under it.
class RenderHalfPaintingView : public UI::View {
public:
    UI_OBJECT(RenderHalfPaintingView, UI::View)

    void draw(Gfx::Painter& painter, const Gfx::Rect& rect) override
    {
        painter.fillRect({ 0, 0, rect.width() / 2, rect.height() }, Gfx::Color::rgb(0x0000FF));
    }
    bool isOpaqueContent() const override { return opaque; }
    bool opaque { true };
};

// A view whose content covers it opaque gets no background fill under it; one that does not say
// so, or lands on part pixels or turned, keeps it.
TEST(ViewRenderingCover, AViewWithOpaqueContentGetsNoBackgroundUnderIt)
{
    TestSupport::TestEnvironment environment;
    struct Case {
        const char* name;
        std::function<void(RenderHalfPaintingView& view)> change;
        bool backgroundFilled;
    };
    const Case cases[] = {
        { "opaque content", [](RenderHalfPaintingView&) { }, false },
        { "opaque content at half a point", [](RenderHalfPaintingView& view) { view.setFrame({ 10.5, 10, 30, 30 }); }, false },
        { "content not opaque", [](RenderHalfPaintingView& view) { view.opaque = false; }, true },
        { "on part pixels", [](RenderHalfPaintingView& view) { view.setFrame({ 10.25, 10, 30, 30 }); }, true },
        { "part pixels wide", [](RenderHalfPaintingView& view) { view.setFrame({ 10, 10, 30.25, 30 }); }, true },
        { "turned", [](RenderHalfPaintingView& view) { view.layer().setTransform(Gfx::AffineTransform::rotation(0.1)); }, true },
        { "sheared", [](RenderHalfPaintingView& view) { view.layer().setTransform(Gfx::AffineTransform { 1, 0, 0.2, 1, 0, 0 }); },
            true },
        { "scaled", [](RenderHalfPaintingView& view) { view.layer().setTransform(Gfx::AffineTransform::scale(2, 2)); },
            true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto root = UI::View::make({ 0, 0, 60, 70 });
        root->setBackgroundColor(Gfx::Color::rgb(0x00FF00));
        auto view = RenderHalfPaintingView::make({ 10, 10, 30, 30 });
        view->setBackgroundColor(Gfx::Color::whiteColor());
        root->addSubview(view);
        test.change(*view);

        auto frame = UI::ViewRenderer::render(*root, 2);
        // Right of the blue half, within the view whatever the transform.
        Gfx::Point inside = view->convertPointTo({ 22, 15 }, root.get());
        auto pixel = frame.rgba(static_cast<int>(inside.x * 2), static_cast<int>(inside.y * 2));
        auto white = Gfx::Bitmap::Rgba { 255, 255, 255, 255 };
        auto green = Gfx::Bitmap::Rgba { 0, 255, 0, 255 };
        EXPECT_EQ(pixel, test.backgroundFilled ? white : green);
    }
}

}
