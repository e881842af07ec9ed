/*
 * Runs the root tab bar: it builds five tabs, shows the start pop-ups, answers notifications with
 * overlays and listens on a WebSocket for recharged orders. A tap on the recharge tab is refused
 * as a selection and served by presenting a page instead. addRechargeOrder saves order numbers in
 * the user defaults; a socket message that names one of them removes it and may bring up the
 * success banner. One stored day limits both the banner and the connection to it. Callbacks hold
 * the controller weakly, so a late reply does not keep it alive.
 */
#include "shell/KBTabbarController.h"

#include "api/facades/TaskApi.h"
#include "api/facades/UserApi.h"
#include "api/request/ApiFunc.h"
#include "api/transport/PlatformHosts.h"
#include "kernel/models/RechargeSocketMessage.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "shell/AppCenterView.h"
#include "shell/AppPopCollectionView.h"
#include "shell/RechargeSocket.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "discover/DiscoverVC.h"
#include "home/HomeVC.h"
#include "screenparts/install/VipDownSteadySignAppView.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "recharge/RechargeSuccessBannerView.h"
#include "recharge/RechargeVC.h"
#include "usercenter/PersonalInfoGuidePopView.h"
#include "usercenter/UserCenterVC.h"
#include "video/ShortVideoVC.h"
#include "welfare/SignAppUserGetCouponView.h"
#include "welfare/ZRPopCouponView_2.h"

#include <cctype>
#include <cmath>

namespace {

// Order numbers waiting to be announced over the socket, oldest first.
constexpr const char* kbRechargeOrderListKey = "rechargeOrderList";
// The day of the last banner, compared as text with today() both before connecting and before
// showing.
constexpr const char* kbBannerLastDateKey = "rechargeSuccessBannerLastDate";
// The index of the entry that led the last start pop-up, stored as text.
constexpr const char* kbPopWindowFirstKey = "appPopWindowFirst";
// Holds "1" once the coupon request has had a reply.
constexpr const char* kbVipCouponPopKey = "iosVipCouponPop";

std::string kbTabText(size_t index)
{
    // The table may be unset or shorter than the tab row; the title is then empty instead of a
    // read past the end.
    auto& table = LanguageManage::shared().tabbarTextData;
    if (!table || index >= table->size())
        return {};
    return (*table)[index];
}

// These uids pass both once-a-day checks, so they can connect and see the banner again on the same
// day.
bool kbIsExemptUid(int uid) { return uid == 56 || uid == 3; }

// Applied after addChildController has set its own attributes, so these fonts and the selected
// colour 0x007AFF replace the ones given there.
void kbApplyItemTitleAttributes(UI::TabBarItem& item)
{
    Gfx::TextAttributes normal;
    normal.color = Gfx::Color::rgb(0x777777);
    normal.font = Gfx::Font::named("HelveticaNeue", 11);
    Gfx::TextAttributes selected;
    selected.color = Gfx::Color::rgb(0x007AFF);
    selected.font = Gfx::Font::named("HelveticaNeue-Bold", 11);
    item.setTitleTextAttributes(normal, false);
    item.setTitleTextAttributes(selected, true);
}

}

KBTabbarController::KBTabbarController() = default;
KBTabbarController::~KBTabbarController() = default;

std::shared_ptr<KBTabbarController> KBTabbarController::kbVC()
{
    // The cast is unchecked: the current RootTabBar has to be a KBTabbarController. A null pointer
    // stays null.
    return std::static_pointer_cast<KBTabbarController>(RootTabBar::current());
}

std::string KBTabbarController::webSocketURL()
{
    return Fnd::Environment::current().get<Fnd::Config>().text("ws.url", "wss://ws.zentho.com/ws/ping");
}

