/*
 * Builds the account page once at load, then keeps refilling its labels from server replies and
 * notifications. A user refresh runs in one direction: the reply updates the user in TempData,
 * userModel is set from there, and updateUI paints the header from userModel. The sections under
 * the balance card are stacked by placeSections, first without a banner and again when the banner
 * reply arrives. Replies and taps hold the screen weakly, so one that arrives after the screen is
 * gone leaves its views alone. The views must be built before a request is sent, because the reply
 * code uses them mostly without null checks.
 */
#include "usercenter/UserCenterVC.h"

#include "screenparts/session/UserHelper.h"
#include "api/facades/GameApi.h"
#include "api/facades/UserApi.h"
#include "api/request/ApiFunc.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/UserModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/RootTabBar.h"
#include "kernel/startup/TempData.h"
#include "screenparts/install/InstallToolView.h"
#include "screenparts/tips/MessageTip.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "usercenter/UserCenterParts.h"

#include <algorithm>

UI_REGISTER_CLASS(UserCenterVC)

using UserCenterParts::convert;
using UserCenterParts::label;
using UserCenterParts::s;
using UserCenterParts::userCenterText;

namespace {

// The day as text, compared for equality with the stored "nowDate1". A changed format would make a
// value stored in the old format count as another day.
std::string userCenterTodayText() { return ToolClass::getDateFromTimestamp(ToolClass::getCurrentTime(), Fnd::Str("yyyy-MM-dd")); }

// The mask makes content follow the corners as well. Half the height as radius gives round ends:
// 7.5 for the 15-unit member tag, 4 for the 8-point dot.
void userCenterRound(UI::View& view, double radius)
{
    view.layer().setCornerRadius(radius);
    view.layer().setMasksToBounds(true);
}

}

// ---- Load and appearance

void UserCenterVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
    // The handlers use labels such as m_msgRedPoint without a check, so they count on initSubview
    // finishing later in this same method.
    observeNotifications();
    m_user_bannerData = Fnd::Json::array();
    // Must be set before initSubview, whose updateUI call picks the signed-in or signed-out header
    // from it.
    userModel = TempData::getuserdata();
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    distance = 30;
    btnw = UI::Screen::main().width() / 3;
    btnh = 73;
    quickBtnh = 100;
    // Comes before the two requests: their replies write to the banner image, the section frames
    // and the announcement marker.
    initSubview();
    getExtendList();
    getAnnounce();
}

void UserCenterVC::observeNotifications()
{
    auto& center = Fnd::NotificationCenter::defaultCenter();
    std::weak_ptr<UserCenterVC> weakSelf = sharedAs<UserCenterVC>();
    // The untyped weak pointer shares the screen's control block, so the center receives an owner
    // token without a reference that would keep the screen alive.
    std::weak_ptr<const void> owner = weakSelf;
    // This helper captures by reference but is used only inside this method. The stored inner
    // handler copies the weak pointer and a plain function pointer, so it can outlive the call;
    // the handlers passed in must therefore capture nothing.
    auto on = [&](const char* name, void (*handler)(UserCenterVC&)) {
        center.addObserver(owner, name, nullptr, [weakSelf, handler](const Fnd::Notification&) {
            if (auto self = weakSelf.lock())
                handler(*self);
        });
    };
    on("login", [](UserCenterVC& self) { self.getUserInfo(); });
    // The badge is hidden here because updateUI calls getMsgNum only while TempData has a user.
    // After a logout nothing in that path would clear the old count.
    on("loginOut", [](UserCenterVC& self) {
        self.getUserInfo();
        self.m_msgRedPoint->setHidden(true);
    });
    // Repaints from the userModel already held, without asking for the user again; with a user
    // present, updateUI still requests the voucher count.
    on("UserInfoUpdateNotification", [](UserCenterVC& self) { self.updateUI(); });
    on("getMessage", [](UserCenterVC& self) { self.getMsgNum(); });
    on("newServiceMessage", [](UserCenterVC& self) { self.getServiceMsg(); });
}

void UserCenterVC::dealloc()
{
    Fnd::NotificationCenter::defaultCenter().removeObserver(this);
    BaseVC::dealloc();
}

void UserCenterVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // Hidden on each appearance, since viewWillDisappear shows the bar again for the screen that
    // follows.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
    // With no user nothing is requested here; the "login" notification starts the refresh after a
    // sign-in.
    if (userModel) {
        getServiceMsg();
        getUserInfo();
    }
    auto& defaults = Fnd::UserDefaults::standard();
    const Fnd::Str newer = defaults.stringForKey("newFabuTime");
    const Fnd::Str older = defaults.stringForKey("oldFabuTime");
    // The marker is hidden only when both times are stored and equal. If either is nil, as before
    // the first announcement has been stored, it stays visible.
    if (m_actRedPoint)
        m_actRedPoint->setHidden(!newer.isNil() && !older.isNil() && newer.utf8() == older.utf8());
}

void UserCenterVC::viewWillDisappear(bool animated)
{
    BaseVC::viewWillDisappear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

// ---- Page build

void UserCenterVC::initSubview()
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double H = screen.height();
    // A status bar above 20 points selects the taller bottom inset. On a screen 812 points high
    // the page is then 812 - 83 = 729 points; with a 20-point status bar on a 667-point screen it
    // is 667 - 49 = 618.
    const double bottom = screen.statusBarHeight() > 20 ? 83 : 49;
    auto backing = UI::ScrollView::make({ 0, 0, W, H - bottom });
    backing->setBackgroundColor(Gfx::Color::black());
    view()->addSubview(backing);
    mainScroll = UI::ScrollView::make({ 0, 0, W, H - bottom });
    mainScroll->setBackgroundColor(ToolClass::colorWithHex(0xF1F1F1));
    backing->addSubview(mainScroll);

    // Goes first: the festival picture is placed from the height of bgImg, and placeSections reads
    // the frame of the banner button made here.
    addBgImg();
    const Fnd::Json festival = TempData::getFestivalData();
    if (festival.isObject()) {
        // The height follows the width at 5.6 to 1, so a 375-point screen gives about 67 points.
        festivalView = UI::ImageView::make({ 0, bgImg->frame().height() + 110, W, W / 5.6 });
        festivalView->setUserInteractionEnabled(true);
        festivalView->setImageWithURL(ToolClass::dataChangeString(festival["pic"]), UI::Image::named("bt_place_horizon"));
        // The screen owns this view and the view owns its recognizer, so a strong capture would
        // form a cycle and the screen would never be released. The button handlers in addBgImg
        // follow the same rule.
        std::weak_ptr<UserCenterVC> weak = sharedAs<UserCenterVC>();
        festivalView->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
            if (auto self = weak.lock())
                self->festivalClick();
        }));
        mainScroll->addSubview(festivalView);
    }
    addActCodeView();
    addWelfareCenterView();
    addMoreServeView();
    // All three sections must exist by now, since their frames are set without a check. They start
    // in the banner's place until a reply brings one.
    placeSections(false);
    // The header from the user known at load.
    updateUI();
    installOffer();
}

