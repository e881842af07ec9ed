#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/VisibleCells.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace UI {

// What table and collection views share: the cells they show by index path, and the touches
// on them. A touch highlights the cell it goes down on until it ends or is cancelled; one that
// ends on the cell it began on is a tap, which moves the selection there (selectTapped).
template<class Cell>
class CellScrollView : public ScrollView {
public:
    std::optional<IndexPath> indexPathForCell(const Cell* cell) const { return m_visibleCells.indexPathOf(cell); }
    // In index path order.
    std::vector<std::shared_ptr<Cell>> visibleCells() const { return m_visibleCells.cells(); }

    void touchesBegan(const TouchSet& touches, Event* event) override;
    void touchesMoved(const TouchSet& touches, Event* event) override;
    void touchesEnded(const TouchSet& touches, Event* event) override;
    void touchesCancelled(const TouchSet& touches, Event* event) override;

protected:
    // What the delegate hears of a tap, each after its change: a cell deselected, the cell
    // selected.
    struct TapReport {
        std::function<void(const IndexPath&)> deselected;
        std::function<void(const IndexPath&)> selected;
    };

    // The index path of the cell under a point of the bounds; none off the cells.
    virtual std::optional<IndexPath> indexPathOfCellAt(Gfx::Point point) = 0;
    // The report to the delegate as it is when the tap ends.
    virtual TapReport tapReport() = 0;
    // The tapped cell becomes the selected one.
    virtual void selectTapped(const IndexPath& indexPath, const TapReport& report) = 0;

    // A report through the delegate's methods; one that tells no one without a delegate.
    template<class View, class Delegate>
    static TapReport reportTo(View& view, std::shared_ptr<Delegate> delegate,
        void (Delegate::*deselected)(View&, const IndexPath&), void (Delegate::*selected)(View&, const IndexPath&))
    {
        if (!delegate)
            return { [](const IndexPath&) { }, [](const IndexPath&) { } };
        return { [&view, delegate, deselected](const IndexPath& path) { (delegate.get()->*deselected)(view, path); },
            [&view, delegate, selected](const IndexPath& path) { (delegate.get()->*selected)(view, path); } };
    }

    // The cell a data source gave, or when it gave none an empty one, the fault logged.
    static std::shared_ptr<Cell> givenCellOrEmpty(std::shared_ptr<Cell> cell, std::string_view fault);

    VisibleCells<Cell> m_visibleCells;

private:
    void unhighlight(const IndexPath& indexPath);

    std::optional<IndexPath> m_touched;
};

}
