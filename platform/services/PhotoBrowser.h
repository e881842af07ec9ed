#pragma once

#include "platform/foundation/Str.h"

#include <memory>

namespace Gfx {
class Image;
}

namespace UI {
class View;
}

namespace Svc {

// What the browser asks per picture (held weakly).
class PhotoBrowserDataSource {
public:
    virtual ~PhotoBrowserDataSource() = default;
    virtual std::shared_ptr<const Gfx::Image> placeholderImage(int index) = 0;
    // Nil when the picture has no full-size address.
    virtual Fnd::Str highQualityImageURL(int index) = 0;
};

// The full-screen photo browser, opened from a source view.
class PhotoBrowser {
public:
    virtual ~PhotoBrowser() = default;

    static PhotoBrowser& shared();

    virtual void show(int currentIndex, int imageCount, std::weak_ptr<UI::View> sourceView,
        std::weak_ptr<PhotoBrowserDataSource> dataSource) = 0;
    virtual void dismiss() = 0;
    virtual bool isShowing() const = 0;
};

}
