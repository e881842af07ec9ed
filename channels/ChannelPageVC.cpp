/*
 * Runs one paged game list under a tall, stacked head view. Loading builds the views first, then
 * each request passes through sendPage to pageArrived or pageFailed, which check the request's
 * generation before touching any state. An accepted reply goes to setViewData or addPageData,
 * which fill gameAry and reload the table; the row methods then choose cell, height and tap action
 * from each game's tp_type. The layout methods place one head part each and return its bottom edge
 * as the next part's top, with finishHeadView closing the stack. Scrolling and screen changes also
 * start or pause the video strip.
 */
#include "channels/ChannelPageVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "catalogue/GameTypeClassifyVC.h"
#include "channels/ChannelActView.h"
#include "kernel/models/GameManage1234Model.h"
#include "channels/ImageGameCell.h"
#include "channels/InsideGameCollectCell.h"
#include "kernel/models/GameModel.h"
#include "kernel/models/ImageModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/startup/AppDelegate.h"
#include "screenparts/cards/HomeCardParts.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ProgressHUD.h"
#include "kernel/util/ToolClass.h"
#include "discover/GameCollectVC.h"
#include "channels/OutsideGameCollectCell.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/BannerCarousel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "trial/TrailPlayDetailVC.h"
#include "trial/TrailPlayVC.h"
#include "screenparts/cards/TrailPlayView.h"
#include "kernel/models/TrialModel.h"
#include "channels/HomeVideoListView.h"

#include <cmath>
#include <utility>

namespace {

double channelFit(double value) { return UI::Screen::fitted(value); }

// A "state" that is missing or not text counts as a refusal, just like any text other than "ok".
bool channelReplyOk(const Fnd::Json& reply) { return reply["state"].isText() && reply["state"].text() == "ok"; }

// Each row class needs its own identifier: rowCell casts the dequeued cell to the class it wants,
// so a shared identifier could hand it the wrong kind and make it build a new cell instead of
// reusing one.
const char* const channelImageRowId = "ImageGameCell";
const char* const channelInsideRowId = "InsideGameCollectCell";
const char* const channelOutsideRowId = "OutsideGameCollectCell";

}

ChannelPageVC::ChannelPageVC() = default;
ChannelPageVC::~ChannelPageVC() = default;

// ---- Life cycle

void ChannelPageVC::viewDidLoad()
{
    // The order matters: the reply handlers use gameTable without a null check, so the views must
    // exist before the first request goes out.
    BaseVC::viewDidLoad();
    showType = 1;
    page = 1;
    clearLists();
    initSubview();
    loadFirstPage();
}

void ChannelPageVC::clearLists()
{
    gameAry.clear();
    gameAry_hot.clear();
    gameAry_new.clear();
    hotAry.clear();
    gameNewAry.clear();
    bannerAry.clear();
}

void ChannelPageVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // videoStripInView is false when there is no strip, so m_homeVideoListView is set once this
    // check is passed.
    if (videoHomeIndex().isNil() || !videoStripInView())
        return;
    m_homeVideoListView->userVideoPlay(false);
    postVideoState("play");
}

void ChannelPageVC::viewWillDisappear(bool animated)
{
    BaseVC::viewWillDisappear(animated);
    if (videoHomeIndex().isNil())
        return;
    // The strip may be missing while the page still has a home index; "pause" is then posted all
    // the same, with strip page 0.
    if (m_homeVideoListView)
        m_homeVideoListView->userVideoPause(false);
    postVideoState("pause");
}

void ChannelPageVC::dealloc()
{
    Fnd::NotificationCenter::defaultCenter().removeObserver(this);
    BaseVC::dealloc();
}

// ---- The home tab's calls

void ChannelPageVC::upToTop()
{
    // Counts every call, including those that find an empty list and scroll nothing.
    ++m_upToTops;
    if (gameTable && !gameAry.empty())
        gameTable->setContentOffset({ 0, 0 }, true);
}

