/*
 * Shows a paged goods list whose fetching is left to a TradeGoodsPager. The first load, the
 * pull-down and the load-more only ask the pager for its first or next page; results come back
 * through its onPage callback into applyPage, which alone changes goodsAry after loading and
 * decides between the load-more footer and the empty picture. The table then reads its rows from
 * goodsAry, and a tapped row opens the detail screen for that entry.
 */
#include "trade/TradeStateVC.h"

#include "kernel/models/GoodsModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "screenparts/lists/TradeCell.h"
#include "trade/TradeGoodsDetailVC.h"

namespace {
// Given to the table as its default and returned by heightForRowAtIndexPath, so both stay equal.
constexpr double stateRowHeight = 135;
}

void TradeStateVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert("成交动态")));
    goodsAry.clear();
    m_pager = std::make_shared<TradeGoodsPager>();
    m_pager->scene = "trends";
    // This screen owns the pager, the table and the footer, so their callbacks hold it weakly and
    // do nothing once it is gone.
    std::weak_ptr<TradeStateVC> weak = sharedAs<TradeStateVC>();
    m_pager->onPage = [weak](const TradeGoodsPager::Page& page) {
        if (auto self = weak.lock())
            self->applyPage(page);
    };
    // A refusal leaves goodsAry, the footer and the empty picture as they were and only redraws
    // the rows.
    m_pager->onRefused = [weak](std::int32_t) {
        if (auto self = weak.lock())
            self->tradeTable->reloadData();
    };

    const double w = UI::Screen::main().width();
    const double h = UI::Screen::main().height();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    tradeTable = UI::TableView::make({ 0, top, w, h - top }, UI::TableViewStyle::Plain);
    tradeTable->setSeparatorColor(Gfx::Color::clear());
    tradeTable->setBackgroundColor(Gfx::Color::whiteColor());
    tradeTable->setRowHeight(stateRowHeight);
    tradeTable->setDataSource(weak);
    tradeTable->setDelegate(weak);
    m_footer = UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock()) {
            self->loadNextPage();
            // The indicator ends as soon as the pager has been asked; it does not wait for
            // applyPage.
            self->m_footer->endRefreshing();
        }
    });
    tradeTable->setRefreshFooter(m_footer);
    tradeTable->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock()) {
            self->refreshFirstPage();
            self->tradeTable->refreshHeader()->endRefreshing();
        }
    }));
    view()->addSubview(tradeTable);
    // Keeps the picture's 720 by 260 proportion at full width: 360 wide gives 130 high, and the 50
    // above it makes the foot view 180.
    const double picture = w * 260 / 720;
    footView()->setFrame({ 0, 0, w, picture + 50 });
    noneImg()->setFrame({ 0, 50, w, picture });
    noneImg()->setImage(UI::Image::named("qj_none1"));
    // Comes last because the pager's callbacks use tradeTable and m_footer, which must exist
    // before a result can arrive.
    getGoodsList();
}

void TradeStateVC::getGoodsList() { m_pager->first(); }

void TradeStateVC::refreshFirstPage() { m_pager->first(); }

void TradeStateVC::loadNextPage() { m_pager->next(); }

void TradeStateVC::applyPage(const TradeGoodsPager::Page& page)
{
    // Old rows stay visible during a refresh and are dropped only when page 1 arrives; later pages
    // are appended, so 10 rows and 10 more make 20.
    if (page.page == 1)
        goodsAry.clear();
    if (page.hasList) {
        goodsAry.insert(goodsAry.end(), page.goods.begin(), page.goods.end());
        // Undoes what an earlier page without a list left behind: the empty picture goes and
        // load-more returns.
        tradeTable->setTableFooterView(nullptr);
        m_footer->setHidden(false);
    } else {
        // Only an absent first page means there is nothing to show. On a later page it marks the
        // end, so the rows stay and just load-more disappears.
        if (page.page == 1)
            tradeTable->setTableFooterView(footView());
        m_footer->setHidden(true);
    }
    tradeTable->reloadData();
}

std::int64_t TradeStateVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(goodsAry.size()); }

std::optional<double> TradeStateVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) { return stateRowHeight; }

std::shared_ptr<UI::TableViewCell> TradeStateVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    return TradeCell::cellFor(table, "TradeCell", goodsAry, indexPath);
}

void TradeStateVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    // The row is checked against the current list before indexing, so a stale or negative row
    // opens nothing.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= goodsAry.size())
        return;
    const auto& goods = goodsAry[static_cast<std::size_t>(indexPath.row)];
    auto detail = TradeGoodsDetailVC::make();
    // Filled in before the push, so the detail screen has its id and picture when it appears.
    detail->gid = goods->gid;
    detail->goods_pic = goods->goods_pic;
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}
