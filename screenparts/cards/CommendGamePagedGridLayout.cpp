/*
 * Places the items of section 0 on pages side by side and decides where a drag comes to rest.
 * Preparation stores the item frames in attributesArray, from which the visible-item and
 * content-size queries answer. The start of a drag records the current page, and the release hands
 * it to the snap rule with the proposed offset and speed; both report the page through
 * pageChanged.
 */
#include "screenparts/cards/CommendGamePagedGridLayout.h"

#include "screenparts/cards/PageSnap.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

std::int64_t CommendGamePagedGridLayout::itemsPerPage() const
{
    return std::max<std::int64_t>(1, row) * std::max<std::int64_t>(1, column);
}

double CommendGamePagedGridLayout::pageStep() const
{
    double width = UI::Screen::main().width();
    return designPageStep == 0 ? width - 24 : width * designPageStep / 375;
}

std::int64_t CommendGamePagedGridLayout::snapStep() const
{
    double width = UI::Screen::main().width();
    auto capacity = static_cast<double>(_pageCapacity);
    // Truncated only after the capacity is applied: a design step of 351 on a 390-point screen
    // gives 365.04, so 365.
    double step = designPageStep == 0 ? (width - 24) * capacity : width * (capacity * designPageStep) / 375;
    return static_cast<std::int64_t>(std::trunc(step));
}

void CommendGamePagedGridLayout::prepareLayout()
{
    auto view = collectionView();
    if (view)
        view->setDelegate(std::static_pointer_cast<UI::CollectionViewDelegate>(sharedAs<CommendGamePagedGridLayout>()));
    _pageCapacity = 1;
    // Emptied first, or a repeated preparation would list the items twice.
    attributesArray.clear();
    if (pageWidth == 0)
        pageWidth = UI::Screen::main().width();
    setItemSize(size);
    setMinimumLineSpacing(rowSpacing);
    setMinimumInteritemSpacing(columnSpacing);
    UI::CollectionViewFlowLayout::prepareLayout();
    if (!view)
        return;
    std::int64_t count = view->numberOfItemsInSection(0);
    for (std::int64_t i = 0; i < count; ++i)
        attributesArray.push_back(layoutAttributesForItemAtIndexPath(UI::IndexPath::forItem(i, 0)));
}

std::shared_ptr<UI::CollectionViewLayoutAttributes> CommendGamePagedGridLayout::layoutAttributesForItemAtIndexPath(
    const UI::IndexPath& indexPath)
{
    std::int64_t i = indexPath.item();
    std::int64_t columns = std::max<std::int64_t>(1, column);
    // With 2 rows and 3 columns, item 8 falls on page 8 / 6 = 1, column 8 % 3 = 2 and row (8 / 3)
    // % 2 = 0.
    std::int64_t page = i / itemsPerPage();
    std::int64_t c = i % columns;
    std::int64_t r = (i / columns) % std::max<std::int64_t>(1, row);
    auto attributes = UI::CollectionViewLayoutAttributes::layoutAttributesForCellWithIndexPath(indexPath);
    attributes->setFrame({ (size.width + columnSpacing) * static_cast<double>(c) + pageWidth * static_cast<double>(page),
        (size.height + rowSpacing) * static_cast<double>(r), size.width, size.height });
    return attributes;
}

UI::CollectionViewLayoutAttributesList CommendGamePagedGridLayout::layoutAttributesForElementsInRect(const Gfx::Rect&)
{
    return attributesArray;
}

Gfx::Size CommendGamePagedGridLayout::collectionViewContentSize()
{
    auto count = static_cast<std::int64_t>(attributesArray.size());
    std::int64_t perPage = itemsPerPage();
    // Rounds up: 7 items at 6 a page give (7 + 5) / 6 = 2 pages, and no items give 0.
    std::int64_t pages = (count + perPage - 1) / perPage;
    return { std::trunc(pageWidth * static_cast<double>(pages)) + 24, 0 };
}

void CommendGamePagedGridLayout::scrollViewWillBeginDragging(UI::ScrollView& scrollView)
{
    double step = pageStep();
    auto divisor = static_cast<std::int64_t>(std::trunc(static_cast<double>(_pageCapacity) * (step + 10)));
    auto reach = static_cast<std::int64_t>(std::trunc(scrollView.contentOffset().x + step));
    // On a 375-point screen with no design step, the step is 351 and the divisor 361, so an offset
    // of 351 gives 702 / 361 = page 1.
    currentIndex = divisor == 0 ? 0 : reach / divisor;
    pageChanged(currentIndex);
}

Gfx::Point CommendGamePagedGridLayout::targetContentOffsetForProposedContentOffset(Gfx::Point proposed, Gfx::Point velocity)
{
    auto x = static_cast<std::int64_t>(std::trunc(proposed.x));
    std::int64_t index = PageSnap::page(x, snapStep(), velocity.x, currentIndex);
    pageChanged(index);
    // The first page, or anything before it, rests at the left edge.
    if (index < 1)
        return { 0, 0 };
    return { static_cast<double>(index * _pageCapacity) * pageStep(), 0 };
}