void ChannelPageVC::setBannerAutoScroll(bool on)
{
    // The choice is kept even before the banner exists, because buildBanner reads it when it makes
    // the carousel.
    m_bannerAutoScroll = on;
    if (banner)
        banner->setAutoScroll(on);
}

void ChannelPageVC::initSubview()
{
    // Each builder reads what the one before it made: all head parts need headView, and the ticker
    // and trial strip need the banner's frame. At width 414 the head view starts 180 + 316 + 60 =
    // 556 high; the banner ends at 190, the trial strip at 392 and the festival image at 452,
    // where the title bar begins. The ticker shares its top edge with the trial strip but starts
    // hidden.
    buildGameTable();
    double width = UI::Screen::main().width();
    buildHeadView(width / 2.3 + 316 + width / 6.9);
    buildBanner();
    buildActView();
    buildTryView(banner->frame().maxY());
    buildFestivalView(tryView->frame().maxY());
    buildTitleBar("精选 · 大家都在玩", festivalView->frame().maxY());
}

void ChannelPageVC::setViewData(Fnd::Json)
{
    reopenList();
    // The games go before the reload, so the table asks for zero rows and not for those of the
    // previous load.
    gameAry.clear();
    gameTable->reloadData();
}

// ---- Paging

void ChannelPageVC::loadFirstPage()
{
    // Counted before the view check, so a call on a page whose view is not loaded still shows in
    // loadCount.
    ++m_loads;
    // A page whose view has not loaded loads its first page when it does.
    if (!isViewLoaded())
        return;
    // Raising the generation makes every earlier reply stale. Stale replies return before they
    // clear a flag, so m_nextInFlight must be cleared here; otherwise a dropped load-more would
    // leave isLoading true and block paging.
    page = 1;
    ++m_generation;
    m_nextInFlight = false;
    sendPage(1, true);
}

void ChannelPageVC::loadNextPage()
{
    if (!isViewLoaded() || isLoading())
        return;
    // Asks for page + 1 without moving the counter; pageArrived moves it once the reply is
    // accepted.
    sendPage(page + 1, false);
}

void ChannelPageVC::loadCurrentPage()
{
    // loadFirstPage counts its own call, so m_loads is raised here only on the other path.
    if (page <= 1) {
        loadFirstPage();
        return;
    }
    ++m_loads;
    if (!isViewLoaded() || isLoading())
        return;
    sendPage(page, false);
}

void ChannelPageVC::sendPage(std::int32_t requested, bool first)
{
    (first ? m_firstInFlight : m_nextInFlight) = true;
    // The callbacks hold the page weakly, so a reply that comes after the page is gone does
    // nothing. They also carry the requested number and generation as they were at sending, since
    // both members may have changed by then.
    std::weak_ptr<ChannelPageVC> weak = sharedAs<ChannelPageVC>();
    std::uint64_t generation = m_generation;
    GameApi::getHomeAllData(gameType(), requested, first ? firstPageOrder() : nextPageOrder(),
        [weak, requested, generation](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->pageArrived(std::move(reply), requested, generation);
        },
        [weak, requested, generation](const HTTPError&) {
            if (auto self = weak.lock())
                self->pageFailed(requested, generation);
        });
}

void ChannelPageVC::pageArrived(Fnd::Json&& reply, std::int32_t requested, std::uint64_t generation)
{
    // This test has to come before the flag is cleared: a stale reply must not mark a newer
    // request as finished.
    if (generation != m_generation)
        return;
    (requested == 1 ? m_firstInFlight : m_nextInFlight) = false;
    // A refusal leaves the counter alone. If page 3 is refused while the counter is 2, the next
    // load-more asks for 3 again.
    if (!channelReplyOk(reply)) {
        if (toastsRefusedPage()) {
            ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
            gameTable->reloadData();
        }
        return;
    }
    // The counter moves before the mapping, so a page's setViewData or addPageData already sees
    // the number of the page it is handling.
    page = requested;
    if (requested == 1)
        setViewData(reply.take("data"));
    else
        addPageData(reply.take("data"));
}

