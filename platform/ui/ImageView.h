#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Gfx {
class Image;
}

namespace UI {

// Shows a picture by content mode (scale to fill by default). User interaction is off by
// default. Pictures by URL come through the ImageLoader, the placeholder showing meanwhile,
// decoded for the view's size at the screen's scale when the view has one (a much larger
// picture is held smaller). A picture by URL is let go once the view has left its window (at
// the end of that loop turn; the placeholder shows instead) and loaded again, from memory
// or the disk cache, when the view is in a window again. Unless a completion waits for it, it
// is also not held while the view lies more than a screen (of the window or of a clipping
// ancestor, such as a scroll view) out of sight, and loaded when the view is drawn nearer; one
// asked for while the view is out of any window starts at the end of that turn, once the view
// is placed (not at all while it then lies far out of sight), unless it is in memory.
class ImageView : public View {
public:
    using ImagePtr = std::shared_ptr<const Gfx::Image>;

    UI_OBJECT(ImageView, View, "UIImageView")
    // A view the size of the image.
    static std::shared_ptr<ImageView> make(ImagePtr image);

    ImageView();

    const ImagePtr& image() const { return m_image; }
    void setImage(ImagePtr image);

    // Shows the placeholder, then the picture of the URL when it arrives (unless another URL
    // or image was set meanwhile). The completion gets null on failure; it is called for the
    // first arrival only, not when a picture let go is loaded again.
    void setImageWithURL(const std::string& url, ImagePtr placeholder = nullptr,
        std::function<void(ImagePtr image)> completion = {});
    const std::string& imageURL() const { return m_url; }
    void cancelImageLoad();
    // The pictures by URL of the image views in that view's tree (itself included) are let go
    // at the turn's end, as when they leave a window, unless a window shows them by then.
    static void letGoURLPicturesIn(View& view);

    Gfx::Size sizeThatFits(Gfx::Size size) const override;
    void draw(Gfx::Painter& painter, const Gfx::Rect& rect) override;
    void didMoveToWindow() override;
    void dealloc() override;

private:
    void loadURL(std::function<void(ImagePtr image)> completion);
    // Lets the URL's picture go if the view is still out of a window.
    void releaseURLPicture();
    // Lets it go at the turn's end if the view is out of any window then.
    void queueURLPictureRelease();
    // Within a screen of what its window and its clipping ancestors show (true when not laid out).
    bool isNearSight() const;
    // Loads the URL's picture once near sight, lets it go once far out of it.
    void followSight();

    ImagePtr m_image;
    std::string m_url;
    ImagePtr m_placeholder;
    std::uint64_t m_loadToken { 0 };
    bool m_showsURLPicture { false };
    bool m_urlPictureReleased { false };
    bool m_releaseQueued { false };
    bool m_followsSight { false };
    bool m_awaitsSight { false };
    bool m_placementPending { false }; // a load asked for out of any window, decided at the turn's end
};

}