void UserCenterVC::addBgImg()
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double S = screen.statusBarHeight();
    std::weak_ptr<UserCenterVC> weak = sharedAs<UserCenterVC>();

    // The blue header grows with the status bar: 220 points at a height of 20, 244 at 44.
    bgImg = UI::View::make({ 0, 0, W, 220 + S - 20 });
    bgImg->setBackgroundColor(ToolClass::colorWithHex(0x0E61F2));
    // The circles below start at negative offsets and would otherwise spill out of the header.
    bgImg->setClipsToBounds(true);
    mainScroll->addSubview(bgImg);
    auto circleA = UI::View::make({ s(-48), s(-55), s(240), s(240) });
    circleA->setBackgroundColor(ToolClass::colorWithHex(0x196AF8));
    circleA->layer().setCornerRadius(s(120));
    bgImg->addSubview(circleA);
    auto circleB = UI::View::make({ W - s(78), s(-62), s(120), s(120) });
    circleB->setBackgroundColor(ToolClass::colorWithHex(0x3174E9).withAlpha(0.4));
    circleB->layer().setCornerRadius(s(60));
    bgImg->addSubview(circleB);

    auto setting = UI::Button::make({ W - s(85), S + 7, s(30), s(30) });
    setting->setImage(UI::Image::named("mine_setting"));
    setting->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->to_set();
    }, UI::ControlEventTouchUpInside);
    bgImg->addSubview(setting);
    auto service = UI::Button::make({ W - s(45), S + 7, s(30), s(30) });
    service->setImage(UI::Image::named("mine_service"));
    service->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->to_service();
    }, UI::ControlEventTouchUpInside);
    bgImg->addSubview(service);

    userRow = UI::View::make({ 0, s(68) + S - 20, W, s(55) });
    userRow->setUserInteractionEnabled(true);
    userRow->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->to_person();
    }));
    bgImg->addSubview(userRow);
    m_headImg = UI::ImageView::make({ s(10), 0, s(55), s(55) });
    m_headImg->layer().setCornerRadius(s(27.5));
    m_headImg->layer().setMasksToBounds(true);
    m_headImg->layer().setBorderWidth(2);
    m_headImg->layer().setBorderColor(Gfx::Color::whiteColor());
    userRow->addSubview(m_headImg);
    // Added after the avatar so that it lies on top, and starting 11 units above the row, which is
    // why userRow must not clip its content.
    m_vipStateImg = UI::ImageView::make({ s(8.5), s(-11), s(61), s(67) });
    m_vipStateImg->setImage(UI::Image::named("vipSystem_vipState"));
    userRow->addSubview(m_vipStateImg);
    const double nameX = m_headImg->frame().maxX() + s(10);
    m_nameLab = label(userRow.get(), { nameX, 0, W - 110, s(20) }, "", Gfx::Font::boldSystem(s(18)), 0xFFFFFF);
    // This position is provisional. updateUI measures the nickname and moves the tag right behind
    // it, and the tag stays hidden until the member level is known.
    m_plusLab = label(userRow.get(), { m_nameLab->frame().maxX() + 5, s(2.5), s(64), s(15) }, convert("PLUS会员"),
        Gfx::Font::boldSystem(s(11)), 0xFFFFFF, Gfx::TextAlignment::Center);
    m_plusLab->setBackgroundColor(ToolClass::colorWithHex(0xE4A543));
    userCenterRound(*m_plusLab, s(7.5));
    m_plusLab->setHidden(true);
    m_tipLab = label(userRow.get(), { m_headImg->frame().maxX() + 10, s(24), W - 110, s(34) }, "", Gfx::Font::system(s(12)), 0xC1D5FF);
    m_tipLab->setNumberOfLines(0);
    auto homeTag = UI::View::make({ userRow->frame().width() - s(65), userRow->frame().height() / 2 - s(12), s(65), s(24) });
    homeTag->setBackgroundColor(ToolClass::colorWithHex(0xFFB300));
    homeTag->layer().setCornerRadius(s(12));
    userRow->addSubview(homeTag);
    label(homeTag.get(), homeTag->bounds(), convert("个人主页"), Gfx::Font::system(s(13)), 0xFFFFFF, Gfx::TextAlignment::Center);

    auto strip = UI::View::make({ s(10), userRow->frame().maxY() + 15, W - 30, s(23) });
    strip->setBackgroundColor(Gfx::Color::whiteColor().withAlpha(0.1));
    strip->layer().setCornerRadius(s(11.5));
    bgImg->addSubview(strip);
    m_tipLab1 = label(strip.get(), { s(15), 0, strip->frame().width() - s(15), s(23) }, "", Gfx::Font::system(11), 0xFFE554);

    // The card hangs over the header's lower edge, so it belongs to mainScroll: inside bgImg it
    // would be clipped. At width 375 with a 20-point status bar it runs from 220 - 45 = 175 to
    // 267.
    auto card = UI::View::make({ s(10), bgImg->frame().maxY() - s(45), W - s(20), s(92) });
    card->setBackgroundColor(Gfx::Color::whiteColor());
    card->layer().setCornerRadius(8);
    mainScroll->addSubview(card);
    const double third = card->frame().width() / 3;
    const double cardHeight = card->frame().height();
    for (int k = 1; k <= 2; ++k) {
        auto divider = UI::View::make({ third * k, cardHeight / 2 - s(18), 1, s(36) });
        divider->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
        card->addSubview(divider);
    }
    struct Cell {
        std::string title;
        Gfx::Font valueFont;
        std::uint32_t valueColor;
        std::string subtitle;
        void (UserCenterVC::*tap)();
    };
    // The row order must match the buttons and values arrays below, as one index k links a title,
    // its tap method, its cell and its value label. Swapping rows here alone would put the coin
    // balance under the wrong title.
    const Cell cells[] = {
        { convert("我的会员"), Gfx::Font::system(s(13)), 0xDAAB57, convert("会员中心>"), &UserCenterVC::to_vipVC },
        { textAt(LanguageManage::shared().homeTextData, 51), Gfx::Font::boldSystem(s(20)), 0x288DFF, convert("充值>"), &UserCenterVC::to_goldCharge },
        { userCenterText(104), Gfx::Font::boldSystem(s(20)), 0x288DFF, convert("积分商城>"), &UserCenterVC::to_point },
    };
    std::shared_ptr<UI::Button>* buttons[] = { &vipCell, &goldCell, &pointCell };
    std::shared_ptr<UI::Label>* values[] = { &vipLab, &goldLab, &m_pointLab };
    for (int k = 0; k < 3; ++k) {
        auto cell = UI::Button::make({ third * k, 0, third, cardHeight });
        // Copied out because cells is a local array, while the tap handler lives as long as the
        // button.
        auto tap = cells[k].tap;
        cell->addTarget(weak, [weak, tap] {
            if (auto self = weak.lock())
                ((*self).*tap)();
        }, UI::ControlEventTouchUpInside);
        card->addSubview(cell);
        auto title = label(cell.get(), { 0, s(15), third, s(16) }, cells[k].title, Gfx::Font::boldSystem(s(12)), 0x222222, Gfx::TextAlignment::Center);
        *values[k] = label(cell.get(), { 0, title->frame().maxY() + s(4), third, s(24) }, "", cells[k].valueFont, cells[k].valueColor,
            Gfx::TextAlignment::Center);
        label(cell.get(), { 0, s(64), third, s(16) }, cells[k].subtitle, Gfx::Font::system(12), 0x666666, Gfx::TextAlignment::Center);
        *buttons[k] = cell;
    }
    const Fnd::Str visited = Fnd::UserDefaults::standard().stringForKey("nowDate1");
    // The red dot is made when no visit is stored or the stored day is not today. This is decided
    // once, at build time; otherwise pointTipLab stays null, so code using it has to check.
    if (visited.isNil() || visited.utf8() != userCenterTodayText()) {
        pointTipLab = UI::Label::make({ third - 40, 7, 8, 8 });
        pointTipLab->setBackgroundColor(ToolClass::colorWithHex(0xFF0000));
        userCenterRound(*pointTipLab, 4);
        pointCell->addSubview(pointTipLab);
    }

    // Although hidden, the button already has its final frame, because placeSections uses its top
    // or bottom edge as the anchor for the sections.
    m_vipBannerBtn = UI::Button::make({ s(10), card->frame().maxY() + s(10), W - s(20), s(65) });
    m_vipBannerBtn->setHidden(true);
    m_vipBannerBtn->setBackgroundColor(Gfx::Color::clear());
    m_vipBannerBtn->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->bannerImgClick();
    }, UI::ControlEventTouchUpInside);
    mainScroll->addSubview(m_vipBannerBtn);
    m_vipBannerImg = UI::ImageView::make(m_vipBannerBtn->bounds());
    m_vipBannerImg->setImage(UI::Image::named("mine_banner"));
    m_vipBannerBtn->addSubview(m_vipBannerImg);
}