bool KBTabbarController::shouldSelectViewController(UI::TabBarController& tabs, UI::ViewController& controller)
{
    auto& controllers = tabs.viewControllers();
    // Keeps this value when the controller is not one of the tabs; the selection is then allowed.
    size_t index = UI::TabBarController::notFound;
    for (size_t i = 0; i < controllers.size(); ++i) {
        if (controllers[i].get() == &controller)
            index = i;
    }
    // rechargeIndex has to match the place of m_rechargeNav in setViewControllers. The tap itself
    // is served in tabBarDidSelectItem.
    if (index == rechargeIndex)
        return false;
    // Home is already showing, so there is nothing to switch to; the page is told about the
    // repeated tap instead.
    if (index == 0 && tabs.selectedIndex() == 0) {
        Fnd::NotificationCenter::defaultCenter().post("homeTabbarClick");
        return false;
    }
    return true;
}

// Wraps the page in its own navigation controller, so each tab has a separate stack. The tab item
// belongs to that wrapper, which is why tabBarDidSelectItem compares against the items of
// m_rechargeNav and m_videoNav. The last parameter is ignored.
std::shared_ptr<BaseNavVC> KBTabbarController::addChildController(const std::shared_ptr<UI::ViewController>& childVc,
    const Fnd::Str& title, std::shared_ptr<const Gfx::Image> image, std::shared_ptr<const Gfx::Image> selectedImage,
    const char*)
{
    auto navigation = BaseNavVC::make(childVc);
    navigation->setTitle(title);
    auto& item = navigation->tabBarItem();
    item->setTitle(title);
    item->setImage(std::move(image));
    item->setSelectedImage(std::move(selectedImage));
    Gfx::TextAttributes normal;
    normal.color = Gfx::Color::rgb(0x777777);
    Gfx::TextAttributes selected;
    selected.color = Gfx::Color::rgb(0x288DFF);
    item->setTitleTextAttributes(normal, false);
    item->setTitleTextAttributes(selected, true);
    return navigation;
}

void KBTabbarController::viewDidLoad()
{
    RootTabBar::viewDidLoad();
    auto self = sharedAs<KBTabbarController>();
    // Comes before the tab pages are made, so that code they run can reach this controller through
    // kbVC().
    becomeCurrent();

    // 1. The five tabs.
    m_homeNav = addChildController(
        HomeVC::make(), kbTabText(0), UI::Image::named("tab_icon_1"), UI::Image::named("tab_icon_1_color"));
    m_discoverNav = addChildController(DiscoverVC::make(), ZMChineseConvert::languageAutoConvert("发现"),
        UI::Image::named("tab_icon_2"), UI::Image::named("tab_icon_2_color"));
    m_videoNav = addChildController(ShortVideoVC::make(), ZMChineseConvert::languageAutoConvert("视频"),
        UI::Image::named("tab_icon_3"), UI::Image::named("tab_icon_3_color"));
    // A bare page that holds the fourth place in the row; shouldSelectViewController keeps a tap
    // from opening it.
    m_rechargeNav = addChildController(
        BaseVC::make(), kbTabText(3), UI::Image::named("tab_icon_4"), UI::Image::named("tab_icon_4_color"));
    m_userCenterNav = addChildController(
        UserCenterVC::make(), kbTabText(4), UI::Image::named("tab_icon_5"), UI::Image::named("tab_icon_5_color"));

    // 2. Title styles; 3. the tabs in order.
    tabBar()->setUnselectedItemTintColor(Gfx::Color::rgb(0x777777));
    tabBar()->setSelectedTintColor(Gfx::Color::rgb(0x007AFF));
    // The order counts: the titles are looked up by position, and shouldSelectViewController
    // decides by index. applyTitleStyles walks this list, so it has to follow.
    setViewControllers({ m_homeNav, m_discoverNav, m_videoNav, m_rechargeNav, m_userCenterNav });
    applyTitleStyles();

    // 5. Observers.
    observeNotifications();

    // 6. Start pop-up.
    showStartPopUp();

    // 7. The red dot.
    auto& screen = UI::Screen::main();
    double width = screen.width();
    auto barFrame = tabBar()->frame();
    // Sizes scale from a 375 wide layout: the side is 8 there and about 8.8 at 414. In a bar 375
    // by 49 the dot sits at x 344, y 5, over the fifth tab. The position is worked out once, from
    // the bar's frame at this moment.
    double side = 8 * width / 375;
    m_redDot
        = UI::Label::make({ std::ceil(0.915 * barFrame.width()), std::ceil(0.085 * barFrame.height()), side, side });
    m_redDot->setBackgroundColor(Gfx::Color::rgb(0xFF5543));
    m_redDot->setTextColor(Gfx::Color::whiteColor());
    m_redDot->setTextAlignment(Gfx::TextAlignment::Center);
    m_redDot->setFont(Gfx::Font::system(11 * width / 375));
    m_redDot->layer().setCornerRadius(side / 2);
    m_redDot->setClipsToBounds(true);
    m_redDot->setHidden(true);
    tabBar()->addSubview(m_redDot);
}

