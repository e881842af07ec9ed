/*
 * Runs a game's detail page: an outer scroll with header, flash and voucher strips, server box and
 * a three-tab pager, over a fixed bar for downloading or reserving. The page stays nearly empty
 * until infoArrived() has turned the reply into gameModel; the first good reply then builds the
 * subviews once, each section moving the shared `top` down for the next. Taps, tab views, timers
 * and replies all work on that one model, with reserveState, m_reserving and m_isVipDownClick
 * deciding what a tap may do. Callbacks that need the page hold it weakly and do nothing once it
 * has gone. The bar has to exist before the subviews, and the tab row before anything that asks
 * for dockOffset().
 */
#include "gamedetail/BTGameDetailVC.h"

#include "kernel/models/ActModel.h"
#include "api/facades/GameApi.h"
#include "api/request/ApiFunc.h"
#include "api/transport/HTTP.h"
#include "api/transport/HTTPError.h"
#include "api/transport/PlatformHosts.h"
#include "kernel/models/CommentModel.h"
#include "screenparts/comments/SendReplyView.h"
#include "community/WriteCommentVC.h"
#include "kernel/models/GameModel.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseScrollView.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/base/NavView.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/RootTabBar.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/LimitTimeText.h"
#include "kernel/util/ToolClass.h"
#include "kernel/util/VideoHost.h"
#include "screenparts/detail/DetailPageParts.h"
#include "screenparts/detail/ReserveTips.h"
#include "gamedetail/GameHeadView.h"
#include "gamedetail/H5PlayyingVC.h"
#include "screenparts/detail/ZFCustomControlView.h"
#include "gamedetail/gifts/BTGiftScroll.h"
#include "gamedetail/tabs/BTActScroll.h"
#include "gamedetail/tabs/BTWelfareTableView.h"
#include "gamedetail/tabs/GameServerView.h"
#include "gamedetail/DownPersonalView.h"
#include "screenparts/install/InstallLink.h"
#include "screenparts/install/VipDownSteadySignAppView.h"
#include "gamedetail/ZRVipDownLoadTipView.h"
#include "messages/GameReplyVC.h"
#include "messages/ServiceVC.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text16.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Url.h"
#include "platform/services/Pasteboard.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/VideoPlayerController.h"
#include "platform/services/VideoPlayerManager.h"
#include "platform/foundation/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WebView.h"
#include "rebate/ApplyGameVC.h"
#include "screenparts/router/ScreenOpeners.h"

namespace {

double detailFit(double value) { return UI::Screen::fitted(value); }

// For texts put together in this code; entries read from the two tables below are used without it.
Fnd::Str detailText(const Fnd::Str& text) { return Fnd::Str(ZMChineseConvert::languageAutoConvert(text)); }

// An entry of the game-detail table (shown as the table has it); the fallback when the table
// has none.
Fnd::Str detailTable(std::size_t index, const char* fallback) { return DetailPageParts::gameDetailText(index, fallback); }

Fnd::Str homeTable(std::size_t index, const char* fallback) { return DetailPageParts::homeText(index, fallback); }

void detailToast(const Fnd::Str& text) { DetailPageParts::toast(text); }

Fnd::Str replyMsg(const Fnd::Json& reply) { return DetailPageParts::replyMsg(reply); }

bool replyOk(const Fnd::Json& reply) { return DetailPageParts::replyOk(reply); }

// The empty-text test: nil, "", "(null)".
bool isEmptyText(const Fnd::Str& text) { return !Fnd::isValidText(text); }

double statusBarHeight() { return UI::Screen::main().statusBarHeight(); }
// A status bar of 20 gives 64, one of 44 gives 88. Dock offset, pager height and the top of a page
// without video are all measured from it.
double navHeight() { return statusBarHeight() + 44; }
// Judged by the status bar alone: taller than 20 means 34 points are kept free at the bottom, so
// 44 gives 34 and 20 gives 0.
double homeIndicator() { return statusBarHeight() > 20 ? 34 : 0; }

std::shared_ptr<UI::Label> detailLabel(const Gfx::Rect& frame, const Gfx::Font& font, std::uint32_t colour,
    Gfx::TextAlignment alignment = Gfx::TextAlignment::Left)
{
    auto label = UI::Label::make(frame);
    label->setFont(font);
    label->setTextColor(ToolClass::colorWithHex(colour));
    label->setTextAlignment(alignment);
    return label;
}

}

BTGameDetailVC::~BTGameDetailVC() = default;

// The one-second countdown repeats until it is invalidated, so it has to be stopped here; its weak
// block would otherwise go on firing with no page to update. The base class is torn down last.
void BTGameDetailVC::dealloc()
{
    stopCountDown();
    if (m_vipDownClickTimer)
        m_vipDownClickTimer->invalidate();
    BaseVC::dealloc();
}

// Offset of the outer scroll at which the tab row rests right under the navigation bar: a row at y
// 500 with navHeight() 88 docks at 412. Before the row exists the answer is 0.
double BTGameDetailVC::dockOffset() const { return btnView ? btnView->frame().y() - navHeight() : 0; }

// Height left for a tab once the tab row is docked: a screen of 812 with a status bar of 44 gives
// 812 - 88 - 64 - 50 - 34 = 576, the 50 being the tab row. The pager and its tab pages all take
// their height from here, so they stay equal.
double BTGameDetailVC::pagerHeight() const
{
    return UI::Screen::main().height() - navHeight() - 64 - 50 - homeIndicator();
}

// --- Load and layout

void BTGameDetailVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    m_isHaveVideo = false;
    m_isUserVip = false;
    m_isGameSign = true;
    m_isVipDownClick = true;
    makeScrolls(Gfx::Color::whiteColor());

    // Made with an empty frame; layoutTabs() gives it its size and its game once the reply is in.
    m_welfareTableView = BTWelfareTableView::make(Gfx::Rect {});
    m_welfareTableView->setDelegate(sharedAs<BTGameDetailVC>());
    subMainScroll->addSubview(m_welfareTableView);

    // Comes after the welfare view is made, because building the page runs layoutTabs(), which
    // counts on that view.
    getInfo();
    mainScroll->setCanScroll(true);
    observeNotifications();
}

void BTGameDetailVC::observeNotifications()
{
    std::weak_ptr<BTGameDetailVC> weak = sharedAs<BTGameDetailVC>();
    // Weak and without a type, so registering with the centre does not keep the page alive.
    std::weak_ptr<const void> owner = weak;
    // "leaveTop" is handled by the outer scroll itself once it docks (BaseScrollView).
    Fnd::NotificationCenter::defaultCenter().addObserver(owner, "vipDownRequestGameId", nullptr,
        [weak](const Fnd::Notification& note) {
            if (auto self = weak.lock())
                self->getPersonalUrl(note.userInfo);
        });
}

void BTGameDetailVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
    // Only takes back the flag set in viewWillDisappear(). The video was stopped there and waits
    // under its cover for a tap.
    if (player)
        player->setViewControllerDisappear(false);
}