void UserCenterVC::placeSections(bool bannerShown)
{
    const double W = UI::Screen::main().width();
    // At width 375 with a 20-point status bar the banner spans 277 to 342. Without it the sections
    // start at 277, with it at 352, and everything below moves by the same 75 points.
    const double top = bannerShown ? m_vipBannerBtn->frame().maxY() + s(10) : m_vipBannerBtn->frame().y();
    m_actCodeView->setFrame({ 10, top, W - 20, s(97) });
    m_welfareCenterView->setFrame({ 10, m_actCodeView->frame().maxY() + s(10), W - 20, s(126) });
    m_moreServeView->setFrame({ 10, m_welfareCenterView->frame().maxY() + s(10), W - 20, s(191) });
    // The content ends 46 units below the last section. In the same example that section ends at
    // 711 without a banner, giving a height of 757, or at 786 with one, giving 832.
    mainScroll->setContentSize({ W, m_moreServeView->frame().maxY() + s(46) });
}

// Prefers the view of the tab controller, so that an overlay also covers the tab bar. The root
// controller comes next, and this screen's own view is the last resort.
std::shared_ptr<UI::View> UserCenterVC::tabBarHostView()
{
    if (auto tabs = tabBarController())
        return tabs->view();
    if (auto root = AppDelegate::shared().kbVC)
        return root->view();
    return view();
}