void KBTabbarController::applyTitleStyles()
{
    for (auto& controller : viewControllers())
        kbApplyItemTitleAttributes(*controller->tabBarItem());
}

void KBTabbarController::observeNotifications()
{
    auto& center = Fnd::NotificationCenter::defaultCenter();
    std::weak_ptr<KBTabbarController> weakSelf = sharedAs<KBTabbarController>();
    // The same address that dealloc gives to removeObserver, so all five registrations can be
    // dropped with one call.
    std::weak_ptr<const void> owner = weakSelf;
    center.addObserver(owner, "netWorkTipNotification", nullptr, [weakSelf](const Fnd::Notification& note) {
        if (auto self = weakSelf.lock())
            self->networkTip(note.userInfo);
    });
    center.addObserver(owner, "certificationSuccessNotification", nullptr, [weakSelf](const Fnd::Notification& note) {
        if (auto self = weakSelf.lock())
            self->certificationSuccess(note.userInfo);
    });
    center.addObserver(owner, "popSignViewNotification", nullptr, [weakSelf](const Fnd::Notification& note) {
        if (auto self = weakSelf.lock())
            self->popSignView(note.userInfo);
    });
    center.addObserver(owner, "vipUserGetCouponViewNotification", nullptr, [weakSelf](const Fnd::Notification&) {
        if (auto self = weakSelf.lock())
            self->vipUserGetCouponView();
    });
    center.addObserver(owner, "vipDownRequestGameId", nullptr, [weakSelf](const Fnd::Notification& note) {
        if (auto self = weakSelf.lock())
            self->getPersonalUrl(note.userInfo);
    });
}

void KBTabbarController::certificationSuccess(const Fnd::Json& userInfo)
{
    Fnd::Str amount(Fnd::format("%@", userInfo["amount"]));
    // Without a usable amount no pop-up is made, since the amount is what it is given to show.
    if (!Fnd::isValidText(amount))
        return;
    auto popUp = ZRPopCouponView_2::make(UI::Screen::main().bounds());
    popUp->setAmount(amount);
    view()->addSubview(popUp);
}

void KBTabbarController::popSignView(const Fnd::Json& userInfo)
{
    // The reverse of the test in vipUserGetCouponView: this pop-up is for the app types that are
    // not VIP.
    if (ApiFunc::isAppTypeVip())
        return;
    auto popUp = VipDownSteadySignAppView::make(UI::Screen::main().bounds());
    popUp->setIconUrl(Fnd::Str(Fnd::format("%@", userInfo["imgUrl"])), Fnd::Str(""));
    view()->addSubview(popUp);
}