void ChannelPageVC::pageFailed(std::int32_t requested, std::uint64_t generation)
{
    // A failure shows no message and changes neither the lists nor the counter; it frees the
    // in-flight flag so that another request can be sent.
    if (generation != m_generation)
        return;
    (requested == 1 ? m_firstInFlight : m_nextInFlight) = false;
    dismissBusyLater();
}

void ChannelPageVC::dismissBusyLater()
{
    // The closure captures nothing of the page, so the dismissal still runs when the page has gone
    // in the meantime. It acts on the shared indicator, whoever showed it.
    Fnd::RunLoop::main().dispatchAfter(1, [] { ProgressHUD::shared().dismiss(); });
}

void ChannelPageVC::addPageData(Fnd::Json data)
{
    // The list is moved out of data, so gamesOf can in turn move each entry into its model without
    // copying.
    Fnd::Json list = data.take("list");
    if (list.isArray()) {
        for (auto& game : gamesOf(std::move(list)))
            gameAry.push_back(std::move(game));
    } else {
        // Only a missing or non-array "list" ends paging. An empty array keeps the load-more
        // control, and as the counter has moved, the next pull asks for the page after it.
        endList();
    }
    gameTable->reloadData();
}

ChannelPageVC::Games ChannelPageVC::gamesOf(Fnd::Json&& list)
{
    Games games;
    // The size is an upper limit, because entries that are not objects are skipped: ten entries
    // with one null among them give nine games, and later ones move up a place.
    games.reserve(list.size());
    if (auto* items = list.mutableItems()) {
        for (auto& item : *items) {
            if (item.isObject())
                games.push_back(GameModel::modelWithDict(std::move(item)));
        }
    }
    return games;
}

void ChannelPageVC::reopenList()
{
    gameTable->refreshFooter()->setHidden(false);
    gameTable->setTableFooterView(nullptr);
}

void ChannelPageVC::endList()
{
    gameTable->refreshFooter()->setHidden(true);
    // The footer view is built on the first ended list and kept in genreView. reopenList only
    // takes it off the table, so a later end shows the same view again.
    if (!genreView)
        getGenre();
    gameTable->setTableFooterView(genreView);
}

// ---- Views shared by the pages

void ChannelPageVC::buildGameTable()
{
    // The page owns the table, and the table keeps its refresh controls with their closures.
    // Holding the page strongly in those closures would form a cycle that is never released.
    std::weak_ptr<ChannelPageVC> weak = sharedAs<ChannelPageVC>();
    gameTable = UI::TableView::make(HomeCardParts::pageListFrame(view()->frame().width()), UI::TableViewStyle::Grouped);
    gameTable->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    gameTable->setSeparatorInset({ 0, 10, 0, 10 });
    gameTable->setBackgroundColor(Gfx::Color::clear());
    gameTable->setSectionHeaderHeight(0);
    gameTable->setEstimatedSectionHeaderHeight(0);
    gameTable->setDataSource(weak);
    gameTable->setDelegate(weak);
    gameTable->setRefreshHeader(UI::RefreshHeader::make([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // The requests are only started here, and the control is told to end at once without
        // waiting for their replies. The same goes for the load-more control below.
        self->loadFirstPage();
        self->getSearchTitle();
        self->gameTable->refreshHeader()->endRefreshing();
    }));
    gameTable->setRefreshFooter(UI::RefreshFooter::make([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        self->loadNextPage();
        self->gameTable->refreshFooter()->endRefreshing();
    }));
    view()->addSubview(gameTable);
}

void ChannelPageVC::buildHeadView(double height)
{
    headView = UI::View::make(Gfx::Rect { 0, 0, UI::Screen::main().width(), height });
    headView->setBackgroundColor(Gfx::Color::clear());
    gameTable->setTableHeaderView(headView);
}

