/*
 * Runs a paged screen that is its own data source and delegate: the page container asks it for
 * titles, pages and frames, and reports the page it has entered. The look is set before the
 * container builds its menu; the menu then moves to the navigation bar and carries the search
 * pill. Entering a page stores m_searchType, which the pill's tap hands to the search screen.
 * Appearing and disappearing undo each other's changes to the bar and the balls, and login and
 * logout notifications both run getSuspendData.
 */
#include "discover/DiscoverVC.h"

#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "catalogue/GameNewServerVC.h"
#include "catalogue/GameRankVC.h"
#include "catalogue/GameTypeClassifyVC.h"
#include "catalogue/SearchVC.h"
#include "screenparts/balls/SuspendedBallView.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"


void DiscoverVC::init()
{
    PageMenuController::init();
    // Both references point back at this same object, so they are weak: owning ones would form a
    // cycle and the screen could not be released.
    dataSource = std::weak_ptr<UI::PageMenuDataSource>(sharedAs<DiscoverVC>());
    delegate = std::weak_ptr<UI::PageMenuDelegate>(sharedAs<DiscoverVC>());
}

void DiscoverVC::viewDidLoad()
{
    m_searchType = Fnd::Str("game");
    TempData::sharedview().setBtn_color(Fnd::Str("#288DFF"));
    // The menu's look is read when the container builds its menu.
    defaultColor = Gfx::Color::rgb(0x565656);
    selectedColor = Gfx::Color::rgb(0x222222);
    navImg = UI::Image::named("home_nav_img1");
    menuViewStyle = MenuViewStyle::Line;
    menuViewLayoutMode = MenuViewLayoutMode::Left;
    progressColor = Gfx::Color::rgb(0x288DFF);
    progressHeight = 5;
    progressWidth = 20;
    titleFontName = "Helvetica-Bold";
    titleSizeNormal = 16;
    titleSizeSelected = 20;
    titleColorNormal = defaultColor;
    titleColorSelected = selectedColor;
    // menuView() is used right after this call, so the menu has to be built here, before it is
    // moved and before buildSearchPill adds to it.
    PageMenuController::viewDidLoad();
    view()->setBackgroundColor(Gfx::Color::whiteColor());
    // The menu is shown on the navigation bar.
    menuView()->removeFromSuperview();
    navigationItem()->setTitleView(menuView());

    auto& center = Fnd::NotificationCenter::defaultCenter();
    std::weak_ptr<DiscoverVC> weakSelf = sharedAs<DiscoverVC>();
    std::weak_ptr<const void> owner = weakSelf;
    // The observer block copies the weak reference and the method pointer, so it may outlive this
    // function; a notification that comes after the screen is gone does nothing.
    auto on = [&](const char* name, void (DiscoverVC::*handler)()) {
        center.addObserver(owner, name, nullptr, [weakSelf, handler](const Fnd::Notification&) {
            if (auto self = weakSelf.lock())
                ((*self).*handler)();
        });
    };
    on("login", &DiscoverVC::login);
    on("loginOut", &DiscoverVC::loginOut);
    buildSearchPill();
}

// Places the pill in the menu's own coordinates, so it travels with the menu to the navigation
// bar. On a 375-point screen it spans x 245 to 350; the radius 13 is half its height of 26, which
// makes the ends round.
void DiscoverVC::buildSearchPill()
{
    auto& menu = menuView();
    double W = UI::Screen::main().width();
    std::weak_ptr<DiscoverVC> weakSelf = sharedAs<DiscoverVC>();
    m_searchBtn = UI::Button::make({ W - 130, 9, 105, 26 });
    m_searchBtn->setBackgroundColor(ToolClass::colorWithHex(0xF3F3F3));
    m_searchBtn->layer().setCornerRadius(13);
    m_searchBtn->setClipsToBounds(true);
    m_searchBtn->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->to_search();
    }, UI::ControlEventTouchUpInside);
    menu->addSubview(m_searchBtn);

    auto magnifier = UI::ImageView::make(Gfx::Rect { 12, 7, 12, 12 });
    magnifier->setImage(UI::Image::named("bt_search"));
    m_searchBtn->addSubview(magnifier);
    // The text starts at 12 + 12 + 5 = 29 and takes the remaining 76 of the pill's 105 points.
    double textX = magnifier->frame().maxX() + 5;
    searchLab = UI::Label::make({ textX, 0, m_searchBtn->frame().width() - textX, m_searchBtn->frame().height() });
    searchLab->setFont(Gfx::Font::system(13));
    searchLab->setTextColor(ToolClass::colorWithHex(0x888888));
    searchLab->setText(ZMChineseConvert::languageAutoConvert("搜游戏"));
    m_searchBtn->addSubview(searchLab);

    // A hairline along the menu's lower edge: in a 44-high menu it lies at y 43.5.
    auto separator = UI::View::make({ 0, menu->frame().height() - 0.5, W, 0.5 });
    separator->setBackgroundColor(ToolClass::colorWithHex(0xF3F3F3));
    menu->addSubview(separator);
}

