#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace UI {

class TableView;
class TableViewCell;
class View;

// Layout and selection questions of a table view; all optional. nullopt (or a null view)
// means "not implemented": the table uses rowHeight, sectionHeaderHeight and
// sectionFooterHeight.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) { return std::nullopt; }
    virtual std::optional<double> heightForHeaderInSection(TableView&, std::int64_t /*section*/) { return std::nullopt; }
    virtual std::optional<double> heightForFooterInSection(TableView&, std::int64_t /*section*/) { return std::nullopt; }
    virtual std::shared_ptr<View> viewForHeaderInSection(TableView&, std::int64_t /*section*/) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooterInSection(TableView&, std::int64_t /*section*/) { return nullptr; }
    virtual void willDisplayCell(TableView&, TableViewCell&, const IndexPath&) { }
    virtual void didSelectRowAtIndexPath(TableView&, const IndexPath&) { }
    virtual void didDeselectRowAtIndexPath(TableView&, const IndexPath&) { }
};

}