void KBTabbarController::vipUserGetCouponView()
{
    if (!ApiFunc::isAppTypeVip())
        return;
    // A stored mark means the server has already replied once, so later notifications stop here.
    if (Fnd::isValidText(Fnd::UserDefaults::standard().objectForKey(kbVipCouponPopKey)))
        return;
    std::weak_ptr<KBTabbarController> weakSelf = sharedAs<KBTabbarController>();
    TaskApi::getIosVipCouponPop(
        [weakSelf](const Fnd::Json& reply) {
            // Written for any reply, before its state is read and even if the controller is gone.
            // A reply with an error state therefore ends the asking too, while a request that does
            // not get this far leaves the mark unset and can be repeated.
            Fnd::UserDefaults::standard().setString(kbVipCouponPopKey, Fnd::Str("1"));
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (ToolClass::dataChangeString(reply["state"]) != "ok") {
                ToolClass::showMessage(
                    Fnd::Str(ZMChineseConvert::languageAutoConvert(ToolClass::dataChangeString(reply["msg"]))));
                return;
            }
            auto& coupons = reply["data"]["coupon_arr"];
            if (!coupons.isArray())
                return;
            // The coupon view is made from a frame alone, so the coupons go into this shared list
            // first. The list is replaced, not extended, and its elements are turned into text.
            auto& list = AppDelegate::shared().vipPopCouponArr;
            list = Fnd::Json::array();
            for (size_t i = 0; i < coupons.size(); ++i)
                list.push_back(Fnd::Json(ToolClass::dataChangeString(coupons[i])));
            if (!list.empty())
                self->view()->addSubview(SignAppUserGetCouponView::make(UI::Screen::main().bounds()));
        },
        [](const auto&...) {}, [](const auto&...) {});
}

void KBTabbarController::getPersonalUrl(const Fnd::Json& userInfo)
{
    std::string url = Fnd::format("%@", userInfo["down_url"]);
    // The address comes from the notification, so it is checked before anything changes: a refused
    // link leaves an earlier install view in place.
    if (!PlatformHosts::isAcceptedInstallLink(url)) {
        Fnd::log("install link refused (not a platform address)");
        return;
    }
    // Keeps one install view at a time; a new link takes the place of the previous one.
    if (m_installWebView)
        m_installWebView->removeFromSuperview();
    // The empty rectangle lets the page load without covering anything on screen.
    m_installWebView = UI::WebView::make(Gfx::Rect {});
    m_installWebView->loadRequest(url);
    view()->addSubview(m_installWebView);
}

void KBTabbarController::showStartPopUp()
{
    auto& defaults = Fnd::UserDefaults::standard();
    // One or the other: with the agreement stored, the server's pop-ups are requested; without it,
    // the personal information guide is shown and this method makes no request.
    if (Fnd::isValidText(defaults.stringForKey(PersonalInfoGuidePopView::agreedKey))) {
        m_popWindowList = Fnd::Json::array();
        getAppPopWindow();
        return;
    }
    // Made over turns from the next one on: the launch's first frame is drawn before, under
    // the launch ad, and no turn after it is held up long.
    std::weak_ptr<KBTabbarController> weakSelf = sharedAs<KBTabbarController>();
    Fnd::RunLoop::main().dispatchAsync([weakSelf] {
        PersonalInfoGuidePopView::makeOverTurns(UI::Screen::main().bounds(), [weakSelf](auto popUp) {
            if (auto self = weakSelf.lock())
                self->view()->addSubview(popUp);
        });
    });
}

void KBTabbarController::getAppPopWindow()
{
    std::weak_ptr<KBTabbarController> weakSelf = sharedAs<KBTabbarController>();
    UserApi::getAppPopWindow(
        [weakSelf](const Fnd::Json& reply) {
            if (auto self = weakSelf.lock())
                self->handlePopWindowReply(reply);
        },
        [](const auto&...) {});
}