void ChannelPageVC::buildBanner()
{
    double width = UI::Screen::main().width();
    std::weak_ptr<ChannelPageVC> weak = sharedAs<ChannelPageVC>();
    banner = UI::BannerCarousel::make({ 0, 10, width, width / 2.3 });
    banner->setBackgroundColor(Gfx::Color::whiteColor());
    banner->setDataSource(weak);
    banner->setDelegate(weak);
    banner->setScrollInterval(3);
    banner->setEndless(true);
    banner->setAutoScroll(m_bannerAutoScroll);
    headView->addSubview(banner);
}

void ChannelPageVC::buildActView()
{
    // Made hidden at the banner's bottom edge; layoutActView gives it its notices and reads its
    // height.
    m_actView = ChannelActView::make({ 0, banner->frame().maxY(), UI::Screen::main().width(), CommendGameActView::stripHeight });
    m_actView->setPage(weakAs<UI::ViewController>());
    m_actView->setHidden(true);
    headView->addSubview(m_actView);
}

void ChannelPageVC::buildTryView(double y)
{
    tryView = TrailPlayView::make({ 0, y, UI::Screen::main().width(), 202 });
    tryView->delegate = weakAs<ChannelPageVC>();
    headView->addSubview(tryView);
}

void ChannelPageVC::buildFestivalView(double y)
{
    double width = UI::Screen::main().width();
    festivalView = UI::ImageView::make({ 0, y, width, width / 6.9 });
    // Interaction is turned on for the tap recognizer added below.
    festivalView->setUserInteractionEnabled(true);
    std::weak_ptr<ChannelPageVC> weak = sharedAs<ChannelPageVC>();
    festivalView->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->festivalClick();
    }));
    headView->addSubview(festivalView);
}

void ChannelPageVC::buildTitleBar(const Fnd::Str& title, double y)
{
    double width = UI::Screen::main().width();
    gameNewView = UI::View::make({ 0, y, width, channelFit(42) });
    // The title is converted first and measured afterwards, so the width fits the characters that
    // are shown. Button and underline both use that width.
    Fnd::Str text(ZMChineseConvert::languageAutoConvert(title));
    Gfx::Font font = Gfx::Font::boldSystem(channelFit(18));
    double titleWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(text), font, width, 0.3, 0).width;
    auto titleButton = UI::Button::buttonWithType(UI::ButtonType::Custom);
    titleButton->setFrame({ 15, channelFit(20), titleWidth, channelFit(22) });
    titleButton->setTitle(text);
    titleButton->titleLabel()->setFont(font);
    titleButton->setTitleColor(ToolClass::colorWithHex(0x222222));
    gameNewView->addSubview(titleButton);
    // Before fitting, the button spans 20 to 42 and the underline 38 to 42, so both end at the
    // bar's own height of 42. The underline is added after the button and lies over its lower
    // edge.
    auto underline = UI::View::make({ 15, channelFit(38), titleWidth, channelFit(4) });
    underline->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    gameNewView->addSubview(underline);
    headView->addSubview(gameNewView);
}

double ChannelPageVC::layoutActView(const Fnd::Json& notices)
{
    // A running ticker animation is taken down before the new notices are set up, so the old timer
    // does not run on beside them.
    if (m_actView->m_actTimer)
        m_actView->deleteActViewAnimate();
    m_actView->initActView(notices, banner->frame().maxY());
    // Rounded down so that the parts below start on a whole number: a bottom at 213.04 returns
    // 213.
    return std::floor(m_actView->frame().maxY());
}

