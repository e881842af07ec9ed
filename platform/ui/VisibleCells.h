#pragma once

#include "platform/ui/IndexPath.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace UI {

// The cells a table or collection view shows now, by index path.
template<class Cell>
class VisibleCells : public std::map<IndexPath, std::shared_ptr<Cell>> {
public:
    using Map = std::map<IndexPath, std::shared_ptr<Cell>>;
    using Map::Map;
    VisibleCells() = default;
    VisibleCells(Map map)
        : Map(std::move(map))
    {
    }

    std::shared_ptr<Cell> cellAt(const IndexPath& indexPath) const
    {
        auto it = this->find(indexPath);
        return it == this->end() ? nullptr : it->second;
    }

    std::optional<IndexPath> indexPathOf(const Cell* cell) const
    {
        for (auto& [path, visible] : *this) {
            if (visible.get() == cell)
                return path;
        }
        return std::nullopt;
    }

    std::vector<std::shared_ptr<Cell>> cells() const
    {
        std::vector<std::shared_ptr<Cell>> result;
        for (auto& entry : *this)
            result.push_back(entry.second);
        return result;
    }

    std::vector<IndexPath> indexPaths() const
    {
        std::vector<IndexPath> result;
        for (auto& entry : *this)
            result.push_back(entry.first);
        return result;
    }
};

}
