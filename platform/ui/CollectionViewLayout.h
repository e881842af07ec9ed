#pragma once

#include "platform/render/Geometry.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace UI {

class CollectionView;
class CollectionViewLayoutAttributes;

using CollectionViewLayoutAttributesList = std::vector<std::shared_ptr<CollectionViewLayoutAttributes>>;

// Decides where a collection view's cells and supplementary views go. Subclasses override
// the questions below; the collection view asks them.
//
// Life cycle: the layout starts invalid. Before the collection view next asks for geometry
// (at its layout pass, or when a question needs it) it runs prepareLayout once for every
// invalidation (invalidateLayout, reloadData, batch updates, a bounds change the layout asks
// for). Invalidations made from inside prepareLayout are ignored, so a preparation may set
// properties or the collection view's delegate without preparing again forever.
//
// Made by `T::make()` or `CollectionViewLayout::makeLayout<T>()` (alloc, then init()).
class CollectionViewLayout : public Object {
public:
    UI_OBJECT(CollectionViewLayout, Object, "UICollectionViewLayout")
    template <class T> static std::shared_ptr<T> makeLayout()
    {
        auto layout = alloc<T>();
        layout->init();
        return layout;
    }
    // The init step; subclasses set their defaults here, base first.
    virtual void init() { }

    // The collection view using this layout (weak; set by the collection view).
    std::shared_ptr<CollectionView> collectionView() const { return m_collectionView.lock(); }
    void setCollectionView(std::weak_ptr<CollectionView> collectionView);

    // Works out the geometry; runs once after every invalidation, before any question below.
    virtual void prepareLayout() { }
    virtual Gfx::Size collectionViewContentSize() { return {}; }
    // The elements to show in `rect` (content coordinates). The collection view keeps only
    // those whose frames meet its visible rect.
    virtual CollectionViewLayoutAttributesList layoutAttributesForElementsInRect(const Gfx::Rect& rect);
    virtual std::shared_ptr<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const IndexPath& indexPath);
    virtual std::shared_ptr<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const std::string& kind, const IndexPath& indexPath);

    // Where scrolling comes to rest. With a velocity (points per millisecond): at the end of a
    // drag, given the offset the deceleration (or paging) would reach. Without: after the
    // layout changed. The defaults keep the proposed offset.
    virtual Gfx::Point targetContentOffsetForProposedContentOffset(Gfx::Point proposedContentOffset);
    virtual Gfx::Point targetContentOffsetForProposedContentOffset(
        Gfx::Point proposedContentOffset, Gfx::Point velocity);

    // Asked at every change of the collection view's bounds (scrolling included); true
    // invalidates the layout. The default is false.
    virtual bool shouldInvalidateLayoutForBoundsChange(const Gfx::Rect& newBounds);

    // Marks the layout for preparation and asks the collection view for a layout pass.
    virtual void invalidateLayout();

    // Runs prepareLayout when the layout is invalid (used by the collection view).
    bool prepareIfNeeded();

private:
    std::weak_ptr<CollectionView> m_collectionView;
    bool m_invalid { true };
    bool m_preparing { false };
};

}
