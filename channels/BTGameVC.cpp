/*
 * Builds a channel page whose head view is a stack of blocks above a game list. initSubview makes
 * the fixed blocks once; a reply given to setViewData is then queued for mapViewData, which sorts
 * the games into lists and lays the blocks out again from top to bottom. One running `edge` links
 * the blocks: each starts where the one before it ended, and an absent trial strip, menu strip or
 * module leaves it unchanged. The page serves two tables, so the table callbacks first check which
 * one is asking and leave the rest to ChannelPageVC.
 */
#include "channels/BTGameVC.h"

#include "catalogue/GameNewServerVC.h"
#include "catalogue/ReserveGameVC.h"
#include "screenparts/lists/BTGameCell.h"
#include "channels/BTGameImgCell.h"
#include "channels/BTGameVCDelegate.h"
#include "channels/ChannelActView.h"
#include "kernel/models/GameManage1234Model.h"
#include "kernel/models/GameModel.h"
#include "kernel/models/ImageModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "discover/GameCollectNewGameVC.h"
#include "screenparts/cards/CommendGameTypeView_4.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/BannerCarousel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "screenparts/cards/TrailPlayView.h"

#include <cmath>
#include <numbers>
#include <utility>

UI_REGISTER_CLASS(BTGameVC)

namespace {

double btFit(double value) { return UI::Screen::fitted(value); }

const char* const btImgCellId = "BTGameImgCell";

}

// ---- Layout

void BTGameVC::initSubview()
{
    double width = UI::Screen::main().width();
    buildGameTable();
    // A first height for the head view, 516 at a width of 345 (150 + 316 + 50); mapViewData later
    // passes the true bottom edge to finishHeadView.
    buildHeadView(width / 2.3 + 316 + width / 6.9);
    buildBanner();
    buildActView();

    double bannerBottom = banner->frame().maxY();
    m_btBtnView = UI::View::make({ 0, bannerBottom, width, btFit(86) });
    m_btBtnView->setBackgroundColor(Gfx::Color::whiteColor());
    m_btBtnView->setHidden(true);
    headView->addSubview(m_btBtnView);
    m_btn1 = makeMenuButton(0, UI::Image::named("btBtnView_1"), "新游首发", &BTGameVC::to_reserve);
    m_btn2 = makeMenuButton(1, UI::Image::named("btBtnView_2"), "每日新服", &BTGameVC::toNewServerList);
    m_btn3 = makeMenuButton(2, UI::Image::named("Commend_btn_1"), "新游预约", &BTGameVC::to_reserve0);
    m_btn4 = makeMenuButton(3, UI::Image::named("btBtnView_3"), "超值套餐", &BTGameVC::toValueMeals);
    m_btn5 = makeMenuButton(4, UI::Image::named("Commend_btn_2"), "新游免费玩", &BTGameVC::toNewHelpMoreGame);

    // A table turned a quarter turn back: its rows run from left to right.
    m_btImgTable = UI::TableView::make({ 0, 0, btFit(55), btFit(55) }, UI::TableViewStyle::Plain);
    m_btImgTable->setTransform(Gfx::AffineTransform::rotation(-std::numbers::pi / 2));
    m_btImgTable->setShowsVerticalScrollIndicator(false);
    m_btImgTable->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    m_btImgTable->setSeparatorInset({ 0, btFit(15), 0, btFit(15) });
    m_btImgTable->setBackgroundColor(Gfx::Color::whiteColor());
    m_btImgTable->setSectionHeaderHeight(0);
    m_btImgTable->setEstimatedSectionHeaderHeight(0);
    m_btImgTable->setDataSource(weakAs<BTGameVC>());
    m_btImgTable->setDelegate(weakAs<BTGameVC>());
    m_btImgTable->setHidden(true);
    headView->addSubview(m_btImgTable);
    m_btImgArray = Fnd::Json::array();

    buildTryView(bannerBottom);
    // Takes its place from the trial strip's frame, as the title bar does from the festival
    // view's, so these three calls keep this order.
    buildFestivalView(tryView->frame().maxY() + btFit(132));
    buildTitleBar("精选 · 大家都在玩", festivalView->frame().maxY());
    getSearchTitle();
}

