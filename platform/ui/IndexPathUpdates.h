#pragma once

#include "platform/ui/IndexPath.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace UI {

// Inserts and deletes of the rows of a table (the items of a collection view) that take
// effect together: the indexes of deletes count before the changes, those of inserts after.
struct IndexPathUpdates {
    std::vector<IndexPath> inserted;
    std::vector<IndexPath> deleted;
    // A row animation was asked for (tables).
    bool animated { false };

    // Where a row before the changes is after them; none when it is deleted.
    std::optional<IndexPath> indexPathAfter(const IndexPath& indexPath) const;
    // Whether the row counts of the sections after the changes are those before, less the
    // deleted and plus the inserted rows of each section. Fewer sections after never agree;
    // added sections, and one that would hold fewer than no rows, are not compared.
    bool countsAgree(const std::vector<std::int64_t>& before, const std::vector<std::int64_t>& after) const;
};

}