void UserCenterVC::installOffer()
{
    auto& defaults = Fnd::UserDefaults::standard();
    const Fnd::Str installed = defaults.stringForKey("is_install");
    // Once "yes" is stored the offer is not made again. Both branches below store it, but when
    // neither applies nothing is written and the next page build tries again.
    if (!installed.isNil() && installed.utf8() == "yes")
        return;
    auto& app = AppDelegate::shared();
    auto isEmpty = [](const std::string& text) { return text.empty() || text == "(null)"; };
    // The install view is chosen when both addresses are empty, or whenever isAppTypeVip is true,
    // whatever the addresses hold.
    if ((isEmpty(app.installUrlTestFightApp) && isEmpty(app.installUrlPersonSignApp)) || ApiFunc::isAppTypeVip()) {
        tabBarHostView()->addSubview(InstallToolView::make(view()->bounds()));
        defaults.setString("is_install", Fnd::Str("yes"));
        return;
    }
    // Reached only when at least one address is set and the app type is not vip. The user then
    // decides: no user, or a vip_show_2 other than 1, means no offer this time.
    auto user = TempData::getuserdata();
    if (user && user->vip_show_2 == 1) {
        Fnd::NotificationCenter::defaultCenter().post("popSignViewNotification", nullptr,
            Fnd::Json::object({ { "imgUrl", "" }, { "downloadUrl", "" } }));
        defaults.setString("is_install", Fnd::Str("yes"));
    }
}

// ---- Banner

void UserCenterVC::getExtendList()
{
    std::weak_ptr<UserCenterVC> weak = sharedAs<UserCenterVC>();
    UserApi::getExtendList(Fnd::Str("43"),
        [weak](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self || !UserCenterParts::isOk(reply))
                return;
            const Fnd::Json banners = reply["data"]["user_banner"];
            // An accepted reply without banners still lays out the sections, in the banner's
            // place. A refused or failed one returns earlier or does nothing, so the layout from
            // the build remains.
            const bool shown = banners.isArray() && banners.size() > 0;
            if (shown) {
                // Kept for bannerImgClick, which opens the first entry, the same one whose picture
                // is shown.
                self->m_user_bannerData = banners;
                self->m_vipBannerImg->setImageWithURL(ToolClass::dataChangeString(banners[0]["pic"]), UI::Image::named("bt_place_horizon"));
                self->m_vipBannerBtn->setHidden(false);
            }
            self->placeSections(shown);
        },
        [](const Fnd::Json&) { Fnd::log("login"); }, [](const HTTPError&) { });
}

void UserCenterVC::bannerImgClick()
{
    if (!m_user_bannerData.isArray() || m_user_bannerData.size() == 0)
        return;
    const Fnd::Json first = m_user_bannerData[0];
    // A banner without a usable page type is only a picture, and tapping it does nothing.
    if (UserCenterParts::isEmptyText(first["page_type"]))
        return;
    JumpToAppointVC::jumpToAppointVC(Fnd::Str(ToolClass::dataChangeString(first["page_type"])), first["param"], Fnd::Str(""));
}

// ---- User refresh and header

void UserCenterVC::getUserInfo()
{
    // The three outcomes differ: an accepted reply updates the user, a refused one or the login
    // callback clears it, and a transport error changes nothing, so a lost connection does not
    // sign the user out.
    std::weak_ptr<UserCenterVC> weak = sharedAs<UserCenterVC>();
    UserApi::getUserInfo(
        [weak](const Fnd::Json& reply) {
            // Read when the reply arrives, not when the request is sent. If the user was cleared
            // meanwhile, this is null and the else branch keeps the session empty.
            auto user = TempData::getuserdata();
            if (UserCenterParts::isOk(reply) && user) {
                const Fnd::Json data = reply["data"];
                UserHelper::applyUserInfo(*user, data);
                // Set before the user is stored, because updateUI picks the member texts, the name
                // colour and the avatar frame from this level.
                user->vip_level = data["vip_level"].intValue();
                TempData::setuserdata(user);
                if (auto self = weak.lock())
                    self->goldLab->setText(user->pingtaibi);
                UserHelper::getIosPersonalPopInfo();
            } else {
                TempData::setuserdata(nullptr);
            }
            // Runs after both branches, when TempData is settled. updateUI looks at userModel for
            // the header and at TempData for the message badge, so the two must agree by then.
            if (auto self = weak.lock()) {
                self->userModel = TempData::getuserdata();
                self->updateUI();
            }
        },
        [weak](const Fnd::Json&) {
            Fnd::log("login");
            TempData::setuserdata(nullptr);
            if (auto self = weak.lock()) {
                self->userModel = nullptr;
                self->updateUI();
            }
        },
        [](const HTTPError&) { });
}

