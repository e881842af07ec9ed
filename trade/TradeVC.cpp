/*
 * Runs the account market screen as one object that serves both the goods table and the horizontal
 * strip of picks. The filter handlers write tradeType, chosedGameid and orderBy, then call
 * reloadFirstPage, which copies them into m_pager. A page comes back through onPage into
 * applyPage, which updates goodsAry and recommend_list and redraws both lists. The filter row is a
 * single view that scrollViewDidScroll moves between the table header and the pinned bar.
 * viewDidLoad must have built the views and the pager before viewWillAppear asks for the first
 * page.
 */
#include "trade/TradeVC.h"

#include "api/facades/TradeApi.h"
#include "kernel/models/GoodsModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "messages/ServiceVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "screenparts/lists/TradeCell.h"
#include "screenparts/lists/TradeCollectionViewCell.h"
#include "screenparts/lists/TradeGoodsPager.h"
#include "trade/TradeGoodsDetailVC.h"
#include "trade/TradeHotVC.h"
#include "trade/TradeProcessVC.h"
#include "trade/TradeRecordVC.h"
#include "trade/TradeSearchVC.h"
#include "trade/TradeSellAccountVC.h"
#include "trade/TradeStateVC.h"

UI_REGISTER_CLASS(TradeVC)

namespace {

// Reuse identifiers: the card one must be the same in registerCellClass and in the dequeue call,
// so both use this constant.
constexpr const char* marketCellId = "TradeCell";
constexpr const char* marketCardId = "TradeCollectionViewCell";
constexpr const char* marketSearchPlaceholder = "搜索游戏";
constexpr const char* marketPriceArrowFirst = "qoa_tra_price1";
// The rates the market's settings reply sets, in its order.
constexpr const char* marketRateNames[] = { "TWD_CNY", "USD_CNY", "MYR_CNY", "SGD_CNY", "THB_CNY", "VND_CNY", "IDR_CNY",
    "HKD_CNY", "CNY_HKD", "CNY_IDR", "CNY_MYR", "CNY_SGD", "CNY_THB", "CNY_TWD", "CNY_USD", "CNY_VND" };

// The type is tested before the text is read, so a reply with a missing or non-text state counts
// as refused.
bool marketOk(const Fnd::Json& reply) { return reply["state"].isText() && reply["state"].text() == "ok"; }

void marketToast(const Fnd::Json& reply)
{
    ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"]))));
}

// Shared by the table, the pinned bar and the type menu, so that they line up. With a status bar
// of 20 it gives 64.
double marketBarHeight() { return UI::Screen::main().statusBarHeight() + 44; }

}

TradeVC::TradeVC() = default;
TradeVC::~TradeVC() = default;

void TradeVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert("角色转移")));
    goodsAry.clear();
    recommend_list.clear();
    // The filters start as "normal" with no game and no price order, which is also the state
    // clearGame goes back to.
    tradeType = "normal";
    chosedGameid = "";
    orderBy = "";
    m_pager = std::make_shared<TradeGoodsPager>();
    // Needs none of the views below, because its reply goes to the application's settings and not
    // to this screen.
    loadPaySettings();

    const double w = UI::Screen::main().width();
    const double h = UI::Screen::main().height();
    const double top = marketBarHeight();
    // The closures below are held by objects this screen owns, so they capture a weak pointer. A
    // strong one would form a cycle and keep the screen alive.
    std::weak_ptr<TradeVC> weak = sharedAs<TradeVC>();
    // Must come before the table is set up, since it creates the upView that becomes the table's
    // header.
    buildHeader();
    tradeTable = UI::TableView::make({ 0, top, w, h - top }, UI::TableViewStyle::Plain);
    tradeTable->setBackgroundColor(Gfx::Color::whiteColor());
    tradeTable->setSeparatorColor(Gfx::Color::clear());
    tradeTable->setRowHeight(TradeCell::rowHeight);
    tradeTable->setDataSource(weak);
    tradeTable->setDelegate(weak);
    tradeTable->setTableHeaderView(upView);
    tradeTable->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock()) {
            self->reloadFirstPage();
            // Runs as soon as reloadFirstPage returns and is not tied to onPage, so the end of the
            // indicator does not mean that new goods have been applied.
            self->tradeTable->refreshHeader()->endRefreshing();
        }
    }));
    m_footer = UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock()) {
            self->loadNextPage();
            self->m_footer->endRefreshing();
        }
    });
    tradeTable->setRefreshFooter(m_footer);
    view()->addSubview(tradeTable);
    // Set before the first request, which viewWillAppear sends.
    m_pager->onPage = [weak](const TradeGoodsPager::Page& page) {
        if (auto self = weak.lock())
            self->applyPage(page);
    };
    // A refused page leaves goodsAry and recommend_list as they were; the lists are only redrawn
    // from them.
    m_pager->onRefused = [weak](std::int32_t) {
        if (auto self = weak.lock()) {
            self->tradeTable->reloadData();
            self->m_tradeCollectView->reloadData();
        }
    };

    // Keeps the 720 by 260 proportion of the empty-list picture. At a width of 360 the picture is
    // 130 high, and the footer is 180 with the gap of 50 above it.
    const double picture = w * 260 / 720;
    footView()->setFrame({ 0, 0, w, picture + 50 });
    noneImg()->setFrame({ 0, 50, w, picture });
    // Comes after the table has been added, so that the pinned bar lies over it.
    buildPinnedBar();
}

void TradeVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
    // Runs at each appearance, so coming back from a pushed screen starts again at page 1 with the
    // current filters.
    reloadFirstPage();
}

void TradeVC::viewWillDisappear(bool animated)
{
    BaseVC::viewWillDisappear(animated);
    // The menu lies over the tab bar's view: it goes with the page.
    closeTypeMenu();
}

void TradeVC::viewDidAppear(bool animated)
{
    BaseVC::viewDidAppear(animated);
    // Cleared before this object becomes the gesture's delegate, because
    // gestureRecognizerShouldBegin answers with this flag.
    isCanBack = false;
    if (auto navigation = navigationController())
        navigation->interactivePopGestureRecognizer()->setDelegate(weakAs<TradeVC>());
}

void TradeVC::viewDidDisappear(bool animated)
{
    BaseVC::viewDidDisappear(animated);
    isCanBack = true;
    // The recognizer belongs to the navigation controller and is shared by its screens, so this
    // screen stops being its delegate once it is gone from view.
    if (auto navigation = navigationController())
        navigation->interactivePopGestureRecognizer()->setDelegate({});
}

std::optional<bool> TradeVC::gestureRecognizerShouldBegin(UI::GestureRecognizer&) { return isCanBack; }

void TradeVC::buildHeader()
{
    const double w = UI::Screen::main().width();
    // The height is 0 for now; it is known only after the filter row has been placed at the
    // bottom.
    upView = UI::View::make(Gfx::Rect { 0, 0, w, 0 });
    upView->setBackgroundColor(Gfx::Color::whiteColor());
    buildFunctionButtons();
    DetailViews::picture(upView.get(), { 15, 107, 14, 14 }, UI::Image::named("tipIcon"));
    auto notice = DetailViews::label(upView.get(), { 32, 105, w - 52, 32 },
        Fnd::Str(ZMChineseConvert::languageAutoConvert("未成年用户无法使用角色转移。为响应国家网络游戏防沉迷要求，角色转移前需完成实名认证。")),
        Gfx::Font::system(12), 0x288DFF);
    notice->setNumberOfLines(0);
    // The hot picks must be built before the filter row, which takes its top from hotView's frame.
    buildHotView();
    buildScreenView();
    // The header ends with the filter row: 147 + 216 for the hot picks gives 363, and 58 more
    // gives 421. The table reads this frame when viewDidLoad sets upView as its header, so it must
    // be final by then.
    upView->setFrame({ 0, 0, w, screenView->frame().maxY() });
}

