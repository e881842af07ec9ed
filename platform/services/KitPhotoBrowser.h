#pragma once

#include "platform/services/PhotoBrowser.h"

#include <memory>

namespace Fnd {
class Environment;
}

namespace Svc {

class PhotoBrowserView;

// The photo browser of the running client: shows a PhotoBrowserView over the key window.
// Once installed in an environment, PhotoBrowser::shared() is this one (else the stand-in).
// `installed` is the one of that environment, if any.
class KitPhotoBrowser : public PhotoBrowser {
public:
    static void install(Fnd::Environment& environment);
    static KitPhotoBrowser* installed(Fnd::Environment& environment);

    void show(int currentIndex, int imageCount, std::weak_ptr<UI::View> sourceView,
        std::weak_ptr<PhotoBrowserDataSource> dataSource, int type = 0) override;
    void dismiss() override;
    bool isShowing() const override;

    // The browser on screen; held by its window only.
    std::weak_ptr<PhotoBrowserView> view() const { return m_view; }

private:
    std::weak_ptr<PhotoBrowserView> m_view;
};

}
