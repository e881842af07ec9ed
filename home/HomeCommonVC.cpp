/*
 * Loads a paged list of games under a banner carousel and opens what the user taps. Loading the
 * view builds the table and the carousel, then requests page 1; a good reply refills the banners
 * on the first page, adds its games to the shared list and reloads the table, whose callbacks read
 * that list. The page number, the generation counter and the loading flag together decide which
 * request may be sent and which reply still counts. The two ids are read when a request is sent,
 * so they must be set before the view loads.
 */
#include "home/HomeCommonVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "catalogue/GameTypeClassifyVC.h"
#include "kernel/models/GameModel.h"
#include "kernel/models/ImageModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/cards/HomeCardParts.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/BTGameDetailVC.h"
#include "home/HomeCommonCell.h"
#include "home/HomeCommonVCDelegate.h"
#include "home/modules/HomeCommonBannerCell.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CardCarousel.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

#include <utility>

namespace {

const char* const homeCommonCellId = "HomeCommonCell";

double homeCommonFit(double value)
{
    return UI::Screen::fitted(value);
}

}

// Just stores the ids and requests nothing. A page already loaded uses them from its next request
// on; if this is not called before the view loads, the first request carries 0 and 0.
void HomeCommonVC::setEid(int eid, int sliderId)
{
    m_eid = eid;
    m_slider_id = sliderId;
}

void HomeCommonVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    gameAry.clear();
    bannerAry.clear();
    page = 1;
    // The views come before the request because the reply handlers use the table and the head view
    // without a null check.
    initSubview();
    getAllData();
}

void HomeCommonVC::initSubview()
{
    auto& screen = UI::Screen::main();
    double width = screen.width();
    std::weak_ptr<HomeCommonVC> weak = sharedAs<HomeCommonVC>();

    gameTable = UI::TableView::make(HomeCardParts::pageListFrame(view()->frame().width()), UI::TableViewStyle::Plain);
    gameTable->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    gameTable->setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
    gameTable->setSeparatorInset({ 0, 10, 0, 10 });
    gameTable->setBackgroundColor(ToolClass::colorWithHex(0xF3F3F3));
    gameTable->setSectionHeaderHeight(0);
    gameTable->setEstimatedSectionHeaderHeight(0);
    gameTable->setDataSource(weak);
    gameTable->setDelegate(weak);
    gameTable->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock())
            self->refreshFirstPage();
    }));
    gameTable->setRefreshFooter(UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock())
            self->loadNextPage();
    }));
    view()->addSubview(gameTable);

    // At a width of 375 the header is 320 + 42 = 362 high. The carousel starts 10 down, and the
    // rest under the cards leaves room for the dots.
    headView = UI::View::make(Gfx::Rect { 0, 0, width, width * 320 / 375 + 42 });
    headView->setBackgroundColor(ToolClass::colorWithHex(0xF3F3F3));

    double card = homeCommonFit(320);
    param = UI::CarouselParam {};
    param.frame = { 0, 10, width, card };
    param.itemSize = { card, card };
    param.itemSpacing = 13;
    // Half the leftover width on both sides centres the first and last cards: with a card of 320
    // on a 375 screen, 27.5 each.
    param.sectionInset = { 0, (width - card) / 2, 0, (width - card) / 2 };
    param.scale = true;
    param.scaleFactor = 0.1;
    param.activeDistance = 400;
    param.effectHeight = 1;
    param.contentOffsetFactor = 0.5;
    param.selectIndex = 0;
    param.repeat = true;
    param.autoScroll = true;
    param.autoScrollSecond = 4;
    param.canFingerSliding = true;
    param.marquee = false;
    param.marqueeRate = 4;
    param.screenScale = 1;
    param.alpha = 1;
    param.showPageControl = true;
    param.dotImage = UI::Image::named("slideCirclePoint");
    param.currentDotImage = UI::Image::named("slidePoint");
    param.dotSize = { 7, 7 };
    param.currentDotSize = { 20, 7 };
    param.dotCornerRadius = 3.5;
    param.currentDotSpacing = 5;
    param.dotColor = Gfx::Color::whiteColor();
    param.currentDotColor = ToolClass::colorWithHex(0x288DFF);
    param.cellClassName = HomeCommonBannerCell::staticClassName();
    param.imageKey = "icon";
    // The banner list is read when a cell is asked for, so the index is checked against the list
    // as it is now and not as it was at the last redraw.
    param.myCell = [weak](UI::CollectionViewCell& cell, std::int64_t index) {
        auto self = weak.lock();
        auto* banner = dynamic_cast<HomeCommonBannerCell*>(&cell);
        if (!self || !banner || index < 0 || index >= static_cast<std::int64_t>(self->bannerAry.size()))
            return;
        banner->icon->setImageWithURL(self->bannerAry[static_cast<std::size_t>(index)]->pic.utf8(),
            UI::Image::named("bt_place_horizon"));
    };
    param.clickIndex = [weak](std::int64_t index) {
        if (auto self = weak.lock())
            self->bannerTapped(index);
    };
    // The carousel turns every 4 s, shown or not: a debug line.
    param.centerIndex = [](std::int64_t index) {
        Fnd::logDebug([index] { return Fnd::format("common page: banner %d centred", index); });
    };
    viewOne = UI::CardCarousel::make(param, headView);
    // The dots just under the cards.
    auto dots = viewOne->pageControl();
    Gfx::Rect dotsFrame = dots->frame();
    dots->setFrame({ dotsFrame.x(), card, dotsFrame.width(), dotsFrame.height() });
}