void TradeVC::buildFunctionButtons()
{
    const double w = UI::Screen::main().width();
    // Four buttons with five gaps of 30 take up the width. At 390 each button is 60 wide and they
    // start at 30, 120, 210 and 300, which leaves 30 on the right.
    const double width = (w - 150) / 4;
    // The position in this array is the index given to runFunction, so the order must match its
    // switch and the titles in buildPinnedBar.
    const std::pair<std::string, const char*> functions[] = { { ZMChineseConvert::languageAutoConvert("转移须知"), "qoa_tra_func1" },
        { ZMChineseConvert::languageAutoConvert("我要出售"), "qoa_tra_func2" },
        { ZMChineseConvert::languageAutoConvert("账号记录"), "qoa_tra_func3" }, { DetailTexts::home(54), "qoa_tra_func4" } };
    std::weak_ptr<TradeVC> weak = sharedAs<TradeVC>();
    for (int i = 0; i < 4; ++i) {
        auto button = DetailViews::button(upView.get(), { 30 + i * (width + 30), 15, width, 90 }, Fnd::Str(), Gfx::Font::system(13),
            0x333333, [weak, i] {
                if (auto self = weak.lock())
                    self->runFunction(i);
            });
        // The picture and the title take no touches, so a tap on either still reaches the button
        // under it.
        DetailViews::picture(button.get(), { (width - 50) / 2, 0, 50, 50 }, UI::Image::named(functions[i].second))
            ->setUserInteractionEnabled(false);
        auto title = DetailViews::label(button.get(), { 0, 60, width, 15 }, Fnd::Str(functions[i].first), Gfx::Font::system(13), 0x333333,
            Gfx::TextAlignment::Center);
        title->setUserInteractionEnabled(false);
        title->setAdjustsFontSizeToFitWidth(true);
    }
}

void TradeVC::buildHotView()
{
    const double w = UI::Screen::main().width();
    auto s = [](double value) { return UI::Screen::fitted(value); };
    // The height of 216 is not scaled, though the contents are. The filter row's resting place at
    // 363 depends on it, and pinOffset is a constant chosen apart from it, so the two have to be
    // changed together.
    hotView = DetailViews::box(upView.get(), { 0, 147, w, 216 }, 0xF3F3F3);
    auto icon = DetailViews::picture(hotView.get(), { s(16), s(13), s(18), s(18) }, UI::Image::named("tradeHot_icon"));
    DetailViews::label(hotView.get(), { icon->frame().maxX() + s(5), s(12), w - 30, s(20) },
        Fnd::Str(ZMChineseConvert::languageAutoConvert("精选热门")), Gfx::Font::boldSystem(s(18)), 0x222222);
    std::weak_ptr<TradeVC> weak = sharedAs<TradeVC>();
    DetailViews::button(hotView.get(), { w - s(70), 0, s(70), s(44) }, Fnd::Str(ZMChineseConvert::languageAutoConvert("更多 >")),
        Gfx::Font::system(s(12)), 0x666666, [weak] {
            if (auto self = weak.lock())
                self->to_tradeMore();
        });

    auto layout = UI::CollectionViewFlowLayout::make();
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    layout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    // As high as the side returned by sizeForItemAtIndexPath, so the cards form a single row that
    // scrolls sideways.
    m_tradeCollectView = UI::CollectionView::make({ 0, s(42), w, s(160) }, layout);
    m_tradeCollectView->setBackgroundColor(Gfx::Color::clear());
    m_tradeCollectView->setShowsHorizontalScrollIndicator(false);
    m_tradeCollectView->setDecelerationRate(UI::ScrollView::DecelerationRateFast);
    m_tradeCollectView->setPagingEnabled(false);
    // Has to be registered before the collection asks for cells, as cellForItemAtIndexPath
    // dequeues by this identifier.
    m_tradeCollectView->registerCellClass<TradeCollectionViewCell>(marketCardId);
    m_tradeCollectView->setDataSource(weak);
    m_tradeCollectView->setDelegate(weak);
    hotView->addSubview(m_tradeCollectView);
}