// Puts a different entry in front at each reply and keeps the others in server order. For A, B, C
// the first reply stores "0" and shows A, B, C; the next gives B, A, C, then C, A, B; after that
// index 3 is out of range and A leads again.
void KBTabbarController::handlePopWindowReply(const Fnd::Json& reply)
{
    if (!reply.isObject() || ToolClass::dataChangeString(reply["state"]) != "ok")
        return;
    auto& list = reply["data"]["list"];
    if (!list.isArray() || list.empty())
        return;
    auto& defaults = Fnd::UserDefaults::standard();
    size_t lead = 0;
    if (!Fnd::isValidText(defaults.objectForKey(kbPopWindowFirstKey))) {
        defaults.setString(kbPopWindowFirstKey, Fnd::Str("0"));
    } else {
        std::int64_t next = defaults.integerForKey(kbPopWindowFirstKey) + 1;
        // Tested for a negative value before the cast, which would turn it into a huge index. The
        // upper test also covers a list that has become shorter since the index was stored.
        lead = next >= 0 && static_cast<size_t>(next) < list.size() ? static_cast<size_t>(next) : 0;
        defaults.setString(kbPopWindowFirstKey, Fnd::Str(std::to_string(lead)));
    }
    // Kept in the order shown, because the pop-up reports a tap as an index into this list.
    m_popWindowList = Fnd::Json::array();
    m_popWindowList.push_back(list[lead]);
    for (size_t i = 0; i < list.size(); ++i) {
        if (i != lead)
            m_popWindowList.push_back(list[i]);
    }
    auto popUp = AppPopCollectionView::make(UI::Screen::main().bounds(), m_popWindowList);
    std::weak_ptr<KBTabbarController> weakSelf = sharedAs<KBTabbarController>();
    popUp->setPopChoseClick([weakSelf](std::int64_t index) {
        auto self = weakSelf.lock();
        // The list is read at the time of the tap and a later reply may have replaced it, so the
        // index is checked against its present size.
        if (!self || index < 0 || static_cast<size_t>(index) >= self->m_popWindowList.size())
            return;
        const auto& entry = self->m_popWindowList[static_cast<size_t>(index)];
        Fnd::Str pageType(ToolClass::dataChangeString(entry["page_type"]));
        const auto& given = entry["param"];
        // A param that is missing, null or without usable text is replaced by an empty object; any
        // other is passed on unchanged.
        bool usable
            = !given.isMissing() && !given.isNull() && Fnd::isValidText(Fnd::Str(ToolClass::dataChangeString(given)));
        JumpToAppointVC::jumpToAppointVC(pageType, usable ? given : Fnd::Json::object(), Fnd::Str(""));
    });
    view()->addSubview(popUp);
}

// Serves as a connection test: the content of the reply is ignored. Success hides the no-network
// page, failure shows it, and the retry button on that page calls this again.
void KBTabbarController::getVersion()
{
    std::weak_ptr<KBTabbarController> weakSelf = sharedAs<KBTabbarController>();
    UserApi::getVersion(
        [weakSelf](const Fnd::Json&) {
            if (auto self = weakSelf.lock(); self && self->m_noNetworkView)
                self->m_noNetworkView->setHidden(true);
        },
        [weakSelf](const auto&...) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (self->m_noNetworkView)
                self->m_noNetworkView->setHidden(false);
            else
                self->networkTipViewAdd();
        });
}

void KBTabbarController::networkTip(const Fnd::Json& userInfo)
{
    // Only the text "0" brings the page up; any other state hides it. The page is built on first
    // need and then shown or hidden, so repeated notices do not stack copies.
    if (ToolClass::dataChangeString(userInfo["networkTipState"]) == "0") {
        if (m_noNetworkView)
            m_noNetworkView->setHidden(false);
        else
            networkTipViewAdd();
    } else if (m_noNetworkView) {
        m_noNetworkView->setHidden(true);
    }
}

