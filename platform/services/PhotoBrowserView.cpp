/*
 * Draws the photo browser as a view over the window, with one image view per picture side by side
 * in a paging scroll view. Opening builds the pages and jumps to the first one shown; after that,
 * scroll callbacks and keys both change the page through setIndex, which updates the counter and
 * starts loading nearby pictures. Closing looks up the source's thumbnail and animates the page
 * onto it, or fades out when there is none. The closing flag stops paging and page layout from
 * then on, so they can't disturb that animation.
 */
#include "platform/services/PhotoBrowserView.h"

#include "platform/foundation/Format.h"
#include "platform/render/Color.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

namespace Svc {

namespace {

    const Gfx::Color photoBrowserLoadingTile = Gfx::Color::rgb(0x333333);

    // Decides which direct subviews of the source count as thumbnails, so that labels or other
    // decoration don't shift the positions thumbnailFrame counts by.
    bool photoBrowserShowsPicture(const UI::View& view)
    {
        return view.isKindOfClassNamed(UI::ImageView::staticClassName())
            || view.isKindOfClassNamed(UI::Button::staticClassName())
            || view.isKindOfClassNamed(UI::CollectionViewCell::staticClassName());
    }

}

void PhotoBrowserView::open(UI::Window& window, int currentIndex, int imageCount, std::weak_ptr<UI::View> sourceView,
    std::weak_ptr<PhotoBrowserDataSource> dataSource, int type)
{
    m_source = std::move(sourceView);
    m_dataSource = std::move(dataSource);
    m_type = type;
    setFrame(window.bounds());
    setBackgroundColor(Gfx::Color::black());
    setClipsToBounds(true);

    m_scroll = UI::ScrollView::make(bounds());
    m_scroll->setPagingEnabled(true);
    m_scroll->setShowsHorizontalScrollIndicator(false);
    m_scroll->setShowsVerticalScrollIndicator(false);
    m_scroll->setDelegate(weakAs<PhotoBrowserView>());
    addSubview(m_scroll);

    int count = std::max(imageCount, 0);
    auto source = m_dataSource.lock();
    for (int index = 0; index < count; ++index) {
        auto page = UI::ImageView::make();
        page->setContentMode(Gfx::ContentMode::ScaleAspectFit);
        auto placeholder = source ? source->placeholderImage(index) : nullptr;
        page->setImage(placeholder);
        if (!placeholder)
            page->setBackgroundColor(photoBrowserLoadingTile);
        m_scroll->addSubview(page);
        m_pages.push_back(page);
    }
    // Both lists run parallel to m_pages and are indexed by page without a check in load, so they
    // must be sized before the first setIndex.
    m_loaded.assign(m_pages.size(), false);
    m_asked.assign(m_pages.size(), false);

    m_counter = UI::Label::make();
    m_counter->setFont(Gfx::Font::boldSystem(16));
    m_counter->setTextColor(Gfx::Color::whiteColor());
    m_counter->setTextAlignment(Gfx::TextAlignment::Center);
    m_counter->setHidden(count < 2);
    addSubview(m_counter);

    // The view owns the recognizer, so a strong reference in its block would keep the view alive
    // for good.
    std::weak_ptr<PhotoBrowserView> weak = weakAs<PhotoBrowserView>();
    addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->close();
    }));

    window.addSubview(sharedView());
    // Layout gives the scroll view its frame and content size before the offset is set. The index
    // is set before the offset too, so a scroll callback caused by the jump finds the page already
    // current.
    layoutIfNeeded();
    setIndex(count ? std::clamp(currentIndex, 0, count - 1) : 0);
    m_scroll->setContentOffset({ m_index * bounds().width(), 0 });
}

void PhotoBrowserView::layoutSubviews()
{
    View::layoutSubviews();
    Gfx::Rect area = bounds();
    // During closing the shown page sits outside the scroll view with an animated frame; laying
    // out the pages again would overwrite it.
    if (m_scroll && !m_closing) {
        m_scroll->setFrame(area);
        m_scroll->setContentSize({ area.width() * static_cast<double>(m_pages.size()), area.height() });
        for (std::size_t i = 0; i < m_pages.size(); ++i)
            m_pages[i]->setFrame({ area.width() * static_cast<double>(i), 0, area.width(), area.height() });
    }
    if (m_counter)
        m_counter->setFrame({ 0, std::max(area.height() * 0.05, 20.0), area.width(), 30 });
}

// Expects an index already within range. The index counts from 0 and the counter from 1, so index
// 2 of 9 pictures reads "3/9".
void PhotoBrowserView::setIndex(int index)
{
    m_index = index;
    if (m_counter)
        m_counter->setText(Fnd::format("%d/%d", index + 1, imageCount()));
    loadAround(index);
}

// Neighbours outside the range are skipped: on page 0 of 5, pages 0 and 1 are loaded.
void PhotoBrowserView::loadAround(int index)
{
    for (int near = index - 1; near <= index + 1; ++near) {
        if (near >= 0 && near < imageCount())
            load(near);
    }
}

