/*
 * Runs the Home tab: a pager of game pages with a search field and buttons over it, plus the
 * pop-ups, floating balls and game SDK hand-offs that start from here. Loading the view styles the
 * pager and sends several independent requests; the show-status reply rewrites the page list held
 * by AppDelegate, and reloading makes the pager ask for count, titles, widths and pages again.
 * Later, notifications drive reloads, login and jumps. Much of the state is shared through
 * AppDelegate and TempData, and reply handlers hold the screen weakly, so a late reply does not
 * need it to exist.
 */
#include "home/HomeVC.h"

#include "screenparts/session/UserHelper.h"
#include "home/sdk/SwitchAccountView.h"
#include "api/facades/GameApi.h"
#include "api/facades/MsgApi.h"
#include "api/facades/TaskApi.h"
#include "api/facades/UserApi.h"
#include "api/request/ApiFunc.h"
#include "api/transport/PlatformHosts.h"
#include "catalogue/SearchVC.h"
#include "channels/BTGameVC.h"
#include "channels/H5GameVC.h"
#include "channels/ZKGameVC.h"
#include "kernel/models/UserModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "home/sdk/SDKHandoffLogin.h"
#include "home/sdk/SDKJumpToApp.h"
#include "screenparts/balls/StableSuspendedBallView.h"
#include "screenparts/balls/SuspendedBallView.h"
#include "home/popups/UpdateView.h"
#include "home/balls/UserRecallSuspendedBallView.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/RootTabBar.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/SDKHandoffText.h"
#include "kernel/util/ToolClass.h"
#include "home/CommendGameVC.h"
#include "home/HomeCommonVC.h"
#include "screenparts/cards/HomeCardParts.h"
#include "screenparts/install/InstallToolView.h"
#include "screenparts/tips/MessageTip.h"
#include "messages/MessageVC.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/FontConfig.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/CachesFolder.h"
#include "platform/render/Image.h"
#include "platform/render/ImageDecoder.h"
#include "platform/render/TextStyle.h"
#include "platform/ui/AnimatedImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/HttpImageFetcher.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "home/popups/GetSuccessView.h"
#include "welfare/MyCouponVC.h"
#include "home/popups/UserGoHomeView.h"
#include "home/popups/UserRecallView.h"
#include "home/popups/ZRPopCouponView_1.h"

#include <cmath>
#include <numbers>
#include <span>
#include <utility>

namespace {

// These texts are keys as well as labels: handleShowStatus writes them into the page list, and
// pageKindOf picks the page class by comparing against them. An extra page sent with one of these
// exact titles therefore becomes a standard page.
constexpr const char* homeTitleCommend = "推荐";
constexpr const char* homeTitleBT = "福利好游";
constexpr const char* homeTitleZK = "折扣游戏";
constexpr const char* homeTitleH5 = "H5网游";

// Layout numbers are drawn for a width of 375, where the factor is 1; at 414 it is 1.104.
double homeScale()
{
    return UI::Screen::main().width() / 375;
}

bool homeIsOk(const Fnd::Json& reply)
{
    return ToolClass::dataChangeString(reply["state"]) == "ok";
}

// The shared empty-text test: missing, null, not text, "" or "(null)".
bool homeIsEmptyText(const Fnd::Json& value)
{
    return !value.isText() || value.text().empty() || value.text() == "(null)";
}

void homeToastMsg(const Fnd::Json& reply)
{
    ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
}

// A page-list entry's stored title; nil for an entry that is no dictionary or has no text title.
Fnd::Str homeEntryTitle(const Fnd::Json& entry)
{
    // A nil result marks an entry that handleShowStatus leaves out of the page list.
    if (!entry.isObject() || !entry["title"].isText())
        return {};
    return Fnd::Str(entry["title"].text());
}

// The theme picture's cache file: the URL's last "/" piece cut before its first ".", then
// "@2x.jpg"; empty when that name would be empty.
std::string homeThemeFileName(const std::string& url)
{
    std::string piece = url.substr(url.rfind('/') == std::string::npos ? 0 : url.rfind('/') + 1);
    piece = piece.substr(0, piece.find('.'));
    if (piece.empty())
        return {};
    return piece + "@2x.jpg";
}

// One picture to apply: the tab's index in the root tab bar, whether it is the selected or the
// normal picture, and the key of its address in the theme's bottom section.
struct HomeThemeStep {
    size_t position;
    bool selected;
    const char* key;
};

// The array order is the order of fetching. The tab at index 2 has a single address, listed twice
// so that it serves both states.
constexpr HomeThemeStep homeThemeSteps[] = {
    { 0, true, "index_button_selected_icon" }, { 0, false, "index_button_default_icon" },
    { 1, true, "server_button_selected_icon" }, { 1, false, "server_button_default_icon" },
    { 2, true, "center_button_icon" }, { 2, false, "center_button_icon" },
    { 3, true, "type_button_selected_icon" }, { 3, false, "type_button_default_icon" },
    { 4, true, "service_button_selected_icon" }, { 4, false, "service_button_default_icon" },
};

// The BT, discount and H5 pages the menu holds, in that order; each may be absent.
template<class Visit>
void forEachChannelPage(HomeVC& home, Visit&& visit)
{
    if (home.btVC)
        visit(*home.btVC);
    if (home.zkVC)
        visit(*home.zkVC);
    if (home.h5VC)
        visit(*home.h5VC);
}

// The recommend page, then the channel pages.
template<class Visit>
void forEachStandardPage(HomeVC& home, Visit&& visit)
{
    if (home.commendGameVC)
        visit(*home.commendGameVC);
    forEachChannelPage(home, visit);
}

// A standard page's data request; the H5 page names its own.
template<class Page>
void loadPageData(Page& page)
{
    page.getAllData();
}

// A channel page reloads from its first page, however far it had paged, so that nothing of the
// previous account stays in its head view.
void loadPageData(BTGameVC& page)
{
    page.page = 1;
    page.getAllData();
}

void loadPageData(ZKGameVC& page)
{
    page.page = 1;
    page.getAllData();
}

void loadPageData(H5GameVC& page)
{
    page.page = 1;
    page.getH5AllData();
}

}

// Compares the stored title, before any language conversion, so the choice does not depend on the
// current language. An empty or unknown title counts as a common page.
HomeVC::PageKind HomeVC::pageKindOf(const std::string& title)
{
    if (title == homeTitleCommend)
        return PageKind::Commend;
    if (title == homeTitleBT)
        return PageKind::BT;
    if (title == homeTitleZK)
        return PageKind::ZK;
    if (title == homeTitleH5)
        return PageKind::H5;
    return PageKind::Common;
}

// Unscaled text widths; widthForItemAtIndex adds the margin and the scale. The four standard
// titles have set widths, while a common title is reckoned at 18 per unit of length, so a length
// of 4 gives 72.
double HomeVC::designWidthOf(const std::string& title)
{
    switch (pageKindOf(title)) {
    case PageKind::Commend:
        return 42;
    case PageKind::BT:
    case PageKind::ZK:
        return 64;
    case PageKind::H5:
        return 54;
    case PageKind::Common:
        break;
    }
    return 18.0 * Fnd::Text16::length(title);
}

