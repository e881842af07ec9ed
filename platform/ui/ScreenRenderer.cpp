#include "platform/ui/ScreenRenderer.h"

#include "platform/foundation/Environment.h"
#include "platform/render/Painter.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace UI {

namespace {

    // The index of the lowest subview of the window that shows: the one that covers all of it
    // (ViewRenderer::firstShownSublayer), else 0.
    size_t screenRendererFirstShownSubview(Window& window)
    {
        const auto& sublayers = window.layer().sublayers();
        size_t layer = ViewRenderer::firstShownSublayer(window.layer());
        if (layer >= sublayers.size() || !sublayers[layer]->view())
            return 0;
        const auto& subviews = window.subviews();
        auto found = std::find_if(subviews.begin(), subviews.end(),
            [&](const std::shared_ptr<View>& view) { return view.get() == sublayers[layer]->view(); });
        return found == subviews.end() ? 0 : static_cast<size_t>(found - subviews.begin());
    }

    // Lays the window out for a frame; the scale it is drawn at.
    double screenRendererLayOut(Window& window, double scale)
    {
        if (scale <= 0)
            scale = Fnd::Environment::currentOrNull() ? Screen::main().scale() : 1;
        // Only what shows is laid out for the frame: views under one that covers the window wait
        // for the loop's layout pass (Window::scheduleLayoutPass), as they are not drawn.
        window.layoutIfNeededFrom(screenRendererFirstShownSubview(window));
        return scale;
    }

    // At a scale that puts the window's right or bottom edge inside a pixel, the last column or
    // row is only partly covered: it takes the colours of the one before (a screen shows nothing
    // beyond the window).
    void screenRendererFillEdges(Window& window, double scale, const Gfx::PixelBuffer& pixels)
    {
        Gfx::Size size = window.bounds().size;
        auto row = [&](int y) { return reinterpret_cast<std::uint32_t*>(pixels.data + std::size_t(y) * pixels.stride); };
        if (pixels.width >= 2 && pixels.width - size.width * scale > 1e-6) {
            for (int y = 0; y < pixels.height; ++y)
                row(y)[pixels.width - 1] = row(y)[pixels.width - 2];
        }
        if (pixels.height >= 2 && pixels.height - size.height * scale > 1e-6)
            std::copy_n(row(pixels.height - 2), pixels.width, row(pixels.height - 1));
    }
}

Gfx::Bitmap ScreenRenderer::render(Window& window, double scale)
{
    scale = screenRendererLayOut(window, scale);
    Gfx::Bitmap frame = ViewRenderer::render(window, scale);
    if (!frame.isEmpty())
        screenRendererFillEdges(window, scale, { frame.data(), frame.width(), frame.height(), frame.stride() });
    return frame;
}

bool ScreenRenderer::render(Window& window, double scale, const Gfx::PixelBuffer& pixels)
{
    scale = screenRendererLayOut(window, scale);
    if (!ViewRenderer::render(window, scale, pixels))
        return false;
    screenRendererFillEdges(window, scale, pixels);
    return true;
}

Gfx::Rect ScreenRenderer::renderChanges(Window& window, double scale, const Gfx::PixelBuffer& pixels)
{
    scale = screenRendererLayOut(window, scale);
    Gfx::Rect all { 0, 0, double(pixels.width), double(pixels.height) };
    Gfx::Rect area = window.redrawArea().intersection(window.bounds());
    if (window.needsRedraw() && !area.isEmpty() && ViewRenderer::render(window, scale, pixels, area))
        return ViewRenderer::pixelsCovering(area.offsetBy(-window.bounds().x(), -window.bounds().y()), scale)
            .intersection(all);
    if (!ViewRenderer::render(window, scale, pixels))
        return {};
    screenRendererFillEdges(window, scale, pixels);
    return all;
}

Gfx::Bitmap ScreenRenderer::renderKeyWindow(double scale)
{
    if (!Fnd::Environment::currentOrNull())
        return {};
    auto window = Screen::main().keyWindow();
    return window ? render(*window, scale) : Gfx::Bitmap {};
}

bool ScreenRenderer::writePng(Window& window, const std::filesystem::path& path, double scale)
{
    return render(window, scale).writePng(path);
}

}