void TradeVC::buildScreenView()
{
    const double w = UI::Screen::main().width();
    std::weak_ptr<TradeVC> weak = sharedAs<TradeVC>();
    screenView = DetailViews::box(upView.get(), { 0, hotView->frame().maxY(), w, 58 }, 0xFFFFFF);
    // Captures by reference, which holds only because it is called within this method. The radius
    // of 19 is half the height of 38 and gives round ends.
    auto pill = [&](const Gfx::Rect& frame, std::function<void()> action) {
        auto button = DetailViews::button(screenView.get(), frame, Fnd::Str(), Gfx::Font::system(13), 0x222222, std::move(action));
        button->setBackgroundColor(ToolClass::colorWithHex(0xF3F3F3));
        DetailViews::round(*button, 19);
        return button;
    };

    // What remains after the two buttons, a gap of 10 and a left margin of 16. At 390 the search
    // field is 198 wide and runs from 16 to 214; the type button runs from 224 to 304 and the
    // price button from 314 to 374.
    const double searchWidth = w - 166 - 10 - 16;
    auto search = pill({ 16, 10, searchWidth, 38 }, [weak] {
        if (auto self = weak.lock())
            self->to_search();
    });
    screenImg = DetailViews::picture(search.get(), { 10, 12, 14, 14 }, UI::Image::named("bt_search"));
    screenLab = DetailViews::label(search.get(), { screenImg->frame().maxX() + 5, 0, searchWidth - 50, 38 },
        Fnd::Str(ZMChineseConvert::languageAutoConvert(marketSearchPlaceholder)), Gfx::Font::system(15), 0x999999);
    screenLab->setUserInteractionEnabled(false);
    // Sits inside the search field with its own action, so a tap here drops the game instead of
    // opening the search. It is shown only while a game is chosen.
    screenCloseBtn = DetailViews::button(search.get(), { searchWidth - 28, 5, 28, 38 }, Fnd::Str(), Gfx::Font::system(13), 0x222222,
        [weak] {
            if (auto self = weak.lock())
                self->clearGame();
        });
    DetailViews::picture(screenCloseBtn.get(), { 5, 7, 14, 14 }, UI::Image::named("qj_home_close"))->setUserInteractionEnabled(false);
    screenCloseBtn->setHidden(true);

    newestBtn = pill({ w - 166, 10, 80, 38 }, [weak] {
        if (auto self = weak.lock())
            self->openTypeMenu();
    });
    // Text 61 stands for "normal" and 62 for "trends"; openTypeMenu and chooseType rely on the
    // same pairing.
    newestLab = DetailViews::label(newestBtn.get(), { 0, 0, 70, 38 }, Fnd::Str(DetailTexts::gameDetail(61)), Gfx::Font::system(13),
        0x222222, Gfx::TextAlignment::Center);
    newestLab->setUserInteractionEnabled(false);
    DetailViews::picture(newestBtn.get(), { 63, 16, 9, 6 }, UI::Image::named("qoa_tra_arr"))->setUserInteractionEnabled(false);

    priceBtn = pill({ w - 76, 10, 60, 38 }, [weak] {
        if (auto self = weak.lock())
            self->priceClick();
    });
    priceBtn->setTimeInterval(1);
    DetailViews::label(priceBtn.get(), { 0, 0, 50, 38 }, Fnd::Str(DetailTexts::gameDetail(63)), Gfx::Font::system(13), 0x222222,
        Gfx::TextAlignment::Center)
        ->setUserInteractionEnabled(false);
    // Starts with the picture for no price order, in step with the empty orderBy.
    priceImg = DetailViews::picture(priceBtn.get(), { 42, 13, 6, 11 }, UI::Image::named(marketPriceArrowFirst));
    priceImg->setUserInteractionEnabled(false);
}

void TradeVC::buildPinnedBar()
{
    const double w = UI::Screen::main().width();
    btnView = DetailViews::box(view().get(), { 0, marketBarHeight(), w, 100 }, 0xFFFFFF);
    // Stays hidden until scrollViewDidScroll sees the table pass pinOffset.
    btnView->setHidden(true);
    // Same order as the header's buttons, since both rows hand their index to runFunction.
    const std::string titles[] = { ZMChineseConvert::languageAutoConvert("转移须知"), ZMChineseConvert::languageAutoConvert("我要出售"),
        ZMChineseConvert::languageAutoConvert("账号记录"), DetailTexts::home(54) };
    std::weak_ptr<TradeVC> weak = sharedAs<TradeVC>();
    for (int i = 0; i < 4; ++i) {
        // The buttons fill the top 50 points of the bar; the filter row is moved in below them at
        // y 50.
        DetailViews::button(btnView.get(), { i * w / 4, 0, w / 4, 50 }, Fnd::Str(titles[i]), Gfx::Font::system(13), 0x222222, [weak, i] {
            if (auto self = weak.lock())
                self->runFunction(i);
        });
    }
}