void HomeVC::init()
{
    PageMenuController::init();
    // The screen is its own data source and delegate, so the references are weak; strong ones
    // would make it keep itself alive.
    dataSource = std::weak_ptr<UI::PageMenuDataSource>(sharedAs<HomeVC>());
    delegate = std::weak_ptr<UI::PageMenuDelegate>(sharedAs<HomeVC>());
}

// ---- View-load and appearance

void HomeVC::viewDidLoad()
{
    PageMenuController::viewDidLoad();
    m_vcArray.clear();
    isGifClick = true;
    showSuspend = false;
    showMsg = false;

    // A starting colour that setViewStyle may replace when the theme arrives.
    TempData::sharedview().setBtn_color(Fnd::Str("#288DFF"));
    defaultColor = Gfx::Color::rgb(0x565656);
    selectedColor = Gfx::Color::rgb(0x222222);
    view()->setBackgroundColor(Gfx::Color::whiteColor());
    // The pages start below the status bar and the 44 point bar that holds the search field. This
    // value is cleared when the screen leaves and set again by preferredFrameForContentView.
    originY = UI::Screen::main().statusBarHeight() + 44;

    double s = homeScale();
    menuViewStyle = MenuViewStyle::Line;
    progressHeight = 5;
    progressColor = Gfx::Color::rgb(0x288DFF);
    progressViewBottomSpace = 4;
    progressWidth = 20 * s;
    titleFontName = "Helvetica-Bold";
    menuContentInsetLeft = 10;
    menuContentInsetRight = 10;
    titleColorNormal = defaultColor;
    titleColorSelected = selectedColor;
    menuViewLayoutMode = MenuViewLayoutMode::Left;
    titleSizeSelected = 19 * s;
    titleSizeNormal = 15 * s;

    observeNotifications();
    // The bar views must exist before the requests below, because replies write to the search
    // label and the two buttons without a null check.
    buildNavigationBarViews();
    getSearchTitle();
    // After the first frame, which the loop's first turn follows: a thread making the fonts
    // beside it would take a core from it where cores are short. The pages' and pop-ups' first
    // Chinese text then finds the fonts set up and the CJK faces warm.
    Fnd::RunLoop::main().dispatchAsync([] { Gfx::FontConfig::makeSharedAhead(); });

    login();
    getShowStatus();
    getVersion();
    // Sent until one attempt succeeds: submitVIPAmount stores the "1" tested here after an "ok"
    // reply, so a refused or failed attempt is repeated the next time the view loads.
    if (ApiFunc::isAppTypeVip() && Fnd::UserDefaults::standard().stringForKey("VIP").utf8() != "1")
        submitVIPAmount();
    getCouponlist();
    // Draws the page list AppDelegate holds at this moment, without waiting for the network. The
    // show-status reply changes the list and reloads again.
    reloadData();
}

// The views go on the navigation controller's view when there is one, so they do not leave with
// this screen's own view. That is why viewWillDisappear has to hide them and viewWillAppear has to
// bring them back.
void HomeVC::buildNavigationBarViews()
{
    double s = homeScale();
    double W = UI::Screen::main().width();
    double S = UI::Screen::main().statusBarHeight();
    auto host = barHostView();
    std::weak_ptr<HomeVC> weakSelf = sharedAs<HomeVC>();

    // At a width of 375 the field runs from 15 to 320, which leaves 55 points on its right for the
    // button.
    m_searchView = UI::View::make({ 15 * s, S + 10, W - 70 * s, 30 });
    m_searchView->setBackgroundColor(Gfx::Color::rgb(0xEEEEEE));
    m_searchView->layer().setCornerRadius(15);
    m_searchView->layer().setBorderWidth(2);
    m_searchView->layer().setBorderColor(Gfx::Color::clear());
    m_searchView->addGestureRecognizer(UI::TapGestureRecognizer::make([weakSelf](UI::GestureRecognizer&) {
        if (auto self = weakSelf.lock())
            self->to_search();
    }));
    host->addSubview(m_searchView);
    auto icon = UI::ImageView::make(Gfx::Rect { 8, 7, 16, 16 });
    icon->setImage(UI::Image::named("bt_search"));
    m_searchView->addSubview(icon);
    m_searchLab = UI::Label::make({ icon->frame().maxX() + 5, 0, m_searchView->frame().width() - 38, 30 });
    m_searchLab->setTextColor(Gfx::Color::rgb(0x666666));
    m_searchLab->setFont(Gfx::Font::system(13));
    auto& homeTexts = LanguageManage::shared().homeTextData;
    // The ninth home text is the placeholder. The size test guards the index, and the built-in
    // text stands in until the texts are loaded.
    m_searchLab->setText(homeTexts && homeTexts->size() > 8 ? Fnd::Str((*homeTexts)[8]) : Fnd::Str("搜索游戏"));
    m_searchView->addSubview(m_searchLab);

    auto searchFrame = m_searchView->frame();
    double side = searchFrame.height();
    double rightSpace = W - searchFrame.maxX();
    // Centres the button in the gap right of the search field: at a width of 375 the gap is 55 and
    // the button 30, so it starts at 320 + 12.5 = 332.5. The message button overlaps this place,
    // so the two are shown in turn.
    m_newVersionBtn = UI::Button::make({ searchFrame.maxX() + (rightSpace - side) / 2, searchFrame.y(), side, side });
    m_newVersionBtn->setBackgroundColor(Gfx::Color::clear());
    m_newVersionBtn->setHidden(true);
    m_newVersionBtn->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->showNewVersion();
    }, UI::ControlEventTouchUpInside);
    m_newVersionGif = UI::AnimatedImageView::make(m_newVersionBtn->bounds());
    m_newVersionBtn->addSubview(m_newVersionGif);
    host->addSubview(m_newVersionBtn);

    m_msgBtn = UI::Button::make({ searchFrame.maxX() + 5 * s, S + 9, 42 * s, 35 });
    m_msgBtn->setBackgroundColor(Gfx::Color::clear());
    m_msgBtn->setHidden(true);
    m_msgBtn->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->to_msgVC();
    }, UI::ControlEventTouchUpInside);
    double iconSide = 21 * s;
    auto msgIcon = UI::ImageView::make(Gfx::Rect { (m_msgBtn->frame().width() - iconSide) / 2, 0, iconSide, iconSide });
    msgIcon->setImage(UI::Image::named("qj_home_msg2"));
    m_msgBtn->addSubview(msgIcon);
    auto msgText = UI::Label::make({ 0, msgIcon->frame().maxY(), m_msgBtn->frame().width(), 14 * s });
    msgText->setFont(Gfx::Font::system(10 * s));
    msgText->setTextColor(Gfx::Color::rgb(0x222222));
    msgText->setTextAlignment(Gfx::TextAlignment::Center);
    msgText->setText(ZMChineseConvert::languageAutoConvert("消息"));
    m_msgBtn->addSubview(msgText);
    // The dot is a child of the icon and reaches 5 scaled points above its top, near the right
    // corner.
    m_msgRedPoint = UI::Label::make({ iconSide - 6 * s, -5 * s, 13 * s, 13 * s });
    m_msgRedPoint->setBackgroundColor(Gfx::Color::rgb(0xFF0000));
    m_msgRedPoint->layer().setCornerRadius(13 * s / 2);
    m_msgRedPoint->setClipsToBounds(true);
    m_msgRedPoint->setTextColor(Gfx::Color::whiteColor());
    m_msgRedPoint->setTextAlignment(Gfx::TextAlignment::Center);
    m_msgRedPoint->setFont(Gfx::Font::system(10 * s));
    m_msgRedPoint->setHidden(true);
    msgIcon->addSubview(m_msgRedPoint);
    host->addSubview(m_msgBtn);
}