void BTGameDetailVC::viewWillDisappear(bool animated)
{
    BaseVC::viewWillDisappear(animated);
    // Ends the five-second hold on repeated taps, so the page does not come back with the download
    // still blocked.
    vipDownClickTimerRemove();
    if (player) {
        // The page's screen goes with it: the video leaves the window first.
        player->enterFullScreen(false, false);
        player->stop();
        player->setViewControllerDisappear(true);
        // A stopped preview shows its cover again, whose tap plays it.
        showVideoCover();
    }
}

// Landscape is allowed only while the video fills the screen; without a player, or with the video
// in its place on the page, the answer is portrait.
unsigned BTGameDetailVC::supportedInterfaceOrientations() const
{
    if (player && player->isFullScreen())
        return AppDelegate::OrientationLandscapeLeft | AppDelegate::OrientationLandscapeRight;
    return AppDelegate::OrientationPortrait;
}

void BTGameDetailVC::getInfo() { requestInfo(); }

void BTGameDetailVC::infoNotLoaded() { keepWayOut(); }

// Reached when the load fails and when the reply is refused. A bar that is already there is kept,
// so a second failure does not stack another on top.
void BTGameDetailVC::keepWayOut()
{
    // An empty page keeps an opaque bar with its back button, so a presented page can close.
    if (!navView)
        initBarManager();
}

// Each good reply replaces gameModel and the tab counts, but the subviews are built only for the
// first one, guarded by m_built. A refused reply, or one whose data is not an object, shows its
// message and leaves the model as it was.
void BTGameDetailVC::infoArrived(const Fnd::Json& reply)
{
    Fnd::logDebug([&] {
        // A logged-in user's H5 game address carries the session: the log shows it without.
        Fnd::Json shown = reply;
        const Fnd::Json& address = reply["data"]["game_download_url"];
        // The entries are tested for null because a reply need not be an object. Only the copy is
        // changed; the parsing below still reads the full address from `reply`.
        auto* entries = shown.mutableEntries();
        auto data = entries ? entries->find("data") : Fnd::Json::ObjectType::iterator {};
        if (entries && data != entries->end() && address.isText())
            data->second.set("game_download_url", Fnd::Json(HTTP::loggableURL(address.text())));
        return "gameinfo reply " + shown.description();
    });
    const Fnd::Json& data = reply["data"];
    if (!replyOk(reply) || !data.isObject()) {
        detailToast(replyMsg(reply));
        keepWayOut();
        return;
    }
    gameModel = GameModel::modelWithDict(data);
    const GameModel& game = *gameModel;
    // The discount entry counts as one more activity: a list of 3 with game_type 2 and
    // hide_discount_label 0 gives "4", while the same list with game_type 1 stays "3". Anything
    // but an array counts as 0.
    std::size_t activities = game.activity.isArray() ? game.activity.size() : 0;
    if (game.game_type != 1 && game.hide_discount_label == 0)
        activities += 1;
    m_actNumStr = Fnd::Str(std::to_string(activities));
    m_giftNumStr = Fnd::Str(std::to_string(game.cardlist.isArray() ? game.cardlist.size() : 0));
    m_isHaveVideo = Fnd::isValidText(game.video_url);
    if (!m_built) {
        m_built = true;
        // An earlier failed load may have left a bar made without a game. It is replaced, since
        // its alpha, its limit height and the hidden state of its share button were all chosen
        // before the game was known.
        if (navView) {
            navView->removeFromSuperview();
            navView = nullptr;
        }
        // The bar goes first, as initSubview() writes the game's name into it.
        initBarManager();
        initSubview();
    }
}

// Depends on m_isHaveVideo and gameModel, so both must be set before the call. With a video the
// bar starts at 0 and scrollViewDidScroll() feeds it the offset from then on; without one it gets
// 2 against a limit of 1, and scrollViewDidScroll() leaves it there.
void BTGameDetailVC::initBarManager()
{
    std::weak_ptr<BTGameDetailVC> weak = sharedAs<BTGameDetailVC>();
    makeNavView();
    if (m_isHaveVideo) {
        navView->limitHeight = detailFit(160);
        navView->setNavAlpha(0);
    } else {
        navView->limitHeight = 1;
        navView->setNavAlpha(2);
    }
    // On a page whose game did not load there is nothing to share, and to_share() would return at
    // once.
    navView->shareBtn()->setHidden(!gameModel);
    navView->shareClick = [weak] {
        if (auto self = weak.lock())
            self->to_share();
    };
}

// Stacks the sections from top to bottom, with `top` as the next free y. Needs gameModel and
// navView. The order of the calls is the order on screen, and the tab row has to be placed before
// the pager, the content size and the dock offset are worked out from its frame.
void BTGameDetailVC::initSubview()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    std::weak_ptr<BTGameDetailVC> weak = sharedAs<BTGameDetailVC>();
    double top = navHeight();
    if (m_isHaveVideo)
        addVideoArea(top);

    headView = GameHeadView::make(Gfx::Rect { 0, top, W, 94 }, gameModel);
    headView->layer().setCornerRadius(detailFit(10));
    headView->setClipsToBounds(true);
    headView->askClick = [weak](const std::shared_ptr<GameModel>&) {
        if (auto self = weak.lock())
            self->to_ask();
    };
    mainScroll->addSubview(headView);
    top = headView->frame().maxY();
    navView->setTitle(gameModel->gamename);

    if (showsFlashStrip(*gameModel))
        addFlashStrip(top);
    addVoucherBar(top);

    m_gameOpenServerView = GameServerView::make(Gfx::Rect { 15, top, W - 30, 100 }, gameModel);
    m_gameOpenServerView->setBackgroundColor(ToolClass::colorWithHex(0xF4F4F4));
    m_gameOpenServerView->layer().setCornerRadius(8);
    m_gameOpenServerView->setClipsToBounds(true);
    mainScroll->addSubview(m_gameOpenServerView);

    addDownView();
    addTabBar(m_gameOpenServerView->frame().maxY());

    // The outer scroll ends exactly where the bottom bar begins, so the bar covers none of its
    // content.
    mainScroll->setFrame({ 0, 0, W, H - detailFit(64) - homeIndicator() });
    subMainScroll->setFrame({ 0, btnView->frame().maxY(), W, pagerHeight() });
    // The content ends with the pager. Where detailFit(64) is 64, content height less visible
    // height comes to btnView's y less navHeight(), which is dockOffset(): the page can scroll
    // just far enough to dock the tab row. A change to either height has to keep this balance.
    mainScroll->setContentSize({ W, subMainScroll->frame().maxY() });
    layoutTabs();

    // Chooses the opening tab. Any value other than "card" or "activity" stays on the welfare
    // page, which layoutTabs() has just placed, so only the tab titles need their style.
    if (showBtnType == "card")
        to_gameGift1();
    else if (showBtnType == "activity")
        to_gameAct1();
    else
        updateBtnView(1);
}

