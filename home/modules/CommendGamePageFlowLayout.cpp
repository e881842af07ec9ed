/*
 * Turns a subclass's item geometry into flow layout settings and snaps drags to pages.
 * prepareLayout works out the page capacity, scrollViewWillBeginDragging records the starting
 * page, and the target offset is chosen from both.
 */
#include "home/modules/CommendGamePageFlowLayout.h"

#include "screenparts/cards/PageSnap.h"
#include "platform/ui/CollectionView.h"

#include <cmath>

void CommendGamePageFlowLayout::prepareLayout()
{
    auto view = collectionView();
    if (!view) {
        UI::CollectionViewFlowLayout::prepareLayout();
        return;
    }
    view->setDelegate(std::static_pointer_cast<UI::CollectionViewDelegate>(sharedAs<CommendGamePageFlowLayout>()));
    std::int64_t count = view->numberOfItemsInSection(0);
    setMinimumInteritemSpacing(spacing);
    setMinimumLineSpacing(spacing);
    setItemSize({ itemWidth, itemHeight });
    Gfx::Size bounds = view->bounds().size;
    // The last item needs no gap after it, hence the added spacing. A width of 375 with inset 15,
    // items of 251 and spacing 10 gives 370 / 261, so one item.
    auto room = static_cast<std::int64_t>(std::trunc(bounds.width - leftInset + spacing));
    auto step = static_cast<std::int64_t>(std::trunc(stride()));
    _pageCapacity = step == 0 ? 0 : room / step;
    countPages(count);
    // Items on the last page: with five to a page, 12 items leave 2, while 10 leave 0, which means
    // a full page.
    std::int64_t lastPage = _pageCapacity == 0 ? 0 : count % _pageCapacity;
    if (lastPage == 0)
        lastPage = _pageCapacity;
    double vertical = (bounds.height - itemHeight) / 2;
    setSectionInset({ vertical, leftInset, vertical,
        bounds.width - stride() * static_cast<double>(lastPage) + spacing - leftInset });
    // The flow lays the items out with the values above.
    UI::CollectionViewFlowLayout::prepareLayout();
}

std::int64_t CommendGamePageFlowLayout::pageLength() const
{
    return static_cast<std::int64_t>(std::trunc(stride() * static_cast<double>(_pageCapacity)));
}

void CommendGamePageFlowLayout::scrollViewWillBeginDragging(UI::ScrollView& scrollView)
{
    std::int64_t page = pageLength();
    // Adding an item's width counts a strip resting just short of a page boundary as on that page.
    auto reach = static_cast<std::int64_t>(std::trunc(scrollView.contentOffset().x + itemWidth));
    _currentIndex = page == 0 ? 0 : reach / page;
}

Gfx::Point CommendGamePageFlowLayout::targetContentOffsetForProposedContentOffset(Gfx::Point proposed, Gfx::Point velocity)
{
    auto x = static_cast<std::int64_t>(std::trunc(proposed.x));
    std::int64_t page = PageSnap::page(x, pageLength(), velocity.x, _currentIndex);
    if (page < 1)
        return { 0, 0 };
    // Uses the untruncated stride, so rounding does not build up over the pages.
    return { stride() * static_cast<double>(_pageCapacity * page), 0 };
}
