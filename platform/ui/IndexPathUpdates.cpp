/*
 * Carries a row's position through a batch of deletions and insertions, and checks such a batch
 * against the row counts of each section. Deleted paths are positions before the batch, inserted
 * paths positions after it.
 */
#include "platform/ui/IndexPathUpdates.h"

#include <algorithm>

namespace UI {

std::optional<IndexPath> IndexPathUpdates::indexPathAfter(const IndexPath& indexPath) const
{
    if (std::find(deleted.begin(), deleted.end(), indexPath) != deleted.end())
        return std::nullopt;
    std::int64_t row = indexPath.row;
    for (auto& gone : deleted) {
        if (gone.section == indexPath.section && gone.row < indexPath.row)
            --row;
    }
    std::vector<std::int64_t> inserts;
    for (auto& added : inserted) {
        if (added.section == indexPath.section)
            inserts.push_back(added.row);
    }
    // Ascending order matters because each insertion can push the row past the next one. Row 5
    // with row 1 deleted becomes 4; inserts at 0 and 5 then move it to 5 and to 6, while the
    // reverse order would stop at 5.
    std::sort(inserts.begin(), inserts.end());
    for (auto added : inserts) {
        if (added <= row)
            ++row;
    }
    return IndexPath { indexPath.section, row };
}

bool IndexPathUpdates::countsAgree(
    const std::vector<std::int64_t>& before, const std::vector<std::int64_t>& after) const
{
    // Losing sections fails the check; sections added at the end are accepted without comparing
    // their counts.
    if (before.size() > after.size())
        return false;
    for (size_t s = 0; s < before.size(); ++s) {
        auto section = static_cast<std::int64_t>(s);
        std::int64_t count = before[s];
        for (auto& path : deleted) {
            if (path.section == section)
                --count;
        }
        for (auto& path : inserted) {
            if (path.section == section)
                ++count;
        }
        if (count >= 0 && count != after[s])
            return false;
    }
    return true;
}

}