bool HomeVC::newVersionAvailable() const
{
    // A strict comparison of whole numbers: a server version of 105 against a build of 104 is
    // newer, while an equal one is not. The server's number is stored by getVersion, so the answer
    // can change when that reply comes.
    return AppDelegate::shared().versionNumberNew > Fnd::Json(Fnd::Bundle::main().buildVersion()).intValue();
}

void HomeVC::setNewVersionShown(bool shown)
{
    // The animation is loaded the first time the button has to appear, so a user with a current
    // build does not pay for it.
    if (shown && !m_newVersionGif->image())
        m_newVersionGif->setAnimatedImage(UI::AnimatedImageView::imageForResource("newVersionIcon", "gif"));
    m_newVersionBtn->setHidden(!shown);
}

void HomeVC::viewWillAppear(bool animated)
{
    PageMenuController::viewWillAppear(animated);
    if (m_searchView)
        m_searchView->setHidden(false);
    // The update button and the message button share one place, so exactly one of them is made
    // visible. The unread count is refreshed only when its button can be seen.
    bool newer = newVersionAvailable();
    setNewVersionShown(newer);
    m_msgBtn->setHidden(newer);
    if (!newer)
        getMsgNum();
    barHostView()->addSubview(SuspendedBallView::createView());
}

void HomeVC::viewDidAppear(bool animated)
{
    PageMenuController::viewDidAppear(animated);
    SuspendedBallView::setTabBallsHidden(false);
}

void HomeVC::viewWillDisappear(bool animated)
{
    PageMenuController::viewWillDisappear(animated);
    // Undone by the next layout, which sets the top again in preferredFrameForContentView.
    originY = 0;
    // These views sit on the navigation controller's view and would otherwise stay on top of a
    // screen pushed over this one.
    m_searchView->setHidden(true);
    m_msgBtn->setHidden(true);
    m_newVersionBtn->setHidden(true);
    SuspendedBallView::setTabBallsHidden(true);
}

void HomeVC::dealloc()
{
    // The observers are removed first, so that no notification is delivered to a screen whose base
    // part is already being taken down.
    Fnd::NotificationCenter::defaultCenter().removeObserver(this);
    PageMenuController::dealloc();
}

std::shared_ptr<UI::View> HomeVC::barHostView()
{
    if (auto navigation = navigationController())
        return navigation->view();
    return view();
}

// The host for overlays that must cover the tab bar as well: the tab controller that holds this
// screen, else the root one from AppDelegate, else the bar host.
std::shared_ptr<UI::View> HomeVC::tabBarHostView()
{
    if (auto tabs = tabBarController())
        return tabs->view();
    if (auto root = AppDelegate::shared().kbVC)
        return root->view();
    return barHostView();
}

void HomeVC::observeNotifications()
{
    auto& center = Fnd::NotificationCenter::defaultCenter();
    std::weak_ptr<HomeVC> weakSelf = sharedAs<HomeVC>();
    std::weak_ptr<const void> owner = weakSelf;
    // Registers one handler by name. The wrapper locks the weak pointer first, so handlers may
    // take the screen by reference and do nothing once it is gone.
    auto on = [&](const char* name, std::function<void(HomeVC&, const Fnd::Notification&)> handler) {
        center.addObserver(owner, name, nullptr, [weakSelf, handler](const Fnd::Notification& note) {
            if (auto self = weakSelf.lock())
                handler(*self, note);
        });
    };
    on("login", [](HomeVC& self, const Fnd::Notification&) { self.loginNotification(); });
    on("showLoginVC", [](HomeVC& self, const Fnd::Notification&) { self.to_login(); });
    on("ShowGetCouponSuccessView", [](HomeVC& self, const Fnd::Notification& note) { self.showGetCouponSuccessView(note.userInfo); });
    on("UserVipInfoUpdateNotification", [](HomeVC& self, const Fnd::Notification&) { self.initStableVersionGuide(); });
    on("loginOut", [](HomeVC& self, const Fnd::Notification&) { self.loginOutNotification(); });
    // The home tab makes no service-message tip, so there is none to remove.
    on("centerTabbarClick", [](HomeVC&, const Fnd::Notification&) { });
    // The top offset is set again the next time the pager asks for the content frame.
    on("appBackToForeground", [](HomeVC& self, const Fnd::Notification&) { self.originY = 0; });
    on("homeTabbarClick", [](HomeVC& self, const Fnd::Notification&) { self.homeTabbarClick(); });
    on("sdkToApp", [](HomeVC& self, const Fnd::Notification& note) { self.openApp(note.userInfo["result"].str()); });
    on(Fnd::Application::didEnterBackgroundNotification, [](HomeVC& self, const Fnd::Notification&) { self.applicationDidEnterBackground(); });
    on(Fnd::Application::willEnterForegroundNotification, [](HomeVC& self, const Fnd::Notification&) { self.applicationWillEnterForeground(); });
}

// ---- The pager's questions

int HomeVC::numbersOfChildControllersInPageController(UI::PageMenuController&)
{
    auto& list = AppDelegate::shared().menu_extendArray;
    // Before the first good reply the list may be no array, and the pager then has no pages.
    return list.isArray() ? static_cast<int>(list.size()) : 0;
}

Fnd::Str HomeVC::titleAtIndex(UI::PageMenuController&, int index)
{
    isGifClick = true;
    // Apart from the empty case the index is not checked, so it must be below the count given
    // above. The title is converted to the current language here, and willEnterViewController has
    // to compare against converted titles as a result.
    auto& list = AppDelegate::shared().menu_extendArray;
    if (!list.isArray() || list.empty())
        return Fnd::Str("NONE");
    return Fnd::Str(ZMChineseConvert::languageAutoConvert(homeEntryTitle(list[static_cast<size_t>(index)])));
}

