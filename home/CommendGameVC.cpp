/*
 * Loads the recommend page in one request and stacks its sections into the table's header. A good
 * reply passes from getAllData through handleReply to setViewData, which queues one build step per
 * section instead of building everything at once. The steps share m_contentH, the y where the next
 * module goes, so their order is the order on screen. A reply that arrives during a build is held
 * until the build is done. Most views survive a reload and are refilled; the ad carousels are made
 * anew.
 */
#include "home/CommendGameVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "home/GenreView.h"
#include "kernel/models/GameManage1234Model.h"
#include "kernel/models/GameModel.h"
#include "kernel/models/GoodsModel.h"
#include "kernel/models/ImageModel.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ProgressHUD.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/CommendGameInsertADView.h"
#include "screenparts/cards/CommendGameTypeView_3.h"
#include "screenparts/cards/CommendGameTypeView_4.h"
#include "screenparts/cards/CommendGameActView.h"
#include "home/sections/CommendGameTypeView_5.h"
#include "home/sections/CommendGameTypeView_6.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/VideoPlayerController.h"
#include "platform/ui/BannerCarousel.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "screenparts/cards/TrailPlayView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

double commendFit(double value) { return UI::Screen::fitted(value); }

double commendWidth() { return UI::Screen::main().width(); }

// The reply's test of a key: written out as text, neither empty nor "(null)".
bool commendPresent(const Fnd::Json& value)
{
    std::string text = ToolClass::dataChangeString(value);
    return !text.empty() && text != "(null)";
}

// The menu id "1" to "9" as 1 to 9; 0 for any other.
int commendMenuEntry(const Fnd::Json& entry)
{
    std::string id = ToolClass::dataChangeString(entry["menu_id"]);
    return id.size() == 1 && id[0] >= '1' && id[0] <= '9' ? id[0] - '0' : 0;
}

}

void CommendGameVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    std::weak_ptr<CommendGameVC> weak = sharedAs<CommendGameVC>();
    // The page is registered and captured weakly, so the notification centre does not keep it
    // alive.
    Fnd::NotificationCenter::defaultCenter().addObserver(weak, AppDelegate::commendGameAnimateNotification, nullptr,
        [weak](const Fnd::Notification&) {
            if (auto self = weak.lock())
                self->CommendGameAnimate();
        });
    m_autoAnimate = false;
    showType = 1;
    page = 1;
    willPlayGameAry.clear();
    bannerAry.clear();
    m_iconMenuList = Fnd::Json::array();
    m_sliderList_2 = Fnd::Json::array();
    m_gameManage_1234_array.clear();
    m_newHelpArray.clear();
    m_tradeArray.clear();
    m_recommendAry.clear();
    bannerIndex = 0;
    m_actNumber = 5;
    // The views come before the request: getAllData sends nothing while headView is null.
    initSubview();
    getAllData();
}

void CommendGameVC::viewWillDisappear(bool animated)
{
    BaseVC::viewWillDisappear(animated);
    if (player)
        player->stop();
}

void CommendGameVC::dealloc()
{
    // Undoes the registration made in viewDidLoad, before the base class tears down.
    Fnd::NotificationCenter::defaultCenter().removeObserver(this);
    BaseVC::dealloc();
}

void CommendGameVC::setBannerAutoScroll(bool on)
{
    // The flag is stored even when there is no banner yet; an existing banner is told at once.
    m_bannerAutoScroll = on;
    if (banner)
        banner->setAutoScroll(on);
}

void CommendGameVC::getAllData()
{
    // Counts every call, also one that returns below without sending a request.
    ++m_loads;
    // Before the view loads there is nothing to fill; its load sends the first request.
    if (!headView)
        return;
    std::weak_ptr<CommendGameVC> weak = sharedAs<CommendGameVC>();
    GameApi::getHomeCommendAllData(page,
        [weak](const Fnd::Json& reply) {
            if (auto self = weak.lock())
                self->handleReply(reply);
        },
        [weak](const HTTPError&) {
            // A failure that arrives after the page is gone does nothing; otherwise the sections
            // stay as they are and only the progress display is dismissed.
            if (!weak.lock())
                return;
            Fnd::RunLoop::main().dispatchAfter(1, [] { ProgressHUD::shared().dismiss(); });
        });
}