void TradeVC::loadPaySettings()
{
    // The reply handler captures nothing of the screen, so the settings are stored even if the
    // screen has closed in the meantime.
    TradeApi::getTradeGoodsOrderPage(
        [](Fnd::Json&& reply) {
            if (!marketOk(reply)) {
                marketToast(reply);
                return;
            }
            AppDelegate& settings = AppDelegate::shared();
            const Fnd::Json& data = reply["data"];
            // Emptied before pay_sort is read, so an accepted reply without that array leaves an
            // empty order rather than the previous one.
            settings.tradePaySort = Fnd::Json::array();
            const Fnd::Json& sort = data["pay_sort"];
            if (sort.isArray()) {
                // Codes are kept as text: a code of 3 is stored as "3".
                for (const auto& code : sort.items())
                    settings.tradePaySort.push_back(Fnd::Json(std::to_string(code.intValue())));
            }
            // Without a rate_arr object the rates held so far are left alone.
            const Fnd::Json& rates = data["rate_arr"];
            if (rates.isObject()) {
                Fnd::Json market = Fnd::Json::object();
                for (const char* name : marketRateNames) {
                    // Copies just the listed names that have a value, so a null or absent rate is
                    // not handed to takeRates.
                    if (!rates[name].isNullOrMissing())
                        market.set(name, rates[name]);
                }
                settings.takeRates(market);
            }
        },
        {});
}

const Fnd::Str& TradeVC::getTime() const { return m_pager->getTime; }

std::int32_t TradeVC::page() const { return m_pager->page(); }

// The one place where the filter fields reach the pager. A handler that changes a field has to end
// here, or the list goes on showing the old filter.
void TradeVC::reloadFirstPage()
{
    m_pager->scene = tradeType;
    m_pager->gameid = chosedGameid;
    m_pager->orderBy = orderBy;
    m_pager->first();
}

// Does not copy the filters again: the next page follows the scene, game and order that the pager
// got with the last first page.
void TradeVC::loadNextPage() { m_pager->next(); }

void TradeVC::applyPage(const TradeGoodsPager::Page& page)
{
    // The old goods are dropped only when page 1 arrives, not when it is requested, so the list is
    // not blank while waiting. Later pages are appended.
    if (page.page == 1) {
        goodsAry.clear();
        // Filled once: while it holds picks, a refresh or a change of filter does not replace
        // them. If the list came back empty, the next first page tries again.
        if (recommend_list.empty() && page.data["recommend_list"].isArray()) {
            for (const auto& goods : page.data["recommend_list"].items())
                recommend_list.push_back(GoodsModel::modelWithDict(goods));
        }
    }
    if (page.hasList) {
        goodsAry.insert(goodsAry.end(), page.goods.begin(), page.goods.end());
        // Removes the empty-list picture that an earlier first page may have left.
        tradeTable->setTableFooterView(nullptr);
        m_footer->setHidden(false);
    } else {
        // No list means there is nothing more to load, so the footer goes. On page 1 the
        // empty-list picture takes its place; on a later page the goods already loaded stay as
        // they are.
        m_footer->setHidden(true);
        if (page.page == 1) {
            noneImg()->setImage(UI::Image::named("qj_none1"));
            tradeTable->setTableFooterView(footView());
        }
    }
    tradeTable->reloadData();
    m_tradeCollectView->reloadData();
}

void TradeVC::pushHidingBar(const std::shared_ptr<UI::ViewController>& screen)
{
    // Has to be set before the push, because the navigation controller reads it when the screen is
    // pushed.
    screen->setHidesBottomBarWhenPushed(true);
    if (auto navigation = navigationController())
        navigation->pushViewController(screen, true);
}

