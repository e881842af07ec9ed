#pragma once

#include "platform/ui/IndexPath.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace UI {

class CollectionReusableView;
class CollectionView;
class CollectionViewCell;

// Where a collection view's items come from. numberOfSectionsInCollectionView is optional
// (nullopt: one section); viewForSupplementaryElementOfKind is asked for each header or
// footer the layout places (null: nothing is shown there).
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual std::int64_t numberOfItemsInSection(CollectionView&, std::int64_t section) = 0;
    // A null cell is logged and replaced by an empty one.
    virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView&, const IndexPath&) = 0;
    virtual std::optional<std::int64_t> numberOfSectionsInCollectionView(CollectionView&) { return std::nullopt; }
    virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(
        CollectionView&, const std::string& /*kind*/, const IndexPath&)
    {
        return nullptr;
    }
};

}
