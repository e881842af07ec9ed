#pragma once

#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/CollectionViewFlowLayout.h"

#include <cstdint>

// The paged grid of the home modules' strips: items in pages of `row` × `column`, pages
// `pageWidth` apart, snapped page by page with a velocity rule and never more than one page
// from where the drag began. The layout makes itself the collection view's delegate at
// every preparation (the user's own delegate is no longer asked; cells handle their taps).
// Only section 0 is laid out.
//
// The page step is a design value (`designPageStep`, scaled by screen width / 375) or, when
// that is 0, the screen width − 24 points. `pageChanged()` reports a page where a subclass
// has a delegate.
class CommendGamePagedGridLayout : public UI::CollectionViewFlowLayout, public UI::CollectionViewDelegate {
public:
    UI_OBJECT_IDENTITY(CommendGamePagedGridLayout, UI::CollectionViewFlowLayout)

    // Set before the strip first lays out. A row or column count below 1 counts as 1.
    std::int64_t row { 0 };
    std::int64_t column { 0 };
    double rowSpacing { 0 };
    double columnSpacing { 0 };
    Gfx::Size size;
    // 0: the screen width (set so at preparation).
    double pageWidth { 0 };
    // The item attributes of the last preparation.
    UI::CollectionViewLayoutAttributesList attributesArray;
    // The page taken when the last drag began.
    std::int64_t currentIndex { 0 };

    void prepareLayout() override;
    std::shared_ptr<UI::CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const UI::IndexPath& indexPath) override;
    // Every item, whatever the rectangle.
    UI::CollectionViewLayoutAttributesList layoutAttributesForElementsInRect(const Gfx::Rect& rect) override;
    Gfx::Size collectionViewContentSize() override;
    using UI::CollectionViewFlowLayout::targetContentOffsetForProposedContentOffset;
    Gfx::Point targetContentOffsetForProposedContentOffset(Gfx::Point proposed, Gfx::Point velocity) override;

    void scrollViewWillBeginDragging(UI::ScrollView& scrollView) override;

protected:
    virtual void pageChanged(std::int64_t /*page*/) { }

    // The step in design points; 0: the screen width − 24 points.
    double designPageStep { 0 };

    // Pages moved per step; 1 after every preparation.
    std::int64_t _pageCapacity { 1 };

private:
    std::int64_t itemsPerPage() const;
    // The unrounded step S'.
    double pageStep() const;
    // The whole step the snap divides by: S' × the capacity, truncated.
    std::int64_t snapStep() const;
};
