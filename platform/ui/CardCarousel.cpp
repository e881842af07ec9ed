/*
 * Shows a list of entries as a horizontal strip of cards that stops on one centred card and can
 * loop and advance by itself. Strip items and entries are numbered separately: an item modulo
 * m_count is the entry handed to the host's blocks. The scroll offset decides which card is
 * centred, so drags, timer steps and jumps all go through offsetForItem and centredItem. Scrolling
 * updates the dots, and coming to rest recentres the loop.
 */
#include "platform/ui/CardCarousel.h"

#include "platform/foundation/Timer.h"
#include "platform/ui/CarouselFlowLayout.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/PageControl.h"

#include <algorithm>
#include <cmath>

namespace UI {

namespace {

// Copies of the entry list in an endless strip.
constexpr std::int64_t carouselLoopCopies = 100;
constexpr double carouselDotsHeight = 20;
const char* const carouselPlainCell = "UICollectionViewCell";

}

// build hands out weak pointers to the carousel itself, so it runs after alloc has produced the
// owning pointer, not in a constructor.
std::shared_ptr<CardCarousel> CardCarousel::make(const CarouselParam& param, const std::shared_ptr<View>& parent)
{
    auto carousel = alloc<CardCarousel>();
    carousel->build(param);
    if (parent)
        parent->addSubview(carousel);
    return carousel;
}

void CardCarousel::build(const CarouselParam& param)
{
    initWithFrame(param.frame);
    m_param = param;
    setAlpha(param.alpha);
    std::weak_ptr<CardCarousel> weak = sharedAs<CardCarousel>();

    m_layout = CarouselFlowLayout::make();
    m_layout->setScrollDirection(CollectionViewScrollDirection::Horizontal);
    m_layout->setItemSize(param.itemSize);
    m_layout->setMinimumLineSpacing(param.itemSpacing);
    m_layout->setMinimumInteritemSpacing(param.itemSpacing);
    m_layout->setSectionInset(param.sectionInset);
    // Zero switches the layout's scaling off, whatever activeDistance holds.
    m_layout->scaleFactor = param.scale ? param.scaleFactor : 0;
    m_layout->activeDistance = param.activeDistance;

    m_collection = CollectionView::make(bounds(), m_layout);
    m_collection->setBackgroundColor(Gfx::Color::clear());
    m_collection->setShowsHorizontalScrollIndicator(false);
    m_collection->setScrollEnabled(param.canFingerSliding);
    // The same fallback as in cellForItemAtIndexPath; the two must agree, or cells would be
    // dequeued under an identifier that was not registered here.
    const std::string& cellClass = param.cellClassName.empty() ? std::string(carouselPlainCell) : param.cellClassName;
    m_collection->registerClassForCellWithReuseIdentifier(cellClass, cellClass);
    m_collection->setDataSource(weak);
    m_collection->setDelegate(weak);
    addSubview(m_collection);

    m_pageControl = PageControl::make(Gfx::Rect { 0, bounds().height() - carouselDotsHeight, bounds().width(), carouselDotsHeight });
    m_pageControl->setUserInteractionEnabled(false);
    m_pageControl->setHidesForSinglePage(true);
    m_pageControl->setPageIndicatorTintColor(param.dotColor);
    m_pageControl->setCurrentPageIndicatorTintColor(param.currentDotColor);
    PageControl::DotStyle style;
    style.dotSize = param.dotSize;
    style.currentDotSize = param.currentDotSize;
    style.cornerRadius = param.dotCornerRadius;
    style.spacing = param.currentDotSpacing;
    style.currentSpacing = param.currentDotSpacing;
    style.dotImage = param.dotImage;
    style.currentDotImage = param.currentDotImage;
    m_pageControl->setDotStyle(style);
    addSubview(m_pageControl);
    // Comes last because it uses both the collection view and the dots.
    updateUI(0);
}

void CardCarousel::dealloc()
{
    stopTimer();
    View::dealloc();
}

// The count is stored first because the scrolling, the dots and the timer all depend on it.
// Resetting m_lastCentre makes centerIndex report the centred card again even when its index has
// not changed.
void CardCarousel::updateUI(std::int64_t itemCount)
{
    m_count = std::max<std::int64_t>(0, itemCount);
    m_lastCentre = -1;
    m_collection->reloadData();
    std::int64_t start = m_count > 0 ? std::clamp<std::int64_t>(m_param.selectIndex, 0, m_count - 1) : 0;
    scrollToIndex(start, false);
    m_pageControl->setNumberOfPages(static_cast<int>(m_count));
    m_pageControl->setHidden(!m_param.showPageControl || m_count <= 1);
    updatePageControl();
    restartTimer();
    setNeedsDisplay();
}

std::int64_t CardCarousel::loopItemCount() const
{
    // A single entry is not looped, so loopItemCount() > m_count serves elsewhere as the test for
    // a running loop. Five looped entries make 500 items.
    return m_param.repeat && m_count > 1 ? m_count * carouselLoopCopies : m_count;
}

double CardCarousel::pitch() const
{
    return m_param.itemSize.width + m_param.itemSpacing;
}

double CardCarousel::offsetForItem(std::int64_t item) const
{
    // The card's centre minus half the view. With a view 320 wide, cards of 200, gaps of 20 and a
    // left inset of 60, item 1 gives 60 + 220 + 100 - 160 = 220. Negative results become 0, so
    // with a small inset the first card sits left of the centre.
    double x = m_param.sectionInset.left + static_cast<double>(item) * pitch() + m_param.itemSize.width / 2
        - bounds().width() / 2;
    return std::max(0.0, x);
}

std::int64_t CardCarousel::centredItem() const
{
    std::int64_t items = loopItemCount();
    if (items == 0 || pitch() <= 0)
        return 0;
    double centre = m_collection->contentOffset().x + bounds().width() / 2;
    // The inverse of offsetForItem, rounded to the nearest card: with the same sizes, offset 300
    // gives (460 - 60 - 100) / 220 = 1.36, so item 1.
    auto item = static_cast<std::int64_t>(std::llround((centre - m_param.sectionInset.left - m_param.itemSize.width / 2) / pitch()));
    return std::clamp<std::int64_t>(item, 0, items - 1);
}

std::int64_t CardCarousel::currentIndex() const
{
    return m_count > 0 ? centredItem() % m_count : 0;
}

void CardCarousel::scrollToIndex(std::int64_t index, bool animated)
{
    if (m_count == 0) {
        m_collection->setContentOffset({ 0, 0 }, animated);
        return;
    }
    // The double modulo also wraps negative indexes: with 5 entries, -1 becomes 4. In a loop the
    // middle copy starts at 5 * 50 = 250, so the strip goes to item 254.
    std::int64_t entry = ((index % m_count) + m_count) % m_count;
    std::int64_t base = loopItemCount() > m_count ? m_count * (carouselLoopCopies / 2) : 0;
    m_collection->setContentOffset({ offsetForItem(base + entry), 0 }, animated);
}

void CardCarousel::setAutoScroll(bool on)
{
    m_param.autoScroll = on;
    restartTimer();
}

void CardCarousel::restartTimer()
{
    // Stopping first keeps a single timer and starts a full interval anew. The block holds a weak
    // pointer so that the timer, which the carousel owns, does not own the carousel in turn.
    stopTimer();
    if (!m_param.autoScroll || m_count <= 1 || m_param.autoScrollSecond <= 0)
        return;
    std::weak_ptr<CardCarousel> weak = sharedAs<CardCarousel>();
    m_timer = Fnd::Timer::scheduled(m_param.autoScrollSecond, true, [weak] {
        if (auto self = weak.lock())
            self->advance();
    });
}

void CardCarousel::stopTimer()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
}