void UserCenterVC::updateUI()
{
    const double W = UI::Screen::main().width();
    const auto white = Gfx::Color::whiteColor();
    if (userModel) {
        const UserModel& user = *userModel;
        // A nil or empty number is replaced by a stock text, so the second line of the tip is not
        // left blank after its colon.
        const std::string mobile = user.mobile.isNil() || user.mobile.utf8().empty() ? userCenterText(343) : user.mobile.utf8();
        m_tipLab->setText(Fnd::Str(userCenterText(0) + "：" + user.username.utf8() + "\n" + textAt(LanguageManage::shared().bindTextData, 0) + "：" + mobile));
        m_headImg->setImageWithURL(user.user_icon.utf8(), UI::Image::named("bt_head_color"));
        // Level 1 gives "普通会员", 2 and above "PLUS会员", and anything lower the invitation "立即开通".
        vipLab->setText(Fnd::Str(convert(user.vip_level == 1 ? "普通会员" : user.vip_level >= 2 ? "PLUS会员" : "立即开通")));
        m_couponNumLab->setHidden(true);
        // Each repaint with a user therefore sends one voucher request, so calling updateUI often
        // is not free.
        getUnusedCouponCount();
        m_pointLab->setText(Fnd::format("%d", user.integral));
        goldLab->setText(user.pingtaibi);
        m_tipLab1->setAttributedText(ToolClass::labelColor(Fnd::Str(userCenterText(353)), white, 3, 0));
        m_tipLab1->setFont(Gfx::Font::system(11));
        const Gfx::Font nameFont = Gfx::Font::boldSystem(s(18));
        // The nickname is measured against a third of the screen, 125 points at width 375, which
        // leaves room on the row for the member tag.
        const Gfx::Size size = ToolClass::getSpaceLabelHeight(Fnd::Json(user.user_nickname.utf8()), nameFont, W / 3, 0.5, 0);
        const Gfx::Rect name = m_nameLab->frame();
        m_nameLab->setFrame({ name.x(), name.y(), size.width, name.height() });
        m_nameLab->setText(user.user_nickname);
        if (user.vip_level >= 1) {
            m_plusLab->setText(Fnd::Str(convert(user.vip_level == 1 ? "普通会员" : "PLUS会员")));
            m_vipStateImg->setHidden(false);
            // Needs the new name frame set just above. With the name at x = 75 and a measured
            // width of 60, the tag starts at 75 + 60 + 5 = 140.
            m_plusLab->setFrame({ m_nameLab->frame().maxX() + 5, s(2.5), s(64), s(15) });
            m_plusLab->setHidden(false);
            m_nameLab->setTextColor(ToolClass::colorWithHex(0xFFEE35));
        } else {
            m_vipStateImg->setHidden(true);
            m_plusLab->setHidden(true);
            m_nameLab->setTextColor(white);
        }
    } else {
        m_headImg->setImage(UI::Image::named("bt_head"));
        m_nameLab->setText(Fnd::Str(userCenterText(43)));
        m_tipLab->setText(Fnd::Str(userCenterText(344)));
        vipLab->setText(Fnd::Str(convert("立即开通")));
        m_couponNumLab->setHidden(true);
        goldLab->setText(Fnd::Str("0.00"));
        m_pointLab->setText(Fnd::Str("0"));
        m_tipLab1->setAttributedText(ToolClass::labelColor(Fnd::Str(userCenterText(354)), white, 3, 0));
        m_tipLab1->setFont(Gfx::Font::system(12));
        m_vipStateImg->setHidden(true);
        const Gfx::Rect name = m_nameLab->frame();
        // Restores the full width, since the frame may still be as narrow as the last user's
        // nickname and would cut off the signed-out text.
        m_nameLab->setFrame({ m_headImg->frame().maxX() + 10, name.y(), W - 110, 20 });
        m_plusLab->setHidden(true);
        m_nameLab->setTextColor(white);
    }
    if (TempData::getuserdata())
        getMsgNum();
}

