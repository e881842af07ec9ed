/*
 * Turns touches into cell highlights and taps for both table and collection views. The index path
 * stored when a touch begins is compared with the one under the finger at its end, and a match
 * goes to selectTapped, which the subclass supplies.
 */
#include "platform/ui/CellScrollView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Touch.h"

#include <utility>

namespace UI {

template<class Cell>
void CellScrollView<Cell>::touchesBegan(const TouchSet& touches, Event*)
{
    m_touched.reset();
    if (touches.empty())
        return;
    m_touched = indexPathOfCellAt(touches.front()->locationInView(this));
    if (m_touched) {
        if (auto cell = m_visibleCells.cellAt(*m_touched))
            cell->setHighlighted(true);
    }
}

template<class Cell>
void CellScrollView<Cell>::touchesMoved(const TouchSet&, Event*)
{
}

template<class Cell>
void CellScrollView<Cell>::touchesEnded(const TouchSet& touches, Event*)
{
    // Cleared before any early return or callback, so no ended touch leaves a stale path behind.
    auto touched = std::exchange(m_touched, std::nullopt);
    if (!touched || touches.empty())
        return;
    unhighlight(*touched);
    if (indexPathOfCellAt(touches.front()->locationInView(this)) != touched)
        return;
    // The reports may hold the view by plain reference, so it must outlive a delegate that drops
    // its last owner.
    auto keepAlive = this->shared_from_this();
    selectTapped(*touched, tapReport());
}

template<class Cell>
void CellScrollView<Cell>::touchesCancelled(const TouchSet&, Event*)
{
    if (m_touched)
        unhighlight(*m_touched);
    m_touched.reset();
}

template<class Cell>
void CellScrollView<Cell>::unhighlight(const IndexPath& indexPath)
{
    if (auto cell = m_visibleCells.cellAt(indexPath))
        cell->setHighlighted(false);
}

template<class Cell>
std::shared_ptr<Cell> CellScrollView<Cell>::givenCellOrEmpty(std::shared_ptr<Cell> cell, std::string_view fault)
{
    if (!cell) {
        Fnd::log(fault);
        cell = Cell::make();
    }
    return cell;
}

// The member definitions live in this source file, so each cell type used needs its instantiation
// here.
template class CellScrollView<TableViewCell>;
template class CellScrollView<CollectionViewCell>;

}
