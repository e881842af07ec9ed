/*
 * Shows a game's goods in a table filled page by page. tableRefresh and loadNextPage give the
 * pager the current game id and ask for a page; the answer reaches applyPage, which updates
 * m_goodsAry, chooses the footer and reloads the table. The table's rows are read straight from
 * m_goodsAry, so a change to it needs a reload. A tapped row's goods go to the delegate.
 */
#include "gamedetail/TradeTableView.h"

#include "kernel/models/GoodsModel.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "screenparts/lists/TradeCell.h"
#include "gamedetail/TradeTableViewDelegate.h"

TradeTableView::TradeTableView() = default;
TradeTableView::~TradeTableView() = default;

void TradeTableView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    m_pager = std::make_shared<TradeGoodsPager>();
    // The pager and the footer belong to this view, so their callbacks hold it weakly; a strong
    // capture would form a cycle and keep the view alive.
    std::weak_ptr<TradeTableView> weak = sharedAs<TradeTableView>();
    m_pager->onPage = [weak](const TradeGoodsPager::Page& page) {
        if (auto self = weak.lock())
            self->applyPage(page);
    };
    m_pager->onRefused = [weak](std::int32_t) {
        if (auto self = weak.lock())
            self->m_tableView->reloadData();
    };

    m_tableView = UI::TableView::make(Gfx::Rect { 0, 0, frame.width(), frame.height() - 40 }, UI::TableViewStyle::Plain);
    m_tableView->setSeparatorColor(Gfx::Color::clear());
    m_tableView->setBackgroundColor(Gfx::Color::clear());
    m_tableView->setRowHeight(rowHeight);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setDataSource(weak);
    m_tableView->setDelegate(weak);
    m_footer = UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock()) {
            self->loadNextPage();
            // Ends the refreshing state once the request is handed over, without waiting for the
            // page.
            self->m_footer->endRefreshing();
        }
    });
    m_tableView->setRefreshFooter(m_footer);
    addSubview(m_tableView);

    const double w = UI::Screen::main().width();
    // Keeps the picture's 750 to 271 shape at any screen width: 375 gives 135.5. The footer is 50
    // higher, for the gap above the picture.
    const double picture = 271 * w / 750;
    m_footView1 = UI::View::make(Gfx::Rect { 0, 0, w, picture + 50 });
    DetailViews::picture(m_footView1.get(), { 0, 50, w, picture }, UI::Image::named("qj_none1"));
    m_footView2 = DetailViews::endOfList(nullptr, { 0, 0, w, 100 });
}

UI::ScrollView* TradeTableView::nestedList() const { return m_tableView.get(); }

void TradeTableView::tableRefresh()
{
    m_pager->gameid = m_gameid;
    m_pager->first(false);
}

void TradeTableView::getGoodsList() { tableRefresh(); }

void TradeTableView::loadNextPage()
{
    // Set again before the request, so the pager follows a game id changed since the last one.
    m_pager->gameid = m_gameid;
    m_pager->next();
}

void TradeTableView::applyPage(const TradeGoodsPager::Page& page)
{
    // Page 1 replaces the list, even when it brings none; later pages are appended.
    if (page.page == 1)
        m_goodsAry.clear();
    // 12 goods or more count as a full page, so another may follow; 11 or fewer end the list.
    const bool fullPage = page.hasList && page.goods.size() > 11;
    if (page.hasList)
        m_goodsAry.insert(m_goodsAry.end(), page.goods.begin(), page.goods.end());
    if (fullPage) {
        m_tableView->setTableFooterView(nullptr);
        m_footer->resetNoMoreData();
        m_footer->setHidden(false);
    } else if (page.hasList || page.page > 1) {
        // The end of the list.
        if (!page.hasList)
            m_footer->endRefreshingWithNoMoreData();
        m_tableView->setTableFooterView(m_footView2);
        m_tableView->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
        m_footer->setHidden(true);
    } else {
        // Only a first page without a list gets here, so the table is empty and shows the picture
        // on white.
        m_footer->endRefreshingWithNoMoreData();
        m_footer->setHidden(true);
        m_tableView->setTableFooterView(m_footView1);
        m_tableView->setBackgroundColor(Gfx::Color::whiteColor());
    }
    m_tableView->reloadData();
}

std::int64_t TradeTableView::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(m_goodsAry.size()); }

std::optional<double> TradeTableView::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) { return rowHeight; }

std::shared_ptr<UI::TableViewCell> TradeTableView::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    return TradeCell::cellFor(table, "TradeCell", m_goodsAry, indexPath);
}

void TradeTableView::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    // A row outside the current list is ignored instead of being read past its end.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= m_goodsAry.size())
        return;
    if (auto target = delegate.lock())
        target->tradeTableView_toDetail(m_goodsAry[static_cast<std::size_t>(indexPath.row)]);
}
