#include "platform/ui/ScreenRenderer.h"

#include "platform/foundation/Environment.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

namespace UI {

Gfx::Bitmap ScreenRenderer::render(Window& window, double scale)
{
    if (scale <= 0)
        scale = Fnd::Environment::currentOrNull() ? Screen::main().scale() : 1;
    window.layoutIfNeeded();
    return ViewRenderer::render(window, scale);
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