double ChannelPageVC::layoutFestival(double edge)
{
    double width = UI::Screen::main().width();
    // The festival comes from TempData and not from the page's reply. With one present, an edge of
    // 392 at width 414 becomes 452; without one the edge comes back unchanged, so the next part
    // closes the gap.
    Fnd::Json festival = TempData::getFestivalData();
    if (festival.isObject()) {
        festivalView->setFrame({ 0, edge, width, width / 6.9 });
        festivalView->setImageWithURL(ToolClass::dataChangeString(festival["pic"]), UI::Image::named("qj_place_horizon"));
        festivalView->setHidden(false);
        return festivalView->frame().maxY();
    }
    festivalView->setFrame({ 0, edge, width, 0 });
    festivalView->setHidden(true);
    return edge;
}

double ChannelPageVC::layoutVideoStrip(double edge)
{
    // The old strip is removed before the data is checked, so a load without video data also
    // clears the strip of the load before.
    if (m_homeVideoListView) {
        m_homeVideoListView->setHidden(true);
        m_homeVideoListView->removeFromSuperview();
        m_homeVideoListView = nullptr;
    }
    if (!m_homeVideoListData)
        return edge;
    m_homeVideoListView = HomeVideoListView::make(m_homeVideoListData, "commendTitleIcon_35");
    m_homeVideoListView->delegate = weakAs<ChannelPageVC>();
    m_homeVideoListView->controller = weakAs<UI::ViewController>();
    m_homeVideoListView->homeIndexStr = videoHomeIndex();
    // The height is the strip's own viewH, read after it was made from the data.
    m_homeVideoListView->setFrame({ 0, edge, UI::Screen::main().width(), m_homeVideoListView->viewH });
    headView->addSubview(m_homeVideoListView);
    return m_homeVideoListView->frame().maxY();
}

void ChannelPageVC::finishHeadView(double bottom)
{
    // The frame is set first, so the table receives the header with its final height.
    headView->setFrame({ 0, 0, UI::Screen::main().width(), bottom });
    gameTable->setTableHeaderView(headView);
}

// ---- Footer, hot search, festival

unsigned ChannelPageVC::supportedInterfaceOrientations() const { return AppDelegate::OrientationPortrait; }

void ChannelPageVC::getGenre()
{
    std::weak_ptr<ChannelPageVC> weak = sharedAs<ChannelPageVC>();
    auto footer = HomeCardParts::setGenreFooter(*gameTable, 0x999999, 0xF3F3F3, [weak] {
        if (auto self = weak.lock())
            self->tipBtnClick();
    });
    genreView = footer.view;
    genreButton = footer.button;
}

void ChannelPageVC::tipBtnClick()
{
    HomeCardParts::selectDiscoverTab();
}

void ChannelPageVC::getSearchTitle()
{
    ProgressHUD::shared().show();
    // The closures use no page state, so they still take the busy indicator down after the page is
    // gone. An accepted reply is not stored; only a refusal has a visible result.
    GameApi::getSearchHotRecommand(Fnd::Str("1"),
        [](const Fnd::Json& reply) {
            ProgressHUD::shared().dismiss();
            if (!channelReplyOk(reply))
                ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
        },
        [](const HTTPError&) { ProgressHUD::shared().dismiss(); });
}

void ChannelPageVC::festivalClick()
{
    // Read again at the tap, so the jump follows the festival data of that moment, even if the
    // image was laid out from earlier data.
    Fnd::Json festival = TempData::getFestivalData();
    JumpToAppointVC::jumpToAppointVC(Fnd::Str(ToolClass::dataChangeString(festival["page_type"])), festival["param"], "");
}

// ---- Jumps

void ChannelPageVC::pushScreen(const std::shared_ptr<UI::ViewController>& screen)
{
    // Without a navigation controller the screen is dropped and nothing is shown.
    if (auto navigation = navigationController())
        navigation->pushViewController(screen, true);
}

void ChannelPageVC::game_toGameDetailVC(const std::shared_ptr<GameModel>& game)
{
    auto detail = BTGameDetailVC::make();
    // A null game still opens the detail screen, with an empty id. game_toActJump, by contrast,
    // does nothing for a null record.
    detail->gameid = game ? game->gameid : Fnd::Str();
    pushScreen(detail);
}