void TradeVC::runFunction(int index)
{
    switch (index) {
    case 0: to_tradeDescription(); break;
    case 1: to_sellAccount(); break;
    case 2: to_tradeRecord(); break;
    // Takes index 3 and also any index outside 0 to 3.
    default: to_service(); break;
    }
}

void TradeVC::to_tradeDescription() { pushHidingBar(TradeProcessVC::make()); }

void TradeVC::to_sellAccount()
{
    // Tested on the device first, so a signed-out user goes to the login without a request. A
    // signed-in user still needs an "ok" from checkTradeAccount before the selling form opens;
    // otherwise the reply's message is shown.
    if (!TempData::getuserdata()) {
        JumpToAppointVC::home_to_login();
        return;
    }
    std::weak_ptr<TradeVC> weak = sharedAs<TradeVC>();
    TradeApi::checkTradeAccount(
        [weak](Fnd::Json&& reply) {
            // The screen may be gone by the time the reply arrives; then nothing is pushed and no
            // message appears.
            auto self = weak.lock();
            if (!self)
                return;
            if (marketOk(reply))
                self->pushHidingBar(TradeSellAccountVC::make());
            else
                marketToast(reply);
        },
        [](Fnd::Json&&) { JumpToAppointVC::home_to_login(); }, {});
}

void TradeVC::to_tradeRecord()
{
    if (!TempData::getuserdata()) {
        JumpToAppointVC::home_to_login();
        return;
    }
    pushHidingBar(TradeRecordVC::make());
}

void TradeVC::to_service()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(ServiceVC::make(), true);
}

void TradeVC::to_tradeMore()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(TradeHotVC::make(), true);
}

void TradeVC::to_tradeState() { pushHidingBar(TradeStateVC::make()); }

void TradeVC::to_search()
{
    auto search = TradeSearchVC::make();
    std::weak_ptr<TradeVC> weak = sharedAs<TradeVC>();
    // The search screen hands back a name and an id through this closure, and chooseGame turns
    // them into a filter.
    search->setChooseGameClick([weak](Fnd::Str name, Fnd::Str gameid) {
        if (auto self = weak.lock())
            self->chooseGame(name, gameid);
    });
    pushHidingBar(search);
}

// Restores only what the bar shows for the search field and the price arrow. The callers must
// reset chosedGameid, orderBy and the type label themselves, or the bar and the list would
// disagree.
void TradeVC::resetFilterBar()
{
    screenLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(marketSearchPlaceholder)));
    screenLab->setTextColor(ToolClass::colorWithHex(0x999999));
    screenCloseBtn->setHidden(true);
    priceImg->setImage(UI::Image::named(marketPriceArrowFirst));
}

// Switching the type drops the chosen game and the price order. The label shows text 62 for
// "trends" and text 61 for any other value.
void TradeVC::chooseType(const Fnd::Str& type)
{
    tradeType = type;
    chosedGameid = "";
    orderBy = "";
    newestLab->setText(Fnd::Str(DetailTexts::gameDetail(type == "trends" ? 62 : 61)));
    resetFilterBar();
    reloadFirstPage();
}

// Narrows the current list: the type and the price order stay. With "trends" and "price_up" set,
// the next request carries both along with the new game id.
void TradeVC::chooseGame(const Fnd::Str& name, const Fnd::Str& gameid)
{
    chosedGameid = gameid;
    screenLab->setText(name);
    screenLab->setTextColor(ToolClass::colorWithHex(0x3478F6));
    screenCloseBtn->setHidden(false);
    reloadFirstPage();
}

// Unlike chooseGame, goes back to the "normal" type and converts the name before showing it.
// orderBy is kept, so the price arrow is left untouched too.
void TradeVC::chooseGameFromDetail(const Fnd::Str& name, const Fnd::Str& gameid)
{
    tradeType = "normal";
    chosedGameid = gameid;
    screenLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(name)));
    screenLab->setTextColor(ToolClass::colorWithHex(0x3478F6));
    screenCloseBtn->setHidden(false);
    newestLab->setText(Fnd::Str(DetailTexts::gameDetail(61)));
    reloadFirstPage();
}