void CommendGameVC::handleReply(const Fnd::Json& reply)
{
    // Anything but the text "ok" in "state" leaves the page as it is.
    if (!reply["state"].isText() || reply["state"].text() != "ok")
        return;
    // Held before anything is stored: the queued steps still read module_line_num and
    // m_sliderList_2, and changing these in the middle of a build would mix two replies on one
    // page.
    if (m_build.running()) {
        holdUntilBuilt([reply](CommendGameVC& self) { self.handleReply(reply); });
        return;
    }
    const Fnd::Json& data = reply["data"];
    auto& app = AppDelegate::shared();
    app.module_line_num = ToolClass::dataChangeString(data["module_line_num"]);
    const Fnd::Json& menu = data["icon_menu_list"];
    if (menu.isObject() && menu["list"].isArray())
        readIconMenu(menu["list"]);
    // A reply without this list leaves the pictures of the last load in use.
    if (data["slider_list_2"].isArray())
        m_sliderList_2 = data["slider_list_2"];
    app.user_today_signed = ToolClass::dataChangeString(data["user_today_signed"]);
    setViewData(data);
}

// Packs the menu buttons named by the list from left to right, in list order. With ids "3", "1"
// and "12", the third button goes to x = 0, the first to one button width, and "12" is skipped, so
// the content is two widths wide.
void CommendGameVC::readIconMenu(const Fnd::Json& list)
{
    m_iconMenuList = list;
    // All are hidden first, so a button the new list no longer names disappears.
    for (auto& button : m_btn)
        button->setHidden(true);
    int shown = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        int entry = commendMenuEntry(list[i]);
        if (entry == 0)
            continue;
        // Ids start at 1, the array at 0.
        auto& button = m_btn[static_cast<std::size_t>(entry - 1)];
        Gfx::Rect frame = button->frame();
        button->setHidden(false);
        button->setFrame({ shown * frame.width(), frame.y(), frame.width(), frame.height() });
        ++shown;
    }
    m_btnScrollView->setContentSize({ m_btn[8]->frame().width() * shown, m_btnScrollView->frame().height() });
}

// Keeps a single pending action for the end of the running build. A later call replaces the
// earlier one, so of several replies arriving meanwhile only the last is applied.
void CommendGameVC::holdUntilBuilt(std::function<void(CommendGameVC&)> apply)
{
    m_held = std::move(apply);
    std::weak_ptr<CommendGameVC> weak = sharedAs<CommendGameVC>();
    m_build.whenDone([weak] {
        auto self = weak.lock();
        // If more than one callback fires, the first takes the action and the others find none.
        if (!self || !self->m_held)
            return;
        // Taken out before it runs, because the action may itself call holdUntilBuilt and store a
        // new one, which clearing afterwards would lose.
        auto held = std::move(self->m_held);
        // A moved-from std::function has an unspecified state, so the test above needs it emptied
        // explicitly.
        self->m_held = nullptr;
        held(*self);
    });
}