void ChannelPageVC::game_toActJump(const std::shared_ptr<GameModel>& record)
{
    if (record)
        JumpToAppointVC::jumpToAppointVC(record->page_type, record->param, "");
}

void ChannelPageVC::toMoreGame(const Fnd::Str& genreId)
{
    if (!answersToMoreGame())
        return;
    auto classify = GameTypeClassifyVC::make();
    classify->setInput(1);
    classify->setClassifyIndex(genreId);
    pushScreen(classify);
}

void ChannelPageVC::trailPlayList() { pushScreen(TrailPlayVC::make()); }

void ChannelPageVC::trailPlayDetail(const std::shared_ptr<TrialModel>& trial)
{
    auto detail = TrailPlayDetailVC::make();
    // A null trial still opens the detail screen, with tid 0.
    detail->tid = trial ? trial->tid : 0;
    pushScreen(detail);
}

// ---- Banner

std::int64_t ChannelPageVC::numberOfItemsInBanner(UI::BannerCarousel&) { return static_cast<std::int64_t>(bannerAry.size()); }

std::shared_ptr<UI::View> ChannelPageVC::viewForItemAtIndex(UI::BannerCarousel&, std::int64_t index)
{
    auto picture = UI::ImageView::make();
    picture->layer().setCornerRadius(16);
    picture->setClipsToBounds(true);
    // An index outside bannerAry still gets a view, showing just the placeholder picture, so the
    // carousel is never handed null.
    if (index >= 0 && index < static_cast<std::int64_t>(bannerAry.size()))
        picture->setImageWithURL(bannerAry[static_cast<std::size_t>(index)]->pic.utf8(), UI::Image::named("bt_place_horizon"));
    else
        picture->setImage(UI::Image::named("bt_place_horizon"));
    return picture;
}

void ChannelPageVC::didSelectItemAtIndex(UI::BannerCarousel&, std::int64_t index)
{
    if (index < 0 || index >= static_cast<std::int64_t>(bannerAry.size()))
        return;
    // Holding a shared pointer keeps the entry alive through the jump, even if bannerAry is
    // refilled meanwhile.
    auto item = bannerAry[static_cast<std::size_t>(index)];
    JumpToAppointVC::jumpToAppointVC(item->page_type, item->param, "");
}

// ---- The list

std::shared_ptr<GameModel> ChannelPageVC::gameAt(std::int64_t row) const
{
    // The one bounds check for the list's rows: cell, height and tap all go through it and handle
    // the null it gives for a row outside gameAry.
    if (row < 0 || row >= static_cast<std::int64_t>(gameAry.size()))
        return nullptr;
    return gameAry[static_cast<std::size_t>(row)];
}

std::int64_t ChannelPageVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(gameAry.size()); }

std::shared_ptr<UI::TableViewCell> ChannelPageVC::gameRowCell(UI::TableView& table, const std::shared_ptr<GameModel>&)
{
    // The default is a bare reusable cell that ignores its game; a page overrides this to show
    // one.
    auto cell = table.dequeueReusableCellWithIdentifier("GameRowCell");
    if (!cell)
        cell = UI::TableViewCell::make(UI::TableViewCellStyle::Default, "GameRowCell");
    return cell;
}

std::shared_ptr<UI::TableViewCell> ChannelPageVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto game = gameAt(indexPath.row);
    // A missing game becomes -1 and falls through to the image row at the end, as do tp_type 1, 4
    // and unknown values. That row's cell may therefore be given a null game.
    int kind = game ? game->tp_type : -1;
    if (kind == 0)
        return gameRowCell(table, game);
    if (kind == 3) {
        auto cell = rowCell<OutsideGameCollectCell>(table, channelOutsideRowId, game);
        std::weak_ptr<ChannelPageVC> weak = sharedAs<ChannelPageVC>();
        // The callback is set again on every pass, for reused cells too. It is weak because the
        // page owns the table that holds the cell.
        cell->setCellClick([weak](const std::shared_ptr<GameModel>& tile) {
            if (auto self = weak.lock())
                self->game_toGameDetailVC(tile);
        });
        return cell;
    }
    if (kind == 2)
        return rowCell<InsideGameCollectCell>(table, channelInsideRowId, game);
    return rowCell<ImageGameCell>(table, channelImageRowId, game);
}

