/*
 * Gives channel pages shared steps for reading a reply and stacking the head view. readLists fills
 * the page's lists, and the functions for the trials, the modules and the inserted ad take a top
 * edge and return the edge for the next block. No state is kept here: the lists and view slots
 * belong to the page, so a later reply reuses or replaces the views made earlier.
 */
#include "channels/ChannelHeadParts.h"

#include "channels/ChannelPageVC.h"
#include "kernel/models/GameManage1234Model.h"
#include "kernel/models/GameModel.h"
#include "kernel/models/ImageModel.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/CommendGameInsertADView.h"
#include "screenparts/cards/CommendGameTypeView_3.h"
#include "screenparts/cards/CommendGameTypeView_4.h"
#include "platform/ui/BannerCarousel.h"
#include "platform/ui/Screen.h"
#include "screenparts/cards/TrailPlayView.h"

#include <utility>

namespace {

constexpr std::size_t moduleGames = 10;

double headWidth() { return UI::Screen::main().width(); }

}

// Takes the lists out of `data`, so the caller cannot read them from it again.
void ChannelHeadParts::readLists(ChannelPageVC& page, Fnd::Json& data)
{
    page.hotAry.clear();
    page.gameAry.clear();
    page.gameAry_hot.clear();
    page.gameNewAry.clear();
    AppDelegate::shared().user_today_signed = ToolClass::dataChangeString(data["user_today_signed"]);

    auto newest = ChannelPageVC::gamesOf(data.take("newest_list"));
    for (std::size_t i = 0; i < newest.size() && i < moduleGames; ++i)
        page.gameNewAry.push_back(newest[i]);
    auto hot = ChannelPageVC::gamesOf(data.take("hot_list"));
    // With 12 hot games, ten go to the module and two to the list.
    for (std::size_t i = 0; i < hot.size(); ++i)
        (i < moduleGames ? page.hotAry : page.gameAry_hot).push_back(hot[i]);
    page.gameAry = page.gameAry_hot;

    Fnd::Json sliders = data.take("slider_list");
    // A reply without a slider list keeps the current banners.
    if (auto* items = sliders.mutableItems()) {
        page.bannerAry.clear();
        for (auto& item : *items) {
            if (item.isObject())
                page.bannerAry.push_back(ImageModel::modelWithDict(std::move(item)));
        }
        page.banner->reloadData();
    }
}

Fnd::Json ChannelHeadParts::notices(const Fnd::Json& data)
{
    const Fnd::Json& list = data["luobogonggao"];
    // Callers get an array in each case, empty when the notices are absent or of another kind.
    return list.isArray() && !list.empty() ? list : Fnd::Json::array();
}

double ChannelHeadParts::layoutTrials(ChannelPageVC& page, const Fnd::Json& trials, double edge)
{
    if (trials.isArray()) {
        page.tryView->setTrailAry(trials);
        page.tryView->setFrame({ 0, edge, headWidth(), trials.size() == 1 ? 182.0 : 202.0 });
        page.tryView->setHidden(false);
    } else {
        page.tryView->setFrame({ 0, edge, headWidth(), 0 });
        page.tryView->setHidden(true);
    }
    // With no trial array the height is 0, so this equals `edge`.
    return page.tryView->frame().maxY();
}

// Shows the games in the view held by `slot`, which is made on the first call with games and
// refilled later.
double ChannelHeadParts::layoutGridModule(ChannelPageVC& page, std::shared_ptr<CommendGameTypeView_4>& slot,
    const std::vector<std::shared_ptr<GameModel>>& games, const Fnd::Str& title, double edge)
{
    if (games.empty()) {
        if (slot)
            slot->setHidden(true);
        return edge;
    }
    auto model = std::make_shared<GameManage1234Model>();
    model->setList(std::make_shared<GameManage1234Model::GameList>(games));
    model->title = title;
    model->line_num = Fnd::Str(AppDelegate::shared().module_line_num);
    if (slot) {
        slot->setHidden(false);
        slot->updateDate(model);
    } else {
        slot = CommendGameTypeView_4::make(model, "commendTitleIcon_35", "commend");
        // The head view keeps the module and the page keeps the head view, so a strong pointer
        // back would form a cycle.
        slot->delegate = page.weakAs<ChannelPageVC>();
        page.headView->addSubview(slot);
    }
    slot->setFrame({ 0, edge, headWidth(), slot->viewH });
    return slot->frame().maxY();
}

double ChannelHeadParts::layoutFlashModule(ChannelPageVC& page, std::shared_ptr<CommendGameTypeView_3>& slot,
    const std::shared_ptr<GameManage1234Model>& model, double edge)
{
    bool hasGames = model && model->listCount() > 0;
    if (!hasGames) {
        // Collapsed by height rather than hidden, so the refill path below only has to set the
        // frame again.
        if (slot)
            slot->setFrame({ 0, edge, headWidth(), 0 });
        return edge;
    }
    if (slot) {
        slot->updateNewDate(model);
    } else {
        slot = CommendGameTypeView_3::makeWithGameNewData(model);
        slot->delegate = page.weakAs<ChannelPageVC>();
        page.headView->addSubview(slot);
    }
    slot->setFrame({ 0, edge, headWidth(), slot->viewH });
    return edge + slot->viewH;
}

double ChannelHeadParts::layoutInsertAD(ChannelPageVC& page, std::shared_ptr<CommendGameInsertADView>& slot,
    const std::shared_ptr<GameModel>& record, double edge)
{
    if (slot) {
        slot->setHidden(true);
        // The head view also holds the old ad, so clearing `slot` alone would leave it in the view
        // tree.
        slot->removeFromSuperview();
        slot = nullptr;
    }
    if (!record)
        return edge;
    slot = CommendGameInsertADView::initWithGameModel(record, Fnd::Json::missing());
    slot->delegate = page.weakAs<ChannelPageVC>();
    slot->setFrame({ 0, edge, headWidth(), slot->viewH });
    page.headView->addSubview(slot);
    return edge + slot->viewH;
}

std::shared_ptr<UI::View> ChannelHeadParts::addBackBand(UI::View& headView)
{
    auto& screen = UI::Screen::main();
    // The height is a first value that layoutBackBand replaces. If the fitted 210 stays 210 and
    // the status bar is 20 high, the top is 210 - 64 = 146.
    auto band = UI::View::make({ 0, screen.fit(210) - (screen.statusBarHeight() + 44), screen.width(), screen.fit(20) });
    band->setBackgroundColor(Gfx::Color::whiteColor());
    headView.addSubview(band);
    return band;
}

void ChannelHeadParts::layoutBackBand(UI::View& band, double headHeight)
{
    auto& screen = UI::Screen::main();
    double top = screen.fit(210) - (screen.statusBarHeight() + 44);
    // Stretches the band to the head view's bottom: a head height of 900 and a top of 146 give
    // 754.
    band.setFrame({ 0, top, screen.width(), headHeight - top });
}
