#pragma once

#include "platform/ui/IndexPath.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace UI {

class TableView;
class TableViewCell;

// Where a table view's rows come from. numberOfSectionsInTableView is optional (nullopt:
// one section).
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual std::int64_t numberOfRowsInSection(TableView&, std::int64_t section) = 0;
    // A null cell is logged and replaced by an empty one.
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) = 0;
    virtual std::optional<std::int64_t> numberOfSectionsInTableView(TableView&) { return std::nullopt; }
};

}