std::shared_ptr<UI::ViewController> HomeVC::viewControllerAtIndex(UI::PageMenuController&, int index)
{
    auto& list = AppDelegate::shared().menu_extendArray;
    // The pages are made together, in list order, when the list's length differs from the number
    // already made; after that the same objects are returned for their indexes. The old pages are
    // dropped first, so the two lists stay parallel.
    if (list.isArray() && !list.empty() && m_vcArray.size() != list.size()) {
        m_vcArray.clear();
        auto self = sharedAs<HomeVC>();
        for (size_t i = 0; i < list.size(); ++i) {
            const Fnd::Json& entry = list[i];
            // A standard page is recorded in its field; the last of its kind wins.
            auto add = [this, &self](auto page, auto& field, auto setDelegate) {
                (page.get()->*setDelegate)(self);
                field = page;
                m_vcArray.push_back(page);
            };
            // The stored title is used, not the converted one, so that a change of language does
            // not change which class is made.
            switch (pageKindOf(homeEntryTitle(entry).utf8())) {
            case PageKind::Commend:
                add(CommendGameVC::make(), commendGameVC, &CommendGameVC::setCommendDelegate);
                break;
            case PageKind::BT:
                add(BTGameVC::make(), btVC, &BTGameVC::setBtDelegate);
                break;
            case PageKind::ZK:
                add(ZKGameVC::make(), zkVC, &ZKGameVC::setZkDelegate);
                break;
            case PageKind::H5:
                add(H5GameVC::make(), h5VC, &H5GameVC::setH5Delegate);
                break;
            case PageKind::Common: {
                auto page = HomeCommonVC::make();
                // The ids must be set before the page is handed out, because the page sends its
                // first request with them as soon as its view loads. They go through text first,
                // so a number and a numeric text both work.
                page->setEid(Fnd::Json(ToolClass::dataChangeString(entry["extend_id"])).intValue(),
                    Fnd::Json(ToolClass::dataChangeString(entry["slider_id"])).intValue());
                page->homeCommonVcDelegate = std::static_pointer_cast<HomeCommonVCDelegate>(self);
                m_vcArray.push_back(page);
                break;
            }
            }
        }
    }
    if (index >= 0 && static_cast<size_t>(index) < m_vcArray.size())
        return m_vcArray[static_cast<size_t>(index)];
    // An index without a page gets an empty screen, so the pager is not handed a null pointer.
    return UI::ViewController::make();
}

std::optional<double> HomeVC::widthForItemAtIndex(UI::PageMenuController&, int index)
{
    double s = homeScale();
    auto& list = AppDelegate::shared().menu_extendArray;
    if (!list.isArray() || list.empty())
        return menuItemWidth + 16 * s;
    // The margin is added before scaling: at a width of 375 the H5 title takes 54 + 16 = 70
    // points, and a common title of length 4 takes 88.
    return (designWidthOf(homeEntryTitle(list[static_cast<size_t>(index)]).utf8()) + 16) * s;
}

std::optional<Gfx::Rect> HomeVC::preferredFrameForMenuView(UI::PageMenuController&)
{
    auto& screen = UI::Screen::main();
    return Gfx::Rect { 0, screen.statusBarHeight() + 44, screen.width(), 44 };
}

std::optional<Gfx::Rect> HomeVC::preferredFrameForContentView(UI::PageMenuController&)
{
    auto& screen = UI::Screen::main();
    // On a screen 812 high with a status bar of 44, the content starts at 88 and is 724 high. The
    // field is written again because leaving the screen and returning to the foreground both set
    // it to 0.
    originY = screen.statusBarHeight() + 44;
    return Gfx::Rect { 0, originY, screen.width(), screen.height() - originY };
}

void HomeVC::willEnterViewController(UI::PageMenuController&, UI::ViewController&, const Fnd::Json& info)
{
    std::string title = info["title"].text();
    std::shared_ptr<UI::ViewController> entered;
    // Searched from the back, so that with two pages of one kind the result is the same object as
    // the one kept in the field, where the last one wins.
    auto last = [this](auto kindCheck) -> std::shared_ptr<UI::ViewController> {
        for (auto it = m_vcArray.rbegin(); it != m_vcArray.rend(); ++it)
            if (kindCheck(**it))
                return *it;
        return nullptr;
    };
    // The pager reports the title as displayed, so the constants are converted before comparing. A
    // common page matches none of them and leaves the banners of the standard pages as they are.
    if (title == ZMChineseConvert::languageAutoConvert(homeTitleCommend))
        entered = last([](UI::ViewController& page) { return dynamic_cast<CommendGameVC*>(&page) != nullptr; });
    else if (title == ZMChineseConvert::languageAutoConvert(homeTitleBT))
        entered = last([](UI::ViewController& page) { return dynamic_cast<BTGameVC*>(&page) != nullptr; });
    else if (title == ZMChineseConvert::languageAutoConvert(homeTitleZK))
        entered = last([](UI::ViewController& page) { return dynamic_cast<ZKGameVC*>(&page) != nullptr; });
    else if (title == ZMChineseConvert::languageAutoConvert(homeTitleH5))
        entered = last([](UI::ViewController& page) { return dynamic_cast<H5GameVC*>(&page) != nullptr; });
    if (entered)
        setBannerAutoScroll(entered.get());
}

void HomeVC::setBannerAutoScroll(UI::ViewController* entered)
{
    // The page entered starts turning its banners and the other standard pages stop, since the
    // flag comes from comparing addresses. A null pointer matches no page and stops them all.
    forEachStandardPage(*this, [entered](auto& page) { page.setBannerAutoScroll(&page == entered); });
}

// ---- Observers

void HomeVC::loginNotification()
{
    // Only the first standard page the menu holds reloads.
    bool loaded = false;
    forEachStandardPage(*this, [&loaded](auto& page) {
        // exchange returns the old value, so the first page visited finds false and loads, and
        // later ones find true. With no recommend page, the first channel page present is the one
        // that reloads.
        if (!std::exchange(loaded, true))
            loadPageData(page);
    });
    getSuspendData();
    // The recall offer needs a user, and the notification alone does not prove that one is stored.
    if (TempData::getuserdata())
        getUserGoHomeData();
    getGameDevelopMsg();
}

void HomeVC::loginOutNotification()
{
    // Unlike a login, this reloads every standard page, so that none keeps showing content of the
    // account that has left. With the user data gone, getMsgNum then hides the unread dot.
    reloadStandardPages();
    getSuspendData();
    getMsgNum();
}

void HomeVC::reloadStandardPages()
{
    forEachStandardPage(*this, [](auto& page) { loadPageData(page); });
}

void HomeVC::homeTabbarClick()
{
    // The recommend page and the common pages do not take part in scrolling to the top.
    forEachChannelPage(*this, [](ChannelPageVC& page) { page.upToTop(); });
}

void HomeVC::applicationDidEnterBackground()
{
    setBannerAutoScroll(nullptr);
}

void HomeVC::applicationWillEnterForeground()
{
    auto current = currentViewController();
    if (!current)
        return;
    UI::ViewController* shown = current.get();
    // Starts just the page on screen. The others were stopped on entering the background and are
    // left so until the user enters them.
    forEachStandardPage(*this, [shown](auto& page) {
        if (&page == shown)
            page.setBannerAutoScroll(true);
    });
}

