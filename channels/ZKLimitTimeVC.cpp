/*
 * Shows the limited-time discounts as a stack of modules and ads inside the header of a table that
 * has no rows. viewDidLoad builds the table and the bar, then getAllData sends a request whose
 * accepted reply goes to setViewData. That method places the views from top to bottom, with
 * m_contentH as the shared lower edge that insertView_type_1 and insertView_AD read and advance.
 * The header gets its final height only after the last of them. Module views are kept and refilled
 * across replies, while ads are removed and built again.
 */
#include "channels/ZKLimitTimeVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/GameManage1234Model.h"
#include "kernel/models/GameModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/base/NavView.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ProgressHUD.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/BTGameDetailVC.h"
#include "screenparts/cards/CommendGameInsertADView.h"
#include "screenparts/cards/CommendGameTypeView_4.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace {

// Present: a value whose "%@" text is neither empty nor "(null)" (a null counts as absent).
bool limitTimePresent(const Fnd::Json& value)
{
    // Null is ruled out before a text is made from the value. The test says nothing about the
    // type, so callers still check for an object or an array.
    if (value.isNullOrMissing())
        return false;
    return Fnd::isValidText(Fnd::Str(value.description()));
}

}

void ZKLimitTimeVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    page = 1;
    m_gameManage_1234_array.clear();
    // The table is built before the bar so that the bar lies over it, and the request goes last
    // because its reply fills the views made here.
    initSubview();
    initBarManager();
    getAllData();
}

void ZKLimitTimeVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // The page draws its own bar, so the navigation controller's bar is hidden each time the page
    // comes on screen.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

void ZKLimitTimeVC::initSubview()
{
    auto& screen = UI::Screen::main();
    double width = screen.width();
    std::weak_ptr<ZKLimitTimeVC> weak = sharedAs<ZKLimitTimeVC>();

    gameTable = UI::TableView::make(Gfx::Rect { 0, 0, view()->frame().width(), screen.height() }, UI::TableViewStyle::Plain);
    gameTable->setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
    gameTable->setSeparatorInset({ 0, 10, 0, 10 });
    gameTable->setBackgroundColor(Gfx::Color::clear());
    gameTable->setSectionHeaderHeight(0);
    gameTable->setEstimatedSectionHeaderHeight(0);
    gameTable->setDataSource(weak);
    gameTable->setDelegate(weak);
    // The page owns the table and the table holds this handler, so a strong capture would keep the
    // page alive for good.
    gameTable->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock())
            self->refresh();
    }));
    view()->addSubview(gameTable);

    // The height of 300 is provisional; setViewData replaces it with the height of the finished
    // stack.
    headView = UI::View::make(Gfx::Rect { 0, 0, width, 300 });
    headView->setBackgroundColor(Gfx::Color::clear());
    gameTable->setTableHeaderView(headView);

    topImg = UI::ImageView::make(Gfx::Rect { 0, 0, width, screen.fit(217) });
    topImg->setImage(UI::Image::named("zKLimitTimeTopImg"));
    headView->addSubview(topImg);
}

void ZKLimitTimeVC::initBarManager()
{
    auto& screen = UI::Screen::main();
    double barHeight = screen.statusBarHeight() + 44;
    navView = NavView::make(Gfx::Rect { 0, 0, screen.width(), barHeight });
    navView->setBackgroundColor(Gfx::Color::white(1, 0));
    // This is the scroll distance at which the bottom of the top picture meets the bottom of the
    // bar. With a fitted height of 217 and a status bar of 20, the bar is 64 high and the limit is
    // 153.
    navView->limitHeight = screen.fit(217) - barHeight;
    navView->setTitle("限时折扣");
    view()->addSubview(navView);
    navView->downBtn()->setHidden(true);
    navView->shareBtn()->setHidden(true);
    std::weak_ptr<ZKLimitTimeVC> weak = sharedAs<ZKLimitTimeVC>();
    navView->backClick = [weak] {
        if (auto self = weak.lock())
            self->back();
    };
    navView->shareClick = [] { };
}

void ZKLimitTimeVC::refresh()
{
    page = 1;
    getAllData();
    // The pull-down indicator is ended as soon as the request is sent and does not wait for the
    // reply.
    gameTable->refreshHeader()->endRefreshing();
}