void CardCarousel::advance()
{
    std::int64_t items = loopItemCount();
    if (m_count <= 1 || m_collection->isDragging())
        return;
    std::int64_t next = centredItem() + 1;
    // Without a loop the last card is followed by an animated scroll back to the first.
    if (next >= items)
        next = 0;
    m_collection->setContentOffset({ offsetForItem(next), 0 }, true);
}

void CardCarousel::didComeToRest()
{
    // Back to the same card in the middle copy, so the loop never reaches an end.
    if (loopItemCount() > m_count) {
        // The jump is made only from the outer quarters of the copies. With 5 entries, item 122
        // lies in copy 24, below 25, and moves to item 252. Both show entry 2, so the jump needs
        // no animation and centerIndex is not called for it.
        std::int64_t item = centredItem();
        std::int64_t copy = item / m_count;
        if (copy < carouselLoopCopies / 4 || copy > carouselLoopCopies * 3 / 4)
            scrollToIndex(item % m_count, false);
    }
    if (m_count > 0 && m_param.scrollEnd)
        m_param.scrollEnd(currentIndex());
}

void CardCarousel::updatePageControl()
{
    std::int64_t index = currentIndex();
    m_pageControl->setCurrentPage(static_cast<int>(index));
    // This runs on every scroll step, so m_lastCentre limits centerIndex to real changes. It is
    // stored before the call, so a block that scrolls the carousel does not get the same index
    // twice.
    if (m_count > 0 && index != m_lastCentre) {
        m_lastCentre = index;
        if (m_param.centerIndex)
            m_param.centerIndex(index);
    }
}