void KBTabbarController::networkTipViewAdd()
{
    auto& screen = UI::Screen::main();
    double w = screen.width();
    double h = screen.height();
    m_noNetworkView = UI::View::make(view()->bounds());
    m_noNetworkView->setBackgroundColor(Gfx::Color::whiteColor());
    // Fills the page beneath the picture and the text, so that a tap anywhere can retry, as the
    // text promises.
    auto retry = UI::Button::make(view()->bounds());
    std::weak_ptr<KBTabbarController> weakSelf = sharedAs<KBTabbarController>();
    retry->addTarget(
        weakSelf,
        [weakSelf] {
            if (auto self = weakSelf.lock())
                self->getVersion();
        },
        UI::ControlEventTouchUpInside);
    m_noNetworkView->addSubview(retry);
    // Centred across, since 0.35 + 0.3 + 0.35 makes the full width. On 375 by 812 the picture is
    // 112.5 wide and starts at x 131.25, y 269.75.
    auto image = UI::ImageView::make(Gfx::Rect { 0.35 * w, 0.5 * h - 0.15 * w - 80, 0.3 * w, 0.3 * w });
    image->setImage(UI::Image::named("no_network.png"));
    m_noNetworkView->addSubview(image);
    auto label = UI::Label::make({ 0.15 * w, image->frame().maxY() + 20, 0.7 * w, 120 });
    label->setTextColor(Gfx::Color::rgb(0x999999));
    label->setFont(Gfx::Font::system(15 * w / 375));
    label->setNumberOfLines(0);
    label->setTextAlignment(Gfx::TextAlignment::Center);
    label->setText(ZMChineseConvert::languageAutoConvert(
        "1、检查网络权限是否关闭；\n2、查看设备网络是否通畅；\n\n点击任意位置重试！"));
    m_noNetworkView->addSubview(label);
    view()->addSubview(m_noNetworkView);
}

// The count decides visibility alone: below 1 hides the dot, and the number is not written into
// it. The change is queued on the main run loop, and the dot is tested there because it does not
// exist until viewDidLoad has made it.
void KBTabbarController::setRedDotLabel(int count)
{
    std::weak_ptr<KBTabbarController> weakSelf = sharedAs<KBTabbarController>();
    Fnd::RunLoop::main().dispatchAsync([weakSelf, count] {
        auto self = weakSelf.lock();
        if (self && self->m_redDot)
            self->m_redDot->setHidden(count < 1);
    });
}

void KBTabbarController::tabBarDidSelectItem(UI::TabBar& bar, UI::TabBarItem& item)
{
    // Identified by its item, because the recharge tab does not become the selected one.
    bool isRecharge = m_rechargeNav && m_rechargeNav->tabBarItem().get() == &item;
    if (isRecharge) {
        // A logged-in user gets the recharge page full screen over the current page; without user
        // data the login page is opened instead.
        if (TempData::getuserdata()) {
            auto recharge = RechargeVC::make();
            recharge->setBackFlag(Fnd::Str("1"));
            auto navigation = BaseNavVC::make(recharge);
            navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
            if (auto current = ToolClass::getCurrentVC())
                current->presentViewController(navigation, true);
        } else {
            JumpToAppointVC::home_to_login();
        }
    }
    bar.setBackgroundImage(UI::Image::named("home_nav_img1"));
    // The video tab turns the bar black and leaves before the title styles are applied again.
    if (m_videoNav && m_videoNav->tabBarItem().get() == &item) {
        bar.setBarTintColor(Gfx::Color::black());
        bar.setBarStyle(UI::BarStyle::Black);
        return;
    }
    // A recharge tap leaves the visible tab unchanged, so the bar keeps its tint: black over
    // video, white elsewhere.
    if (!isRecharge) {
        bar.setBarTintColor(Gfx::Color::whiteColor());
        bar.setBarStyle(UI::BarStyle::Default);
    }
    applyTitleStyles();
}