// The video begins at y 0, behind the navigation bar, so `top` is replaced and not added to: on a
// width of 375 the header starts at 375 * 9 / 16 = 210.9.
void BTGameDetailVC::addVideoArea(double& top)
{
    const double W = UI::Screen::main().width();
    const double V = W * 9 / 16;
    // Begins one point above the video's lower edge. The header is added later and covers the
    // strip except at its rounded upper corners, where black shows through instead of the page
    // colour.
    auto strip = UI::View::make({ 0, V - 1, W, detailFit(16) });
    strip->setBackgroundColor(Gfx::Color::black());
    mainScroll->addSubview(strip);
    containerView = UI::ImageView::make({ 0, 0, view()->frame().width(), view()->frame().width() * 9 / 16 });
    containerView->setBackgroundColor(ToolClass::colorWithHex(0xDCDCDC));
    mainScroll->addSubview(containerView);

    // Both conditions are needed for the video to start by itself. Off WiFi, or with video_open at
    // another value, the cover is shown and nothing plays until it is tapped.
    if (Svc::VideoPlayerController::networkStatusText().find("WiFi") != std::string::npos
        && AppDelegate::shared().video_open == "1") {
        setupPlayer();
    } else {
        showVideoCover();
    }
    top = V;
}

// Made on first need and merely shown again after that. A video that started by itself has no
// cover yet, so the first call may well come from viewWillDisappear(). Without a video area it
// does nothing.
void BTGameDetailVC::showVideoCover()
{
    if (!containerView)
        return;
    if (!videoPlayBtn) {
        const Gfx::Rect area = containerView->frame();
        const double W = area.width();
        const double V = area.height();
        std::weak_ptr<BTGameDetailVC> weak = sharedAs<BTGameDetailVC>();
        videoPlayBtn = UI::Button::make({ 0, 0, W, V });
        videoPlayBtn->setBackgroundColor(Gfx::Color::clear());
        videoPlayBtn->addTarget(weak, [weak] {
            if (auto self = weak.lock())
                self->setupPlayer();
        }, UI::ControlEventTouchUpInside);
        auto cover = UI::ImageView::make({ 0, 0, W, V });
        cover->setImageWithURL(coverURL(), UI::Image::named("video_temp_pic"));
        videoPlayBtn->addSubview(cover);
        double side = detailFit(44);
        auto play = UI::ImageView::make({ (W - side) / 2, (V - side) / 2, side, side });
        play->setImage(UI::Image::named("MMVideoPreviewPlay"));
        videoPlayBtn->addSubview(play);
        mainScroll->addSubview(videoPlayBtn);
    }
    videoPlayBtn->setHidden(false);
}

std::string BTGameDetailVC::coverURL() const
{
    return VideoHost::frameURL(gameid);
}

// All three conditions must hold: flash_type 5 still shows the strip, 6 does not, and game_type 1
// never does.
bool BTGameDetailVC::showsFlashStrip(const GameModel& game)
{
    return game.is_flash == 1 && game.flash_type <= 5 && game.game_type != 1;
}

void BTGameDetailVC::addFlashStrip(double& top)
{
    std::weak_ptr<BTGameDetailVC> weak = sharedAs<BTGameDetailVC>();
    const double h = detailFit(25);
    m_flashDiscountView = UI::View::make({ detailFit(90), top, detailFit(207), h });
    m_flashDiscountView->layer().setCornerRadius(detailFit(3));
    m_flashDiscountView->setClipsToBounds(true);
    m_flashDiscountView->setBackgroundColor(ToolClass::colorWithHex(0xFF8D2C));
    m_flashDiscountView->layer().setBorderWidth(0.5);
    m_flashDiscountView->layer().setBorderColor(ToolClass::colorWithHex(0xFF8D2C));
    auto icon = UI::ImageView::make({ detailFit(3), detailFit(5), detailFit(16), detailFit(16) });
    icon->setImage(UI::Image::named("LimitedDiscount_11"));
    m_flashDiscountView->addSubview(icon);
    auto caption = detailLabel({ detailFit(19), 0, detailFit(53), h }, Gfx::Font::system(detailFit(12)), 0xFFFFFF,
        Gfx::TextAlignment::Center);
    caption->setText(detailText("限时折扣"));
    m_flashDiscountView->addSubview(caption);
    m_commendLimitedTitle = detailLabel({ detailFit(74), 0, detailFit(207) - detailFit(74), h },
        Gfx::Font::system(detailFit(12)), 0xFF8D2C, Gfx::TextAlignment::Center);
    m_commendLimitedTitle->setBackgroundColor(ToolClass::colorWithHex(0xFFF0D9));
    m_flashDiscountView->addSubview(m_commendLimitedTitle);
    mainScroll->addSubview(m_flashDiscountView);

    m_endTime = static_cast<std::int64_t>(Fnd::Json(gameModel->flash_discount_endtime).int64Value());
    // Called once by hand because the timer first fires after a second; until then the label would
    // stand empty.
    timerRun();
    // Holds the page weakly; stopped when the page goes.
    m_timer = Fnd::Timer::make(1, true, [weak](Fnd::Timer&) {
        if (auto self = weak.lock())
            self->timerRun();
    });
    // The common mode keeps the countdown moving while a finger drags a scroll view.
    Fnd::RunLoop::main().addTimer(m_timer, Fnd::RunLoopMode::Common);
    // The strip adds its own gap of 10, so a page without it has no hole between header and
    // voucher bar.
    top = m_flashDiscountView->frame().maxY() + 10;
}

// Clears the pointer as well, so a further call finds nothing to stop.
void BTGameDetailVC::stopCountDown()
{
    if (m_timer) {
        m_timer->invalidate();
        m_timer = nullptr;
    }
}

// `d` is the end time less the current time. Exactly 0 already counts as expired; only a positive
// rest is worded as time left.
Fnd::Str BTGameDetailVC::countDownText(std::int64_t d)
{
    if (d <= 0)
        return Fnd::Str("已过期");
    return Fnd::Str("距结束" + LimitTimeText::remaining(d, true));
}

// An end time under 1000, 0 included, counts as not set: the label is left alone instead of
// claiming that the offer has expired.
void BTGameDetailVC::timerRun()
{
    if (m_endTime < 1000 || !m_commendLimitedTitle)
        return;
    m_commendLimitedTitle->setText(countDownText(m_endTime - ToolClass::getCurrentTime()));
}

// The text test comes first and the number test second: "0" is a valid text but gives no bar,
// while "0.5" does.
bool BTGameDetailVC::hasVoucherContent(const GameModel& game)
{
    return Fnd::isValidText(game.coupon_amount) && Fnd::Json(game.coupon_amount).doubleValue() > 0;
}