void CommendGameVC::setViewData(const Fnd::Json& data)
{
    if (!headView)
        return;
    // handleReply has already made this test; here it covers a direct call.
    if (m_build.running()) {
        holdUntilBuilt([data](CommendGameVC& self) { self.setViewData(data); });
        return;
    }
    std::weak_ptr<CommendGameVC> weak = sharedAs<CommendGameVC>();
    // The steps run after this call has returned, so they share one copy of the data instead of
    // referring to the argument.
    auto kept = std::make_shared<const Fnd::Json>(data);
    // The helper uses this only during the call; what it puts in the queue holds the page weakly.
    auto step = [this, weak, kept](void (CommendGameVC::*part)(const Fnd::Json&)) {
        m_build.add([weak, kept, part] {
            if (auto self = weak.lock())
                ((*self).*part)(*kept);
        });
    };
    step(&CommendGameVC::stackTop);
    step(&CommendGameVC::stackFirstAd);
    step(&CommendGameVC::stackLimitedTime);
    const Fnd::Json& modules = data["game_manage_1234"];
    // One step per module, each finding its entry again by index in the kept copy. Without an
    // array no module step is added.
    for (std::size_t i = 0; modules.isArray() && i < modules.size(); ++i) {
        m_build.add([weak, kept, i] {
            if (auto self = weak.lock())
                self->stackModule((*kept)["game_manage_1234"][i], i);
        });
    }
    // These must follow the modules: the guide step counts the modules to find the plaques left
    // over, the trade strip starts at the final m_contentH, and the last step measures from the
    // trade strip.
    step(&CommendGameVC::stackGuide);
    step(&CommendGameVC::stackTrade);
    step(&CommendGameVC::finishStacking);
}

void CommendGameVC::stackTop(const Fnd::Json& data)
{
    const double width = commendWidth();

    // C1: the footer goes, every module slot is hidden.
    gameTable->setTableFooterView(nullptr);
    // From zero, placeInSlot hands out the slots from the first again and reveals those it
    // refills; slots beyond the new count stay hidden.
    game_manage_1_count = game_manage_2_count = game_manage_3_count = 0;
    for (auto& view : game_manage_1)
        if (view)
            view->setHidden(true);
    for (auto& view : game_manage_2)
        if (view)
            view->setHidden(true);
    for (auto& view : game_manage_3)
        if (view)
            view->setHidden(true);

    // C2: the banner.
    if (data["slider_list"].isArray()) {
        // Cleared only when a new list is there, so a reply without one keeps the old banner.
        bannerAry.clear();
        for (std::size_t i = 0; i < data["slider_list"].size(); ++i)
            bannerAry.push_back(ImageModel::modelWithDict(data["slider_list"][i]));
        banner->reloadData();
    }

    // C3: the announcement strip.
    Fnd::Json notices = Fnd::Json::array();
    const Fnd::Json& gonggao = data["luobogonggao"];
    if (gonggao.isArray() && !gonggao.empty())
        notices = gonggao;
    // The old animation is removed before initActView sets the strip up again.
    if (m_actView->m_actTimer)
        m_actView->deleteActViewAnimate();
    // Called even with an empty list. From here each block takes its top from the bottom of the
    // one above, so the frames must be set in this order.
    m_actView->initActView(notices, banner->frame().maxY());

    // C4: the menu block.
    m_btnView->setFrame({ 0, m_actView->frame().maxY(), width, commendFit(98) });

    // C5: the games of "新游免费玩" that carry vouchers.
    const Fnd::Json& fresh = data["index_page_new"];
    if (commendPresent(fresh) && fresh["list"].isArray()) {
        m_newHelpArray.clear();
        for (std::size_t i = 0; i < fresh["list"].size(); ++i) {
            auto game = GameModel::modelWithDict(fresh["list"][i]);
            // Games with a missing or empty voucher list are left out.
            if (game->coupon_list.isArray() && !game->coupon_list.empty())
                m_newHelpArray.push_back(game);
        }
    }

    // C6: the trial banner.
    double trialTop = std::trunc(m_btnView->frame().maxY());
    // Cuts the top to a whole point: 337.6 becomes 337.
    if (data["trial_list"].isArray()) {
        Fnd::Json trials = data["trial_list"];
        // Exactly one trial gives a height of 182; any other count, zero included, gives 202.
        tryView->setFrame({ 0, trialTop, width, trials.size() == 1 ? 182.0 : 202.0 });
        std::weak_ptr<TrailPlayView> trial = tryView;
        // The list is moved into the closure only after its size has set the frame above. The view
        // is held weakly, as it may be gone when the closure runs.
        Fnd::RunLoop::main().dispatchAsync([trial, trials = std::move(trials)] {
            if (auto view = trial.lock())
                view->setTrailAry(trials);
        });
        tryView->setHidden(false);
    } else {
        // Hiding alone would leave a gap: the next block starts at this view's bottom, so the
        // height must be zero as well.
        tryView->setFrame({ 0, trialTop, width, 0 });
        tryView->setHidden(true);
    }

    // C7: the new-games strip, in a new order on every load.
    const Fnd::Json& hot = data["index_page_hot"];
    if (commendPresent(hot) && hot["list"].isArray()) {
        willPlayGameAry.clear();
        for (std::size_t i = 0; i < hot["list"].size(); ++i)
            willPlayGameAry.push_back(GameModel::modelWithDict(hot["list"][i]));
        // Shuffled before the reload is queued, so the strip reads the games in their final order.
        std::shuffle(willPlayGameAry.begin(), willPlayGameAry.end(), shuffleSource);
        std::weak_ptr<UI::CollectionView> strip = willPlayCollectView;
        Fnd::RunLoop::main().dispatchAsync([strip] {
            if (auto view = strip.lock())
                view->reloadData();
        });
        willPlayCollectView->setHidden(false);
        willPlayView->setFrame({ 0, tryView->frame().maxY(), width, commendFit(122) });
        willPlayView->setHidden(false);
    } else {
        willPlayCollectView->setHidden(true);
        willPlayView->setFrame({ 0, tryView->frame().maxY(), width, 0 });
        willPlayView->setHidden(true);
    }

    // C8: the plaques.
    const Fnd::Json& plaques = data["table_plaque"];
    bool plaquesPresent = commendPresent(plaques);
    for (int n = 1; n <= plaqueCount; ++n) {
        // Keys count from 1 and slots from 0, so "table_plaque_2" lands in slot 1, the one
        // insertView_AD reads after the first module. A plaque absent from the reply sets its slot
        // to null, so none is left from an earlier load.
        const Fnd::Json& plaque = plaques["table_plaque_" + std::to_string(n)];
        m_insertScreenGameModel[static_cast<std::size_t>(n - 1)]
            = plaquesPresent && plaque.isObject() && commendPresent(plaque) ? GameModel::modelWithDict(plaque) : nullptr;
    }

}