void HomeCommonVC::getAllData()
{
    // The page and generation are copied at sending time, since both fields can change before the
    // reply comes. The flag is raised before the call so that the handlers, which lower it, run
    // after it.
    std::weak_ptr<HomeCommonVC> weak = sharedAs<HomeCommonVC>();
    std::int32_t requested = page;
    std::uint64_t generation = m_generation;
    m_loading = true;
    GameApi::getHomeCommonData(m_eid, m_slider_id, requested, pageSize,
        [weak, requested, generation](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->handleReply(std::move(reply), requested, generation);
        },
        [weak, requested, generation](const HTTPError&) {
            if (auto self = weak.lock())
                self->handleFailure(requested, generation);
        });
}

void HomeCommonVC::refreshFirstPage()
{
    // Replies of the requests before this one are dropped.
    ++m_generation;
    page = 1;
    getAllData();
    // The spinner stops as soon as the request is sent; it does not wait for the reply.
    gameTable->refreshHeader()->endRefreshing();
}

void HomeCommonVC::loadNextPage()
{
    // The page number must be raised before sending because the request reads it. While a request
    // is running nothing is sent, and the control just stops its animation.
    if (!m_loading) {
        page += 1;
        getAllData();
    }
    gameTable->refreshFooter()->endRefreshing();
}

void HomeCommonVC::handleFailure(std::int32_t requestedPage, std::uint64_t generation)
{
    // Out-of-date failures return before the loading flag is touched, because the flag now belongs
    // to the newer request.
    if (generation != m_generation)
        return;
    m_loading = false;
    gameTable->refreshHeader()->endRefreshing();
    // A failed page is asked for again by the next load-more.
    if (requestedPage > 1 && page == requestedPage)
        page -= 1;
}

void HomeCommonVC::handleReply(Fnd::Json&& reply, std::int32_t requestedPage, std::uint64_t generation)
{
    if (generation != m_generation)
        return;
    m_loading = false;
    if (!reply["state"].isText() || reply["state"].text() != "ok") {
        ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"]))));
        // Steps back as a transport failure does: if page 3 is refused the number returns to 2, so
        // the next load-more asks for 3 again.
        if (requestedPage > 1 && page == requestedPage)
            page -= 1;
        gameTable->reloadData();
        return;
    }
    Fnd::Json data = reply.take("data");
    if (requestedPage == 1) {
        // The old games are dropped only now, when a good first page is in hand, so a refused or
        // failed refresh leaves the list on screen.
        gameAry.clear();
        const Fnd::Json& sliders = data["slider_list"];
        // A reply whose slider list is not an array keeps the banners already there.
        if (sliders.isArray()) {
            bannerAry.clear();
            for (std::size_t i = 0; i < sliders.size(); ++i)
                bannerAry.push_back(ImageModel::modelWithDict(sliders[i]));
            // Redrawn whenever the list changes, an empty list too.
            updataBanner(bannerAry);
        }
        readGames(data);
        // The frame is set before the view is handed to the table as its header, so the table gets
        // it at its full height.
        headView->setFrame({ 0, 0, UI::Screen::main().width(), UI::Screen::main().width() * 320 / 375 + 42 });
        gameTable->setTableHeaderView(headView);
    } else {
        readGames(data);
    }
    gameTable->reloadData();
}

void HomeCommonVC::readGames(Fnd::Json& data)
{
    // The list is moved out of the reply, and its items are moved into the models. A missing
    // "game_data" gives a missing list, which adds no games and counts as the end.
    Fnd::Json* games = data.find("game_data");
    Fnd::Json list = games ? games->take("list") : Fnd::Json::missing();
    if (auto* items = list.mutableItems()) {
        for (auto& item : *items)
            gameAry.push_back(GameModel::modelWithDict(std::move(item)));
    }
    // More than 11 means a full page of 12, so another may follow; this number must change
    // together with pageSize. With 24 games in all, page 3 comes back empty and brings the end
    // footer.
    if (list.isArray() && list.size() > 11) {
        gameTable->setTableFooterView(nullptr);
        gameTable->refreshFooter()->setHidden(false);
    } else {
        gameTable->refreshFooter()->setHidden(true);
        // The end footer is built once and reused, since later pages and refreshes swap it in and
        // out.
        if (!genreView)
            getGenre();
        gameTable->setTableFooterView(genreView);
    }
}

