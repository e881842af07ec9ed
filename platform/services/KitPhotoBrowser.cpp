/*
 * Puts a photo browser view over a window and follows it through a weak pointer, so the view's
 * life is the window's affair. install places the browser in the environment's overrides, where
 * installed finds it again.
 */
#include "platform/services/KitPhotoBrowser.h"

#include "platform/foundation/Environment.h"
#include "platform/services/PhotoBrowserView.h"
#include "platform/services/ServiceOverrides.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace Svc {

void KitPhotoBrowser::install(Fnd::Environment& environment)
{
    auto& overrides = ServiceOverrides::of(environment);
    if (!installed(environment))
        overrides.photoBrowser = std::make_shared<KitPhotoBrowser>();
}

// Null when no browser is set or it is of another type; install then puts this one in its place.
KitPhotoBrowser* KitPhotoBrowser::installed(Fnd::Environment& environment)
{
    return dynamic_cast<KitPhotoBrowser*>(ServiceOverrides::of(environment).photoBrowser.get());
}

void KitPhotoBrowser::show(int currentIndex, int imageCount, std::weak_ptr<UI::View> sourceView,
    std::weak_ptr<PhotoBrowserDataSource> dataSource, int type)
{
    auto source = sourceView.lock();
    UI::Window* window = source ? source->window() : nullptr;
    auto keyWindow = UI::Screen::main().keyWindow();
    if (!window)
        window = keyWindow.get();
    // Checked before the old view is removed, so a refused call leaves the browser on screen
    // alone.
    if (!window || imageCount <= 0)
        return;
    if (auto showing = m_view.lock())
        showing->removeFromSuperview();
    auto view = PhotoBrowserView::make();
    view->open(*window, currentIndex, imageCount, std::move(sourceView), std::move(dataSource), type);
    m_view = view;
}

void KitPhotoBrowser::dismiss()
{
    if (auto view = m_view.lock())
        view->close();
}

bool KitPhotoBrowser::isShowing() const
{
    auto view = m_view.lock();
    // A view that is still closing no longer counts as showing.
    return view && view->window() && !view->isClosing();
}

}