void KBTabbarController::centerBtnClick()
{
    cView = AppCenterView::make(view()->bounds());
    // Starts fully transparent so that the animation below has something to fade from, up to 0.92
    // white.
    cView->setBackgroundColor(Gfx::Color::rgb(0xFFFFFF, 0));
    view()->addSubview(cView);
    // The animation holds this very view, even if another click puts a new one into cView.
    auto center = cView;
    UI::View::animate(
        AppCenterView::fadeDuration, [center] { center->setBackgroundColor(Gfx::Color::rgb(0xFFFFFF, 0.92)); });
}

void KBTabbarController::dealloc()
{
    Fnd::NotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
    // Stops the repeating timer and says goodbye on the socket before the base class is torn down.
    unConnectWebSocket();
    UI::TabBarController::dealloc();
}

// --- Recharge WebSocket.

int KBTabbarController::currentUid() const
{
    auto user = TempData::getuserdata();
    // Without a user the uid is 0, and the socket messages then carry "0" as who.
    return user ? user->uid : 0;
}

std::string KBTabbarController::today() const
{
    return ToolClass::getDateFromTimestamp(ToolClass::getCurrentTime(), Fnd::Str("yyyy-MM-dd"));
}

void KBTabbarController::connectWebSocket()
{
    auto stored = Fnd::UserDefaults::standard().stringForKey(kbBannerLastDateKey);
    // Once today's banner has been shown there is nothing left to listen for, except for the
    // exempt uids.
    if (!stored.isNil() && stored.utf8() == today() && !kbIsExemptUid(currentUid()))
        return;
    // Repeated calls are harmless to an existing connection: the socket and the timer are each
    // made only when absent.
    if (!m_webSocket) {
        m_webSocket = RechargeSocket::make(webSocketURL());
        // Set before open(), so that the open event finds its receiver and the first message can
        // be sent.
        m_webSocket->setDelegate(sharedAs<KBTabbarController>());
        m_webSocket->open();
    }
    if (!m_pingTimer) {
        std::weak_ptr<KBTabbarController> weakSelf = sharedAs<KBTabbarController>();
        // The timer repeats until it is invalidated, so it holds the controller weakly and looks
        // up the current socket at each tick.
        m_pingTimer = Fnd::Timer::scheduled(pingInterval, true, [weakSelf] {
            auto self = weakSelf.lock();
            if (self && self->m_webSocket)
                self->m_webSocket->sendPing();
        });
    }
}

void KBTabbarController::unConnectWebSocket()
{
    if (m_webSocket) {
        // Taken out of the member first, so a nested call finds no socket to close again. The
        // local pointer keeps the socket alive to the end of this block, also when the call came
        // from one of its own callbacks.
        auto socket = std::move(m_webSocket);
        m_webSocket = nullptr;
        // Cleared before close(), so that closing from here does not come back through
        // webSocketDidClose.
        socket->setDelegate({});
        // Signs off with api -1, the counterpart of the 1 sent on opening; for uid 42 the text is
        // {"api":-1,"who":"42"}.
        socket->send(Fnd::format("{\"api\":-1,\"who\":\"%d\"}", currentUid()));
        socket->close();
    }
    if (m_pingTimer) {
        m_pingTimer->invalidate();
        m_pingTimer = nullptr;
    }
}

void KBTabbarController::addRechargeOrder(const std::string& orderNumber)
{
    auto& defaults = Fnd::UserDefaults::standard();
    auto stored = defaults.arrayForKey(kbRechargeOrderListKey);
    Fnd::Json list = Fnd::Json::array();
    // Anything stored that is not an array is dropped, and the list starts empty.
    if (stored.isArray()) {
        for (size_t i = 0; i < stored.size(); ++i) {
            // A known order keeps its place, and nothing is written.
            if (ToolClass::dataChangeString(stored[i]) == orderNumber)
                return;
            list.push_back(stored[i]);
        }
    }
    list.push_back(Fnd::Json(orderNumber));
    // Drops from the front, where the oldest are. If the limit were 3, adding d to a, b, c would
    // make i start at 1 and keep b, c, d.
    if (list.size() > maxRechargeOrders) {
        Fnd::Json trimmed = Fnd::Json::array();
        for (size_t i = list.size() - maxRechargeOrders; i < list.size(); ++i)
            trimmed.push_back(list[i]);
        list = std::move(trimmed);
    }
    defaults.setObject(kbRechargeOrderListKey, std::move(list));
}