// Clears more than the game: the type and the price order also return to their starting values.
void TradeVC::clearGame()
{
    tradeType = "normal";
    chosedGameid = "";
    orderBy = "";
    resetFilterBar();
    newestLab->setText(Fnd::Str(DetailTexts::gameDetail(61)));
    reloadFirstPage();
}

// Each tap moves one step round a cycle: no order, "price_up", "price_down", then no order again.
// The picture changes in the same branch as orderBy, so the two stay in step.
void TradeVC::priceClick()
{
    if (orderBy.isEmpty()) {
        orderBy = "price_up";
        priceImg->setImage(UI::Image::named("qoa_tra_price3"));
    } else if (orderBy == "price_up") {
        orderBy = "price_down";
        priceImg->setImage(UI::Image::named("qoa_tra_price2"));
    } else {
        orderBy = "";
        priceImg->setImage(UI::Image::named(marketPriceArrowFirst));
    }
    reloadFirstPage();
}

void TradeVC::openTypeMenu()
{
    // Removes a menu that is still open, since the fields below hold only one and an older one
    // could no longer be taken down.
    closeTypeMenu();
    auto tabs = tabBarController();
    // The tab bar controller's view is preferred so that the mask covers the tab bar too. Without
    // one, the navigation controller's view or the screen's own is used.
    std::shared_ptr<UI::View> host = tabs ? tabs->view() : (navigationController() ? navigationController()->view() : view());
    const double w = UI::Screen::main().width();
    const double h = UI::Screen::main().height();
    float top = 0;
    if (tradeTable->contentOffset().y > pinOffset) {
        // Below the pinned bar: 50 for the function buttons and 58 for the filter row. With a
        // status bar of 20 this is 64 + 108 = 172.
        top = static_cast<float>(marketBarHeight() + 108);
    } else {
        const Gfx::Rect inHost = screenView->convertRectTo(screenView->frame(), host.get());
        top = static_cast<float>(inHost.maxY() - 330);
    }
    std::weak_ptr<TradeVC> weak = sharedAs<TradeVC>();
    // A clear layer over the whole screen, so that a tap outside the menu closes it.
    mask = UI::View::make(Gfx::Rect { 0, 0, w, h });
    mask->setBackgroundColor(Gfx::Color::clear());
    mask->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->closeTypeMenu();
    }));
    // The dark area starts 40 below the menu's top and so runs behind its second row. With a top
    // of 172 the menu covers 172 to 252 and the dark area starts at 212.
    auto dim = DetailViews::box(mask.get(), { 0, top + 40.0, w, h - top - 40 }, 0x000000);
    dim->setAlpha(0.7);
    host->addSubview(mask);

    // Added to the host after the mask and beside it, not inside it, so the rows lie on top and
    // their taps do not go to the mask's recognizer.
    tradeTypeView = DetailViews::box(host.get(), { 0, top, w, 80 }, 0xF3F3F3);
    // The order goes with texts 61 and 62, which the loop picks by 61 + i. A third type would also
    // need more than the 80 points of height, as each row takes 40.
    const char* types[] = { "normal", "trends" };
    for (int i = 0; i < 2; ++i) {
        const Fnd::Str type(types[i]);
        auto row = DetailViews::button(tradeTypeView.get(), { 0, i * 40.0, w, 40 }, Fnd::Str(DetailTexts::gameDetail(61 + i)),
            Gfx::Font::system(13), type == tradeType ? 0x288DFF : 0x333333, [weak, type] {
                if (auto self = weak.lock()) {
                    // Comes before closing the menu, because chooseType gets a reference to the
                    // type held by this closure, and closing lets go of the view that contains the
                    // button.
                    self->chooseType(type);
                    self->closeTypeMenu();
                }
            });
        row->setTag(100 + i);
        DetailViews::box(tradeTypeView.get(), { 0, 40.0 * (i + 1), w, 0.5 }, 0xCCCCCC);
    }
}

// May be called with no menu open, as viewWillDisappear and openTypeMenu do; the null tests cover
// that. Both fields are cleared so that the views are not kept.
void TradeVC::closeTypeMenu()
{
    if (tradeTypeView)
        tradeTypeView->removeFromSuperview();
    if (mask)
        mask->removeFromSuperview();
    tradeTypeView = nullptr;
    mask = nullptr;
}