// The bar is added in either case, but without vouchers it keeps height 0 and takes no gap: a
// `top` of 300 stays 300. With vouchers it is 32 high and leaves 10 below, so 300 becomes 342.
void BTGameDetailVC::addVoucherBar(double& top)
{
    const double W = UI::Screen::main().width();
    std::weak_ptr<BTGameDetailVC> weak = sharedAs<BTGameDetailVC>();
    m_couponBtnView = UI::Button::make({ 15, top, W - 30, 0 });
    m_couponBtnView->setBackgroundColor(ToolClass::colorWithHex(0xFFEFEF));
    m_couponBtnView->layer().setCornerRadius(3);
    m_couponBtnView->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->toCoupon();
    }, UI::ControlEventTouchUpInside);
    mainScroll->addSubview(m_couponBtnView);
    const GameModel& game = *gameModel;
    if (!hasVoucherContent(game)) {
        top = m_couponBtnView->frame().maxY();
        return;
    }
    const double barW = W - 30;
    m_couponBtnView->setFrame({ 15, top, barW, 32 });
    auto image = UI::ImageView::make({ 0, 0, 65, 32 });
    image->setImage(UI::Image::named("gameXQCoupon"));
    m_couponBtnView->addSubview(image);
    auto amount = detailLabel({ image->frame().maxX() + 15, 0, 90, 32 }, Gfx::Font::system(12), 0xFC1E3E);
    Fnd::Str amountText(Fnd::format("￥%@", game.coupon_amount));
    // The large font covers the amount only. Its length is counted in UTF-16 units, not UTF-8
    // bytes: for "50" that is 2, and the 1 skips the ￥ sign in front.
    amount->setAttributedText(ToolClass::labelFont(amountText, Gfx::Font::boldSystem(23),
        Fnd::Text16::toUtf16(game.coupon_amount.utf8()).size(), 1));
    m_couponBtnView->addSubview(amount);
    auto count = detailLabel({ amount->frame().maxX() + 5, 6, 90, 26 }, Gfx::Font::system(12), 0xFC1E3E);
    count->setText(Fnd::Str(Fnd::format("共%@张", game.coupon_num)));
    m_couponBtnView->addSubview(count);
    auto go = detailLabel({ barW - 135, 0, 130, 32 }, Gfx::Font::system(12), 0xFC1E3E, Gfx::TextAlignment::Right);
    go->setText(detailText("去领券>"));
    m_couponBtnView->addSubview(go);
    if (game.coupon_new == 1) {
        // The negative y lets the badge stand out above the bar's top edge, so the bar must not
        // clip its subviews or the badge would be cut off.
        m_couponNewLab = detailLabel({ barW - detailFit(30), -detailFit(12), detailFit(30), detailFit(18) },
            Gfx::Font::system(detailFit(11)), 0xFFFFFF, Gfx::TextAlignment::Center);
        m_couponNewLab->setBackgroundColor(Gfx::Color::rgb(0xFF0000));
        m_couponNewLab->setText(detailText("新"));
        m_couponNewLab->layer().setCornerRadius(detailFit(18) / 2);
        // Three corners are rounded; the lower left one stays square, which gives the badge the
        // look of a speech bubble.
        m_couponNewLab->layer().setMaskedCorners(UI::Layer::MinXMinY | UI::Layer::MaxXMinY | UI::Layer::MaxXMaxY);
        m_couponNewLab->setClipsToBounds(true);
        m_couponBtnView->addSubview(m_couponNewLab);
    }
    top = m_couponBtnView->frame().maxY() + 10;
}

// Splits the width, less 20 at each side, into three columns. On a width of 375 a column is 335 /
// 3 = 111.7, and the indicator line, 15 wide, starts at 20 + 55.8 - 7.5 = 68.3, centred under the
// first tab.
void BTGameDetailVC::addTabBar(double top)
{
    const double W = UI::Screen::main().width();
    const double bw = (W - 40) / 3;
    auto tabs = makeTabRow(top, 50, 10, { detailText("福利"), detailText("活动"), detailText("礼包") },
        { 20 + bw / 2 - 7.5, 47, 15, 3 });
    // The order must match the button array in activateTab(), where 0 is welfare, 1 activities and
    // 2 gifts.
    gameWelfareBtn = tabs[0];
    gameActBtn = tabs[1];
    gameGiftBtn = tabs[2];
    // A title with a count, such as 活动(12), may be wider than its column and then shrinks to fit.
    for (const auto& tab : tabs)
        tab->titleLabel()->setAdjustsFontSizeToFitWidth(true);
}

// --- Tabs

void BTGameDetailVC::activateTab(int index)
{
    if (!btnView)
        return;
    const std::shared_ptr<UI::Button> buttons[] = { gameWelfareBtn, gameActBtn, gameGiftBtn };
    std::weak_ptr<BTGameDetailVC> weak = sharedAs<BTGameDetailVC>();
    Gfx::Rect tab = buttons[index]->frame();
    UI::View::animate(0.15, [weak, index, tab] {
        auto self = weak.lock();
        if (!self)
            return;
        self->updateBtnView(index + 1);
        // Centres the line under the tab: a tab at x 130 with width 112 puts it at 130 + 56 - 7.5
        // = 178.5.
        self->orangeLine->setFrame({ tab.x() + tab.width() / 2 - 7.5, tab.maxY() - 3, 15, 3 });
    });
    const double W = UI::Screen::main().width();
    // The tabs lie side by side in the pager: on a width of 375 the gift tab, index 2, starts at x
    // 750.
    const Gfx::Rect page { index * W, 0, W, pagerHeight() };
    // The activity and gift tabs join the pager on their first activation.
    auto placeTab = [&](const auto& tab) {
        // Does for a late tab what layoutTabs() does for the welfare tab: size, game, and a place
        // among the outer scroll's nested tabs. Without that last step the tab's list would not
        // take part in the hand-over between outer and inner scrolling.
        tab->setDelegate(sharedAs<BTGameDetailVC>());
        subMainScroll->addSubview(tab);
        tab->setFrame(page);
        tab->mainScroll()->setFrame({ 0, 0, W, pagerHeight() });
        tab->setGameModel(gameModel);
        mainScroll->addNestedTab(tab);
        return tab;
    };
    if (index == 1 && !actScrollView)
        actScrollView = placeTab(BTActScroll::make(Gfx::Rect {}));
    if (index == 2 && !giftScrollView)
        giftScrollView = placeTab(BTGiftScroll::make(Gfx::Rect {}));
    // While the tab row is not docked, the welfare list goes back to its top, so it does not stand
    // half scrolled below a header that is still in view.
    if (mainScroll->contentOffset().y < dockOffset())
        m_welfareTableView->tableView()->setContentOffset({ 0, 0 });
}

