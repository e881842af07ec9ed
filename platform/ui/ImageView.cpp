/*
 * Shows a picture, and for pictures by URL decides when to load and when to let go.
 * setImageWithURL either loads at once or sets m_awaitsSight, and a waiting load is started later
 * by the end-of-turn task, by didMoveToWindow or by draw through followSight. A picture is let go
 * by putting the placeholder back: m_urlPictureReleased records that this happened out of a
 * window, m_awaitsSight that it happened out of sight. A nonzero m_loadToken means a load is
 * running and keeps a second one from starting.
 */
#include "platform/ui/ImageView.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Image.h"
#include "platform/render/Painter.h"
#include "platform/ui/DecodedImageCache.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace UI {

namespace {

    // The pixels the view shows its picture in, for the modes that scale it; empty otherwise.
    Gfx::ImageDecoder::Box imageViewBox(const View& view)
    {
        auto mode = view.contentMode();
        if (mode != Gfx::ContentMode::ScaleToFill && mode != Gfx::ContentMode::ScaleAspectFill
            && mode != Gfx::ContentMode::ScaleAspectFit)
            return {};
        double scale = Screen::main().scale();
        Gfx::Size size = view.bounds().size;
        // Rounded up so the decoded picture is not short of the view's pixels: 100.2 by 40 points
        // at scale 2 gives 201 by 80. Only aspect fit asks for a box the picture must fit inside.
        return { static_cast<int>(std::ceil(size.width * scale)), static_cast<int>(std::ceil(size.height * scale)),
            mode != Gfx::ContentMode::ScaleAspectFit };
    }

}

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
    // Another picture: a URL's picture on its way is no longer wanted.
    cancelImageLoad();
    // Clearing the URL also turns away a late arrival, because the callback in loadURL compares
    // its own URL with this one. The sight flags belong to the old URL and go with it.
    m_url.clear();
    m_placeholder.reset();
    m_showsURLPicture = false;
    m_urlPictureReleased = false;
    m_followsSight = false;
    m_awaitsSight = false;
    m_placementPending = false;
    m_image = std::move(image);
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
    // Must come first: setImage resets the URL, the placeholder and the sight flags, which are
    // then set for the new URL.
    setImage(placeholder);
    m_url = url;
    m_placeholder = std::move(placeholder);
    // A caller waiting for the picture gets it wherever the view is.
    m_followsSight = !completion;
    if (!Fnd::Environment::currentOrNull())
        return;
    // In a window but far from sight nothing is loaded yet; draw starts the load once the view is
    // near.
    if (m_followsSight && window() && !isNearSight()) {
        m_awaitsSight = true;
        return;
    }
    // Out of any window: where the view lands is known at the end of the turn (a screen's
    // views are placed after they are filled); a picture in memory shows at once.
    if (m_followsSight && !window() && !ImageLoader::shared().isInMemory(m_url, imageViewBox(*this))) {
        m_awaitsSight = true;
        m_placementPending = true;
        std::weak_ptr<ImageView> weak = std::static_pointer_cast<ImageView>(sharedView());
        Fnd::RunLoop::main().dispatchAsync([weak] {
            // setImage clears m_placementPending, so a task left from an earlier URL does nothing.
            // If a second URL was set in the same turn, the first task to run loads the current
            // one and the next finds the flag cleared.
            auto view = weak.lock();
            if (!view || !view->m_placementPending)
                return;
            view->m_placementPending = false;
            // By now the load may be unwanted or already running, or the view may have landed far
            // from sight, where draw takes over. A view still out of any window is loaded all the
            // same.
            if (!view->m_awaitsSight || view->m_loadToken || (view->window() && !view->isNearSight()))
                return;
            view->m_awaitsSight = false;
            view->loadURL(nullptr);
        });
        return;
    }
    loadURL(std::move(completion));
}

void ImageView::loadURL(std::function<void(ImagePtr)> completion)
{
    std::weak_ptr<ImageView> weak = std::static_pointer_cast<ImageView>(sharedView());
    // load may call the completion before it returns the token. Storing the token after that would
    // leave m_loadToken set with no load running, and every later reload would be held back.
    auto finishedAtOnce = std::make_shared<bool>(false);
    auto token = ImageLoader::shared().load(m_url, imageViewBox(*this),
        [weak, url = m_url, completion, finishedAtOnce](ImagePtr image, bool) {
            *finishedAtOnce = true;
            auto view = weak.lock();
            if (!view || view->m_url != url)
                return;
            view->m_loadToken = 0;
            // Far out of sight: left to the decoded pictures' budget until drawn near.
            view->m_awaitsSight = image && view->m_followsSight && view->window() && !view->isNearSight();
            // No completion is lost by returning here: m_followsSight is set only when the caller
            // gave none.
            if (view->m_awaitsSight)
                return;
            if (image) {
                view->m_image = image;
                view->m_showsURLPicture = true;
                view->m_urlPictureReleased = false;
                view->setNeedsDisplay();
                // Arrived after the view left its window: not held there.
                if (!view->window() && view->m_releaseQueued)
                    view->releaseURLPicture();
            }
            if (completion)
                completion(image);
        });
    // A picture already in memory arrives inside load().
    if (!*finishedAtOnce)
        m_loadToken = token;
}