// Builds one of the menu buttons: `index` picks its place in the row, and `action` is the page
// method a tap calls.
std::shared_ptr<UI::Button> BTGameVC::makeMenuButton(int index, std::shared_ptr<const Gfx::Image> icon, const char* title, void (BTGameVC::*action)())
{
    // Five buttons from the left; the last s(12) of the row stay empty.
    float buttonWidth = static_cast<float>((UI::Screen::main().width() - btFit(12)) / 5);
    auto button = UI::Button::buttonWithType(UI::ButtonType::Custom);
    // If fitted sizes equal plain ones, a width of 375 gives buttons 72.6 wide, and index 2 starts
    // at 145.2.
    button->setFrame({ index * buttonWidth, 0, buttonWidth, btFit(86) });
    auto picture = UI::ImageView::make({ buttonWidth / 2 - btFit(20), btFit(12), btFit(40), btFit(40) });
    picture->setImage(std::move(icon));
    button->addSubview(picture);
    auto label = UI::Label::make({ 0, picture->frame().maxY(), buttonWidth, btFit(26) });
    label->setTextAlignment(Gfx::TextAlignment::Center);
    label->setFont(Gfx::Font::system(btFit(13)));
    label->setTextColor(ToolClass::colorWithHex(0x222222));
    label->setText(ZMChineseConvert::languageAutoConvert(title));
    button->addSubview(label);
    // The page owns the button, so a strong capture here would form a cycle and neither would be
    // freed.
    std::weak_ptr<BTGameVC> weak = sharedAs<BTGameVC>();
    button->addAction([weak, action] {
        if (auto self = weak.lock())
            ((*self).*action)();
    }, UI::ControlEventTouchUpInside);
    m_btBtnView->addSubview(button);
    return button;
}

// ---- The first page

void BTGameVC::setViewData(Fnd::Json data)
{
    AppDelegate::shared().user_today_signed = ToolClass::dataChangeString(data["user_today_signed"]);
    // The mapping runs after the reply's handler; it keeps the page and the data until it has run.
    auto self = sharedAs<BTGameVC>();
    // `mutable` lets the task move `data` on instead of copying it.
    Fnd::RunLoop::main().dispatchAsync([self, data = std::move(data)]() mutable { self->mapViewData(std::move(data)); });
}

