#pragma once

#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/CollectionViewFlowLayout.h"

#include <cstdint>

// A one-row horizontal flow layout that moves by whole pages of items: after a drag the strip
// settles on the page boundary chosen from the drag's end point and speed, never more than one
// page from where the drag began. The page holds as many items as the view's width takes; the
// right inset makes the content end one view width after the last page's start. The layout
// makes itself the collection view's delegate at every preparation (the user's own delegate
// is no longer asked; cells handle their taps).
//
// Subclasses give the item geometry (`itemWidth`, `itemHeight`, `spacing`, `leftInset`)
// in init().
class CommendGamePageFlowLayout : public UI::CollectionViewFlowLayout, public UI::CollectionViewDelegate {
public:
    UI_OBJECT_IDENTITY(CommendGamePageFlowLayout, UI::CollectionViewFlowLayout)

    void prepareLayout() override;
    using UI::CollectionViewFlowLayout::targetContentOffsetForProposedContentOffset;
    Gfx::Point targetContentOffsetForProposedContentOffset(Gfx::Point proposed, Gfx::Point velocity) override;
    void scrollViewWillBeginDragging(UI::ScrollView& scrollView) override;

    // Items per page, set by prepareLayout (0 when the view is narrower than one item).
    std::int64_t pageCapacity() const { return _pageCapacity; }

protected:
    double itemWidth { 0 };
    double itemHeight { 0 };
    double spacing { 0 };
    double leftInset { 0 };

    std::int64_t _pageCapacity { 0 };
    std::int64_t _currentIndex { 0 };

private:
    double stride() const { return itemWidth + spacing; }
    // Whole points of one page: stride × capacity, truncated.
    std::int64_t pageLength() const;
    virtual void countPages(std::int64_t /*items*/) { }
};