// Only a reply whose state is "ok" reaches the layout. Any other reply, or a failed request,
// leaves the present stack on screen, and a failure also dismisses the progress display a second
// later.
void ZKLimitTimeVC::getAllData()
{
    // A later request drops the replies of those before it.
    std::uint64_t generation = ++m_generation;
    std::weak_ptr<ZKLimitTimeVC> weak = sharedAs<ZKLimitTimeVC>();
    GameApi::getHomeLimitTimeZKAllData(page,
        [weak, generation](const Fnd::Json& reply) {
            auto self = weak.lock();
            // If requests 1 and 2 are both open, m_generation is 2, so the reply to request 1 is
            // dropped even when it arrives last.
            if (!self || generation != self->m_generation)
                return;
            if (!reply["state"].isText() || reply["state"].text() != "ok")
                return;
            Fnd::logDebug([&] { return "limited-time page: " + reply["data"].description(); });
            self->setViewData(reply["data"]);
        },
        [](const HTTPError&) { Fnd::RunLoop::main().dispatchAfter(1, [] { ProgressHUD::shared().dismiss(); }); });
}

void ZKLimitTimeVC::setViewData(const Fnd::Json& data)
{
    double width = UI::Screen::main().width();
    gameTable->setTableFooterView(nullptr);
    game_manage_1_count = 0;
    // All module views made so far are hidden first, and insertView_type_1 shows again the ones it
    // refills. A reply with fewer modules thus leaves the surplus views hidden for later use.
    for (auto& module : game_manage_1) {
        if (module)
            module->setHidden(true);
    }

    // Ads 2 to 8 from the plaques; slot 1 stays empty.
    const Fnd::Json& plaques = data["f_zk_table_plaque"];
    m_insertScreenGameModel.fill(nullptr);
    if (limitTimePresent(plaques)) {
        // Here k is the number in the reply's key, counted from 1, so "f_zk_table_plaque_2" fills
        // index 1.
        for (std::size_t k = 2; k <= adSlots; ++k) {
            const Fnd::Json& plaque = plaques[Fnd::format("f_zk_table_plaque_%d", static_cast<int>(k))];
            if (limitTimePresent(plaque) && plaque.isObject())
                m_insertScreenGameModel[k - 1] = GameModel::modelWithDict(plaque);
        }
    }

    double top = UI::Screen::fitted(217);
    if (auto& slot = m_insertADView[0]) {
        slot->setHidden(true);
        slot->removeFromSuperview();
    }
    if (m_insertScreenGameModel[0]) {
        auto ad = CommendGameInsertADView::initWithGameModel(m_insertScreenGameModel[0], Fnd::Json::missing());
        ad->delegate = sharedAs<ZKLimitTimeVC>();
        ad->setFrame({ 0, top, width, ad->viewH });
        m_insertADView[0] = ad;
    } else {
        m_insertADView[0] = UI::View::make(Gfx::Rect { 0, top, 0, 0 });
    }
    headView->addSubview(m_insertADView[0]);
    // The stack starts here: the view of slot 1 has no height, so its bottom equals top, just
    // under the picture.
    m_contentH = m_insertADView[0]->frame().maxY();

    // The array has to be emptied before the loop, because insertView_otherAD takes its size as
    // the number of modules in this reply.
    m_gameManage_1234_array.clear();
    const Fnd::Json& modules = data["f_zk_game_manage"];
    if (limitTimePresent(modules) && modules.isArray() && !modules.empty()) {
        for (std::size_t i = 0; i < modules.size(); ++i) {
            // An entry that is not a dictionary is a module without games.
            auto model = modules[i].isObject() ? GameManage1234Model::modelWithDict(modules[i]) : std::make_shared<GameManage1234Model>();
            // The line count is set before the model is handed to a module view, which is built or
            // updated from it.
            model->line_num = Fnd::Str(AppDelegate::shared().module_line_num);
            m_gameManage_1234_array.push_back(model);
            if (!model->list.isNullOrMissing())
                insertView_type_1(model);
            // The ad is placed even when the module had no list, because ads follow the position
            // in the reply and not the number of views shown.
            insertView_AD(static_cast<std::int64_t>(i));
        }
    }
    insertView_otherAD();

    // The height is known only now that modules and ads have advanced m_contentH, so the header
    // gets its new frame and is handed to the table again.
    headView->setFrame({ 0, 0, width, m_contentH });
    gameTable->setTableHeaderView(headView);
    std::weak_ptr<ZKLimitTimeVC> weak = sharedAs<ZKLimitTimeVC>();
    // The reload waits for a later turn of the main run loop and is skipped if the page is gone by
    // then.
    Fnd::RunLoop::main().dispatchAsync([weak] {
        if (auto self = weak.lock())
            self->gameTable->reloadData();
    });
}

