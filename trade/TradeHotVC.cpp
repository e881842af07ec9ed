/*
 * Fills a table with the goods that a server reply recommends. viewDidLoad empties gameAry and
 * starts the request; the reply handler refills gameAry and then calls setGameArray, which builds
 * the banner and the table, so this class adds no views before a good reply. The table takes its
 * row count, its cells and the tapped item from gameAry, so a change to that vector has to be
 * followed by a rebuild or reload of the table.
 */
#include "trade/TradeHotVC.h"

#include "api/facades/TradeApi.h"
#include "kernel/models/GoodsModel.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "screenparts/lists/TradeCell.h"
#include "trade/TradeGoodsDetailVC.h"

void TradeHotVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert("精选热门")));
    view()->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    gameAry.clear();
    getGoodsList();
}

void TradeHotVC::getGoodsList()
{
    // The handler holds a weak pointer, so a pending request does not keep a closed page alive; a
    // late reply finds nothing to lock and returns.
    std::weak_ptr<TradeHotVC> weak = sharedAs<TradeHotVC>();
    TradeApi::getTradeGoodsList(
        "normal", "", "", 0, "0", 1, 12,
        [weak](Fnd::Json&& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            // A state that is not text, or is any text but "ok", shows the server's msg and stops,
            // leaving gameAry and the views as they were.
            if (!reply["state"].isText() || reply["state"].text() != "ok") {
                ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"]))));
                return;
            }
            self->gameAry.clear();
            const Fnd::Json& picks = reply["data"]["recommend_list"];
            // When the list is not an array gameAry stays empty, yet setGameArray still runs and
            // shows the banner over zero rows.
            if (picks.isArray()) {
                for (const auto& goods : picks.items())
                    self->gameAry.push_back(GoodsModel::modelWithDict(goods));
            }
            self->setGameArray();
        },
        {});
}

void TradeHotVC::setGameArray()
{
    const double w = UI::Screen::main().width();
    const double h = UI::Screen::main().height();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    // Removes the views of an earlier call, which would otherwise stay under the new ones.
    if (desView)
        desView->removeFromSuperview();
    if (gameTable)
        gameTable->removeFromSuperview();
    // The banner keeps a 375 to 120 shape: a width of 414 gives a height of 132.48.
    desView = DetailViews::box(view().get(), { 0, 0, w, 120 * w / 375 }, 0xEEEEEE);
    topImg = DetailViews::picture(desView.get(), desView->bounds(), UI::Image::named("tradeHot_top.jpg"));

    std::weak_ptr<TradeHotVC> weak = sharedAs<TradeHotVC>();
    gameTable = UI::TableView::make({ 0, top, w, h - top }, UI::TableViewStyle::Plain);
    gameTable->setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
    gameTable->setSeparatorInset({ 0, 10, 0, 10 });
    gameTable->setBackgroundColor(Gfx::Color::whiteColor());
    gameTable->setRowHeight(TradeCell::rowHeight);
    // This object owns the table, so a strong pointer back to it would form a cycle.
    gameTable->setDataSource(weak);
    gameTable->setDelegate(weak);
    gameTable->setTableHeaderView(desView);
    gameTable->setTableFooterView(DetailViews::box(nullptr, { 0, 0, w, 0 }, 0xFFFFFF));
    view()->addSubview(gameTable);
}

std::int64_t TradeHotVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(gameAry.size()); }

std::optional<double> TradeHotVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) { return TradeCell::rowHeight; }

std::shared_ptr<UI::TableViewCell> TradeHotVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    return TradeCell::cellFor(table, "TradeCell0", gameAry, indexPath);
}

void TradeHotVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    // The negative test comes before the cast, which would turn -1 into a huge unsigned value.
    // With 12 goods, rows 0 to 11 pass.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= gameAry.size())
        return;
    const auto& goods = gameAry[static_cast<std::size_t>(indexPath.row)];
    auto detail = TradeGoodsDetailVC::make();
    detail->gid = goods->gid;
    detail->goods_pic = goods->goods_pic;
    // No block: the detail page leaves "更多" out.
    detail->moreFlag = 1;
    // The fields are filled before the push, so the page has them when it appears. Without a
    // navigation controller the new page is simply dropped.
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}