void ImageView::didMoveToWindow()
{
    View::didMoveToWindow();
    if (window()) {
        m_releaseQueued = false;
        // The view takes up what was let go or put off while it was away, unless a load is running
        // or the end-of-turn task will decide. Far from sight it only sets m_awaitsSight and
        // leaves the load to draw.
        if ((m_urlPictureReleased || m_awaitsSight) && !m_loadToken && !m_placementPending
            && Fnd::Environment::currentOrNull()) {
            m_urlPictureReleased = false;
            m_awaitsSight = m_followsSight && !isNearSight();
            if (!m_awaitsSight)
                loadURL(nullptr);
        }
        return;
    }
    queueURLPictureRelease();
}

void ImageView::queueURLPictureRelease()
{
    if (m_url.empty() || m_releaseQueued)
        return;
    // Stays set until the view enters a window. Until then further calls queue nothing, and a
    // picture that arrives late is let go at once by loadURL's callback.
    m_releaseQueued = true;
    if (!Fnd::Environment::currentOrNull()) {
        releaseURLPicture();
        return;
    }
    // At the end of the turn: a view moved from one place to another in a turn keeps it.
    std::weak_ptr<ImageView> weak = std::static_pointer_cast<ImageView>(sharedView());
    Fnd::RunLoop::main().dispatchAsync([weak] {
        // Entering a window clears m_releaseQueued, so a view that was moved, or that a window
        // already shows, keeps its picture.
        if (auto view = weak.lock(); view && !view->window() && view->m_releaseQueued)
            view->releaseURLPicture();
    });
}

void ImageView::letGoURLPicturesIn(View& view)
{
    if (auto* imageView = dynamic_cast<ImageView*>(&view))
        imageView->queueURLPictureRelease();
    for (const auto& subview : view.subviews())
        letGoURLPicturesIn(*subview);
}

void ImageView::releaseURLPicture()
{
    // Only a picture that came by URL is replaced; one given to setImage, or the placeholder,
    // stays.
    if (!m_showsURLPicture)
        return;
    m_image = m_placeholder;
    m_showsURLPicture = false;
    m_urlPictureReleased = true;
    setNeedsDisplay();
    // Asked for after m_image has changed, since the cache cannot free a picture that this view
    // still holds.
    DecodedImageCache::queueMemoryTrim();
}

Gfx::Size ImageView::sizeThatFits(Gfx::Size) const { return m_image ? m_image->size() : Gfx::Size {}; }

bool ImageView::isNearSight() const
{
    auto* shownIn = window();
    if (!shownIn)
        return false;
    // Not laid out yet: its place is not known.
    if (bounds().isEmpty())
        return true;
    auto near = [this](const View& clip) {
        Gfx::Rect area = clip.bounds();
        // The negative inset adds the clip's full width and height on each side: a clip of 300 by
        // 600 accepts anything that touches the area from (-300, -600) to (600, 1200).
        return area.insetBy(-area.width(), -area.height()).intersects(convertRectTo(bounds(), &clip));
    };
    // Each clipping ancestor must be near as well, because a view can lie inside the window's area
    // yet be scrolled far away in its scroll view. The window itself is tested last, whether it
    // clips or not.
    for (auto ancestor = superview(); ancestor && ancestor.get() != shownIn; ancestor = ancestor->superview()) {
        if (ancestor->clipsToBounds() && !near(*ancestor))
            return false;
    }
    return near(*shownIn);
}

// Called from draw just before m_image is painted, so a placeholder put back here, or a picture
// found in memory by loadURL, shows in the same pass. m_awaitsSight is what lets a later draw load
// the picture again.
void ImageView::followSight()
{
    bool near = isNearSight();
    if (near && m_awaitsSight && !m_loadToken) {
        loadURL(nullptr);
    } else if (!near && m_showsURLPicture) {
        m_image = m_placeholder;
        m_showsURLPicture = false;
        m_awaitsSight = true;
        DecodedImageCache::queueMemoryTrim();
    }
}

void ImageView::draw(Gfx::Painter& painter, const Gfx::Rect&)
{
    if (m_followsSight && !m_url.empty() && Fnd::Environment::currentOrNull())
        followSight();
    if (m_image)
        painter.drawImage(*m_image, bounds(), contentMode());
}

void ImageView::dealloc()
{
    cancelImageLoad();
    View::dealloc();
}

}