void DiscoverVC::viewWillAppear(bool animated)
{
    PageMenuController::viewWillAppear(animated);
    // The floating ball goes on the navigation controller's view.
    auto navigation = navigationController();
    // Set again on each appearance because viewWillDisappear clears it. Without a navigation
    // controller the picture is skipped and the ball goes on the screen's own view.
    if (navigation)
        navigation->navigationBar()->setBackgroundImage(navImg);
    (navigation ? navigation->view() : view())->addSubview(SuspendedBallView::createView());
}

void DiscoverVC::viewDidAppear(bool animated)
{
    PageMenuController::viewDidAppear(animated);
    SuspendedBallView::setTabBallsHidden(false);
}

void DiscoverVC::viewWillDisappear(bool animated)
{
    PageMenuController::viewWillDisappear(animated);
    // The bar belongs to the navigation controller and is shared with the screens pushed on it, so
    // the picture is taken off before another screen shows.
    if (auto navigation = navigationController())
        navigation->navigationBar()->setBackgroundImage(nullptr);
    SuspendedBallView::setTabBallsHidden(true);
}

void DiscoverVC::dealloc()
{
    Fnd::NotificationCenter::defaultCenter().removeObserver(this);
    PageMenuController::dealloc();
}

Fnd::Str DiscoverVC::titleAtIndex(UI::PageMenuController&, int index)
{
    static const char* const titles[] = { "分类", "排行", "新服" };
    // The range is checked before the array is read, so an index outside 0 to 2 gives "NONE".
    // Titles leave here converted, which is why didEnterViewController converts its own words
    // before comparing.
    return Fnd::Str(index >= 0 && index < 3 ? ZMChineseConvert::languageAutoConvert(titles[index]) : std::string("NONE"));
}

std::shared_ptr<UI::ViewController> DiscoverVC::viewControllerAtIndex(UI::PageMenuController&, int index)
{
    // Whichever index is asked for first, all three pages are made here and later calls return the
    // same objects. The ranking and new-server pages get this screen as a weak delegate, since the
    // screen already owns them.
    if (!gameTypeClassifyVC)
        gameTypeClassifyVC = GameTypeClassifyVC::make();
    if (!gameRankVC) {
        gameRankVC = GameRankVC::make();
        gameRankVC->setGameRankVCDelegate(std::weak_ptr<GameRankVCDelegate>(sharedAs<DiscoverVC>()));
    }
    if (!gameNewServerVC) {
        gameNewServerVC = GameNewServerVC::make();
        gameNewServerVC->setGameNewServerDelegate(std::weak_ptr<GameNewServerVCDelegate>(sharedAs<DiscoverVC>()));
    }
    switch (index) {
    case 0:
        return gameTypeClassifyVC;
    case 1:
        return gameRankVC;
    case 2:
        return gameNewServerVC;
    default:
        // An unknown index gets a fresh empty controller instead of null, and it is not kept.
        return UI::ViewController::make();
    }
}

std::optional<Gfx::Rect> DiscoverVC::preferredFrameForMenuView(UI::PageMenuController&)
{
    auto& screen = UI::Screen::main();
    return Gfx::Rect { 0, screen.statusBarHeight(), screen.width(), 44 };
}

std::optional<Gfx::Rect> DiscoverVC::preferredFrameForContentView(UI::PageMenuController&)
{
    auto& screen = UI::Screen::main();
    // The pages cover the whole screen from its top edge, so they also run beneath the status bar
    // and the menu.
    return Gfx::Rect { 0, 0, screen.width(), screen.height() };
}

void DiscoverVC::didEnterViewController(UI::PageMenuController&, UI::ViewController&, const Fnd::Json& info)
{
    const std::string title = info["title"].str().utf8();
    const bool servers = title == ZMChineseConvert::languageAutoConvert("新服");
    // A title that matches none of the three pages leaves both the search type and the pill's text
    // as they were.
    if (!servers && title != ZMChineseConvert::languageAutoConvert("分类") && title != ZMChineseConvert::languageAutoConvert("排行"))
        return;
    m_searchType = Fnd::Str(servers ? "server" : "game");
    // The label exists once buildSearchPill has run; the type is stored regardless, so entering a
    // page earlier is harmless.
    if (searchLab)
        searchLab->setText(ZMChineseConvert::languageAutoConvert(servers ? "搜新服" : "搜游戏"));
}

void DiscoverVC::to_search()
{
    // The search screen gets its type before it is pushed; with no navigation controller it is
    // simply dropped.
    auto search = SearchVC::make();
    search->setSearchType(m_searchType);
    if (auto navigation = navigationController())
        navigation->pushViewController(search, true);
}

void DiscoverVC::getSuspendData()
{
    std::weak_ptr<DiscoverVC> weakSelf = sharedAs<DiscoverVC>();
    UserApi::getSuspendData(
        [weakSelf](const Fnd::Json& reply) {
            // The weak reference serves as a gate: once the screen is gone a refusal is not
            // toasted. An "ok" reply needs no work here, and a transport error passes silently.
            if (!weakSelf.lock() || ToolClass::dataChangeString(reply["state"]) == "ok")
                return;
            ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
        },
        [](const HTTPError&) { });
}