// Runs on the main queue and rebuilds the page from one reply. The game lists are emptied first,
// so a refresh replaces the earlier games instead of adding to them.
void BTGameVC::mapViewData(Fnd::Json data)
{
    double width = UI::Screen::main().width();
    reopenList();
    gameNewAry.clear();
    hotAry.clear();
    gameAry.clear();
    gameAry_hot.clear();

    Fnd::Json sliders = data.take("slider_list");
    // Without a list of sliders the earlier banners stay.
    if (auto* items = sliders.mutableItems()) {
        bannerAry.clear();
        for (auto& item : *items) {
            if (item.isObject())
                bannerAry.push_back(ImageModel::modelWithDict(std::move(item)));
        }
        banner->reloadData();
    }

    Games newest = gamesOf(data.take("newest_list"));
    for (std::size_t i = 0; i < newest.size() && i < 10; ++i)
        gameNewAry.push_back(newest[i]);
    Games hot = gamesOf(data.take("hot_list"));
    // With 13 hot games, the first ten go to the module and the last three to the list.
    for (std::size_t i = 0; i < hot.size(); ++i)
        (i < 10 ? hotAry : gameAry_hot).push_back(hot[i]);

    // The head view, top to bottom from the ticker's bottom edge.
    double edge = layoutActView(data["luobogonggao"]);

    Fnd::Json trials = data.take("trial_list");
    if (trials.isArray()) {
        // An empty array also gets the 202 height; only exactly one trial gets 182.
        tryView->setFrame({ 0, edge, width, trials.size() == 1 ? 182.0 : 202.0 });
        tryView->setHidden(false);
        // The strip is filled on a later turn of the main queue, and the weak pointer lets that
        // task do nothing if the view has gone by then.
        std::weak_ptr<TrailPlayView> strip = tryView;
        Fnd::RunLoop::main().dispatchAsync([strip, trials = std::move(trials)] {
            if (auto view = strip.lock())
                view->setTrailAry(trials);
        });
        edge = tryView->frame().maxY();
    } else {
        tryView->setFrame({ 0, edge, width, 0 });
        tryView->setHidden(true);
    }

    m_btBtnView->setHidden(false);
    m_btBtnView->setFrame({ 0, edge, width, btFit(86) });
    edge = m_btBtnView->frame().maxY();

    edge = layoutModule(m_newGameView, gameNewAry, "最新上架", edge);

    // Rebuilt from objects only, so that a row and a tap on it both refer to the same filtered
    // item, with other entries left out.
    m_btImgArray = Fnd::Json::array();
    const Fnd::Json& menu = data["bt_banner_menu"];
    if (menu.isObject() && menu["list"].isArray()) {
        for (std::size_t i = 0; i < menu["list"].size(); ++i) {
            if (menu["list"][i].isObject())
                m_btImgArray.push_back(menu["list"][i]);
        }
    }
    if (m_btImgArray.size() > 0) {
        m_btImgTable->setHidden(false);
        m_btImgTable->setFrame({ 0, edge, width, btFit(55) });
        edge = m_btImgTable->frame().maxY();
    } else {
        m_btImgTable->setHidden(true);
        m_btImgTable->setFrame({ 0, edge, width, 0 });
    }

    edge = layoutModule(m_hotGameView, hotAry, "人气热门", edge);

    // Cleared first, so a reply without a matching entry does not keep the last reply's videos.
    m_homeVideoListData = nullptr;
    const Fnd::Json& top = data["tp_data_top"];
    if (top.isArray()) {
        for (std::size_t i = 0; i < top.size(); ++i) {
            // The loop does not stop at a match, so the last entry at position "2" wins.
            if (top[i].isObject() && ToolClass::dataChangeString(top[i]["position"]) == "2")
                m_homeVideoListData = GameManage1234Model::modelWithDict(top[i]);
        }
    }
    edge = layoutVideoStrip(edge);
    edge = layoutFestival(edge);

    // The title bar is the last block, so its bottom edge is the height of the whole head view.
    gameNewView->setFrame({ 0, edge, width, btFit(42) });
    finishHeadView(gameNewView->frame().maxY());

    // With ten hot games or fewer the list starts empty.
    gameAry = gameAry_hot;
    dismissBusyLater();
    auto self = sharedAs<BTGameVC>();
    // Holding `self` strongly keeps the page and both tables alive until the reload has run.
    Fnd::RunLoop::main().dispatchAsync([self] {
        self->m_btImgTable->reloadData();
        self->gameTable->reloadData();
    });
}

// Places one module at `edge` and returns the edge for the next block. `module` is a reference to
// the page's own pointer, so the view made on the first call with games is reused by later ones.
double BTGameVC::layoutModule(std::shared_ptr<CommendGameTypeView_4>& module, const Games& games, const char* title, double edge)
{
    auto model = std::make_shared<GameManage1234Model>();
    // The model gets its own copy of the list, so clearing the page's lists later does not empty
    // it.
    model->setList(std::make_shared<GameManage1234Model::GameList>(games));
    model->title = Fnd::Str(title);
    model->line_num = Fnd::Str(AppDelegate::shared().module_line_num);
    if (games.empty()) {
        if (module)
            module->setHidden(true);
        return edge;
    }
    if (module) {
        module->setHidden(false);
        module->updateDate(model);
    } else {
        module = CommendGameTypeView_4::make(model, "commendTitleIcon_35", "commend");
        module->delegate = weakAs<BTGameVC>();
        headView->addSubview(module);
    }
    // viewH is read after the module is made or refilled, so it belongs to the current games.
    module->setFrame({ 0, edge, UI::Screen::main().width(), module->viewH });
    return module->frame().maxY();
}

