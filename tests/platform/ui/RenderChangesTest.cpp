#include "platform/render/Bitmap.h"
#include "platform/render/Painter.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A view filled with a colour it reads when drawn: changing it marks nothing, so a frame shows
// the new colour only where it draws the view again.
class RenderChangesFill : public UI::View {
public:
    UI_OBJECT(RenderChangesFill, UI::View)

    void draw(Gfx::Painter& painter, const Gfx::Rect& rect) override { painter.fillRect(rect, colour); }
    Gfx::Color colour { Gfx::Color::rgb(0xFF0000) };
};

// A view whose layout pass gives `target` a new background (which marks the whole window).
class RenderChangesRelayout : public UI::View {
public:
    UI_OBJECT(RenderChangesRelayout, UI::View)

    void layoutSubviews() override
    {
        if (target)
            target->setBackgroundColor(Gfx::Color::rgb(0x00FF00));
    }
    UI::View* target { nullptr };
};

}

// A frame drawn into the last one's pixels draws the window's redraw area alone; anything else
// marked since, even by the frame's own layout pass, or nothing marked, draws all of it.
TEST(ScreenRenderingChanges, OnlyTheRedrawAreaIsDrawnUnlessMoreChanged)
{
    TestSupport::TestEnvironment environment;
    const auto blue = Gfx::Color::rgb(0x0000FF);
    struct Case {
        const char* name;
        std::function<void(RenderChangesFill& top, RenderChangesFill& bottom, RenderChangesRelayout& relayout)> mark;
        // The pixels drawn, when not all of them.
        Gfx::Rect area;
        bool relaid;
    };
    const Case cases[] = {
        { "an area of one view", [](auto& top, auto&, auto&) { top.setNeedsDisplayInRect({ 10, 10, 20, 10 }); }, { 20, 20, 40, 20 }, false },
        { "two areas", [](auto& top, auto& bottom, auto&) {
             top.setNeedsDisplayInRect({ 10, 10, 20, 10 });
             bottom.setNeedsDisplayInRect({ 10, 10, 20, 10 });
         }, { 20, 20, 40, 100 }, false },
        { "an area, then a whole view", [](auto& top, auto& bottom, auto&) {
             top.setNeedsDisplayInRect({ 10, 10, 20, 10 });
             bottom.setNeedsDisplay();
         }, {}, false },
        { "a whole view, then an area", [](auto& top, auto& bottom, auto&) {
             bottom.setNeedsDisplay();
             top.setNeedsDisplayInRect({ 10, 10, 20, 10 });
         }, {}, false },
        { "an area and a layout that changes more", [](auto& top, auto&, auto& relayout) {
             top.setNeedsDisplayInRect({ 10, 10, 20, 10 });
             relayout.setNeedsLayout();
         }, {}, true },
        { "nothing", [](auto&, auto&, auto&) { }, {}, false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto window = UI::Window::make({ 0, 0, 60, 80 });
        window->setBackgroundColor(Gfx::Color::whiteColor());
        auto top = RenderChangesFill::make({ 0, 0, 60, 30 });
        auto bottom = RenderChangesFill::make({ 0, 40, 60, 30 });
        auto relayout = RenderChangesRelayout::make({ 0, 70, 60, 10 });
        window->addSubview(top);
        window->addSubview(bottom);
        window->addSubview(relayout);
        window->layoutIfNeeded();

        const int width = 120, height = 160, stride = width * 4;
        std::vector<std::uint8_t> pixels(static_cast<size_t>(stride) * height);
        Gfx::PixelBuffer buffer { pixels.data(), width, height, stride };
        ASSERT_EQ(UI::ScreenRenderer::renderChanges(*window, 2, buffer), Gfx::Rect(0, 0, width, height));
        window->clearNeedsRedraw();

        relayout->target = relayout.get();
        top->colour = blue;
        bottom->colour = blue;
        test.mark(*top, *bottom, *relayout);
        Gfx::Rect drawn = UI::ScreenRenderer::renderChanges(*window, 2, buffer);

        Gfx::Bitmap frame(width, height);
        for (int y = 0; y < height; ++y)
            std::memcpy(frame.data() + y * frame.stride(), pixels.data() + y * stride, static_cast<size_t>(stride));
        auto colourAt = [&](double x, double y) { return frame.pixel(int(x * 2), int(y * 2)) & 0xFFFFFF; };
        bool whole = test.area.isEmpty();
        EXPECT_EQ(colourAt(15, 15), 0x0000FFu); // in the area
        EXPECT_EQ(colourAt(5, 5), whole ? 0x0000FFu : 0xFF0000u); // the same view, outside the area
        EXPECT_EQ(colourAt(5, 72), test.relaid ? 0x00FF00u : 0xFFFFFFu);
        EXPECT_EQ(drawn, whole ? Gfx::Rect(0, 0, width, height) : test.area);
    }
}

// Parts of points widen to the whole pixels that hold them.
TEST(ScreenRenderingChanges, AnAreaOnPartPixelsIsDrawnOnTheWholePixelsThatHoldIt)
{
    TestSupport::TestEnvironment environment;
    auto window = UI::Window::make({ 0, 0, 60, 80 });
    window->setBackgroundColor(Gfx::Color::whiteColor());
    auto fill = RenderChangesFill::make({ 0, 0, 60, 80 });
    window->addSubview(fill);
    std::vector<std::uint8_t> pixels(static_cast<size_t>(120 * 4) * 160);
    Gfx::PixelBuffer buffer { pixels.data(), 120, 160, 120 * 4 };
    UI::ScreenRenderer::renderChanges(*window, 2, buffer);
    window->clearNeedsRedraw();
    fill->colour = Gfx::Color::rgb(0x0000FF);
    fill->setNeedsDisplayInRect({ 10.2, 10.3, 5.1, 5.4 });
    EXPECT_EQ(UI::ScreenRenderer::renderChanges(*window, 2, buffer), Gfx::Rect(20, 20, 11, 12));
    auto at = [&](int x, int y) { return *reinterpret_cast<const std::uint32_t*>(&pixels[(y * 120 + x) * 4]) & 0xFFFFFF; };
    EXPECT_EQ(at(20, 20), 0x0000FFu);
    EXPECT_EQ(at(30, 31), 0x0000FFu);
    EXPECT_EQ(at(31, 31), 0xFF0000u);
    EXPECT_EQ(at(19, 20), 0xFF0000u);
}
