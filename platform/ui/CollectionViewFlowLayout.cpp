/*
 * Works out every frame in prepareLayout and answers later questions from the stored results.
 * prepareLayout walks the sections in order and passes one running position to layOutSection,
 * which moves it along the scrolling axis, so each section starts where the previous one ended and
 * the final value is the content length. Item attributes are kept by section and row, header and
 * footer attributes by kind and section. The question methods compute nothing themselves, so their
 * answers are as current as the last preparation.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"

#include <algorithm>

namespace UI {

namespace {

    // Room to spare when deciding whether an item still fits on a line (rounding of divisions).
    constexpr double kFlowFitTolerance = 1e-6;

}

void CollectionViewFlowLayout::setItemSize(Gfx::Size size)
{
    if (size == m_itemSize)
        return;
    m_itemSize = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumLineSpacing(double spacing)
{
    if (spacing == m_minimumLineSpacing)
        return;
    m_minimumLineSpacing = spacing;
    invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(double spacing)
{
    if (spacing == m_minimumInteritemSpacing)
        return;
    m_minimumInteritemSpacing = spacing;
    invalidateLayout();
}

void CollectionViewFlowLayout::setSectionInset(const Gfx::EdgeInsets& inset)
{
    if (inset == m_sectionInset)
        return;
    m_sectionInset = inset;
    invalidateLayout();
}

void CollectionViewFlowLayout::setHeaderReferenceSize(Gfx::Size size)
{
    if (size == m_headerReferenceSize)
        return;
    m_headerReferenceSize = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setFooterReferenceSize(Gfx::Size size)
{
    if (size == m_footerReferenceSize)
        return;
    m_footerReferenceSize = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setScrollDirection(CollectionViewScrollDirection direction)
{
    if (direction == m_scrollDirection)
        return;
    m_scrollDirection = direction;
    invalidateLayout();
}

void CollectionViewFlowLayout::prepareLayout()
{
    CollectionViewLayout::prepareLayout();
    m_items.clear();
    m_supplementary.clear();
    m_contentSize = {};
    auto view = collectionView();
    // The old results are already cleared here, so a layout without a collection view has no
    // elements and a zero content size.
    if (!view)
        return;
    // Stored before the sections are laid out, because layOutSection measures against it and
    // shouldInvalidateLayoutForBoundsChange compares later bounds with it.
    m_preparedViewSize = view->bounds().size;
    // This shared pointer keeps the delegate alive while the raw pointer is in use. The cast gives
    // null for a delegate that does not answer sizing questions, and the properties then apply.
    auto delegateObject = view->collectionDelegate();
    auto* delegate = dynamic_cast<CollectionViewDelegateFlowLayout*>(delegateObject.get());
    std::int64_t sections = view->numberOfSections();
    double position = 0;
    for (std::int64_t section = 0; section < sections; ++section)
        layOutSection(*view, delegate, section, position);
    bool vertical = m_scrollDirection == CollectionViewScrollDirection::Vertical;
    // Across the scrolling axis the content takes the view's own extent, so an item larger than
    // the view in that direction does not enlarge it.
    m_contentSize = vertical ? Gfx::Size { m_preparedViewSize.width, position }
                             : Gfx::Size { position, m_preparedViewSize.height };
}

// On entry position is where the section starts along the scrolling axis; on return it is where
// the section ends. The work goes in stages, sizes, then lines, then frames, because the gap and
// centring of a line depend on all of its items.
void CollectionViewFlowLayout::layOutSection(
    CollectionView& view, CollectionViewDelegateFlowLayout* delegate, std::int64_t section, double& position)
{
    bool vertical = m_scrollDirection == CollectionViewScrollDirection::Vertical;
    Gfx::Size viewSize = m_preparedViewSize;
    Gfx::EdgeInsets inset = m_sectionInset;
    double lineSpacing = m_minimumLineSpacing;
    double interitemSpacing = m_minimumInteritemSpacing;
    Gfx::Size header = m_headerReferenceSize;
    Gfx::Size footer = m_footerReferenceSize;
    // Each answer falls back on its own, so a delegate may give the insets and leave the spacings
    // to the properties.
    if (delegate) {
        inset = delegate->insetForSectionAtIndex(view, *this, section).value_or(inset);
        lineSpacing = delegate->minimumLineSpacingForSectionAtIndex(view, *this, section).value_or(lineSpacing);
        interitemSpacing
            = delegate->minimumInteritemSpacingForSectionAtIndex(view, *this, section).value_or(interitemSpacing);
        header = delegate->referenceSizeForHeaderInSection(view, *this, section).value_or(header);
        footer = delegate->referenceSizeForFooterInSection(view, *this, section).value_or(footer);
    }
    // Along: the scrolling axis; across: the other one.
    auto alongOf = [vertical](Gfx::Size size) { return vertical ? size.height : size.width; };
    auto acrossOf = [vertical](Gfx::Size size) { return vertical ? size.width : size.height; };
    // Only the origin swaps with the direction; the size is always plain width and height.
    auto rectAt = [vertical](double along, double across, Gfx::Size size) {
        return vertical ? Gfx::Rect { across, along, size.width, size.height }
                        : Gfx::Rect { along, across, size.width, size.height };
    };
    double leading = vertical ? inset.top : inset.left;
    double trailing = vertical ? inset.bottom : inset.right;
    double acrossStart = vertical ? inset.left : inset.top;
    double acrossEnd = vertical ? inset.right : inset.bottom;
    double acrossExtent = acrossOf(viewSize);
    double available = acrossExtent - acrossStart - acrossEnd;

    // A length of zero or less stores no attributes and leaves position alone, so a later lookup
    // of that header or footer gives null.
    auto placeSupplementary = [&](const char* kind, Gfx::Size reference) {
        double length = alongOf(reference);
        if (length <= 0)
            return;
        auto attributes
            = CollectionViewLayoutAttributes::layoutAttributesForSupplementaryViewOfKind(kind, { section, 0 });
        attributes->setFrame(
            rectAt(position, 0, vertical ? Gfx::Size { acrossExtent, length } : Gfx::Size { length, acrossExtent }));
        m_supplementary[{ kind, section }] = attributes;
        position += length;
    };

    placeSupplementary(CollectionElementKindSectionHeader, header);
    position += leading;

    // A negative count is treated as zero; cast to size_t it would ask reserve for an enormous
    // capacity.
    std::int64_t count = std::max<std::int64_t>(0, view.numberOfItemsInSection(section));
    Gfx::Size fallback = m_estimatedItemSize.isEmpty() ? m_itemSize : m_estimatedItemSize;
    std::vector<Gfx::Size> sizes;
    sizes.reserve(static_cast<size_t>(count));
    // Each size is asked for once and kept, as both line breaking and placement read it.
    for (std::int64_t item = 0; item < count; ++item) {
        std::optional<Gfx::Size> asked
            = delegate ? delegate->sizeForItemAtIndexPath(view, *this, { section, item }) : std::nullopt;
        Gfx::Size size = asked.value_or(fallback);
        // Clamping to zero keeps a negative size from moving the following items or lines
        // backwards.
        sizes.push_back({ std::max(0.0, size.width), std::max(0.0, size.height) });
    }

    // Lines as [first, end) ranges of items with the room they take across.
    struct Line {
        size_t first;
        size_t end;
        double used;
    };
    std::vector<Line> lines;
    for (size_t i = 0; i < sizes.size(); ++i) {
        double across = acrossOf(sizes[i]);
        // The first item starts a line without a fit test, so an item too large for the view still
        // gets a place. With 320 available, items 50 across and spacing 10, used grows 50, 110,
        // 170, 230, 290; a sixth item would need 350 and opens the next line.
        if (!lines.empty() && lines.back().used + interitemSpacing + across <= available + kFlowFitTolerance) {
            lines.back().used += interitemSpacing + across;
            lines.back().end = i + 1;
            continue;
        }
        lines.push_back({ i, i + 1, across });
    }

    // Added even for a section without items, so that an index into m_items stays equal to the
    // section number.
    auto& attributesOfSection = m_items.emplace_back();
    attributesOfSection.reserve(sizes.size());
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        size_t items = line.end - line.first;
        double lineLength = 0;
        for (size_t i = line.first; i < line.end; ++i)
            lineLength = std::max(lineLength, alongOf(sizes[i]));
        // Requiring two items also keeps the division below from dividing by zero.
        bool full = l + 1 < lines.size() && items >= 2;
        double gap = interitemSpacing;
        // Five items of 50 with spacing 10 use 290 of 320, so the gap becomes 10 + 30 / 4 = 17.5
        // and the last item ends at exactly 320. The lower bound of zero matters when the fit
        // tolerance let the line run slightly over.
        if (full)
            gap += std::max(0.0, available - line.used) / static_cast<double>(items - 1);
        double across = acrossStart;
        for (size_t i = line.first; i < line.end; ++i) {
            auto attributes = CollectionViewLayoutAttributes::layoutAttributesForCellWithIndexPath(
                { section, static_cast<std::int64_t>(i) });
            double along = position + (lineLength - alongOf(sizes[i])) / 2;
            attributes->setFrame(rectAt(along, across, sizes[i]));
            attributesOfSection.push_back(attributes);
            across += acrossOf(sizes[i]) + gap;
        }
        position += lineLength;
        // Spacing goes between lines only, so the last line is followed directly by the trailing
        // inset, and a section without items adds none.
        if (l + 1 < lines.size())
            position += lineSpacing;
    }

    position += trailing;
    placeSupplementary(CollectionElementKindSectionFooter, footer);
}

Gfx::Size CollectionViewFlowLayout::collectionViewContentSize() { return m_contentSize; }

// Tests every stored frame, so the cost grows with the number of elements, not with the size of
// rect. Items come first in index path order, then supplementary views by kind and section. The
// list shares the stored attribute objects, so a change made to one stays until the next
// preparation.
CollectionViewLayoutAttributesList CollectionViewFlowLayout::layoutAttributesForElementsInRect(const Gfx::Rect& rect)
{
    CollectionViewLayoutAttributesList found;
    for (auto& section : m_items) {
        for (auto& attributes : section) {
            if (attributes->frame().intersects(rect))
                found.push_back(attributes);
        }
    }
    for (auto& [key, attributes] : m_supplementary) {
        if (attributes->frame().intersects(rect))
            found.push_back(attributes);
    }
    return found;
}

std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(
    const IndexPath& indexPath)
{
    // Negative indexes must be rejected before the casts to size_t, which would turn them into
    // huge positions.
    if (indexPath.section < 0 || indexPath.section >= static_cast<std::int64_t>(m_items.size()))
        return nullptr;
    auto& section = m_items[static_cast<size_t>(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(section.size()))
        return nullptr;
    return section[static_cast<size_t>(indexPath.row)];
}

std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForSupplementaryViewOfKind(
    const std::string& kind, const IndexPath& indexPath)
{
    // Only the section is part of the key; the row of indexPath is ignored.
    auto it = m_supplementary.find({ kind, indexPath.section });
    return it == m_supplementary.end() ? nullptr : it->second;
}

bool CollectionViewFlowLayout::shouldInvalidateLayoutForBoundsChange(const Gfx::Rect& newBounds)
{
    return newBounds.size != m_preparedViewSize;
}

}