std::optional<double> ChannelPageVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath& indexPath)
{
    auto game = gameAt(indexPath.row);
    if (!game)
        return 0.0;
    double width = UI::Screen::main().width();
    // These cases must stay in step with the cells chosen in cellForRowAtIndexPath. At width 400
    // an image row of tp_type 1 is 128 + 40 = 168 high, and a default one 225 + 40 = 265. The
    // width is a double, so the divisions keep their fractions.
    switch (game->tp_type) {
    case 0:
    case 2:
        return 105.0;
    case 1:
        return width * 240 / 750 + 40;
    case 3:
        return OutsideGameCollectCell::rowHeight;
    default:
        return width * 9 / 16 + 40;
    }
}

void ChannelPageVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    auto game = gameAt(indexPath.row);
    if (!game)
        return;
    switch (game->tp_type) {
    case 0:
    case 4:
        game_toGameDetailVC(game);
        break;
    case 1:
        JumpToAppointVC::jumpToAppointVC(game->page_type, game->param, "");
        break;
    case 2: {
        auto collection = GameCollectVC::make();
        collection->setGame_list_id(Fnd::Str(ToolClass::dataChangeString(game->param["game_list_id"])));
        pushScreen(collection);
        break;
    }
    // A tp_type 3 row does nothing when tapped as a whole: its tiles open their games through the
    // callback set in cellForRowAtIndexPath.
    default:
        break;
    }
}

// ---- Scrolling and the video strip

bool ChannelPageVC::videoStripInView() const
{
    if (!m_homeVideoListView || !gameTable)
        return false;
    // The strip's frame is relative to headView, which sits at the table's content origin, so it
    // can be compared with the content offset directly. A strip from 300 to 500 in a table 600
    // high is in view at offset 450 and out of view at 550. A strip without height counts as out
    // of view.
    Gfx::Point offset = gameTable->contentOffset();
    Gfx::Rect visible { offset.x, offset.y, gameTable->frame().width(), gameTable->frame().height() };
    Gfx::Rect strip = m_homeVideoListView->frame();
    return strip.intersects(visible) && strip.height() > 0;
}

void ChannelPageVC::postVideoState(const char* state)
{
    // Without a strip the notification carries page 0.
    HomeVideoListView::postPlayState(state, m_homeVideoListView ? m_homeVideoListView->page() : 0, videoHomeIndex());
}

void ChannelPageVC::videoStripScrolled()
{
    if (videoHomeIndex().isNil())
        return;
    // No last state is remembered, so "play" or "pause" is sent again on every scroll step, not
    // just when the strip enters or leaves the view.
    if (videoStripInView()) {
        m_homeVideoListView->userVideoPlay(false);
        postVideoState("play");
    } else {
        if (m_homeVideoListView)
            m_homeVideoListView->userVideoPause(true);
        postVideoState("pause");
    }
}

void ChannelPageVC::scrollViewDidScroll(UI::ScrollView& scrollView)
{
    // Steps of any other scroll view are ignored, so they neither drive the video nor reach the
    // home tab.
    if (&scrollView != gameTable.get())
        return;
    videoStripScrolled();
    // Reports how far the finger has moved in the current pan, measured in the page's view, and
    // not the list's content offset.
    reportScroll(scrollView.panGestureRecognizer().translationInView(view().get()).y);
}

void ChannelPageVC::scrollViewDidEndDragging(UI::ScrollView&, bool) { reportScrollDidEndDragging(); }

void ChannelPageVC::scrollViewDidEndDecelerating(UI::ScrollView&) { reportScrollDidEndDecelerating(); }