void PhotoBrowserView::load(int index)
{
    auto slot = static_cast<std::size_t>(index);
    if (m_asked[slot])
        return;
    // Marked before the address is known, so a page is asked for once only, even if it has no
    // address or its download fails.
    m_asked[slot] = true;
    auto source = m_dataSource.lock();
    Fnd::Str url = source ? source->highQualityImageURL(index) : Fnd::Str();
    if (url.isEmpty())
        return;
    auto& page = m_pages[slot];
    std::weak_ptr<PhotoBrowserView> weak = weakAs<PhotoBrowserView>();
    std::weak_ptr<UI::ImageView> weakPage = page;
    // The current image is passed along as the placeholder, so the page keeps showing it while the
    // full-size one loads.
    page->setImageWithURL(url.utf8(), page->image(), [weak, weakPage, slot](UI::ImageView::ImagePtr image) {
        auto self = weak.lock();
        auto shown = weakPage.lock();
        if (!self || !shown || !image)
            return;
        // Reached only with a picture, so after a failed load the page keeps its tile. Clearing
        // the background removes the grey that would show beside an aspect-fitted picture.
        self->m_loaded[slot] = true;
        shown->setBackgroundColor(Gfx::Color::clear());
    });
}

void PhotoBrowserView::showPage(int index, bool animated)
{
    if (m_closing || m_pages.empty())
        return;
    // Clamping lets the arrow keys pass an index one beyond either end: Left on page 0 asks for -1
    // and stays on 0.
    index = std::clamp(index, 0, imageCount() - 1);
    if (index != m_index)
        setIndex(index);
    m_scroll->setContentOffset({ index * bounds().width(), 0 }, animated);
}

bool PhotoBrowserView::pressKey(UI::KeyInput key)
{
    switch (key) {
    case UI::KeyInput::Escape:
        close();
        return true;
    case UI::KeyInput::Left:
        showPage(m_index - 1, true);
        return true;
    case UI::KeyInput::Right:
        showPage(m_index + 1, true);
        return true;
    }
    return false;
}

void PhotoBrowserView::scrollViewDidScroll(UI::ScrollView& scroll)
{
    double width = bounds().width();
    if (m_closing || width <= 0 || m_pages.empty())
        return;
    // Rounds to the nearest page, so with a width of 400 an offset of 590 is page 1 and 610 is
    // page 2. The clamp covers offsets dragged past either end.
    int index = std::clamp(static_cast<int>(std::lround(scroll.contentOffset().x / width)), 0, imageCount() - 1);
    if (index != m_index)
        setIndex(index);
}

void PhotoBrowserView::scrollViewDidEndDecelerating(UI::ScrollView& scroll) { scrollViewDidScroll(scroll); }

void PhotoBrowserView::scrollViewDidEndScrollingAnimation(UI::ScrollView& scroll) { scrollViewDidScroll(scroll); }

// Tries three ways in turn: the collection view's cell, a picture subview whose tag is the wanted
// index, then the picture subview at that position. The frame is converted to window coordinates,
// and an empty rect tells close to fade instead.
Gfx::Rect PhotoBrowserView::thumbnailFrame(int index) const
{
    auto source = m_source.lock();
    if (!source || !source->window())
        return {};
    int wanted = PhotoBrowser::returnThumbnail(m_type, index);
    std::shared_ptr<UI::View> thumbnail;
    if (auto collection = std::dynamic_pointer_cast<UI::CollectionView>(source))
        thumbnail = collection->cellForItemAtIndexPath(UI::IndexPath::forItem(wanted, 0));
    std::vector<std::shared_ptr<UI::View>> shown;
    for (const auto& subview : source->subviews()) {
        if (photoBrowserShowsPicture(*subview))
            shown.push_back(subview);
    }
    for (std::size_t i = 0; !thumbnail && i < shown.size(); ++i) {
        if (shown[i]->tag() == wanted)
            thumbnail = shown[i];
    }
    if (!thumbnail && wanted >= 0 && static_cast<std::size_t>(wanted) < shown.size())
        thumbnail = shown[static_cast<std::size_t>(wanted)];
    if (!thumbnail)
        return {};
    return thumbnail->convertRectTo(thumbnail->bounds(), nullptr);
}

void PhotoBrowserView::close()
{
    if (m_closing)
        return;
    m_closing = true;
    m_counter->setHidden(true);
    auto self = sharedAs<PhotoBrowserView>();
    // Holding a strong reference keeps the view alive until the animation ends, after which it
    // leaves the window whether or not the animation ran to completion.
    auto finish = [self](bool) { self->removeFromSuperview(); };
    Gfx::Rect target = thumbnailFrame(m_index);
    std::shared_ptr<UI::ImageView> page;
    if (!m_pages.empty())
        page = m_pages[static_cast<std::size_t>(m_index)];
    if (page && !target.isEmpty()) {
        // The picture leaves the pages and shrinks onto its thumbnail.
        Gfx::Rect from = page->convertRectTo(page->bounds(), this);
        // The page's place is measured while it is still inside the scroll view, then it moves to
        // this view, because the scroll view fades to nothing and would take the page with it.
        page->removeFromSuperview();
        page->setFrame(from);
        addSubview(page);
        // The thumbnail's frame is in window coordinates, but the page is now placed in this
        // view's own.
        Gfx::Rect to = convertRectFrom(target, nullptr);
        UI::View::animate(closeDuration, [&] {
            page->setFrame(to);
            setBackgroundColor(Gfx::Color::clear());
            m_scroll->setAlpha(0);
        }, finish);
        return;
    }
    UI::View::animate(closeDuration, [&] { setAlpha(0); }, finish);
}

}