void CommendGameVC::stackFirstAd(const Fnd::Json&)
{
    // The strip queued its reload on the turn before.
    willPlayView->layoutIfNeeded();

    // C9: the first ad carousel.
    const double width = commendWidth();
    std::weak_ptr<CommendGameVC> weak = sharedAs<CommendGameVC>();
    // The old carousel is taken off the header first, or it would stay there beneath the new one.
    if (auto& old = m_insertADView[0]) {
        old->setHidden(true);
        old->removeFromSuperview();
    }
    double adTop = willPlayView->frame().maxY();
    if (!m_sliderList_2.empty()) {
        auto record = GameModel::modelWithDict(Fnd::Json::object());
        record->tp_type = 5;
        m_insertADView[0] = CommendGameInsertADView::initWithGameModel(record, m_sliderList_2);
        m_insertADView[0]->delegate = weak;
        m_insertADView[0]->setFrame({ 0, adTop, width, m_insertADView[0]->viewH });
    } else {
        // With no pictures an empty view still marks the place, and its zero height lets the
        // modules start directly at adTop.
        m_insertADView[0] = CommendGameInsertADView::make(Gfx::Rect { 0, adTop, 0, 0 });
    }
    headView->addSubview(m_insertADView[0]);
    // Starts the running height that placeModule then moves down module by module.
    m_contentH = m_insertADView[0]->frame().maxY();
    m_insertADView[0]->layoutIfNeeded();
}

void CommendGameVC::stackLimitedTime(const Fnd::Json& data)
{
    std::weak_ptr<CommendGameVC> weak = sharedAs<CommendGameVC>();
    // C10: the limited-time section.
    const Fnd::Json& content34 = data["content_34"];
    if (commendPresent(content34) && content34["game_items"].isArray()) {
        // The first load creates the section and sets its delegate; later loads only refill it and
        // show it again.
        if (contentView_34) {
            contentView_34->updateDate(content34);
            contentView_34->setHidden(false);
        } else {
            contentView_34 = CommendGameTypeView_3::makeWithGameData(content34);
            contentView_34->delegate = weak;
            headView->addSubview(contentView_34);
        }
        placeModule(contentView_34, contentView_34->viewH);
    } else if (contentView_34) {
        // placeModule is not called here, so m_contentH does not move and the next module takes
        // the free place.
        contentView_34->setHidden(true);
    }

    // C11 starts: the server-configured modules follow, a module a turn.
    m_gameManage_1234_array.clear();
}

