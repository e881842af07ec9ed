/*
 * Runs the membership page from its first request to the filled header card. viewDidLoad makes
 * only the navigation bar items and an empty scroll view; each appearance then calls
 * userVipCenter, and its reply goes to centreReply. That method stores the reply in the page's
 * fields, builds the sections if they do not exist yet and lets setData fill them. The member
 * kind, worked out from two end dates, picks the colours, texts and badge.
 */
#include "vip/VipSystemVC.h"

#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/UserModel.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace {

// The value goes through dataChangeString and a new Json before it is read as an integer, the same
// route getVipPTB takes for these two dates.
std::int64_t centreDate(const Fnd::Json& userVip, const char* key)
{
    return Fnd::Json(ToolClass::dataChangeString(userVip[key])).int64Value();
}

void centreGradient(UI::GradientLayer& layer, std::uint32_t from, std::uint32_t to)
{
    layer.setColors({ ToolClass::colorWithHex(from), ToolClass::colorWithHex(to) });
}

}

// The overall end date is tested first, so a later endtime_vip does not count once endtime has
// passed. With endtime 200 and endtime_vip 100, a time of 50 gives 2, 150 gives 1 and 250 gives 0.
int VipSystemVC::memberKind(const Fnd::Json& userVip, std::int64_t now)
{
    const std::int64_t E = centreDate(userVip, "endtime");
    const std::int64_t V = centreDate(userVip, "endtime_vip");
    if (userVip.empty() || now > E)
        return 0;
    if (V < now && now < E)
        return 1;
    if (now < V)
        return 2;
    return 0;
}

void VipSystemVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(EditionParts::text("Zentho游戏PLUS会员"));
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double S = UI::Screen::main().statusBarHeight();
    std::weak_ptr<VipSystemVC> weak = sharedAs<VipSystemVC>();

    // The page holds this button through its navigation item, so the action takes a weak pointer
    // to avoid a cycle.
    auto record = EditionParts::button({ 0, 0, 70, 25 }, weak, [weak] {
        if (auto self = weak.lock())
            self->getUserVipPayRecord();
    });
    record->setTitle(EditionParts::text("购买记录"));
    record->setTitleColor(ToolClass::colorWithHex(0x222222));
    record->titleLabel()->setFont(Gfx::Font::system(12));
    navigationItem()->setRightBarButtonItem(UI::BarButtonItem::makeWithCustomView(record));

    // Starts below the status bar and a 44 point bar, and leaves 64 points free at the bottom,
    // plus 34 when the status bar is taller than 20. For a height of 812 and a status bar of 44
    // that is 812 - 88 - 64 - 34 = 626.
    m_scrollView = UI::ScrollView::make({ 0, S + 44, W, H - (S + 44) - 64 - (S > 20 ? 34 : 0) });
    m_scrollView->setBackgroundColor(ToolClass::colorWithHex(0xF3F3F3));
    view()->addSubview(m_scrollView);
}

void VipSystemVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // Coming back from a pushed page such as the recharge page also passes here, so new dates and
    // claim states arrive without that page reporting back.
    userVipCenter();
    UserHelper::getUserInfo();
    // The title and the records button sit in the navigation bar, so it is shown again in case the
    // previous page hid it.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void VipSystemVC::back()
{
    // A flag of "1" closes the page as a presented one and then asks for the pop-up information.
    // Any other value pops it from the navigation stack, and without a navigation controller
    // nothing happens.
    if (backFlag == "1") {
        dismissViewController(true);
        UserHelper::getIosPersonalPopInfo();
        return;
    }
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

std::function<void(const Fnd::Json&)> VipSystemVC::loginBlock()
{
    std::weak_ptr<VipSystemVC> weak = sharedAs<VipSystemVC>();
    return [weak](const Fnd::Json&) {
        if (auto page = weak.lock())
            page->to_login();
    };
}

void VipSystemVC::userVipCenter()
{
    // The strong pointer keeps the page alive while the request holds its callbacks. A transport
    // error is dropped, so the page goes on showing what it had.
    auto self = sharedAs<VipSystemVC>();
    UserApi::userVipCenter([self](const Fnd::Json& reply) { self->centreReply(reply); },
        loginBlock(),
        [](const HTTPError&) { });
}

void VipSystemVC::centreReply(const Fnd::Json& reply)
{
    // A refused request shows the server's message and leaves the stored fields and the sections
    // untouched.
    if (ToolClass::dataChangeString(reply["state"]) != "ok") {
        ToolClass::showMessage(EditionParts::text(ToolClass::dataChangeString(reply["msg"])));
        return;
    }
    const Fnd::Json& d = reply["data"];
    // The lists are emptied first, so a reply without them leaves no old entries behind. The
    // user_vip object and the count work the other way round: they keep their last value when the
    // reply has none.
    m_amount_arr.clear();
    if (d["amount_arr"].isArray())
        m_amount_arr = d["amount_arr"].items();
    m_get_ptb_value = d["get_ptb"].isMissing() ? 0 : Fnd::Json(ToolClass::dataChangeString(d["get_ptb"])).intValue();
    m_pay_sort.clear();
    for (const auto& code : d["pay_sort"].items())
        m_pay_sort.push_back(ToolClass::dataChangeString(code));
    AppDelegate::shared().takeRates(d["rate_arr"]);
    if (d["user_vip"].isObject())
        m_user_vip = d["user_vip"];
    const Fnd::Json& count = d["vip_count"];
    if (!count.isNullOrMissing())
        m_vip_count = ToolClass::dataChangeString(count);

    // A null m_view1 means the sections are not built. initUI has to come first, because
    // addGetView places its panels below m_view.
    if (!m_view1) {
        initUI();
        addGetView();
        addView2();
        addView1();
        addView3();
        // The restack that addGetView triggers returns early while the lower sections are missing,
        // so the stacking is done here once they exist.
        restack();
    }
    setData();
    // The reply to this request writes into m_memberDayLab_8, which addGetView creates, so it is
    // sent after the build.
    getVipActivityPtbValue();
}

void VipSystemVC::initUI()
{
    const double W = UI::Screen::main().width();
    const auto s = EditionParts::s;
    m_view = UI::View::make({ 16, 15, W - 32, s(100) });
    m_view->layer().setCornerRadius(10);
    m_view->setClipsToBounds(true);
    m_couponViewLayer = UI::GradientLayer::make();
    m_couponViewLayer->setFrame(m_view->bounds());
    m_couponViewLayer->setStartPoint({ 0, 0 });
    m_couponViewLayer->setEndPoint({ 1, 1 });
    centreGradient(*m_couponViewLayer, 0x9DC3FF, 0x5089E3);
    // Index 0 puts the gradient beneath the picture and the labels added later.
    m_view->layer().insertSublayer(m_couponViewLayer, 0);
    m_scrollView->addSubview(m_view);

    // The user can be null, so the picture address and the nickname each have a fallback.
    auto user = TempData::getuserdata();
    m_headImg = UI::ImageView::make(Gfx::Rect { s(10), s(22), s(55), s(55) });
    m_headImg->setImageWithURL(user ? user->user_icon.utf8() : std::string(), UI::Image::named("bt_head_color"));
    m_headImg->layer().setCornerRadius(s(55) / 2);
    m_headImg->setClipsToBounds(true);
    m_headImg->layer().setBorderColor(Gfx::Color::whiteColor());
    m_headImg->layer().setBorderWidth(2);
    m_view->addSubview(m_headImg);
    // Added after the picture and a little larger than it on every side, so it lies over it like a
    // frame.
    m_vipStateImg = UI::ImageView::make(Gfx::Rect { s(8.5), s(11.5), s(61), s(67) });
    m_vipStateImg->setImage(UI::Image::named("vipSystem_vipState"));
    m_view->addSubview(m_vipStateImg);

    const Fnd::Str nickname = user ? user->user_nickname : Fnd::Str();
    const Gfx::Font nameFont = Gfx::Font::boldSystem(s(16));
    // The label is as wide as the measured name, up to a third of the screen, so the tag placed
    // after it follows a short name closely. On a width of 375 the limit is 125: a name of 60
    // keeps 60, one of 300 gets 125.
    const double nameWidth
        = std::min(W / 3, ToolClass::getSpaceLabelHeight(Fnd::Json(nickname.utf8()), nameFont, W / 3, 0.5, 0).width);
    m_nameLab = UI::Label::make(Gfx::Rect { m_headImg->frame().maxX() + s(10), s(24), nameWidth, s(22) });
    m_nameLab->setFont(nameFont);
    m_nameLab->setTextColor(Gfx::Color::whiteColor());
    m_nameLab->setText(nickname);
    m_view->addSubview(m_nameLab);
    m_plusLab = EditionParts::label({ m_nameLab->frame().maxX() + s(5), s(27), s(60), s(16) }, "PLUS会员",
        Gfx::Font::system(s(10)), 0x9E6B13, Gfx::TextAlignment::Center);
    m_plusLab->setBackgroundColor(Gfx::Color::whiteColor());
    m_plusLab->layer().setCornerRadius(s(8));
    m_plusLab->setClipsToBounds(true);
    m_plusLab->setHidden(true);
    m_view->addSubview(m_plusLab);
    m_tipLab = EditionParts::label({ m_headImg->frame().maxX() + s(10), s(54), W - 110, s(18) }, "您未开通PLUS会员",
        Gfx::Font::system(13), 0xFFFFFF);
    m_tipLab->setNumberOfLines(0);
    m_view->addSubview(m_tipLab);
    m_vipIcon = UI::ImageView::make(Gfx::Rect { s(268), 0, s(64), s(82) });
    m_vipIcon->setImage(UI::Image::named("vipSystem_vip1"));
    m_view->addSubview(m_vipIcon);
}

// Writes to widgets of every section, so it may run only after centreReply has built them.
void VipSystemVC::setData()
{
    fillCards();
    const std::int64_t now = ToolClass::getCurrentTime();
    setClaimLook(now < centreDate(m_user_vip, "endtime_vip") && m_get_ptb_value > 0);

    m_kind = memberKind(m_user_vip, now);
    struct Look {
        std::uint32_t from, to, name, tip;
        const char* badge;
    };
    const Look looks[] = { { 0xE9E9E9, 0xBBBBBB, 0x555555, 0x888888, "vipSystem_vip0" },
        { 0x9DC3FF, 0x5089E3, 0xFFFFFF, 0xFFFFFF, "vipSystem_vip1" }, { 0xF1C973, 0xE3A341, 0xFFFFFF, 0xFFFFFF, "vipSystem_vip2" } };
    // memberKind returns only 0, 1 or 2, which keeps the index inside the table. A new kind needs
    // a row of its own here.
    const Look& look = looks[m_kind];
    centreGradient(*m_couponViewLayer, look.from, look.to);
    m_nameLab->setTextColor(ToolClass::colorWithHex(look.name));
    m_tipLab->setTextColor(ToolClass::colorWithHex(look.tip));
    if (m_kind == 0) {
        m_tipLab->setText(EditionParts::text("您未开通PLUS会员"));
    } else {
        // An ordinary member sees the overall end date, a PLUS member the end of the PLUS term.
        const std::int64_t end = centreDate(m_user_vip, m_kind == 1 ? "endtime" : "endtime_vip");
        m_tipLab->setText(EditionParts::text(
            Fnd::format("会员到期：%@", ToolClass::getDateFromTimestamp(end, Fnd::Str("yyyy-MM-dd")))));
    }
    m_plusLab->setHidden(m_kind == 0);
    m_plusLab->setText(EditionParts::text(m_kind == 1 ? "普通会员" : "PLUS会员"));
    m_vipStateImg->setHidden(m_kind == 0);
    m_vipIcon->setImage(UI::Image::named(look.badge));
    updateGetView(m_kind);
    m_btn_buy->setTitle(EditionParts::text(m_kind == 2 ? "立即续费" : "立即开通"));
    markCards();
}

// The factory makes a new page each time it is called and hands it over as a BaseVC.
OPEN_SCREEN_WITH(vipCenter, VipSystemVC, []() -> std::shared_ptr<BaseVC> { return VipSystemVC::make(); })
