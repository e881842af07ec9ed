/*
 * Creates the attribute objects a layout hands out for its elements. The two factories set only
 * what identifies an element, leaving frame, transform, alpha, z-index and hidden flag at their
 * defaults for the caller to change.
 */
#include "platform/ui/CollectionViewLayoutAttributes.h"

namespace UI {

std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewLayoutAttributes::layoutAttributesForCellWithIndexPath(
    const IndexPath& indexPath)
{
    // The category is not set because its member initializer is already Cell.
    auto attributes = alloc<CollectionViewLayoutAttributes>();
    attributes->m_indexPath = indexPath;
    return attributes;
}

std::shared_ptr<CollectionViewLayoutAttributes>
CollectionViewLayoutAttributes::layoutAttributesForSupplementaryViewOfKind(
    const std::string& kind, const IndexPath& indexPath)
{
    auto attributes = alloc<CollectionViewLayoutAttributes>();
    attributes->m_indexPath = indexPath;
    attributes->m_category = CollectionElementCategory::SupplementaryView;
    attributes->m_kind = kind;
    return attributes;
}

std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewLayoutAttributes::copy() const
{
    // Members are copied one by one, so a member added to the class must be added here too or
    // copies will lose it.
    auto other = alloc<CollectionViewLayoutAttributes>();
    other->m_indexPath = m_indexPath;
    other->m_category = m_category;
    other->m_kind = m_kind;
    other->m_frame = m_frame;
    other->m_transform = m_transform;
    other->m_alpha = m_alpha;
    other->m_zIndex = m_zIndex;
    other->m_hidden = m_hidden;
    return other;
}

}