// C11: one server-configured module, followed by its plaque.
void CommendGameVC::stackModule(const Fnd::Json& entry, std::size_t index)
{
    auto model = GameManage1234Model::modelWithDict(entry);
    model->line_num = Fnd::Str(AppDelegate::shared().module_line_num);
    // Stored even if the entry draws nothing, so the array's size equals the number of entries
    // when insertView_otherAD reads it.
    m_gameManage_1234_array.push_back(model);
    // An entry without a list, or with another style, draws no module, yet its plaque still
    // follows below.
    if (!model->list.isNullOrMissing()) {
        if (model->style_id == "1")
            insertView_type_1(model);
        else if (model->style_id == "2")
            insertView_type_2(model);
        else if (model->style_id == "3")
            insertView_type_3(model);
    }
    // Plaques follow the first seven entries only.
    if (index < 7)
        insertView_AD(static_cast<int>(index));
}

void CommendGameVC::stackGuide(const Fnd::Json& data)
{
    std::weak_ptr<CommendGameVC> weak = sharedAs<CommendGameVC>();
    // C12: the guide module.
    const Fnd::Json& strategies = data["strategy_list"];
    // Follows the pattern of the limited-time section: create once, refill later, hide when
    // absent.
    if (commendPresent(strategies)) {
        if (contentView_strategy) {
            contentView_strategy->updateDate(strategies);
            contentView_strategy->setHidden(false);
        } else {
            contentView_strategy = CommendGameTypeView_6::initWithGameData(strategies, "commendTitleIcon_35");
            contentView_strategy->delegate = weak;
            headView->addSubview(contentView_strategy);
        }
        placeModule(contentView_strategy, contentView_strategy->viewH);
    } else if (contentView_strategy) {
        contentView_strategy->setHidden(true);
    }

    // C13: the plaques no module was followed by.
    insertView_otherAD();
}

void CommendGameVC::stackTrade(const Fnd::Json& data)
{
    const double width = commendWidth();
    // C14: the trade strip.
    const Fnd::Json& trades = data["trade_list"];
    // Without a list in the reply the goods of the last load stay, and the height below is taken
    // from them.
    if (commendPresent(trades) && trades.isArray()) {
        m_tradeArray.clear();
        for (std::size_t i = 0; i < trades.size(); ++i)
            m_tradeArray.push_back(GoodsModel::modelWithDict(trades[i]));
        m_tradeCollectView->reloadData();
    }
    // No goods give a height of zero, which closes the gap. m_contentH is not advanced, since the
    // remaining blocks chain from this view's bottom.
    m_accountTradeView->setFrame({ 0, m_contentH, width, m_tradeArray.empty() ? 0 : commendFit(218) });
    m_accountTradeView->layoutIfNeeded();
}