// ---- Counters and markers

void UserCenterVC::getUnusedCouponCount()
{
    // Hidden before the request, so a refusal, an error or a count of zero leaves no old number on
    // display.
    m_couponNumLab->setHidden(true);
    std::weak_ptr<UserCenterVC> weak = sharedAs<UserCenterVC>();
    GameApi::getMyVouchersList(Fnd::Str("unused"), Fnd::Str("1"), 1, 12,
        [weak](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            if (!UserCenterParts::isOk(reply)) {
                UserCenterParts::toastMsg(reply);
                return;
            }
            const std::string count = ToolClass::dataChangeString(reply["data"]["count_v"]);
            if (Fnd::Json(count).intValue() <= 0)
                return;
            auto& badge = *self->m_couponNumLab;
            badge.setText(Fnd::Str(count));
            badge.setHidden(false);
            const std::size_t digits = count.size();
            // The badge widens with the number of digits while its left edge moves back: "7" gets
            // 12 units from 33, "15" gets 18 from 30, and "120" or longer gets 24 from 28.
            badge.setFrame(digits == 1 ? Gfx::Rect { s(33), s(4), s(12), s(12) }
                    : digits == 2  ? Gfx::Rect { s(30), s(4), s(18), s(12) }
                                   : Gfx::Rect { s(28), s(4), s(24), s(12) });
        },
        [weak](const Fnd::Json&) {
            // Opens the login screen even though the request came from a repaint and not from a
            // tap. Unlike getUserInfo, it leaves the stored user alone.
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void UserCenterVC::getServiceMsg()
{
    std::weak_ptr<UserCenterVC> weak = sharedAs<UserCenterVC>();
    // The badge is recounted only in the callback, because getMsgNum reads the state held by
    // MessageTip and sends no request itself.
    MessageTip::getServiceMsg([weak] {
        if (auto self = weak.lock())
            self->getMsgNum();
    });
}

void UserCenterVC::getAnnounce()
{
    std::weak_ptr<UserCenterVC> weak = sharedAs<UserCenterVC>();
    GameApi::getActAnnouncement(1,
        [weak](const Fnd::Json& reply) {
            auto self = weak.lock();
            const Fnd::Json list = reply["data"];
            // An empty list reads no element and leaves the marker as it is.
            if (!self || !list.isArray() || list.size() == 0)
                return;
            const Fnd::Json first = list[0];
            // Time and game id are joined into one key, so 1700 and 25 give "170025". A new game
            // with the same time still counts as unseen.
            const std::string key = Fnd::format("%@%@", first["fabutime"], first["gameid"]);
            const Fnd::Str seen = Fnd::UserDefaults::standard().stringForKey("oldFabuTime");
            // viewWillAppear sets the same marker from stored values alone; this reply compares
            // the server's first entry with "oldFabuTime" and overrides that result when it
            // arrives.
            self->m_actRedPoint->setHidden(!seen.isNil() && seen.utf8() == key);
        },
        [](const HTTPError& error) { Fnd::log("error " + error.message); });
}

void UserCenterVC::getMsgNum()
{
    const int kinds = MessageTip::unreadKinds();
    // Zero hides the badge and leaves its old text in place, which is harmless because the text is
    // set again whenever the badge is shown.
    if (kinds == 0) {
        m_msgRedPoint->setHidden(true);
        return;
    }
    m_msgRedPoint->setHidden(false);
    m_msgRedPoint->setText(Fnd::format("%d", kinds));
    const Gfx::Rect badge = m_msgRedPoint->frame();
    // Only the width is set anew; position and height stay as they were when the badge was built.
    m_msgRedPoint->setFrame({ badge.x(), badge.y(), s(12), badge.height() });
}

void UserCenterVC::installTool()
{
    // Tries the root controller before the tab controller, the reverse of tabBarHostView. It
    // neither reads nor writes "is_install", so the view opens on every call, even after
    // installOffer has used up its one showing.
    auto host = AppDelegate::shared().kbVC ? AppDelegate::shared().kbVC->view() : tabBarHostView();
    host->addSubview(InstallToolView::make(host->bounds()));
}
