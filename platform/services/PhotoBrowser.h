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

// The full-screen photo browser, opened from a source view. On closing it returns to the
// source's thumbnail of the picture shown last; with type 2 the source has thumbnails for the
// first three pictures only, and every picture from index 2 on returns to the third.
class PhotoBrowser {
public:
    virtual ~PhotoBrowser() = default;

    static PhotoBrowser& shared();

    // The thumbnail a browser of that type returns to when it closes on `index`.
    static int returnThumbnail(int type, int index) { return type == 2 && index > 2 ? 2 : index; }

    virtual void show(int currentIndex, int imageCount, std::weak_ptr<UI::View> sourceView,
        std::weak_ptr<PhotoBrowserDataSource> dataSource, int type = 0) = 0;
    virtual void dismiss() = 0;
    virtual bool isShowing() const = 0;
};

}