void CommendGameVC::finishStacking(const Fnd::Json& data)
{
    const double width = commendWidth();

    // C15: the genre tiles.
    m_hotTypeView->setFrame({ 0, m_accountTradeView->frame().maxY(), width, commendFit(150) });
    const Fnd::Json& genre = data["recommend_genre"];
    if (commendPresent(genre) && genre["list"].isArray())
        readGenres(genre);

    // C16: the festival strip.
    Fnd::Json festival = TempData::getFestivalData();
    // The festival data comes from TempData, not from this reply.
    if (festival.isObject()) {
        // The height follows the width at a fixed ratio: 414 wide gives 60 high.
        festivalView->setFrame({ 0, m_hotTypeView->frame().maxY(), width, width / 6.9 });
        festivalView->setImageWithURL(ToolClass::dataChangeString(festival["pic"]), UI::Image::named("qj_place_horizon"));
        festivalView->setHidden(false);
    } else {
        festivalView->setFrame({ 0, m_hotTypeView->frame().maxY(), width, 0 });
        festivalView->setHidden(true);
    }

    // C17 to C19: the tip, the header's height, the backdrop down to its bottom.
    gameNewView->setFrame({ 0, festivalView->frame().maxY(), width, commendFit(70) });
    headView->setFrame({ 0, 0, width, gameNewView->frame().maxY() });
    // Handed over only when the last block has fixed the total height.
    gameTable->setTableHeaderView(headView);
    double bar = UI::Screen::main().statusBarHeight() + 44;
    // Top and height add up to the header's height: with a fitted 210, a bar of 64 and a header of
    // 1500, the top is 146 and the height 1354.
    m_bg02->setFrame({ 0, commendFit(210) - bar, width, headView->frame().height() - commendFit(210) + bar });

    // C20: the newest game id, for the BT channel page.
    if (data["max_gameid"].isText())
        Fnd::UserDefaults::standard().setString("btMaxGameid", data["max_gameid"].str());

    // C21, C22.
    Fnd::RunLoop::main().dispatchAfter(1, [] { ProgressHUD::shared().dismiss(); });
    std::weak_ptr<UI::TableView> table = gameTable;
    // The rows reload on a later turn, after the header is in place, and not at all if the table
    // is gone by then.
    Fnd::RunLoop::main().dispatchAsync([table] {
        if (auto view = table.lock())
            view->reloadData();
    });
}

void CommendGameVC::readGenres(const Fnd::Json& genre)
{
    const double width = commendWidth();
    Fnd::Json title = genre["title"];
    // Of the measured size only the width is used, to make the underline as long as the title.
    double titleWidth = ToolClass::getSpaceLabelHeight(title, Gfx::Font::boldSystem(commendFit(18)), width, 0.3, 0).width;
    hotTypeLineView->setFrame({ 15, commendFit(28), titleWidth, commendFit(4) });
    hotTypeLab->setText(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(title))));

    // Ascending "lb_sort" (equal values keep their list order); an entry that is no dictionary
    // is left out.
    m_recommendAry.clear();
    const Fnd::Json& list = genre["list"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].isObject())
            m_recommendAry.push_back(list[i]);
    }
    // Values 2, 1, 2 put the second entry first, then the first and the third.
    std::stable_sort(m_recommendAry.begin(), m_recommendAry.end(),
        [](const Fnd::Json& a, const Fnd::Json& b) { return a["lb_sort"].intValue() < b["lb_sort"].intValue(); });

    // A tile without an entry keeps its title and colour.
    for (std::size_t k = 0; k < m_hotTypeBtn.size() && k < m_recommendAry.size(); ++k) {
        const Fnd::Json& entry = m_recommendAry[k];
        m_hotTypeBtn[k]->setTitle(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(entry["genre_name"]))));
        if (entry["bg_color"].isText() && commendPresent(entry["bg_color"])) {
            // A text that yields no colour leaves the tile's background as it was.
            if (auto colour = ToolClass::colorWithHexString(entry["bg_color"]))
                m_hotTypeBtn[k]->setBackgroundColor(*colour);
        }
    }
}

// Puts a view at the running height and moves that height to the view's bottom: at 500, a view 120
// high fills 500 to 620 and the next starts at 620. Callers must therefore come in screen order.
void CommendGameVC::placeModule(const std::shared_ptr<UI::View>& view, double height)
{
    view->setFrame({ 0, m_contentH, commendWidth(), height });
    m_contentH = view->frame().maxY();
    // Laid out in this step, not all at once in the next layout pass.
    view->layoutIfNeeded();
}