// ---- Start-up and configuration

void HomeVC::login()
{
    std::weak_ptr<HomeVC> weakSelf = sharedAs<HomeVC>();
    // The coupon pop-up and the floating entry wait for the session to be restored, so they come
    // after the stored user has been dealt with.
    UserHelper::restoreSession([weakSelf] {
        if (auto self = weakSelf.lock()) {
            self->registerCouponPopView();
            self->getSuspendData();
        }
    });
    // Opened on the next turn, once the tab bar holding this screen is on the window (still
    // before the re-login's reply), so its jump has a screen to open from.
    Fnd::Str pending = TempData::sharedview().sdkStr;
    if (!pending.isNil() && !pending.utf8().empty()) {
        // Cleared before the jump is queued so that the same hand-off is not opened twice; the
        // queued closure has its own copy of the text.
        TempData::sharedview().setSdkStr(Fnd::Str(""));
        Fnd::RunLoop::main().dispatchAsync([weakSelf, pending] {
            if (auto self = weakSelf.lock())
                self->openApp(pending);
        });
    }
}

void HomeVC::getShowStatus()
{
    std::weak_ptr<HomeVC> weakSelf = sharedAs<HomeVC>();
    // If the request fails, the pager is redrawn with the list it already has, and AppDelegate is
    // asked to look at the network state.
    GameApi::getNavAndInvitationShowStatus(
        [weakSelf](const Fnd::Json& reply) {
            if (auto self = weakSelf.lock())
                self->handleShowStatus(reply);
        },
        [weakSelf](const HTTPError&) {
            if (auto self = weakSelf.lock())
                self->reloadData();
            AppDelegate::shared().isNetworking();
        });
}

void HomeVC::handleShowStatus(const Fnd::Json& reply)
{
    auto& app = AppDelegate::shared();
    if (homeIsOk(reply)) {
        const Fnd::Json& data = reply["data"];
        app.isNetwork = true;
        // Starts as an empty array, so a reply without extra pages simply skips the loop that adds
        // them.
        Fnd::Json extra = Fnd::Json::array();
        const Fnd::Json& menuExtend = data["menu_extend"];
        if (menuExtend.isObject() && menuExtend["list"].isArray())
            extra = menuExtend["list"];

        // The list is made again on each reply, so a rebuilt tab bar does not list pages twice.
        Fnd::Json pages = Fnd::Json::array();
        const Fnd::Json& frame = data["frame"];
        // An absent or empty frame keeps the former codes in AppDelegate, yet the new menu then
        // holds just the extra pages.
        if (frame.isArray() && !frame.empty()) {
            app.frameAry = Fnd::Json::array();
            for (size_t i = 0; i < frame.size(); ++i)
                app.frameAry.push_back(frame[i]);
            // Called after the codes are copied in, so that it works on the new list and not the
            // old one.
            app.updateTypeIndex();
            // The codes set the page order: "1234" then "2", with one extra page named X, gives
            // the recommend page, the discount page and X. A code outside these four adds no page
            // but remains in the frame list.
            for (size_t i = 0; i < app.frameAry.size(); ++i) {
                std::string code = ToolClass::dataChangeString(app.frameAry[i]);
                const char* title = code == "1234" ? homeTitleCommend
                    : code == "1"                   ? homeTitleBT
                    : code == "2"                   ? homeTitleZK
                    : code == "3"                   ? homeTitleH5
                                                    : nullptr;
                if (title)
                    pages.push_back(Fnd::Json::object({ { "title", title } }));
            }
        }
        for (size_t i = 0; i < extra.size(); ++i) {
            if (homeEntryTitle(extra[i]).isNil()) {
                Fnd::log("home: a page entry without a text title is left out");
                continue;
            }
            pages.push_back(extra[i]);
        }
        // The list is swapped in one assignment once it is complete, so the pager's methods do not
        // meet a half-built one.
        app.menu_extendArray = std::move(pages);

        app.video_open = ToolClass::dataChangeString(data["video_open"]);
        app.game_sign_type = ToolClass::dataChangeString(data["game_sign_type"]);
        app.installUrlTestFightApp = ToolClass::dataChangeString(data["tf_sign_url"]);
        app.installUrlPersonSignApp = ToolClass::dataChangeString(data["presonal_sign_url"]);
        app.unlogin_download_open = ToolClass::dataChangeString(data["unlogin_download_open"]);
        // A reply without this value keeps the one from before, unlike the fields above, which are
        // overwritten.
        if (!data["is_cn_ip"].isMissing() && !data["is_cn_ip"].isNull())
            app.is_cn_ip = ToolClass::dataChangeString(data["is_cn_ip"]);

        const Fnd::Json& theme = data["theme"];
        if (theme.isObject()) {
            TempData::setFestivalData(theme["interstitial"]);
            std::weak_ptr<HomeVC> weakSelf = sharedAs<HomeVC>();
            // The theme is applied on the next turn, after the reload at the end of this method
            // has made the pages. The closure copies the theme, because the reply is not kept.
            Fnd::RunLoop::main().dispatchAsync([weakSelf, theme] {
                if (auto self = weakSelf.lock())
                    self->setViewStyle(theme);
            });
        }
        TempData::setInvitationData(data["invite_type"].intValue());
        // The repair check uses the two install addresses stored above, so it has to come after
        // them.
        if (data["ios_xiufu"].intValue() == 1)
            add_xiufu();
    } else {
        homeToastMsg(reply);
    }
    // Reached for a refused reply too; the menu is then drawn again from the old list.
    reloadData();
}

void HomeVC::setViewStyle(const Fnd::Json& theme)
{
    // Each section of the theme is optional and applied by itself, so a missing or malformed one
    // leaves the current look in that place.
    const Fnd::Json& bottomInfo = theme["app_bottom_info"];
    if (bottomInfo.isObject())
        applyThemePictures(bottomInfo, 0);

    const Fnd::Json& headerInfo = theme["app_header_info"];
    if (headerInfo.isObject()) {
        if (!homeIsEmptyText(headerInfo["default_color"]))
            if (auto color = ToolClass::colorWithHexString(headerInfo["default_color"]))
                defaultColor = *color;
        if (!homeIsEmptyText(headerInfo["selected_color"]))
            if (auto color = ToolClass::colorWithHexString(headerInfo["selected_color"]))
                selectedColor = *color;
        // The pager reads these two fields, not the screen's own, and the reload makes it draw the
        // titles again with them.
        titleColorNormal = defaultColor;
        titleColorSelected = selectedColor;
        reloadData();
    }
    if (theme["container_icon"].isObject())
        TempData::sharedview().setContainer_icon(theme["container_icon"]["container_icon"].str());
    if (theme["game_button_color"].isObject())
        TempData::sharedview().setBtn_color(theme["game_button_color"]["btn_color"].str());
}