// ---- The buttons

void BTGameVC::to_reserve()
{
    auto reserve = ReserveGameVC::make();
    reserve->setShowType("new");
    pushScreen(reserve);
}

void BTGameVC::toNewServerList()
{
    auto servers = GameNewServerVC::make();
    servers->setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert("每日新服")));
    // Gives the screen the height from the game table's top to the bottom of the display: 812 high
    // with the table at 88 gives 724.
    servers->setTableH(static_cast<float>(UI::Screen::main().height() - gameTable->frame().y()));
    pushScreen(servers);
}

void BTGameVC::to_reserve0()
{
    auto reserve = ReserveGameVC::make();
    reserve->setShowType("yuyue");
    pushScreen(reserve);
}

void BTGameVC::toValueMeals()
{
    // The platform's mobile web site.
    std::string site = Fnd::Environment::current().get<Fnd::Config>().text("web.host", "www.zentho.com");
    JumpToAppointVC::home_to_webVC(Fnd::Str("https://" + site + "/#/save_coupon"), Fnd::Str());
}

void BTGameVC::toNewHelpMoreGame() { pushScreen(GameCollectNewGameVC::make()); }

// ---- The two tables

std::shared_ptr<UI::TableViewCell> BTGameVC::gameRowCell(UI::TableView& table, const std::shared_ptr<GameModel>& game)
{
    return rowCell<BTGameCell>(table, "BTGameCell", game);
}

std::int64_t BTGameVC::numberOfRowsInSection(UI::TableView& table, std::int64_t section)
{
    if (&table == m_btImgTable.get())
        return static_cast<std::int64_t>(m_btImgArray.size());
    return ChannelPageVC::numberOfRowsInSection(table, section);
}

std::shared_ptr<UI::TableViewCell> BTGameVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    if (&table != m_btImgTable.get())
        return ChannelPageVC::cellForRowAtIndexPath(table, indexPath);
    auto cell = std::dynamic_pointer_cast<BTGameImgCell>(table.dequeueReusableCellWithIdentifier(btImgCellId));
    if (!cell) {
        cell = BTGameImgCell::initWithReuseIdentifier(btImgCellId);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    // mapViewData replaces the array before its queued reload, so the table may still ask for a
    // row that is gone; such a row gets a cell with no item set.
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < m_btImgArray.size())
        cell->setDict(m_btImgArray[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

std::optional<double> BTGameVC::heightForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // Row height runs sideways in the turned table, so this is the distance from one picture to
    // the next.
    if (&table == m_btImgTable.get())
        return btFit(140);
    return ChannelPageVC::heightForRowAtIndexPath(table, indexPath);
}

void BTGameVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    if (&table != m_btImgTable.get()) {
        ChannelPageVC::didSelectRowAtIndexPath(table, indexPath);
        return;
    }
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= m_btImgArray.size())
        return;
    const Fnd::Json& item = m_btImgArray[static_cast<std::size_t>(indexPath.row)];
    JumpToAppointVC::jumpToAppointVC(Fnd::Str(ToolClass::dataChangeString(item["page_type"])), item["param"], "");
}

// ---- Scroll reports

void BTGameVC::reportScroll(double translationY)
{
    // The host is held weakly, so a report after it has gone is dropped.
    if (auto host = delegate())
        host->btScroll(translationY);
}

void BTGameVC::reportScrollDidEndDecelerating()
{
    if (auto host = delegate())
        host->btScrollDidEndDecelerating();
}

void BTGameVC::reportScrollDidEndDragging()
{
    if (auto host = delegate())
        host->btScrollDidEndDragging();
}
