/*
 * Lays out the discount page's head view from a reply and passes the list's scroll events to a
 * weakly held host. initSubview builds the fixed parts once, from top to bottom, and setViewData
 * then fills the module and ad slots and stacks them again for each reply. A running bottom edge
 * links the layout steps: each takes the edge left by the one before and returns its own, so the
 * order of the calls is the order on screen. The title bar comes last and closes the head view
 * above the game rows.
 */
#include "channels/ZKGameVC.h"

#include "channels/ChannelHeadParts.h"
#include "kernel/models/GameManage1234Model.h"
#include "screenparts/lists/ZKGameCell.h"
#include "channels/ZKGameVCDelegate.h"
#include "kernel/models/GameModel.h"
#include "screenparts/cards/CommendGameInsertADView.h"
#include "screenparts/cards/CommendGameTypeView_3.h"
#include "screenparts/cards/CommendGameTypeView_4.h"
#include "platform/foundation/Format.h"
#include "platform/ui/BannerCarousel.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "screenparts/cards/TrailPlayView.h"

UI_REGISTER_CLASS(ZKGameVC)

void ZKGameVC::reportScroll(double translationY)
{
    // Locking the weak delegate keeps the host alive for the length of the call; once the host is
    // gone the event is dropped.
    if (auto host = delegate())
        host->zkScroll(translationY);
}

void ZKGameVC::reportScrollDidEndDecelerating()
{
    if (auto host = delegate())
        host->zkScrollDidEndDecelerating();
}

void ZKGameVC::reportScrollDidEndDragging()
{
    if (auto host = delegate())
        host->zkScrollDidEndDragging();
}

void ZKGameVC::clearLists()
{
    ChannelPageVC::clearLists();
    welfareAry.clear();
}

void ZKGameVC::initSubview()
{
    double width = UI::Screen::main().width();
    buildGameTable();
    // The height is only a starting value that grows with the screen: a width of 414 gives 180 +
    // 323 + 60 = 563. setViewData replaces it through finishHeadView.
    buildHeadView(width / 2.3 + 323 + width / 6.9);
    // The band is added before the other parts so that it lies behind them.
    m_bg02 = ChannelHeadParts::addBackBand(*headView);
    buildBanner();
    buildActView();
    // Each of these steps reads the frame of the view built just before it, so they cannot change
    // places.
    buildTryView(banner->frame().maxY());
    buildFestivalView(tryView->frame().maxY());
    buildTitleBar("精选·大家都在玩", festivalView->frame().maxY());
    getSearchTitle();
}

void ZKGameVC::setViewData(Fnd::Json data)
{
    reopenList();
    ChannelHeadParts::readLists(*this, data);

    // Limited-discount modules 1 to 6 from the first six entries.
    const Fnd::Json& flash = data["flash_discount_list_v2"];
    for (std::size_t k = 0; k < flashSlots; ++k) {
        // The slot is cleared first, so a shorter list or an entry that is not a dictionary does
        // not leave the module of an earlier reply in place.
        m_flash_discount_model[k] = nullptr;
        if (flash.isArray() && k < flash.size() && flash[k].isObject())
            m_flash_discount_model[k] = GameManage1234Model::modelWithDict(flash[k]);
    }
    // Inserted ads by position "1" to "6"; a later entry of a position wins.
    m_insertScreenGameModel.fill(nullptr);
    const Fnd::Json& top = data["tp_data_top"];
    for (std::size_t i = 0; top.isArray() && i < top.size(); ++i) {
        if (!top[i].isObject())
            continue;
        auto record = GameModel::modelWithDict(top[i]);
        for (std::size_t k = 0; k < adSlots; ++k) {
            // Positions are compared as text, so "3" fills index 2, while "03" or "7" matches no
            // slot and the entry is dropped.
            if (record->position.utf8() == std::to_string(k + 1))
                m_insertScreenGameModel[k] = record;
        }
    }

    double edge = layoutActView(ChannelHeadParts::notices(data));
    edge = ChannelHeadParts::layoutTrials(*this, data["trial_list"], edge);
    edge = layoutFestival(edge);

    // LD1, new, ad1, LD2, hot, ad2, then LDk, adk for k = 3 to 6.
    auto flashModule = [&](std::size_t k) { edge = ChannelHeadParts::layoutFlashModule(*this, m_flash_discount_view[k], m_flash_discount_model[k], edge); };
    auto ad = [&](std::size_t k) { edge = ChannelHeadParts::layoutInsertAD(*this, m_insertADView[k], m_insertScreenGameModel[k], edge); };
    // The helpers count from 0, so flashModule(0) places LD1. The loop below starts at 2 because
    // the first two pairs are split by the new and hot grids.
    flashModule(0);
    edge = ChannelHeadParts::layoutGridModule(*this, m_newGameView, gameNewAry, "最新上架", edge);
    ad(0);
    flashModule(1);
    edge = ChannelHeadParts::layoutGridModule(*this, m_hotGameView, hotAry, "人气热门", edge);
    ad(1);
    for (std::size_t k = 2; k < flashSlots; ++k) {
        flashModule(k);
        ad(k);
    }

    // The bar keeps its size and only moves to the final edge; its bottom then sets the end of the
    // head view, so this has to follow the last module.
    Gfx::Rect bar = gameNewView->frame();
    gameNewView->setFrame({ 0, edge, bar.width(), bar.height() });
    finishHeadView(gameNewView->frame().maxY());
    ChannelHeadParts::layoutBackBand(*m_bg02, headView->frame().height());
    gameTable->reloadData();
}

std::shared_ptr<UI::TableViewCell> ZKGameVC::gameRowCell(UI::TableView& table, const std::shared_ptr<GameModel>& game)
{
    return rowCell<ZKGameCell>(table, "MobGameCell", game);
}