void ZKLimitTimeVC::insertView_type_1(const std::shared_ptr<GameManage1234Model>& model)
{
    // Modules past the tenth are counted but get no view and add no height, which keeps the index
    // below inside the array.
    if (game_manage_1_count >= moduleSlots) {
        ++game_manage_1_count;
        return;
    }
    double width = UI::Screen::main().width();
    // Slots are taken in order by modules that have a list: if only modules 1 and 3 have one, they
    // use slots 0 and 1.
    auto& slot = game_manage_1[game_manage_1_count];
    if (slot) {
        slot->setHidden(false);
        slot->updateDate(model);
    } else {
        slot = CommendGameTypeView_4::make(model, "commendTitleIcon_35", "limitTimeZk");
        slot->delegate = sharedAs<ZKLimitTimeVC>();
        headView->addSubview(slot);
    }
    // viewH is read after the update, so the frame and the next edge use the height for the new
    // content.
    slot->setFrame({ 0, m_contentH, width, slot->viewH });
    m_contentH += slot->viewH;
    ++game_manage_1_count;
}

void ZKLimitTimeVC::insertView_AD(std::int64_t t)
{
    // The bound protects the arrays: t = 6 gives index 7, the last of eight, and t = 7 would fall
    // outside.
    if (t < 0 || t > 6)
        return;
    auto index = static_cast<std::size_t>(t + 1);
    // The old ad goes before the model is checked, so an ad that the new reply no longer carries
    // disappears as well.
    if (auto& slot = m_insertADView[index]) {
        slot->setHidden(true);
        slot->removeFromSuperview();
        slot.reset();
    }
    auto& model = m_insertScreenGameModel[index];
    if (!model)
        return;
    auto ad = CommendGameInsertADView::initWithGameModel(model, Fnd::Json::missing());
    ad->delegate = sharedAs<ZKLimitTimeVC>();
    ad->setFrame({ 0, m_contentH, UI::Screen::main().width(), ad->viewH });
    headView->addSubview(ad);
    m_contentH += ad->viewH;
    m_insertADView[index] = ad;
}

void ZKLimitTimeVC::insertView_otherAD()
{
    auto count = static_cast<std::int64_t>(m_gameManage_1234_array.size());
    // Takes over where the module loop stopped. After 3 modules it starts at t = 3 and places ads
    // 5 to 8, and t from 7 to 9 returns at once. Together the two loops visit each ad slot from 2
    // to 8 once per reply, which also clears out the old ads.
    for (std::int64_t t = std::max<std::int64_t>(count, 0); t <= 9; ++t)
        insertView_AD(t);
}

void ZKLimitTimeVC::game_toGameDetailVC(const std::shared_ptr<GameModel>& game)
{
    auto detail = BTGameDetailVC::make();
    // A null game still opens the detail page, with an empty id.
    detail->gameid = game ? game->gameid : Fnd::Str();
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}

void ZKLimitTimeVC::game_toActJump(const std::shared_ptr<GameModel>& record)
{
    if (record)
        JumpToAppointVC::jumpToAppointVC(record->page_type, record->param, "");
}

std::shared_ptr<UI::TableViewCell> ZKLimitTimeVC::cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    return UI::TableViewCell::makeCell<UI::TableViewCell>(UI::TableViewCellStyle::Default, "");
}

void ZKLimitTimeVC::scrollViewDidScroll(UI::ScrollView& scrollView)
{
    // The offset is taken only from the page's own table; it drives the bar's alpha as the top
    // picture scrolls away.
    if (&scrollView == gameTable.get())
        navView->setNavAlpha(scrollView.contentOffset().y);
}