// Runs after the tab row is placed, because dockOffset() reads its frame and would answer 0
// without it. Only the welfare tab is set up here; the other two receive the game when
// activateTab() makes them.
void BTGameDetailVC::layoutTabs()
{
    const double W = UI::Screen::main().width();
    std::weak_ptr<BTGameDetailVC> weak = sharedAs<BTGameDetailVC>();
    m_welfareTableView->setFrame({ 0, 0, W, pagerHeight() });
    m_welfareTableView->tableView()->setFrame({ 0, 0, W, pagerHeight() });
    m_welfareTableView->setGameModel(gameModel);
    m_welfareTableView->setAskClick([weak](const std::shared_ptr<GameModel>&) {
        if (auto self = weak.lock())
            self->to_ask();
    });
    // Nested scrolling: docked at D the shown tab's list scrolls; "leaveTop" hands back.
    mainScroll->setDockOffset(dockOffset());
    mainScroll->addNestedTab(m_welfareTableView);
    mainScroll->setHandBackTab(m_welfareTableView);
}

// 活动 with a count of "3" becomes 活动(3); a count of "0" leaves the bare word.
Fnd::Str BTGameDetailVC::tabTitle(const char* word, const Fnd::Str& count)
{
    return Fnd::Json(count).intValue() >= 1 ? Fnd::Str(Fnd::format("%@(%@)", detailText(word), count)) : detailText(word);
}

// `selected` is 1 for welfare, 2 for activities, 3 for gifts. All three titles are styled on each
// call, so the tab chosen before loses its blue and its bold font without anyone remembering which
// it was.
void BTGameDetailVC::updateBtnView(int selected)
{
    if (!gameWelfareBtn)
        return;
    const Gfx::Color plain = ToolClass::colorWithHex(0x222222);
    const Gfx::Color blue = ToolClass::colorWithHex(0x288DFF);
    auto style = [&](const std::shared_ptr<UI::Button>& button, const Fnd::Str& title, bool counted, bool chosen) {
        const Gfx::Color colour = chosen ? blue : plain;
        button->titleLabel()->setFont(chosen ? Gfx::Font::boldSystem(16) : Gfx::Font::system(16));
        if (!counted) {
            button->setTitle(title);
            button->setTitleColor(colour);
            return;
        }
        // The base attributes cover the whole title and carry the colour; the smaller font is laid
        // over the count afterwards, so the count keeps the tab's colour.
        Gfx::TextAttributes whole;
        whole.font = chosen ? Gfx::Font::boldSystem(16) : Gfx::Font::system(16);
        whole.color = colour;
        Gfx::AttributedText text(title.utf8(), whole);
        // The count in parentheses, from the third character on, in a smaller font.
        Gfx::TextAttributes count;
        count.font = Gfx::Font::system(13);
        // A bare 活动 has length 2 and nothing to shrink. 活动(3) has length 5, which gives a range
        // from 2 with length 3. The rule rests on both counted words being two characters long.
        if (text.length() > 2)
            text.addAttributes({ 2, text.length() - 2 }, count);
        button->setTitle(title);
        button->setAttributedTitle(text);
    };
    style(gameWelfareBtn, detailText("福利"), false, selected == 1);
    style(gameActBtn, tabTitle("活动", m_actNumStr), true, selected == 2);
    style(gameGiftBtn, tabTitle("礼包", m_giftNumStr), true, selected == 3);
}

void BTGameDetailVC::scrollViewDidScroll(UI::ScrollView& scroll)
{
    // Comparing addresses lets only the outer scroll fade the bar; another scroll view that
    // reports here changes nothing.
    if (&scroll == mainScroll.get() && m_isHaveVideo && navView)
        navView->setNavAlpha(scroll.contentOffset().y);
}

// --- Vouchers, share, video

void BTGameDetailVC::toCoupon()
{
    // The badge is hidden on this page only; the model keeps its coupon_new value.
    if (m_couponNewLab)
        m_couponNewLab->setHidden(true);
    // The id from the loaded game is preferred; the one the page was opened with serves until
    // there is a game.
    DetailPageParts::toGameVochers(*this, gameModel ? gameModel->gameid : gameid);
}

// Shares the game's own page with the header's icon if the reply gave such an address, otherwise
// the web host's front page with the channel id as `tgid` and the app's share icon.
void BTGameDetailVC::to_share()
{
    if (!gameModel)
        return;
    Svc::ShareItems items;
    if (Fnd::isValidText(gameModel->gameinfo_page)) {
        items.url = gameModel->gameinfo_page;
        // The icon is taken from the header as it stands, so nothing is loaded again; without a
        // header the sheet goes out with no picture.
        if (headView && headView->headImg())
            items.image = headView->headImg()->image();
    } else {
        std::string host = Fnd::Config::shared().text("web.host", "www.zentho.com");
        std::string page = "https://" + host + "/?" + Fnd::Url::buildQuery({ { "tgid", Fnd::Str(ApiFunc::gettgid()) } });
        items.url = Fnd::Str(ApiFunc::urlManage(page));
        items.image = UI::Image::named("shareIcon.png");
    }
    items.text = detailText(Fnd::Str(Fnd::format("我在Zentho游戏发现好玩的游戏《%@》", gameModel->gamename)));
    // Copied out for the completion block, which touches nothing of the page and so still works
    // after the page has closed.
    const Fnd::Str text = items.text;
    const Fnd::Str link = items.url;
    Svc::ShareSheet::shared().present(items, Svc::ShareSheet::appExcludedActivityTypes(), [text, link](const Svc::ShareSheetResult& result) {
        if (result.completed) {
            detailToast("分享成功！");
            return;
        }
        // Every result other than completed ends here. Text and link are joined with nothing
        // between them and put on the pasteboard, as the message then says.
        Svc::Pasteboard::general().setString(Fnd::Str(Fnd::format("%@%@", text, link)));
        detailToast("分享失败，内容已复制，可用其他方式分享给好友");
    });
}

// Makes a new manager, player and set of controls on each call and lets them take the place of the
// earlier ones. That is how a tap on the cover starts the video again after viewWillDisappear()
// has stopped it.
void BTGameDetailVC::setupPlayer()
{
    if (!containerView || !gameModel)
        return;
    std::weak_ptr<BTGameDetailVC> weak = sharedAs<BTGameDetailVC>();
    auto manager = Svc::VideoPlayerManager::make();
    manager->setShouldAutoPlay(false);
    player = Svc::VideoPlayerController::make(manager, containerView);
    controlView = ZFCustomControlView::make();
    player->setControlView(controlView);
    controlView->coverImageView->setImageWithURL(coverURL(), UI::Image::named("video_temp_pic"));
    player->setPauseWhenAppResignActive(false);
    player->setAutoPlayOnMobileNetwork(false);
    player->setShouldAutoPlay(true);
    // The cover goes away only when enough of the video has loaded to play through, not at the
    // tap, so it bridges the wait. A video that started by itself may have no cover, hence the
    // test.
    player->playerLoadStateChanged = [weak](Svc::VideoPlayerManager::LoadState state) {
        auto self = weak.lock();
        if (self && state == Svc::VideoPlayerManager::LoadState::PlaythroughOK && self->videoPlayBtn)
            self->videoPlayBtn->setHidden(true);
    };
    // Held weakly because the block below is kept by the player; a strong pointer there would tie
    // the manager's life to that block.
    std::weak_ptr<Svc::VideoPlayerManager> weakManager = manager;
    player->playerDidToEnd = [weak, weakManager] {
        auto self = weak.lock();
        if (!self || !self->player)
            return;
        if (auto playing = weakManager.lock())
            playing->replay();
        self->player->playTheNext();
        if (self->player->isLastAssetURL())
            self->player->stop();
        else
            self->controlView->showTitle(self->gameModel->gamename, Fnd::Str(""), 2);
    };
    // The address follows the callbacks, so a load state reported straight away already finds its
    // handler.
    player->setAssetURL(gameModel->video_url);
    controlView->showTitle(gameModel->gamename, Fnd::Str(""), 0);
    manager->play();
}

