#pragma once

#include "platform/render/Geometry.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

#include <cstdint>
#include <optional>
#include <string>

namespace UI {

class CollectionReusableView;
class CollectionView;
class CollectionViewCell;
class CollectionViewLayout;

// Selection and display events of a collection view, plus its scroll events; all optional.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual void didSelectItemAtIndexPath(CollectionView&, const IndexPath&) { }
    virtual void didDeselectItemAtIndexPath(CollectionView&, const IndexPath&) { }
    virtual void willDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath&) { }
    virtual void willDisplaySupplementaryView(
        CollectionView&, CollectionReusableView&, const std::string& /*kind*/, const IndexPath&)
    {
    }
};

// The sizing questions a flow layout asks its collection view's delegate. nullopt means "not
// implemented": the layout uses its own property (itemSize, sectionInset, minimumLineSpacing,
// minimumInteritemSpacing, headerReferenceSize, footerReferenceSize).
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
public:
    virtual std::optional<Gfx::Size> sizeForItemAtIndexPath(CollectionView&, CollectionViewLayout&, const IndexPath&)
    {
        return std::nullopt;
    }
    virtual std::optional<Gfx::EdgeInsets> insetForSectionAtIndex(CollectionView&, CollectionViewLayout&, std::int64_t)
    {
        return std::nullopt;
    }
    virtual std::optional<double> minimumLineSpacingForSectionAtIndex(
        CollectionView&, CollectionViewLayout&, std::int64_t)
    {
        return std::nullopt;
    }
    virtual std::optional<double> minimumInteritemSpacingForSectionAtIndex(
        CollectionView&, CollectionViewLayout&, std::int64_t)
    {
        return std::nullopt;
    }
    virtual std::optional<Gfx::Size> referenceSizeForHeaderInSection(
        CollectionView&, CollectionViewLayout&, std::int64_t)
    {
        return std::nullopt;
    }
    virtual std::optional<Gfx::Size> referenceSizeForFooterInSection(
        CollectionView&, CollectionViewLayout&, std::int64_t)
    {
        return std::nullopt;
    }
};

}