// Gives each module of one style the next slot in its array. An empty slot is filled by make,
// which also means setting the delegate and adding the view to the header; a used one is revealed
// and refilled. Both callables run before this returns, so callers may capture by reference.
template<class Module, std::size_t Slots, class Make, class Refill>
void CommendGameVC::placeInSlot(std::array<std::shared_ptr<Module>, Slots>& slots, int& count, Make make, Refill refill)
{
    // An entry past the last slot draws nothing but still counts.
    auto slot = static_cast<std::size_t>(count++);
    if (slot >= Slots)
        return;
    // A reference, so that a newly made view is stored in the slot for the next load.
    auto& view = slots[slot];
    if (view) {
        view->setHidden(false);
        refill(*view);
    } else {
        view = make();
        view->delegate = weakAs<CommendGameVC>();
        headView->addSubview(view);
    }
    // Views are placed in the order of the entries, whatever their style, because all styles share
    // m_contentH.
    placeModule(view, view->viewH);
}

void CommendGameVC::insertView_type_1(const std::shared_ptr<GameManage1234Model>& model)
{
    placeInSlot(game_manage_1, game_manage_1_count,
        [&] { return CommendGameTypeView_4::make(model, "commendTitleIcon_35", "commend"); },
        [&](CommendGameTypeView_4& view) { view.updateDate(model); });
}

void CommendGameVC::insertView_type_2(const std::shared_ptr<GameManage1234Model>& model)
{
    placeInSlot(game_manage_2, game_manage_2_count, [&] { return CommendGameTypeView_5::initWithGameData(model); },
        [&](CommendGameTypeView_5& view) { view.updateDate(model); });
}

void CommendGameVC::insertView_type_3(const std::shared_ptr<GameManage1234Model>& model)
{
    // Uses the same view class as the limited-time section, but through its own factory and refill
    // methods, which take a model instead of raw data.
    placeInSlot(game_manage_3, game_manage_3_count, [&] { return CommendGameTypeView_3::makeWithGameNewData(model); },
        [&](CommendGameTypeView_3& view) { view.updateNewDate(model); });
}

void CommendGameVC::insertView_AD(int index)
{
    if (index < 0 || index > 6)
        return;
    // Slot 0 belongs to the first carousel, so the plaque after module 0 uses slot 1 and index 6
    // uses slot 7.
    auto& view = m_insertADView[static_cast<std::size_t>(index + 1)];
    // Removed before the plaque is looked up, so a plaque dropped from the new reply also takes
    // its old view away.
    if (view) {
        view->setHidden(true);
        view->removeFromSuperview();
        view = nullptr;
    }
    const auto& plaque = m_insertScreenGameModel[static_cast<std::size_t>(index + 1)];
    if (!plaque)
        return;
    view = CommendGameInsertADView::initWithGameModel(plaque, m_sliderList_2);
    view->delegate = weakAs<CommendGameVC>();
    headView->addSubview(view);
    placeModule(view, view->viewH);
}

void CommendGameVC::insertView_otherAD()
{
    std::size_t modules = m_gameManage_1234_array.size();
    // Starts behind the last module. With three modules, indexes 3 to 6 may each add a plaque,
    // while 7 to 9 are turned away by the range check in insertView_AD; seven or more modules
    // leave nothing to add.
    for (std::size_t index = modules; index < 10; ++index)
        insertView_AD(static_cast<int>(index));
}

// Shows the server's "msg" when "state" is anything but the text "ok"; a transport failure stays
// silent. The callbacks capture nothing, so they do not depend on the page being alive.
void CommendGameVC::getSearchTitle()
{
    GameApi::getSearchHotRecommand(
        "1",
        [](const Fnd::Json& reply) {
            if (reply["state"].isText() && reply["state"].text() == "ok")
                return;
            ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"]))));
        },
        [](const HTTPError&) { });
}

void CommendGameVC::getGenre()
{
    const double width = commendWidth();
    auto genre = GenreView::initWithFrame({ 0, 0, width, 80 }, Fnd::Json::array(), 1);
    // The final height is known only once the view exists, so it is made 80 high, measured and
    // then resized.
    genre->setFrame({ 0, 0, width, genre->setGenreViewHeight() + 80 });
    // Set last, with the full height; stackTop takes the footer away again on the next load.
    gameTable->setTableFooterView(genre);
}
