/*
 * Lays out a scrolling page with a picture, an advice text and a customer-service panel, and opens
 * the service chat from it. The views are built once in initUI() when the page loads and do not
 * change afterwards. A transparent button over the panel leads to btnClick(), which gathers the
 * user's data at the moment of the tap, so a login change since loading is taken into account.
 */
#include "recharge/RechargeErrorVC.h"

#include <filesystem> // Config.h names std::filesystem::path

#include "kernel/models/UserModel.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/CustomerServiceChat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace {

// The device id the launch stores.
constexpr const char* deviceIdKey = "userFirstTime";

}

RechargeErrorVC::RechargeErrorVC() = default;
RechargeErrorVC::~RechargeErrorVC() = default;

void RechargeErrorVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(DetailTexts::converted(DetailTexts::recharge(27)));
    initUI();
}

// Done on each appearance and not once at loading, so the bar also returns after another page has
// hidden it.
void RechargeErrorVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // The recharge page below hides the bar.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
}

void RechargeErrorVC::initUI()
{
    const auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double H = screen.height();
    // Scales some of the fonts to the screen width, with 375 as the base: a width of 414 turns
    // size 14 into about 15.5.
    const double s = W / 375;
    const double bars = screen.statusBarHeight() + 44;
    m_scrollView = UI::ScrollView::make({ 0, bars, W, H - bars });
    m_scrollView->setBackgroundColor(Gfx::Color::whiteColor());
    view()->addSubview(m_scrollView);

    // The height keeps the proportion 160 to 112. At a width of 375 the picture is 187.5 by
    // 131.25, so the message starts at 35 + 131.25 + 35 = 201.25.
    auto picture = DetailViews::picture(m_scrollView.get(), { W / 4, 35, W / 2, W / 2 * 112 / 160 }, UI::Image::named("recharge_error"));
    auto message = DetailViews::label(m_scrollView.get(), { 15, picture->frame().maxY() + 35, W - 30, 100 },
        DetailTexts::converted(DetailTexts::recharge(46)), Gfx::Font::system(14 * s), 0x363840);
    message->setNumberOfLines(0);

    auto panel = UI::View::make({ 12, H - 200, W - 24, 200 });
    m_scrollView->addSubview(panel);
    const double panelWidth = panel->frame().width();
    DetailViews::box(panel.get(), { (panelWidth - 200) / 2, 33, 200, 1 }, 0x363840);
    auto heading = DetailViews::label(panel.get(), { panelWidth / 2 - 50, 26, 100, 16 }, DetailTexts::converted(DetailTexts::userCenter(10)),
        Gfx::Font::boldSystem(15), 0x363840, Gfx::TextAlignment::Center);
    // The heading is added after the thin line and covers its middle 100 points. The white
    // background hides that part, leaving 50 points of line on either side.
    heading->setBackgroundColor(Gfx::Color::whiteColor());
    auto icon = DetailViews::picture(panel.get(), { 20, heading->frame().maxY() + 15, 50, 50 }, UI::Image::named("userCenter_icon_1.png"));
    const double iconTop = icon->frame().minY();
    DetailViews::label(panel.get(), { icon->frame().maxX() + 5, iconTop, W - icon->frame().maxX() - 95, 50 },
        DetailTexts::converted(DetailTexts::userCenter(9)), Gfx::Font::boldSystem(16 * s), 0x363840);
    auto badge = DetailViews::label(panel.get(), { W - 95, iconTop + 11, 70, 28 }, DetailTexts::converted(DetailTexts::userCenter(15)),
        Gfx::Font::boldSystem(12), 0x288DFF, Gfx::TextAlignment::Center);
    DetailViews::border(*badge, 1, 0x288DFF);
    DetailViews::round(*badge, 3);
    std::weak_ptr<RechargeErrorVC> weakSelf = sharedAs<RechargeErrorVC>();
    // Added last, so it lies above the icon, text and badge and receives their taps. The weak
    // pointer keeps the button from holding its own page alive.
    auto tap = DetailViews::button(panel.get(), { 0, iconTop + 15, W, 50 }, Fnd::Str(), Gfx::Font::system(12), 0, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->btnClick();
    });
    tap->setTag(3001);
    // The panel ends at H, while the scroll view is only H - bars high, so the page can scroll by
    // the height of the bars to reach the panel's bottom.
    m_scrollView->setContentSize({ W, panel->frame().maxY() });
}

void RechargeErrorVC::btnClick() { Svc::CustomerServiceChat::shared().enterChat(chatParams()); }

// Needs no page instance, as it reads only shared state. Both branches must fill the user and role
// fields, since the defaults above cover only the fields that do not depend on the user.
Svc::ChatParams RechargeErrorVC::chatParams()
{
    Svc::ChatParams params;
    params.productCode = Fnd::Config::shared().text("service.chatProductCode", "");
    params.channelCode = "";
    params.roleServer = "server";
    params.roleParty = "roleParty";
    params.title = "";
    if (auto user = TempData::getuserdata()) {
        params.userId = Fnd::format("%d", user->uid);
        // The level is appended from 1 upwards: name "abc" at level 3 gives "abc_3", and at level
        // 0 stays "abc".
        params.userName = user->user_level >= 1 ? Fnd::format("%@_%d", user->username, user->user_level) : user->username.utf8();
        params.roleId = user->tgid;
        params.roleName = params.userName;
        params.iconUrl = user->user_icon;
        params.vipLevel = Fnd::format("%d", user->user_level);
    } else {
        // A guest has no uid, so the stored device id stands in for it; iconUrl is left untouched.
        params.userId = Fnd::UserDefaults::standard().stringForKey(deviceIdKey);
        params.userName = DetailTexts::recharge(3);
        params.roleName = params.userName;
        params.roleId = "998";
        params.vipLevel = "0";
    }
    return params;
}