void HomeCommonVC::updataBanner(const std::vector<std::shared_ptr<ImageModel>>& banners)
{
    // handleReply passes the member list itself, so the copy is skipped when both are the same
    // object.
    if (&banners != &bannerAry)
        bannerAry = banners;
    if (viewOne)
        viewOne->updateUI(static_cast<std::int64_t>(bannerAry.size()));
}

void HomeCommonVC::getGenre()
{
    std::weak_ptr<HomeCommonVC> weak = sharedAs<HomeCommonVC>();
    auto footer = HomeCardParts::setGenreFooter(*gameTable, 0x888888, 0xE8E8E8, [weak] {
        if (auto self = weak.lock())
            self->tipBtnClick();
    });
    genreView = footer.view;
    genreButton = footer.button;
}

void HomeCommonVC::tipBtnClick()
{
    HomeCardParts::selectDiscoverTab();
}

void HomeCommonVC::bannerTapped(std::int64_t index)
{
    if (index < 0 || index >= static_cast<std::int64_t>(bannerAry.size()))
        return;
    // A pointer of its own keeps the banner alive during the jump, even if the list is replaced
    // meanwhile.
    auto banner = bannerAry[static_cast<std::size_t>(index)];
    JumpToAppointVC::jumpToAppointVC(banner->page_type, banner->param, "");
}

std::int64_t HomeCommonVC::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(gameAry.size());
}

std::shared_ptr<UI::TableViewCell> HomeCommonVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<HomeCommonCell>(table.dequeueReusableCellWithIdentifier(homeCommonCellId));
    if (!cell) {
        cell = HomeCommonCell::initWithReuseIdentifier(homeCommonCellId);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    // A row outside the list returns the cell as it is, without giving it a game.
    if (indexPath.row >= 0 && indexPath.row < static_cast<std::int64_t>(gameAry.size()))
        cell->setGameModel(gameAry[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

std::optional<double> HomeCommonVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    // At a width of 375 a row is 300 high: with unchanged fitting, 11 above the card, 278 for the
    // card and 11 below.
    return UI::Screen::main().width() * 300 / 375;
}

void HomeCommonVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(gameAry.size()))
        return;
    game_toGameDetailVC(gameAry[static_cast<std::size_t>(indexPath.row)]);
}

void HomeCommonVC::pushScreen(const std::shared_ptr<UI::ViewController>& screen)
{
    if (auto navigation = navigationController())
        navigation->pushViewController(screen, true);
}

void HomeCommonVC::upToTop()
{
    if (!gameAry.empty())
        gameTable->setContentOffset({ 0, 0 }, true);
}

void HomeCommonVC::to_game()
{
    auto screen = GameTypeClassifyVC::make();
    screen->input = 1;
    screen->gameType = 2;
    pushScreen(screen);
}

void HomeCommonVC::to_classify()
{
    to_game();
}

// Unlike to_game, this leaves the screen's game type at its default.
void HomeCommonVC::to_gameHall()
{
    auto screen = GameTypeClassifyVC::make();
    screen->input = 1;
    pushScreen(screen);
}

void HomeCommonVC::festivalClick()
{
    // Reads back the festival entry that HomeVC stores from the theme's "interstitial" value.
    Fnd::Json festival = TempData::getFestivalData();
    JumpToAppointVC::jumpToAppointVC(Fnd::Str(ToolClass::dataChangeString(festival["page_type"])), festival["param"], "");
}

void HomeCommonVC::game_toGameDetailVC(const std::shared_ptr<GameModel>& game)
{
    if (!game)
        return;
    auto screen = BTGameDetailVC::make();
    screen->gameid = game->gameid;
    pushScreen(screen);
}

void HomeCommonVC::game_toActJump(const std::shared_ptr<GameModel>& record)
{
    if (record)
        JumpToAppointVC::jumpToAppointVC(record->page_type, record->param, "");
}

// Returns a fixed list of four named entries that share one icon; it makes no request and reads no
// state.
Fnd::Json HomeCommonVC::getData()
{
    const char* icon = "https://img.zentho-cdn.example/sample/icon.png";
    Fnd::Json list = Fnd::Json::array();
    for (const char* name : { "自定义文本1", "自定义文本2", "自定义文本3", "自定义文本4" })
        list.push_back(Fnd::Json::object({ { "name", name }, { "icon", icon } }));
    return list;
}
