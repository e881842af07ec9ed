#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/Geometry.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Object.h"

#include <cstdint>
#include <memory>

namespace UI {

enum class CollectionElementCategory { Cell, SupplementaryView };

// Where and how a collection view shows one element (a cell or a supplementary view such as
// a section header). Layouts make them; the collection view applies them to its views and
// never changes them. center and size are the frame's (the frame is the untransformed
// rectangle; the transform applies around its centre).
class CollectionViewLayoutAttributes : public Object {
public:
    UI_OBJECT_IDENTITY(CollectionViewLayoutAttributes, Object, "UICollectionViewLayoutAttributes")

    static std::shared_ptr<CollectionViewLayoutAttributes> layoutAttributesForCellWithIndexPath(
        const IndexPath& indexPath);
    static std::shared_ptr<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const std::string& kind, const IndexPath& indexPath);
    // A separate object with the same values.
    std::shared_ptr<CollectionViewLayoutAttributes> copy() const;

    const IndexPath& indexPath() const { return m_indexPath; }
    void setIndexPath(const IndexPath& indexPath) { m_indexPath = indexPath; }
    CollectionElementCategory representedElementCategory() const { return m_category; }
    // Nil for cells.
    const Fnd::Str& representedElementKind() const { return m_kind; }

    Gfx::Rect frame() const { return m_frame; }
    void setFrame(const Gfx::Rect& frame) { m_frame = frame; }
    Gfx::Point center() const { return m_frame.center(); }
    Gfx::Size size() const { return m_frame.size; }
    Gfx::Rect bounds() const { return { 0, 0, m_frame.width(), m_frame.height() }; }

    Gfx::AffineTransform transform() const { return m_transform; }
    void setTransform(const Gfx::AffineTransform& transform) { m_transform = transform; }
    double alpha() const { return m_alpha; }
    // Elements with a higher zIndex lie above the others.
    std::int64_t zIndex() const { return m_zIndex; }
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }

    bool isCell() const { return m_category == CollectionElementCategory::Cell; }

private:
    IndexPath m_indexPath;
    CollectionElementCategory m_category { CollectionElementCategory::Cell };
    Fnd::Str m_kind;
    Gfx::Rect m_frame;
    Gfx::AffineTransform m_transform;
    double m_alpha { 1 };
    std::int64_t m_zIndex { 0 };
    bool m_hidden { false };
};

}
