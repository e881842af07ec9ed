#include "platform/ui/ImageView.h"

#include "platform/foundation/Environment.h"
#include "platform/render/Image.h"
#include "platform/render/Painter.h"
#include "platform/ui/ImageLoader.h"

namespace UI {

ImageView::ImageView()
{
    setUserInteractionEnabled(false);
}

std::shared_ptr<ImageView> ImageView::make(ImagePtr image)
{
    Gfx::Size size = image ? image->size() : Gfx::Size {};
    auto view = makeView<ImageView>({ 0, 0, size.width, size.height });
    view->setImage(std::move(image));
    return view;
}

void ImageView::setImage(ImagePtr image)
{
    m_image = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlightedImage(ImagePtr image)
{
    m_highlightedImage = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    setNeedsDisplay();
}

void ImageView::cancelImageLoad()
{
    if (m_loadToken && Fnd::Environment::currentOrNull())
        ImageLoader::shared().cancel(m_loadToken);
    m_loadToken = 0;
}

void ImageView::setImageWithURL(const std::string& url, ImagePtr placeholder, std::function<void(ImagePtr)> completion)
{
    cancelImageLoad();
    m_url = url;
    setImage(placeholder);
    if (!Fnd::Environment::currentOrNull())
        return;
    std::weak_ptr<ImageView> weak = std::static_pointer_cast<ImageView>(sharedView());
    auto finishedAtOnce = std::make_shared<bool>(false);
    auto token = ImageLoader::shared().load(url, [weak, url, completion, finishedAtOnce](ImagePtr image, bool) {
        *finishedAtOnce = true;
        auto view = weak.lock();
        if (!view || view->m_url != url)
            return;
        view->m_loadToken = 0;
        if (image)
            view->setImage(image);
        if (completion)
            completion(image);
    });
    // A picture already in memory arrives inside load().
    if (!*finishedAtOnce)
        m_loadToken = token;
}

Gfx::Size ImageView::sizeThatFits(Gfx::Size) const { return m_image ? m_image->size() : Gfx::Size {}; }

Gfx::Size ImageView::intrinsicContentSize() const { return m_image ? m_image->size() : Gfx::Size { -1, -1 }; }

void ImageView::draw(Gfx::Painter& painter, const Gfx::Rect&)
{
    const ImagePtr& shown = m_highlighted && m_highlightedImage ? m_highlightedImage : m_image;
    if (shown)
        painter.drawImage(*shown, bounds(), contentMode());
}

void ImageView::dealloc()
{
    cancelImageLoad();
    View::dealloc();
}

}