// One picture after the other, in the order of the table: each is fetched (on the transport's
// worker thread) even when its cache file exists; the cache file, when there is one, wins.
// A fetched picture's cache file is written off the main thread.
void HomeVC::applyThemePictures(const Fnd::Json& bottomInfo, size_t step)
{
    // Running past the end of the table finishes the chain.
    if (step >= std::size(homeThemeSteps))
        return;
    const HomeThemeStep& current = homeThemeSteps[step];
    std::weak_ptr<HomeVC> weakSelf = sharedAs<HomeVC>();
    // Holds its own copy of the theme section, so the chain does not depend on the object
    // setViewStyle was given, and it stops by itself when the screen is gone.
    auto next = [weakSelf, bottomInfo, step] {
        if (auto self = weakSelf.lock())
            self->applyThemePictures(bottomInfo, step + 1);
    };
    const Fnd::Json& urlValue = bottomInfo[current.key];
    std::string url = urlValue.isText() ? urlValue.text() : std::string();
    std::string fileName = homeThemeFileName(url);
    // A step without a usable address is passed over at once. The table has ten steps, so calling
    // on directly like this stays shallow.
    if (fileName.empty()) {
        next();
        return;
    }
    UI::HttpImageFetcher::fetch(url, [weakSelf, bottomInfo, current, fileName, next](std::optional<std::string> bytes) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // The file is looked up after the fetch has ended, so it is used even when the fetch
        // failed and gave no bytes.
        std::shared_ptr<const Gfx::Image> image = Gfx::CachesFolder::readImage(fileName);
        if (!image && bytes) {
            // The scale of 2 matches the "@2x" in the file name: a picture of 60 pixels shows at
            // 30 points.
            auto fetched = Gfx::ImageDecoder::decode(
                std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), 2);
            // The file is written behind this turn; what it will hold is shown now.
            if (Gfx::CachesFolder::writePNGBehind(fileName, fetched))
                image = std::move(fetched);
        }
        auto tabs = AppDelegate::shared().kbVC;
        // The tab bar can be missing or have fewer tabs than the table has positions, so the index
        // is checked before use.
        if (image && tabs && current.position < tabs->viewControllers().size()) {
            auto& item = tabs->viewControllers()[current.position]->tabBarItem();
            // The title styles for both states are set with the selected picture, so once per tab.
            // A tab whose selected picture cannot be had keeps its old title colours as well.
            if (current.selected) {
                item->setSelectedImage(image);
                Gfx::TextAttributes normal;
                normal.color = ToolClass::colorWithHexString(bottomInfo["button_default_color"]);
                normal.font = Gfx::Font::named("HelveticaNeue", 11);
                Gfx::TextAttributes selected;
                selected.color = ToolClass::colorWithHexString(bottomInfo["button_selected_color"]);
                selected.font = Gfx::Font::named("HelveticaNeue-Bold", 11);
                item->setTitleTextAttributes(normal, false);
                item->setTitleTextAttributes(selected, true);
            } else {
                item->setImage(image);
            }
        }
        next();
    });
}

void HomeVC::getSearchTitle()
{
    std::weak_ptr<HomeVC> weakSelf = sharedAs<HomeVC>();
    GameApi::getSearchHotRecommand(Fnd::Str("1"),
        [weakSelf](const Fnd::Json& reply) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (!homeIsOk(reply)) {
                homeToastMsg(reply);
                return;
            }
            const Fnd::Json& data = reply["data"];
            // An empty best title means there is nothing to recommend, and the placeholder comes
            // back. A missing one does not count as empty and takes the other branch.
            if (data["s_best_title"].isText() && data["s_best_title"].text().empty()) {
                auto& homeTexts = LanguageManage::shared().homeTextData;
                self->m_searchLab->setText(homeTexts && homeTexts->size() > 8 ? Fnd::Str((*homeTexts)[8]) : Fnd::Str("搜索游戏"));
            } else {
                self->m_searchLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(data["s_best_title_show"].str())));
            }
        },
        [](const HTTPError&) { });
}

// ---- Pop-ups and offers

void HomeVC::getCouponlist()
{
    TaskApi::getCouponList(1, 12,
        [](const Fnd::Json& reply) {
            auto& app = AppDelegate::shared();
            // The list is emptied before the reply's state is checked, so a refused reply leaves
            // no coupons from earlier.
            app.couponMallData = Fnd::Json::array();
            const Fnd::Json& list = reply["data"]["coupon_list_mall"];
            if (homeIsOk(reply) && list.isArray())
                for (size_t i = 0; i < list.size(); ++i)
                    app.couponMallData.push_back(list[i]);
        },
        [](const Fnd::Json&) { TempData::setuserdata(nullptr); }, [](const HTTPError&) { });
}

void HomeVC::registerCouponPopView()
{
    // Three conditions must hold: the app is not of the VIP type, a text is stored under the
    // personal info guide's key, and none is stored under the pop-up's own "never" key.
    if (ApiFunc::isAppTypeVip())
        return;
    auto& defaults = Fnd::UserDefaults::standard();
    if (homeIsEmptyText(defaults.objectForKey("PersonalInfoGuidePopView")))
        return;
    if (!homeIsEmptyText(defaults.objectForKey(ZRPopCouponView_1::neverKey)))
        return;
    auto popUp = ZRPopCouponView_1::make(UI::Screen::main().bounds());
    popUp->setDelegate(std::static_pointer_cast<ZRPopCouponView_1Delegate>(sharedAs<HomeVC>()));
    // The app's window is preferred so that the pop-up covers everything; with neither window
    // available it is not shown.
    if (auto window = AppDelegate::shared().window)
        window->addSubview(popUp);
    else if (auto host = view()->window())
        host->addSubview(popUp);
}

void HomeVC::submitVIPAmount()
{
    UserApi::submitVIPAmount(
        [](const Fnd::Json& reply) {
            if (homeIsOk(reply))
                Fnd::UserDefaults::standard().setString("VIP", Fnd::Str("1"));
        },
        [](const HTTPError&) { });
}