void TradeVC::scrollViewDidScroll(UI::ScrollView& scroll)
{
    // The collection reports its scrolling to this object as well, so anything but the table is
    // turned away. With no goods loaded the filter row stays where it is.
    if (&scroll != tradeTable.get() || goodsAry.empty() || !screenView)
        return;
    const double w = UI::Screen::main().width();
    // In the header the row lies at 363, so at an offset of 310 it stands 53 below the table's
    // top. Pinned it stands at 50, so the change of parent moves it by only about 3 points.
    if (scroll.contentOffset().y > pinOffset) {
        btnView->setHidden(false);
        // This runs for every scroll step; the test limits the move to the moment the offset
        // crosses the limit. Adding the view to a new parent takes it out of the old one.
        if (screenView->superview() != btnView) {
            btnView->addSubview(screenView);
            screenView->setFrame({ 0, 50, w, 58 });
        }
    } else {
        btnView->setHidden(true);
        if (screenView->superview() != upView) {
            upView->addSubview(screenView);
            // Back to the place given by buildScreenView. upView kept its height meanwhile, so the
            // rows of the table do not shift.
            screenView->setFrame({ 0, hotView->frame().maxY(), w, 58 });
        }
    }
}

// Shared by the table rows and the cards of the hot picks. A null entry opens nothing.
void TradeVC::openDetail(const std::shared_ptr<GoodsModel>& goods)
{
    if (!goods)
        return;
    auto detail = TradeGoodsDetailVC::make();
    detail->gid = goods->gid;
    detail->goods_pic = goods->goods_pic;
    detail->moreFlag = 1;
    std::weak_ptr<TradeVC> weak = sharedAs<TradeVC>();
    // Lets the detail screen send a game back as a filter for this list. The weak pointer keeps
    // that screen from owning this one.
    detail->moreGameGoodsClick = [weak](Fnd::Str gamename, Fnd::Str gameid) {
        if (auto self = weak.lock())
            self->chooseGameFromDetail(gamename, gameid);
    };
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}

// Called back by a card of the hot picks, which has this screen as its delegate.
void TradeVC::game_toTradeDetailVC(const std::shared_ptr<GoodsModel>& goods) { openDetail(goods); }

std::int64_t TradeVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(goodsAry.size()); }

std::optional<double> TradeVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) { return TradeCell::rowHeight; }

std::shared_ptr<UI::TableViewCell> TradeVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // Passes the whole list along with the index, so the cell picks its own goods.
    return TradeCell::cellFor(table, marketCellId, goodsAry, indexPath);
}

void TradeVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    // An index outside goodsAry is ignored rather than read.
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < goodsAry.size())
        openDetail(goodsAry[static_cast<std::size_t>(indexPath.row)]);
}

std::int64_t TradeVC::numberOfItemsInSection(UI::CollectionView&, std::int64_t)
{
    return static_cast<std::int64_t>(recommend_list.size());
}

std::shared_ptr<UI::CollectionViewCell> TradeVC::cellForItemAtIndexPath(UI::CollectionView& collection, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<TradeCollectionViewCell>(collection.dequeueReusableCellWithReuseIdentifier(marketCardId, indexPath));
    const auto index = static_cast<std::size_t>(indexPath.item());
    if (cell && index < recommend_list.size()) {
        // Set on every pass because a dequeued card may have been used before. The delegate is
        // weak, so cards do not keep the screen alive.
        cell->delegate = weakAs<TradeVC>();
        cell->setGoodsModel(recommend_list[index]);
    }
    return cell;
}

std::optional<Gfx::Size> TradeVC::sizeForItemAtIndexPath(UI::CollectionView&, UI::CollectionViewLayout&, const UI::IndexPath&)
{
    // Square, and equal to the collection's height in buildHotView; change both together to keep a
    // single row.
    const double side = UI::Screen::fitted(160);
    return Gfx::Size { side, side };
}

std::optional<Gfx::EdgeInsets> TradeVC::insetForSectionAtIndex(UI::CollectionView&, UI::CollectionViewLayout&, std::int64_t)
{
    return Gfx::EdgeInsets { 0, 0, 0, 16 };
}
