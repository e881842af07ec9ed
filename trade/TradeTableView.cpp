#include "trade/TradeTableView.h"

#include "platform/ui/TableView.h"

TradeTableView::TradeTableView() = default;
TradeTableView::~TradeTableView() = default;

void TradeTableView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    m_tableView = UI::TableView::make(bounds());
    // The list's scroll reports come here (a table delegate is a scroll delegate).
    m_tableView->UI::ScrollView::setDelegate(sharedAs<TradeTableView>());
    addSubview(m_tableView);
}

UI::ScrollView* TradeTableView::nestedList() const { return m_tableView.get(); }