void HomeVC::getUserGoHomeData()
{
    std::weak_ptr<HomeVC> weakSelf = sharedAs<HomeVC>();
    TaskApi::getUserRecall(
        [weakSelf](const Fnd::Json& reply) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            // Made before the state is checked, because each outcome below has to show or hide it.
            auto ball = UserRecallSuspendedBallView::createView();
            if (!homeIsOk(reply)) {
                ball->setHidden(true);
                return;
            }
            const Fnd::Json& data = reply["data"];
            std::string type = ToolClass::dataChangeString(data["type_id"]);
            // Type "1" shows the return gift and no ball, type "3" shows the ball and perhaps the
            // recall pop-up, and another type shows neither.
            if (type == "1") {
                auto gift = UserGoHomeView::make(UI::Screen::main().bounds());
                gift->setData(reply);
                self->tabBarHostView()->addSubview(gift);
                ball->setHidden(true);
            } else if (type == "3") {
                std::int64_t added = Fnd::Json(ToolClass::dataChangeString(data["add_time"])).int64Value();
                Fnd::Json stored = Fnd::UserDefaults::standard().objectForKey(UserRecallView::addTimeKey);
                // The pop-up appears once per offer, told apart by its time. With 500 stored, an
                // offer of 500 stays quiet and one of 600 shows; with nothing stored, a time above
                // 0 is enough. This method just reads the stored time.
                bool show = homeIsEmptyText(stored) ? added > 0 : added > stored.int64Value();
                if (show) {
                    auto recall = UserRecallView::make(UI::Screen::main().bounds());
                    recall->setData(data);
                    self->tabBarHostView()->addSubview(recall);
                }
                self->barHostView()->addSubview(ball);
                ball->setHidden(false);
                AppDelegate::shared().userRecallUrl = ToolClass::dataChangeString(data["content"]);
            } else {
                ball->setHidden(true);
            }
        },
        [weakSelf](const HTTPError&) {
            if (weakSelf.lock())
                UserRecallSuspendedBallView::createView()->setHidden(true);
        });
}

void HomeVC::showGetCouponSuccessView(const Fnd::Json& userInfo)
{
    auto popUp = GetSuccessView::make();
    popUp->setData(userInfo["state"].intValue());
    popUp->setFrame(UI::Screen::main().bounds());
    popUp->setDelegate(std::static_pointer_cast<GetSuccessView_Delegate>(sharedAs<HomeVC>()));
    tabBarHostView()->addSubview(popUp);
}

void HomeVC::seeGetSuccess()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(MyCouponVC::make(), true);
}

void HomeVC::to_login()
{
    JumpToAppointVC::home_to_login();
}

void HomeVC::to_search()
{
    auto search = SearchVC::make();
    search->setSearchType(Fnd::Str("game"));
    if (auto navigation = navigationController())
        navigation->pushViewController(search, true);
}

// ---- Message tip

void HomeVC::to_msgVC()
{
    // Messages belong to an account, so without a user the login screen opens instead and the
    // message page is not pushed afterwards.
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    if (auto navigation = navigationController())
        navigation->pushViewController(MessageVC::make(), true);
}

void HomeVC::getMsgNum()
{
    if (!TempData::getuserdata()) {
        m_msgRedPoint->setHidden(true);
        return;
    }
    // The dot counts kinds of unread messages, not the messages themselves. At 0 it is hidden and
    // its old text left alone, since the next positive count overwrites it.
    const int kinds = MessageTip::unreadKinds();
    m_msgRedPoint->setHidden(kinds == 0);
    if (kinds > 0)
        m_msgRedPoint->setText(Fnd::format("%d", kinds));
}

void HomeVC::getGameDevelopMsg()
{
    std::weak_ptr<HomeVC> weakSelf = sharedAs<HomeVC>();
    // The first callback refreshes the dot, because the call can change what counts as unread; the
    // second sends the user to log in.
    MessageTip::getGameDevelopMsg(
        [weakSelf] {
            if (auto strong = weakSelf.lock())
                strong->getMsgNum();
        },
        [weakSelf] {
            if (auto strong = weakSelf.lock())
                strong->to_login();
        });
}

void HomeVC::getServiceMsg() { MessageTip::getServiceMsg(); }

// ---- Game SDK hand-off

void HomeVC::openApp(const Fnd::Str& text)
{
    // Cleared before decoding, so a hand-off that turns out to be unusable is not tried again
    // later.
    TempData::sharedview().setSdkStr(Fnd::Str(""));
    auto tabScreen = ToolClass::getTabCurrentVC();
    auto handoff = SDKHandoffText::decode(text.isNil() ? std::string_view() : std::string_view(text.utf8()));
    if (!handoff.dictionary.isObject() || handoff.scheme.isNil() || handoff.scheme.utf8().empty()) {
        Fnd::log("sdk hand-off ignored: not Base64 of a JSON object with the game's scheme");
        return;
    }
    const Fnd::Json& dict = handoff.dictionary;
    std::string name = ToolClass::dataChangeString(dict["username"]);
    // A hand-off that names no user has no account to compare, so its action runs under whatever
    // session there is.
    if (!dict["username"].isText() || dict["username"].text().empty()) {
        sdkToBTgame(dict);
        return;
    }
    auto current = TempData::getuserdata();
    if (current) {
        // The same user goes straight to the action. A different one is asked first, in a dialog
        // over the current tab screen that reports back through reloginSuccess, which then runs
        // the action.
        if (current->username.utf8() == name) {
            sdkToBTgame(dict);
            return;
        }
        auto host = tabScreen ? tabScreen->view() : view();
        auto dialog = SwitchAccountView::make(host->frame(), dict, handoff.scheme);
        dialog->setDelegate(std::static_pointer_cast<SwitchAccountViewDelegate>(sharedAs<HomeVC>()));
        host->addSubview(dialog);
        return;
    }
    // Login ends later, when the caller's dictionary may be gone, so the callback carries a copy.
    // The jump runs after the login has succeeded, so the opened screen finds the user in place.
    Fnd::Json kept = dict;
    SDKHandoffLogin::verify(dict, [kept] {
        SDKJumpToApp::jumpToAppointVC(Fnd::Str(ToolClass::dataChangeString(kept["action"])), kept["params"]);
        UserHelper::getIosPersonalPopInfo();
    });
}

void HomeVC::reloginSuccess(const Fnd::Json& dict)
{
    sdkToBTgame(dict);
}

void HomeVC::sdkToBTgame(const Fnd::Json& dict)
{
    SDKJumpToApp::jumpToAppointVC(Fnd::Str(ToolClass::dataChangeString(dict["action"])), dict["params"]);
}

// ---- Floating entry

void HomeVC::getSuspendData()
{
    std::weak_ptr<HomeVC> weakSelf = sharedAs<HomeVC>();
    UserApi::getSuspendData(
        [weakSelf](const Fnd::Json& reply) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (!homeIsOk(reply)) {
                homeToastMsg(reply);
                return;
            }
            // Stored before the tests below, so the entry's data is kept even when no message is
            // to be shown.
            self->gifData = reply["data"];
            if (self->gifData["icon_best"].isObject()) {
                // The best icon raises the message on the first look of a calendar day. The days
                // are compared as text, so a use at 23:59 is already yesterday's at 00:01; on the
                // same day the sign flag decides.
                auto used = Fnd::UserDefaults::standard().dateForKey("sjNowDate");
                auto day = [](double seconds) { return ToolClass::getDateFromTimestamp(static_cast<std::int64_t>(seconds), Fnd::Str("yyyy-MM-dd")); };
                if (!used || day(*used) != day(static_cast<double>(ToolClass::getCurrentTime()))) {
                    self->showMsg = true;
                    return;
                }
            }
            if (self->gifData["sign"].intValue() == 1)
                self->showMsg = true;
        },
        [](const HTTPError&) { });
}

