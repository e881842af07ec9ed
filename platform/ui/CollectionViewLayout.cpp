/*
 * Holds the default answers of a layout and the flags that tie invalidation to preparation.
 * invalidateLayout sets m_invalid and requests a pass; prepareIfNeeded later clears it and runs
 * prepareLayout, so several invalidations in between cost one preparation.
 */
#include "platform/ui/CollectionViewLayout.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"

namespace UI {

void CollectionViewLayout::setCollectionView(std::weak_ptr<CollectionView> collectionView)
{
    // Assigned first so that the invalidation reaches the new view.
    m_collectionView = std::move(collectionView);
    invalidateLayout();
}

CollectionViewLayoutAttributesList CollectionViewLayout::layoutAttributesForElementsInRect(const Gfx::Rect&)
{
    return {};
}

std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewLayout::layoutAttributesForItemAtIndexPath(
    const IndexPath&)
{
    return nullptr;
}

std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewLayout::layoutAttributesForSupplementaryViewOfKind(
    const std::string&, const IndexPath&)
{
    return nullptr;
}

Gfx::Point CollectionViewLayout::targetContentOffsetForProposedContentOffset(Gfx::Point proposedContentOffset)
{
    return proposedContentOffset;
}

Gfx::Point CollectionViewLayout::targetContentOffsetForProposedContentOffset(
    Gfx::Point proposedContentOffset, Gfx::Point)
{
    return proposedContentOffset;
}

bool CollectionViewLayout::shouldInvalidateLayoutForBoundsChange(const Gfx::Rect&) { return false; }

void CollectionViewLayout::invalidateLayout()
{
    if (m_preparing)
        return;
    m_invalid = true;
    if (auto view = collectionView())
        view->setNeedsLayout();
}

bool CollectionViewLayout::prepareIfNeeded()
{
    // The second test stops a question asked during prepareLayout from starting a nested
    // preparation.
    if (!m_invalid || m_preparing)
        return false;
    m_invalid = false;
    // Keeps this object alive for the m_preparing write below, even if prepareLayout causes its
    // last outside owner to drop it.
    auto keepAlive = shared_from_this();
    m_preparing = true;
    prepareLayout();
    m_preparing = false;
    return true;
}

}