std::int64_t CardCarousel::numberOfItemsInSection(CollectionView&, std::int64_t)
{
    return loopItemCount();
}

std::shared_ptr<CollectionViewCell> CardCarousel::cellForItemAtIndexPath(CollectionView& view, const IndexPath& indexPath)
{
    const std::string& cellClass = m_param.cellClassName.empty() ? std::string(carouselPlainCell) : m_param.cellClassName;
    auto cell = view.dequeueReusableCellWithReuseIdentifier(cellClass, indexPath);
    if (cell && m_count > 0 && indexPath.item() >= 0 && m_param.myCell)
        m_param.myCell(*cell, indexPath.item() % m_count);
    return cell;
}

void CardCarousel::didSelectItemAtIndexPath(CollectionView&, const IndexPath& indexPath)
{
    if (m_count == 0 || indexPath.item() < 0)
        return;
    // The block may drop the host's last reference.
    auto self = sharedAs<CardCarousel>();
    if (m_param.clickIndex)
        m_param.clickIndex(indexPath.item() % m_count);
}

void CardCarousel::scrollViewDidScroll(ScrollView&)
{
    updatePageControl();
}

void CardCarousel::scrollViewWillBeginDragging(ScrollView&)
{
    // Kept for the release, since the finger may have pulled other cards past the centre by then.
    m_dragStartItem = centredItem();
    stopTimer();
}

void CardCarousel::scrollViewWillEndDragging(ScrollView&, Gfx::Point velocity, Gfx::Point* targetContentOffset)
{
    // One card per swipe, in the finger's direction.
    if (!targetContentOffset || pitch() <= 0 || loopItemCount() == 0)
        return;
    // From the card the drag started on; a slow release rests on the nearest card.
    std::int64_t item = centredItem();
    if (velocity.x > 0)
        item = m_dragStartItem + 1;
    else if (velocity.x < 0)
        item = m_dragStartItem - 1;
    item = std::clamp<std::int64_t>(item, 0, loopItemCount() - 1);
    *targetContentOffset = { offsetForItem(item), targetContentOffset->y };
}

void CardCarousel::scrollViewDidEndDragging(ScrollView&, bool willDecelerate)
{
    restartTimer();
    // A strip that still decelerates comes to rest in scrollViewDidEndDecelerating instead, so
    // scrollEnd is not reported early.
    if (!willDecelerate)
        didComeToRest();
}

void CardCarousel::scrollViewDidEndDecelerating(ScrollView&)
{
    didComeToRest();
}

void CardCarousel::scrollViewDidEndScrollingAnimation(ScrollView&)
{
    didComeToRest();
}

}