void KBTabbarController::showRechargeSuccessBannerView()
{
    // The banner depends on the ad list already being in AppDelegate, and the first entry alone is
    // considered.
    auto& ads = AppDelegate::shared().rechargeAdList;
    if (!ads.isArray() || ads.empty())
        return;
    auto& ad = ads[0];
    // An ad meant for another app id brings up no banner.
    if (ToolClass::dataChangeString(ad["appid"]) != ApiFunc::getAppId())
        return;
    if (ToolClass::dataChangeString(ad["page_type"]) == "gameinfo"
        && ToolClass::dataChangeString(ad["param"]["game_type"]) == "3")
        return;
    auto& defaults = Fnd::UserDefaults::standard();
    std::string day = today();
    auto stored = defaults.stringForKey(kbBannerLastDateKey);
    // Checked again here, because a socket that is still open can announce another order after
    // today's banner.
    if (!stored.isNil() && stored.utf8() == day && !kbIsExemptUid(currentUid()))
        return;
    // Written after all the tests above, so an ad they turn down does not use up the day.
    defaults.setString(kbBannerLastDateKey, Fnd::Str(day));
    auto current = ToolClass::getCurrentViewController();
    if (!current)
        return;
    // Takes the outermost container there is, so the banner covers the bars as well: tab bar
    // controller, then navigation controller, then the page itself.
    std::shared_ptr<UI::ViewController> host = current->tabBarController();
    if (!host)
        host = current->navigationController();
    if (!host)
        host = current;
    host->view()->addSubview(RechargeSuccessBannerView::make(UI::Screen::main().bounds()));
}

void KBTabbarController::webSocketDidOpen(RechargeSocket& socket)
{
    Fnd::log("Websocket Connected");
    // Tells the server which user this connection belongs to; it has to wait for the connection to
    // open.
    socket.send(Fnd::format("{\"api\":1,\"who\":\"%d\"}", currentUid()));
}

void KBTabbarController::webSocketDidFail(RechargeSocket&, const std::string& error)
{
    Fnd::log(":( Websocket Failed With Error " + error);
    // Drops the socket and the timer together. No new attempt is made here, but with both members
    // empty the next connectWebSocket call can start afresh.
    unConnectWebSocket();
}

void KBTabbarController::webSocketDidClose(RechargeSocket&, int, const std::string&, bool)
{
    Fnd::log("WebSocket closed");
    unConnectWebSocket();
}

void KBTabbarController::webSocketDidReceivePong(RechargeSocket&) { Fnd::log("WebSocket received pong"); }

void KBTabbarController::webSocketDidReceiveMessage(RechargeSocket&, const std::string& text)
{
    Fnd::log("Received \"" + text + "\"");
    auto order = RechargeSocketMessage::announcedOrder(text);
    // Messages that announce no order end here, with the stored list untouched.
    if (!order)
        return;
    auto& defaults = Fnd::UserDefaults::standard();
    // Matches the announcement against the orders saved by addRechargeOrder. The remaining list is
    // stored before the banner is tried, so the order is used up even if the banner's own tests
    // then refuse it. An order that was not in the list shows nothing.
    auto match = RechargeSocketMessage::removeOrder(defaults.arrayForKey(kbRechargeOrderListKey), *order);
    defaults.setObject(kbRechargeOrderListKey, std::move(match.remaining));
    if (match.found)
        showRechargeSuccessBannerView();
}
