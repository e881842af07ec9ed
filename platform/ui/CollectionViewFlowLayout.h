#pragma once

#include "platform/ui/CollectionViewLayout.h"

#include <map>
#include <utility>
#include <vector>

namespace UI {

class CollectionViewDelegateFlowLayout;

enum class CollectionViewScrollDirection { Vertical, Horizontal };

// The kinds of the flow layout's supplementary views.
inline constexpr const char* CollectionElementKindSectionHeader = "UICollectionElementKindSectionHeader";
inline constexpr const char* CollectionElementKindSectionFooter = "UICollectionElementKindSectionFooter";

// Lays items out in lines: rows across the view when it scrolls vertically, columns down
// the view when it scrolls horizontally. Sizes, insets and spacings come from the collection
// view's delegate when it is a CollectionViewDelegateFlowLayout and answers, else from the
// properties (item size 50 × 50, spacings 10, no inset, no header or footer).
//
// The rule, per section, along the scrolling axis: the header (when its reference size is
// not zero on that axis; it spans the view across), the section inset's leading edge, the
// lines separated by minimumLineSpacing, the inset's trailing edge, then the footer. Across
// the lines: items are taken in order while they fit into the view's extent minus the
// section's side insets with minimumInteritemSpacing between them (the first item of a line
// always fits). A line followed by another line of the same section (a full line) with two
// or more items spreads its extra room evenly between its items, so its last item ends at the
// inset; the last line of a section and any line of one item start at the inset with the
// minimum spacing. Items smaller than their line across the scrolling axis are centred in
// it. The content spans the view across and ends after the last section. An estimatedItemSize
// other than zero stands in for itemSize (cells are not sized by their content).
class CollectionViewFlowLayout : public CollectionViewLayout {
public:
    UI_OBJECT(CollectionViewFlowLayout, CollectionViewLayout, "UICollectionViewFlowLayout")

    // Changing a property invalidates the layout (when the value changes).
    Gfx::Size itemSize() const { return m_itemSize; }
    void setItemSize(Gfx::Size size);
    void setMinimumLineSpacing(double spacing);
    double minimumInteritemSpacing() const { return m_minimumInteritemSpacing; }
    void setMinimumInteritemSpacing(double spacing);
    Gfx::EdgeInsets sectionInset() const { return m_sectionInset; }
    void setSectionInset(const Gfx::EdgeInsets& inset);
    Gfx::Size headerReferenceSize() const { return m_headerReferenceSize; }
    void setHeaderReferenceSize(Gfx::Size size);
    void setFooterReferenceSize(Gfx::Size size);
    void setScrollDirection(CollectionViewScrollDirection direction);

    void prepareLayout() override;
    Gfx::Size collectionViewContentSize() override;
    CollectionViewLayoutAttributesList layoutAttributesForElementsInRect(const Gfx::Rect& rect) override;
    std::shared_ptr<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const IndexPath& indexPath) override;
    std::shared_ptr<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const std::string& kind, const IndexPath& indexPath) override;
    // True when the size of the view changes (scrolling alone keeps the layout).
    bool shouldInvalidateLayoutForBoundsChange(const Gfx::Rect& newBounds) override;

private:
    struct FlowItemPlacement {
        Gfx::Size size;
        double along { 0 };
    };

    void layOutSection(
        CollectionView& view, CollectionViewDelegateFlowLayout* delegate, std::int64_t section, double& position);

    Gfx::Size m_itemSize { 50, 50 };
    Gfx::Size m_estimatedItemSize;
    double m_minimumLineSpacing { 10 };
    double m_minimumInteritemSpacing { 10 };
    Gfx::EdgeInsets m_sectionInset;
    Gfx::Size m_headerReferenceSize;
    Gfx::Size m_footerReferenceSize;
    CollectionViewScrollDirection m_scrollDirection { CollectionViewScrollDirection::Vertical };

    std::vector<CollectionViewLayoutAttributesList> m_items;
    std::map<std::pair<std::string, std::int64_t>, std::shared_ptr<CollectionViewLayoutAttributes>> m_supplementary;
    Gfx::Size m_contentSize;
    Gfx::Size m_preparedViewSize;
};

}