// --- What the tab views ask

void BTGameDetailVC::btWelfareScroll_toActDetail(const std::shared_ptr<ActModel>& act)
{
    if (!act)
        return;
    // Entries with 攻略 as title2 open by their id through the jump router; the rest take the
    // ordinary way to an activity's detail.
    if (act->title2 == "攻略") {
        JumpToAppointVC::to_activityInfo(Fnd::Json(act->id), Fnd::Str(""));
        return;
    }
    gameWelfareScroll_toActDetail(act);
}

void BTGameDetailVC::btWelfareScroll_toLogin() { to_login(); }

void BTGameDetailVC::btWelfareScroll_toMyGift() { DetailPageParts::toMyGift(*this); }

void BTGameDetailVC::btWelfareScroll_toGiftDetail(const std::shared_ptr<GiftModel>& gift) { DetailPageParts::toGiftDetail(*this, gift); }

void BTGameDetailVC::btWelfareScroll_toGameReplyVC()
{
    if (!passesLoginGate())
        return;
    auto reply = GameReplyVC::make();
    reply->setGameData(gameModel);
    pushScreen(reply);
}

void BTGameDetailVC::btWelfareScroll_toServiceVC()
{
    auto service = ServiceVC::make();
    service->backFlag = "1";
    // The service screen is presented, not pushed, so it brings a navigation controller of its
    // own.
    auto navigation = BaseNavVC::make(service);
    navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
    // Presented from the screen now in front, which need not be this page; if there is none, the
    // tap has no effect.
    if (auto current = ToolClass::getCurrentVC())
        current->presentViewController(navigation, true);
}

void BTGameDetailVC::btWelfareScroll_toApplyRebate()
{
    if (!passesLoginGate())
        return;
    pushScreen(ApplyGameVC::make());
}

void BTGameDetailVC::replyPosted(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& index)
{
    // The height is stored on the comment itself, so it is worked out again before the row
    // reloads; the new reply would otherwise be drawn into the old height.
    comment->cellHeight = BTWelfareTableView::getCellHeight(*comment);
    auto& list = m_welfareTableView->commentAry();
    // The list may have changed while the reply was being written. The row is reloaded only if the
    // index is still in range and still holds this very comment, compared by pointer; otherwise
    // the new height simply waits on the comment.
    if (index.row >= 0 && static_cast<std::size_t>(index.row) < list.size() && list[index.row] == comment)
        m_welfareTableView->tableView()->reloadRowsAtIndexPaths({ UI::IndexPath::forRow(index.row, 0) }, UI::TableViewRowAnimation::None);
}

// --- The bottom bar

void BTGameDetailVC::addDownView()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    std::weak_ptr<BTGameDetailVC> weak = sharedAs<BTGameDetailVC>();
    const GameModel& game = *gameModel;
    // The bar is taller than its buttons need by homeIndicator(), so its white reaches the lower
    // edge of the screen.
    downView = UI::View::make({ 0, H - detailFit(64) - homeIndicator(), W, detailFit(64) + homeIndicator() });
    downView->setBackgroundColor(Gfx::Color::whiteColor());
    view()->addSubview(downView);

    // Turns a member function into a tap block that holds the page weakly, so each button below
    // needs only the method's name.
    auto tapTo = [weak](void (BTGameDetailVC::*action)()) {
        return [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        };
    };

    if (!isEmptyText(reserveState) && !(reserveState == "10")) {
        downBtn = UI::Button::make({ detailFit(15), detailFit(10), W - detailFit(30), detailFit(44) });
        downBtn->layer().setCornerRadius(22);
        downBtn->setClipsToBounds(true);
        downBtn->titleLabel()->setFont(Gfx::Font::system(detailFit(18)));
        downBtn->setTitleColor(Gfx::Color::whiteColor());
        downBtn->addTarget(weak, tapTo(&BTGameDetailVC::reserveGame), UI::ControlEventTouchUpInside);
        // "0" means still open and "1" already reserved, the same two values reserveGame() acts
        // on.
        if (reserveState == "0" || reserveState == "1")
            setReserveButton(reserveState == "1");
        downView->addSubview(downBtn);
        return;
    }

    const bool premium = ApiFunc::isAppTypeVip();
    // Sized for two download buttons. Unscaled on a width of 375, each is 187.5 - 70 = 117.5 wide:
    // the first runs from 115 to 232.5, the second from 242.5 to 360, leaving 15 at the right. The
    // 115 clears the small buttons, which end at 105.
    downBtn = UI::Button::make({ detailFit(115), detailFit(10), W * 0.5 - detailFit(70), detailFit(44) });
    downBtn->layer().setCornerRadius(detailFit(22));
    downBtn->setClipsToBounds(true);
    Fnd::Str title;
    // The first match wins. In the premium app type a game under repair still reads 立即下载, and a
    // game both under repair and with a downline time shows only the repair text.
    if (premium)
        title = detailTable(7, "立即下载");
    else if (game.is_ios_lost != 0)
        title = detailTable(15, "修复中...");
    else if (!game.game_downline_time.isNil())
        title = Fnd::Str(Fnd::format("%@（%@）", detailTable(14, "立即下载"), game.game_downline_time));
    else
        title = detailTable(14, "立即下载");
    downBtn->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    downBtn->setTitleColor(Gfx::Color::whiteColor());
    downBtn->titleLabel()->setFont(Gfx::Font::system(detailFit(18)));
    downBtn->addTarget(weak, tapTo(&BTGameDetailVC::downGame), UI::ControlEventTouchUpInside);
    const bool h5 = game.game_type == 3;
    // Overrides whatever was chosen above: an H5 game is played and not installed, so neither
    // repair nor downline time matters to it.
    if (h5)
        title = homeTable(15, "开始玩");
    downBtn->setTitle(title);
    downView->addSubview(downBtn);

    // The second button appears only for sign type "3", and neither for H5 games nor in the
    // premium app type, where downGame() takes the personal install way by itself.
    if (AppDelegate::shared().game_sign_type == "3" && !h5 && !premium) {
        downBtn->setTitle(game.is_ios_lost != 0 ? detailTable(15, "修复中...") : detailText("普通下载"));
        Gfx::Rect main = downBtn->frame();
        vipDownBtn = UI::Button::make({ main.maxX() + detailFit(10), detailFit(10), main.width(), main.height() });
        vipDownBtn->layer().setCornerRadius(detailFit(22));
        vipDownBtn->setClipsToBounds(true);
        vipDownBtn->titleLabel()->setFont(Gfx::Font::system(detailFit(18)));
        vipDownBtn->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
        vipDownBtn->setTitleColor(Gfx::Color::whiteColor());
        vipDownBtn->setTitle(detailText("至尊版下载"));
        vipDownBtn->addTarget(weak, tapTo(&BTGameDetailVC::vipDownGame), UI::ControlEventTouchUpInside);
        downView->addSubview(vipDownBtn);
    } else {
        Gfx::Rect main = downBtn->frame();
        // With no second button the first one takes the whole room: 115 + W - 130 ends 15 short of
        // the right edge, where the second would have ended.
        downBtn->setFrame({ main.x(), main.y(), W - detailFit(130), main.height() });
    }

    // `x` is given unscaled. `icon` and `label` hand the inner views back to callers that change
    // them later; null means nobody needs them, as with the comment button.
    auto barButton = [&](double x, const char* image, const Fnd::Str& text, void (BTGameDetailVC::*action)(),
                         std::shared_ptr<UI::ImageView>* icon, std::shared_ptr<UI::Label>* label) {
        auto button = UI::Button::make({ detailFit(x), detailFit(2), detailFit(40), detailFit(60) });
        button->addTarget(weak, tapTo(action), UI::ControlEventTouchUpInside);
        auto iconView = UI::ImageView::make({ detailFit(7), detailFit(10), detailFit(25), detailFit(25) });
        iconView->setImage(UI::Image::named(image));
        button->addSubview(iconView);
        auto labelView = detailLabel({ 0, detailFit(35), detailFit(40), detailFit(20) }, Gfx::Font::system(detailFit(11)),
            0x666666, Gfx::TextAlignment::Center);
        labelView->setText(text);
        button->addSubview(labelView);
        downView->addSubview(button);
        if (icon)
            *icon = iconView;
        if (label)
            *label = labelView;
        return button;
    };
    writebtn = barButton(20, "qoa_home_write", detailTable(1, "点评"), &BTGameDetailVC::to_writeComment, nullptr, nullptr);
    const bool collected = game.is_favorite != 0;
    // Icon and label go into members, so that the look can be switched when the game is collected
    // or dropped.
    collectBtn = barButton(65, collected ? "qoa_home_collect2" : "qoa_home_collect1",
        collected ? detailTable(3, "已收藏") : detailTable(5, "收藏"), &BTGameDetailVC::gameCollect, &collectImg, &collectLab);
}

