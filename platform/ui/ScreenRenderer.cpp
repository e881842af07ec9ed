#include "platform/ui/ScreenRenderer.h"

#include "platform/foundation/Environment.h"
#include "platform/render/Painter.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

#include <algorithm>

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
}

Gfx::Bitmap ScreenRenderer::render(Window& window, double scale)
{
    scale = screenRendererLayOut(window, scale);
    return ViewRenderer::render(window, scale);
}

bool ScreenRenderer::render(Window& window, double scale, const Gfx::PixelBuffer& pixels)
{
    scale = screenRendererLayOut(window, scale);
    return ViewRenderer::render(window, scale, pixels);
}

Gfx::Rect ScreenRenderer::renderChanges(Window& window, double scale, const Gfx::PixelBuffer& pixels)
{
    scale = screenRendererLayOut(window, scale);
    Gfx::Rect all { 0, 0, double(pixels.width), double(pixels.height) };
    Gfx::Rect area = window.redrawArea().intersection(window.bounds());
    if (window.needsRedraw() && !area.isEmpty() && ViewRenderer::render(window, scale, pixels, area))
        return ViewRenderer::pixelsCovering(area.offsetBy(-window.bounds().x(), -window.bounds().y()), scale)
            .intersection(all);
    return ViewRenderer::render(window, scale, pixels) ? all : Gfx::Rect {};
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
