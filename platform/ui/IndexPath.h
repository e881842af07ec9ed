#pragma once

#include <compare>
#include <cstdint>

namespace UI {

// A row (or item) in a section of a table or collection view.
struct IndexPath {
    std::int64_t section { 0 };
    std::int64_t row { 0 };

    static IndexPath forRow(std::int64_t row, std::int64_t section) { return { section, row }; }
    static IndexPath forItem(std::int64_t item, std::int64_t section) { return { section, item }; }
    std::int64_t item() const { return row; }

    auto operator<=>(const IndexPath&) const = default;
    bool operator==(const IndexPath&) const = default;
};

}