// The checks run in a fixed order, and the first that applies ends the call: login, H5 game,
// Android game, premium app type, app type "202", repair, then the server's error text. Moving one
// changes which message the user sees.
void BTGameDetailVC::downGame()
{
    if (!gameModel)
        return;
    const GameModel& game = *gameModel;
    auto user = TempData::getuserdata();
    auto& app = AppDelegate::shared();
    if (!user && app.unlogin_download_open != "1") {
        to_login();
        return;
    }
    if (game.game_type == 3) {
        // Asked again because unlogin_download_open lets guests download but not play: an H5 game
        // needs an account in any case.
        if (!user) {
            to_login();
        } else if (game.game_download_error == "") {
            auto playerScreen = H5PlayyingVC::make();
            playerScreen->setGameUrl(game.game_download_url);
            pushScreen(playerScreen);
        } else {
            detailToast(game.game_download_error);
        }
        return;
    }
    if (game.client_type == 1) {
        ToolClass::showMessage(detailTable(16, "此为安卓游戏，请使用安卓手机下载哦！"));
        return;
    }
    // Stands before the repair and error tests, so neither holds up a personal install.
    if (ApiFunc::isAppTypeVip()) {
        installPersonalGame();
        return;
    }
    if (ApiFunc::getAppType() == "202") {
        if (!ToolClass::isDownExternalSign(game.gameid)) {
            ToolClass::showMessage(Fnd::Str("您对此游戏下载操作太频繁！"));
            return;
        }
        const std::string link = game.game_download_presonal_url.utf8();
        // The address comes from the reply and leaves the app through openURL(), so it has to pass
        // this test first. A refused link is logged in its loggable form and nothing opens.
        if (!PlatformHosts::isAcceptedInstallLink(link)) {
            Fnd::log("game detail: external-sign link refused: " + Fnd::Url::parse(link).loggable());
            return;
        }
        // Recorded only once the link has been accepted, so a refused link does not count towards
        // the limit asked about above.
        ToolClass::addDownExternalSign(game.gameid);
        // Laid over the whole tab bar screen, not just this page, before the link is opened.
        auto tip = ZRVipDownLoadTipView::make(view()->frame());
        if (auto tabs = AppDelegate::shared().kbVC)
            tabs->view()->addSubview(tip);
        Fnd::Application::shared().openURL(link);
        return;
    }
    if (game.is_ios_lost != 0) {
        ToolClass::showMessage(detailTable(17, "打开【Zentho游戏修复工具】查看进度！"));
        return;
    }
    if (game.game_download_error == "")
        installGame();
    else
        detailToast(game.game_download_error);
}

void BTGameDetailVC::installGame()
{
    // A null answer leaves the web view of an earlier install in place. One that is returned is
    // kept in a member, so it lives on after this call.
    if (auto web = DetailPageParts::installGame(*this, gameModel, Gfx::Rect {}))
        installWebView = web;
}

// Has the guest rule of downGame() but none of its tests for repair, Android or error text; the
// button leads straight to the personal install.
void BTGameDetailVC::vipDownGame()
{
    if (!TempData::getuserdata() && AppDelegate::shared().unlogin_download_open != "1") {
        to_login();
        return;
    }
    installPersonalGame();
}

// Three ways out. Premium with a personal state above 0 orders a package for this game and shows
// its progress; a state of 0 or less offers the personal signing; a positive state in another app
// type installs the ready link, or says that it is not ready yet.
void BTGameDetailVC::installPersonalGame()
{
    auto& app = AppDelegate::shared();
    const bool premium = ApiFunc::isAppTypeVip();
    const bool holds = Fnd::Json(Fnd::Str(app.personalHaveState)).intValue() > 0;
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    if (premium && holds) {
        if (!m_isVipDownClick) {
            detailToast("安装包准备中，请等待...");
            return;
        }
        // Lowered before the order goes out, so another tap gets the waiting message until the
        // timer, the arrival notice or leaving the page raises it again.
        m_isVipDownClick = false;
        app.personalGameAdd(gameid.utf8());
        vipDownClickTimerAdd();
        // The progress view goes over the navigation controller's view and so covers the bars too.
        // Without a navigation controller the package is ordered all the same, just with no
        // progress view.
        if (auto navigation = navigationController()) {
            m_downPersonalView = DownPersonalView::make(navigation->view()->bounds(), gameModel);
            navigation->view()->addSubview(m_downPersonalView);
        }
        // Stays until getPersonalUrl() hears that this game's package is there; the end of the
        // five seconds frees the tap but does not change the title.
        downBtn->setTitle(detailText("处理中！"));
        return;
    }
    if (!holds) {
        auto offer = VipDownSteadySignAppView::make(Gfx::Rect { 0, 0, W, H });
        offer->setIconUrl(Fnd::Str(""), Fnd::Str(""));
        view()->addSubview(offer);
        return;
    }
    const std::string link = app.installUrlPersonSignApp;
    if (isEmptyText(Fnd::Str(link))) {
        detailToast("下载URL还没准备好！");
        return;
    }
    InstallLink::install(link, true);
}

