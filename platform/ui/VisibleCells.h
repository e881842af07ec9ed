#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ReusePool.h"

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

    // The cells at the index paths `leaves` picks leave sight, into the pool.
    template<class Leaves>
    void removeIf(Leaves leaves, ReusePool<Cell>& pool)
    {
        for (auto it = this->begin(); it != this->end();) {
            if (leaves(it->first)) {
                auto cell = it->second;
                it = this->erase(it);
                pool.enqueue(cell);
            } else {
                ++it;
            }
        }
    }

    // A cell shown again (a data source may hand back a cell it shows at another index path)
    // leaves its old place.
    void forget(const std::shared_ptr<Cell>& cell)
    {
        for (auto it = this->begin(); it != this->end(); ++it) {
            if (it->second == cell) {
                this->erase(it);
                return;
            }
        }
    }

    // Each cell moves to the index path `moved` gives its own; the cells it gives none leave
    // sight, into the pool.
    template<class Moved>
    void remap(Moved moved, ReusePool<Cell>& pool)
    {
        Map remapped;
        for (auto& [path, cell] : *this) {
            if (auto target = moved(path))
                remapped[*target] = cell;
            else
                pool.enqueue(cell);
        }
        Map::operator=(std::move(remapped));
    }
};

}