void HomeVC::moveGif(double value)
{
    // While this flag is up, one call is swallowed and lowers it, and the next one moves the
    // picture again.
    if (showSuspend) {
        showSuspend = false;
        return;
    }
    auto& screen = UI::Screen::main();
    double W = screen.width();
    double H = screen.height();
    double T = HomeCardParts::tabBarHeight();
    // A negative value pushes the picture towards the edge and tilts it by about 34 degrees; zero
    // or more brings it back upright. At 375 by 812 with a tab bar of 83 it sits at x 320 or 285,
    // and at y 609 both times.
    bool out = value < 0;
    gifFrame = { out ? W - 55 : W - 90, H - T - 120, 80, 90 };
    logoRotation = out ? -0.19 * std::numbers::pi : 0;
    std::weak_ptr<HomeVC> weakSelf = sharedAs<HomeVC>();
    // The views are checked one by one, so the animation works with any of them missing. The left
    // and right message pictures swap, so one fades in as the other fades out.
    UI::View::animate(0.25, [weakSelf, out] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        if (self->gifView)
            self->gifView->setFrame(self->gifFrame);
        if (self->logoGif)
            self->logoGif->setTransform(out ? Gfx::AffineTransform::rotation(self->logoRotation) : Gfx::AffineTransform::identity());
        if (self->leftMsgGif)
            self->leftMsgGif->setAlpha(out ? 1 : 0);
        if (self->rightMsgGif)
            self->rightMsgGif->setAlpha(out ? 0 : 1);
    });
}

// A channel page's scrolling slides the floating picture aside and holds its taps until the
// scroll ends.
void HomeVC::pageScrolled(double offsetY)
{
    isGifClick = false;
    moveGif(offsetY);
}

void HomeVC::pageScrollEnded() { isGifClick = true; }

void HomeVC::commendScroll(double offsetY) { pageScrolled(offsetY); }

void HomeVC::commendScrollDidEndDecelerating() { pageScrollEnded(); }
void HomeVC::commendScrollDidEndDragging() { pageScrollEnded(); }

void HomeVC::btScroll(double offsetY) { pageScrolled(offsetY); }

void HomeVC::btScrollDidEndDecelerating() { pageScrollEnded(); }
void HomeVC::btScrollDidEndDragging() { pageScrollEnded(); }

void HomeVC::zkScroll(double offsetY) { pageScrolled(offsetY); }

// The overload of the common page's delegate. It is empty, so sliding the floating picture is left
// to the overload that takes an offset.
void HomeVC::zkScroll(UI::ScrollView&) { }

void HomeVC::zkScrollDidEndDecelerating() { pageScrollEnded(); }
void HomeVC::zkScrollDidEndDragging() { pageScrollEnded(); }

void HomeVC::h5Scroll(double offsetY) { pageScrolled(offsetY); }

void HomeVC::h5ScrollDidEndDecelerating() { pageScrollEnded(); }
void HomeVC::h5ScrollDidEndDragging() { pageScrollEnded(); }

// ---- Version prompt, repair tool, stable edition

void HomeVC::getVersion()
{
    std::weak_ptr<HomeVC> weakSelf = sharedAs<HomeVC>();
    UserApi::getVersion(
        [weakSelf](const Fnd::Json& reply) {
            auto self = weakSelf.lock();
            if (!self || !homeIsOk(reply))
                return;
            auto& app = AppDelegate::shared();
            const Fnd::Json& data = reply["data"];
            // Begins afresh on each good reply, so the notes of an earlier answer do not pile up
            // in the prompt.
            app.versionInfoArray = Fnd::Json::array();
            if (data["updateContent"].isText()) {
                const std::string& notes = data["updateContent"].text();
                size_t start = 0;
                // Cuts the notes at each bar and keeps empty pieces: "a|b" gives two lines, "a|"
                // gives "a" and an empty one, and an empty text gives a single empty line.
                while (true) {
                    size_t bar = notes.find('|', start);
                    app.versionInfoArray.push_back(Fnd::Json(notes.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
                    if (bar == std::string::npos)
                        break;
                    start = bar + 1;
                }
            }
            app.versionNewUrl1 = ToolClass::dataChangeString(data["appdir"]);
            // The number must be stored before newVersionAvailable is asked, because that is what
            // it compares with the build.
            app.versionNumberNew = Fnd::Json(ToolClass::dataChangeString(data["vercode"])).intValue();
            bool newer = self->newVersionAvailable();
            self->setNewVersionShown(newer);
            self->m_msgBtn->setHidden(newer);
        },
        [](const HTTPError& error) { Fnd::log("get_version failed: " + error.message); });
}

void HomeVC::showNewVersion()
{
    auto& app = AppDelegate::shared();
    std::vector<std::string> lines;
    for (size_t i = 0; i < app.versionInfoArray.size(); ++i)
        lines.push_back(ToolClass::dataChangeString(app.versionInfoArray[i]));
    auto host = tabBarHostView();
    auto prompt = UpdateView::make(host->bounds(), lines, 0);
    // The address is read when the user taps, not when the prompt is built, so a later version
    // reply is honoured. It must pass the platform's link test before it is opened.
    prompt->setUpdateRightNow([] {
        const std::string& address = AppDelegate::shared().versionNewUrl1;
        if (!PlatformHosts::isAcceptedInstallLink(address)) {
            Fnd::log("update address refused: not an install link of the platform");
            return;
        }
        Fnd::Application::shared().openURL(address);
    });
    host->addSubview(prompt);
}

void HomeVC::add_xiufu()
{
    if (ApiFunc::isAppTypeVip())
        return;
    std::weak_ptr<HomeVC> weakSelf = sharedAs<HomeVC>();
    // The install addresses are read after the 2 second wait, so the choice follows their values
    // at that time.
    Fnd::RunLoop::main().dispatchAfter(2, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        auto& app = AppDelegate::shared();
        auto isEmpty = [](const std::string& text) { return text.empty() || text == "(null)"; };
        // One usable address is enough to ask for the signing pop-up by notification; with
        // neither, the install tool is laid over the tabs.
        if (!isEmpty(app.installUrlTestFightApp) || !isEmpty(app.installUrlPersonSignApp)) {
            Fnd::NotificationCenter::defaultCenter().post("popSignViewNotification", nullptr,
                Fnd::Json::object({ { "imgUrl", "" }, { "downloadUrl", "" } }));
            return;
        }
        auto host = self->tabBarHostView();
        host->addSubview(InstallToolView::make(host->bounds()));
    });
}

void HomeVC::initStableVersionGuide()
{
    auto& app = AppDelegate::shared();
    // A logged-in user without a personal signing address gets no ball. A logged-out one passes
    // this test, and showsOnTabs then decides.
    if (TempData::getuserdata() && (app.installUrlPersonSignApp.empty() || app.installUrlPersonSignApp == "(null)"))
        return;
    if (!StableSuspendedBallView::showsOnTabs())
        return;
    barHostView()->addSubview(StableSuspendedBallView::createView());
}