// Fires once after five seconds. A timer already running is kept, so the hold is never lengthened
// by a second call.
void BTGameDetailVC::vipDownClickTimerAdd()
{
    if (m_vipDownClickTimer)
        return;
    std::weak_ptr<BTGameDetailVC> weak = sharedAs<BTGameDetailVC>();
    m_vipDownClickTimer = Fnd::Timer::scheduled(5, false, [weak] {
        if (auto self = weak.lock())
            self->vipDownClickTimerRemove();
    });
}

// Reached from the timer, from viewWillDisappear() and from getPersonalUrl(), whichever comes
// first. It allows the next tap even if no timer is running.
void BTGameDetailVC::vipDownClickTimerRemove()
{
    m_isVipDownClick = true;
    if (m_vipDownClickTimer) {
        m_vipDownClickTimer->invalidate();
        m_vipDownClickTimer = nullptr;
    }
}

void BTGameDetailVC::getPersonalUrl(const Fnd::Json& userInfo)
{
    // The notice goes to every open detail page, so each compares the id with its own. Formatting
    // it as text first lets a number 104 and a text "104" both match "104".
    if (Fnd::format("%@", userInfo["gameid"]) != gameid.utf8())
        return;
    vipDownClickTimerRemove();
    // The notice can arrive before the page has built its bar.
    if (downBtn)
        downBtn->setTitle(detailTable(14, "立即下载"));
}

// --- Reservation

void BTGameDetailVC::setReserveButton(bool reserved)
{
    downBtn->setTitle(detailText(reserved ? "已预约" : "预约"));
    downBtn->setBackgroundColor(ToolClass::colorWithHex(reserved ? 0xBBBBBB : 0x288DFF));
}

// Reserving is sent at once, while withdrawing first asks through the cancel tip. Taps are ignored
// while a request is under way, so two quick ones cannot send opposite orders.
void BTGameDetailVC::reserveGame()
{
    if (m_reserving || !gameModel)
        return;
    if (reserveState == "0") {
        setReserveButton(false);
        sendReserve(gameModel->gameid, false);
    } else if (reserveState == "1") {
        addCancelTipView(gameid);
    }
}

void BTGameDetailVC::handleReserveReply(const Fnd::Json& reply, bool cancelling)
{
    // Cleared before the reply is judged, so a refusal frees the button as well.
    m_reserving = false;
    if (!replyOk(reply)) {
        detailToast(replyMsg(reply));
        return;
    }
    const bool reserved = reply["data"]["op"].isText() && reply["data"]["op"].text() == "reserve";
    // The reply's `op` has to agree with what was asked. A reservation answered with anything but
    // "reserve", or a withdrawal answered with "reserve", leaves state, button and listener
    // untouched.
    if (cancelling == reserved)
        return;
    if (!cancelling)
        addSuccessTipView(ReserveTips::couponName(reply["data"]));
    // The listener gets the same id for a reservation and for its withdrawal; it learns that
    // something changed, not which way.
    if (reserveChange)
        reserveChange(gameid);
    reserveState = cancelling ? "0" : "1";
    setReserveButton(!cancelling);
}

// The confirm button's tag carries the id over to cancelTipClick(). If no button comes back, tag
// and member stay as they were.
void BTGameDetailVC::addCancelTipView(const Fnd::Str& gameId)
{
    if (auto button = ReserveTips::showCancel(*this, m_cancelTipView, &BTGameDetailVC::closeCancelTipView, &BTGameDetailVC::cancelTipClick)) {
        // The confirmation carries the id as a whole number: "0104" is 104, "abc" is 0.
        button->setTag(Fnd::Json(gameId).int64Value());
        m_cancelConfirmBtn = button;
    }
}

void BTGameDetailVC::closeCancelTipView() { ReserveTips::close(m_cancelTipView); }

void BTGameDetailVC::cancelTipClick()
{
    // Needs an open tip and no request under way; since sendReserve() raises m_reserving at once,
    // a double tap sends one withdrawal.
    if (!m_cancelTipView || m_reserving)
        return;
    closeCancelTipView();
    sendReserve(Fnd::Str(std::to_string(m_cancelConfirmBtn->tag())), true);
}

// m_reserving goes up before the request, and each of the three answers lowers it, the first
// through handleReserveReply(). An answer that left it up would make the reservation button deaf
// for the rest of the page's life.
void BTGameDetailVC::sendReserve(const Fnd::Str& id, bool cancelling)
{
    m_reserving = true;
    std::weak_ptr<BTGameDetailVC> weak = sharedAs<BTGameDetailVC>();
    GameApi::newGameReserve(
        id,
        [weak, cancelling](const Fnd::Json& reply) {
            if (auto self = weak.lock())
                self->handleReserveReply(reply, cancelling);
        },
        [weak](const Fnd::Json&) {
            // This answer leads to the login screen. The flag is lowered first, so the user can
            // tap again after logging in.
            if (auto self = weak.lock()) {
                self->m_reserving = false;
                self->to_login();
            }
        },
        [weak](const HTTPError&) {
            // A failed request leaves reserveState and the button as they were, and the same tap
            // can be tried again.
            if (auto self = weak.lock())
                self->m_reserving = false;
        });
}

void BTGameDetailVC::closeSuccessTipView() { ReserveTips::close(m_SuccessTipView); }

void BTGameDetailVC::addSuccessTipView(const Fnd::Str& couponName)
{
    // Without a game the tip gets an empty icon address and a missing name.
    ReserveTips::showSuccess(*this, m_SuccessTipView, couponName, gameModel ? gameModel->gameicon.utf8() : std::string(),
        gameModel ? Fnd::Json(gameModel->gamename) : Fnd::Json(), &BTGameDetailVC::closeSuccessTipView);
}

// --- Comments

void BTGameDetailVC::publishSuccess()
{
    // The comments are part of the welfare tab's list, so that list is loaded again to show the
    // new one.
    if (m_welfareTableView)
        m_welfareTableView->tableRefresh();
}

// The id is set before the screen is handed out, because viewDidLoad() asks for the game straight
// away.
OPEN_SCREEN_WITH(gameDetail, BTGameDetailVC, [](const Fnd::Str& gameid) -> std::shared_ptr<BaseVC> {
    auto screen = BTGameDetailVC::make();
    screen->setGameid(gameid);
    return screen;
})
