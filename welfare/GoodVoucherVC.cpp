/*
 * Runs the coupon centre's page: two tabs over a paged scroll with one table each, the loading of
 * the vouchers and the taps on them. Loading the view resets the lists, builds the views and sends
 * the first request; each successful answer goes through `applyList`, which stores the lists and
 * reloads both tables. Tab taps and swipes meet in `selectZone`, so tab style, underline and page
 * stay in step. A tapped voucher passes the membership check, then the claim window, then its
 * status, and a successful claim loads the lists again. Callbacks hold the page weakly, so a
 * pending reply does not keep it alive.
 */
#include "welfare/GoodVoucherVC.h"

#include "api/facades/GameApi.h"
#include "api/facades/TaskApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/UserModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/install/InstallTexts.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "vip/VipSystemVC.h"
#include "welfare/GoodVoucherBannerCell.h"
#include "welfare/GoodVoucherCell.h"
#include "welfare/GoodVoucherIntegralCell.h"
#include "welfare/GoodVoucherVipCell.h"
#include "welfare/MyCouponVC.h"
#include "welfare/PointShopVC.h"
#include "welfare/VoucherTicket.h"

#include <cmath>

UI_REGISTER_CLASS(GoodVoucherVC)

namespace {

// Must equal the text that `getDataType` returns for the banner section, since taps are told apart
// by comparing the two.
const char* const bannerKind = "bannerType";

// Gives 1 on a screen 375 wide and 1.104 on one 414 wide.
double centreScale() { return UI::Screen::main().width() / 375; }

Fnd::Str centreText(const char* literal) { return VoucherTicket::converted(literal); }

void centreToast(const std::string& text) { ToolClass::showMessage(Fnd::Str(text)); }

// The literal text "(null)" counts as no text, just like an empty string or a value of another
// type.
bool centreIsText(const Fnd::Json& value) { return value.isText() && !value.text().empty() && value.text() != "(null)"; }

}

void GoodVoucherVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    m_couponVipData.clear();
    m_couponVipMonthData.clear();
    m_couponData.clear();
    m_couponMallData.clear();
    m_bannerListData = Fnd::Json::object();
    setTitle(centreText("领券中心"));
    // Has to be set before `initSubview`, which ends by requesting this page.
    m_page = 1;
    initSubview();
}

void GoodVoucherVC::initSubview()
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double H = screen.height();
    const double S = screen.statusBarHeight();
    std::weak_ptr<GoodVoucherVC> weak = sharedAs<GoodVoucherVC>();
    // Turns a member function into a button action. The buttons hang in this page's own views, so
    // a strong pointer in the action would form a cycle and the page would never be freed.
    auto run = [weak](void (GoodVoucherVC::*action)()) {
        return [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        };
    };
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF1F1F1));

    auto tabs = UI::View::make({ 0, S + 44, W, 50 });
    tabs->setBackgroundColor(ToolClass::colorWithHex(0xF1F1F1));
    auto separator = UI::View::make({ 0, 49.5, W, 0.5 });
    separator->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    tabs->addSubview(separator);
    auto tab = [&](double x, const char* title, void (GoodVoucherVC::*action)()) {
        auto button = UI::Button::make({ x, 0, W / 3, 50 });
        button->setTitle(centreText(title));
        button->addAction(run(action), UI::ControlEventTouchUpInside);
        tabs->addSubview(button);
        return button;
    };
    // Two tabs of a third of the width, starting at a sixth and at a half, form a centred pair: on
    // a width of 375 they span 62.5 to 187.5 and 187.5 to 312.5.
    m_voucherBtn = tab(W / 6, "会员专属区", &GoodVoucherVC::to_voucher);
    m_guideBtn = tab(W / 2, "精选好券区", &GoodVoucherVC::to_guide);
    lineView = UI::View::make({ W / 6 + (W / 3 - 70) / 2, 31, 70, 5 });
    lineView->layer().setCornerRadius(2);
    // Without clipping, the gradient layer added below would show square corners.
    lineView->setClipsToBounds(true);
    auto gradient = UI::GradientLayer::make();
    gradient->setFrame(lineView->bounds());
    gradient->setColors({ ToolClass::colorWithHex(0x288DFF), ToolClass::colorWithHex(0xF1F1F1) });
    gradient->setStartPoint({ 0, 0 });
    gradient->setEndPoint({ 0.75, 0 });
    lineView->layer().addSublayer(gradient);
    tabs->addSubview(lineView);
    view()->addSubview(tabs);

    // The scroll starts below the status bar, the 44 above the tabs and the 50 of the tabs
    // themselves; the height subtracts the same three parts.
    const double top = S + 44 + 50;
    const double height = H - S - 44 - 50;
    mainScroll = UI::ScrollView::make({ 0, top, W, height });
    mainScroll->setPagingEnabled(true);
    mainScroll->setContentSize({ 2 * W, height });
    mainScroll->setShowsHorizontalScrollIndicator(false);
    mainScroll->setBackgroundColor(ToolClass::colorWithHex(0xF1F1F1));
    mainScroll->setDelegate(std::weak_ptr<UI::ScrollViewDelegate>(weak));
    view()->addSubview(mainScroll);
    auto table = [&](double x) {
        auto made = UI::TableView::make({ x, 0, W, height }, UI::TableViewStyle::Grouped);
        made->setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
        made->setSeparatorInset({ 0, 15, 0, 15 });
        made->setBackgroundColor(ToolClass::colorWithHex(0xF1F1F1));
        made->setShowsVerticalScrollIndicator(false);
        // As in UIKit, estimates of 0 switch height estimation off, so the content size comes from
        // the heights that the delegate methods return.
        made->setEstimatedRowHeight(0);
        made->setEstimatedSectionHeaderHeight(0);
        made->setEstimatedSectionFooterHeight(0);
        made->setDataSource(weak);
        made->setDelegate(weak);
        mainScroll->addSubview(made);
        return made;
    };
    m_vipTable = table(0);
    m_voucherTable = table(W);
    // `showType` is read here, while the view loads, so setting it later does not change the zone.
    // The tabs, the underline and the scroll must exist by now because `selectZone` uses them.
    if (showType == 1)
        to_guide();
    else
        to_voucher();
    // Comes last because the reply handler reloads both tables and dereferences them without a
    // check.
    getCouponlist();
}

void GoodVoucherVC::selectZone(bool members)
{
    const double W = UI::Screen::main().width();
    const double s = centreScale();
    auto& chosen = members ? m_voucherBtn : m_guideBtn;
    auto& other = members ? m_guideBtn : m_voucherBtn;
    chosen->setTitleColor(ToolClass::colorWithHex(0x000000));
    chosen->titleLabel()->setFont(Gfx::Font::boldSystem(17 * s));
    other->setTitleColor(ToolClass::colorWithHex(0x666666));
    other->titleLabel()->setFont(Gfx::Font::system(15 * s));
    std::weak_ptr<UI::View> line = lineView;
    // Centres the 70 wide underline below the chosen tab: on a width of 375 it starts at 62.5 +
    // 27.5 = 90 or at 187.5 + 27.5 = 215. The first layout in `initSubview` uses the same sum.
    const double x = chosen->frame().x() + (W / 3 - 70) / 2;
    UI::View::animate(0.15, [line, x] {
        if (auto held = line.lock())
            held->setFrame({ x, 31, 70, 5 });
    });
    // After a tab tap this turns the page; after a swipe the scroll already rests at this offset.
    mainScroll->setContentOffset({ members ? 0 : W, 0 }, true);
}

void GoodVoucherVC::to_voucher() { selectZone(true); }

void GoodVoucherVC::to_guide() { selectZone(false); }

void GoodVoucherVC::scrollViewDidEndDecelerating(UI::ScrollView& scrollView)
{
    // This object is the tables' delegate too, so their vertical scrolling can end here. Their
    // horizontal offset of 0 would otherwise read as page 0 and pull the user back to the members'
    // zone.
    if (&scrollView != mainScroll.get())
        return;
    // Paging comes to rest on whole widths, so on a width of 375 an offset of 0 gives page 0 and
    // 375 gives page 1.
    const int page = static_cast<int>(scrollView.contentOffset().x / UI::Screen::main().width());
    if (page == 0)
        to_voucher();
    else if (page == 1)
        to_guide();
}

void GoodVoucherVC::timeEndUpdateList()
{
    // Page 1 makes `applyList` replace the lists; with a later page the reply would be appended to
    // the vouchers already shown.
    m_page = 1;
    getCouponlist();
}

void GoodVoucherVC::getCouponlist()
{
    std::weak_ptr<GoodVoucherVC> weak = sharedAs<GoodVoucherVC>();
    // The second callback drops the stored user, after which the pop-up and the links lead to the
    // login. On a transport error the lists and tables stay as they are.
    TaskApi::getCouponList(m_page, 12,
        [weak](const Fnd::Json& reply) {
            if (auto self = weak.lock())
                self->applyList(reply);
        },
        [](const Fnd::Json&) { TempData::setuserdata(nullptr); }, [](const HTTPError&) { });
}

void GoodVoucherVC::applyList(const Fnd::Json& reply)
{
    // Clearing comes before the reply is checked, so a page 1 reply without "ok" leaves both zones
    // with no vouchers and the empty picture, while the banner data keeps its last value.
    if (m_page == 1) {
        m_couponVipData.clear();
        m_couponVipMonthData.clear();
        m_couponData.clear();
        m_couponMallData.clear();
    }
    const Fnd::Json& data = reply["data"];
    const std::string dataText = ToolClass::dataChangeString(data);
    if (centreIsText(reply["state"]) && reply["state"].text() == "ok" && !dataText.empty() && dataText != "(null)") {
        m_bannerListData = data["banner_list"].isObject() ? data["banner_list"] : Fnd::Json::object();
        // Appends, so that a later page extends the lists; a key that is missing or not an array
        // adds nothing.
        auto take = [&](const char* key, std::vector<Fnd::Json>& list) {
            if (data[key].isArray())
                list.insert(list.end(), data[key].items().begin(), data[key].items().end());
        };
        take("coupon_list", m_couponData);
        take("coupon_list_mall", m_couponMallData);
        take("coupon_list_vip", m_couponVipData);
        take("coupon_list_vip_m", m_couponVipMonthData);
    }
    showTable(*m_voucherTable, !m_couponData.empty() || !m_couponMallData.empty());
    showTable(*m_vipTable, !m_couponVipData.empty() || !m_couponVipMonthData.empty());
}

void GoodVoucherVC::showTable(UI::TableView& table, bool hasRows)
{
    table.setHidden(false);
    // `hasRows` counts vouchers and not the banner, so a zone with just a banner shows that row
    // and the empty picture below it. A null footer takes away the picture of an earlier load.
    table.setTableFooterView(hasRows ? nullptr : emptyFooter());
    table.reloadData();
}

std::shared_ptr<UI::View> GoodVoucherVC::emptyFooter() const
{
    const double W = UI::Screen::main().width();
    // Keeps the picture at 271 high for 750 wide: on a screen 375 wide it measures 360 by 130.08,
    // and the footer is 20 higher for the gap on top.
    const double pictureHeight = (W - 15) * 271 / 750;
    auto footer = UI::View::make({ 0, 0, W - 15, pictureHeight + 20 });
    auto picture = UI::ImageView::make({ 0, 20, W - 15, pictureHeight });
    picture->setImage(UI::Image::named("qj_none2"));
    footer->addSubview(picture);
    return footer;
}

void GoodVoucherVC::applicationDidBecomeActive()
{
    // No request goes out: the reload fills the visible cells again, so what they derive from the
    // clock, such as whether a voucher has opened, is brought up to date.
    m_vipTable->reloadData();
    m_voucherTable->reloadData();
}

// ---- Claims

void GoodVoucherVC::getCoupon(std::int32_t couponId)
{
    std::weak_ptr<GoodVoucherVC> weak = sharedAs<GoodVoucherVC>();
    GameApi::getGameVoucher(couponId,
        [weak](const Fnd::Json& reply) {
            if (reply["state"].isText() && reply["state"].text() == "ok") {
                // The lists are fetched again so that the claimed voucher shows the status the
                // server now gives it. The toast does not depend on the page still being there.
                if (auto self = weak.lock())
                    self->getCouponlist();
                centreToast(InstallTexts::home(33));
                return;
            }
            // This message is a code, not a text for the user, and leads to the identity page
            // instead of a toast.
            if (ToolClass::dataChangeString(reply["msg"]) == "no_idcard") {
                JumpToAppointVC::jumpToAppointVC(Fnd::Str("user_cert"), Fnd::Json::missing(), Fnd::Str(""));
                return;
            }
            if (centreIsText(reply["msg"]))
                centreToast(VoucherTicket::converted(reply["msg"].text()).utf8());
        },
        [weak](const Fnd::Json&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void GoodVoucherVC::claimTapped(const std::string& kind, const Fnd::Json& voucher)
{
    using T = VoucherTicket;
    const std::int64_t now = ToolClass::getCurrentTime();
    // Both ends of the window count as open: with 1000 and 2000 as its limits, a tap at 1000 or
    // 2000 goes on, while 999 and 2001 are turned away. The window is tested before the status, so
    // its message wins.
    if (now < T::integer(voucher, "begintime")) {
        centreToast(InstallTexts::home(34));
        return;
    }
    if (now > T::integer(voucher, "endtime")) {
        centreToast(InstallTexts::home(35));
        return;
    }
    const std::string status = T::text(voucher, "status");
    // "1" can be claimed and "10" is already held by the user; other values are reported as used
    // up. Kind "2" is paid for in points, so its texts speak of exchanging instead of claiming.
    if (status == "1") {
        getCoupon(static_cast<std::int32_t>(T::integer(voucher, "coupon_id")));
    } else if (status == "10") {
        if (kind == "0") {
            if (auto navigation = navigationController())
                navigation->pushViewController(MyCouponVC::make(), true);
        } else {
            centreToast(centreText(kind == "2" ? "已兑换" : "已领取").utf8());
        }
    } else {
        centreToast(centreText(kind == "2" ? "已兑完" : "已领完").utf8());
    }
}

void GoodVoucherVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    const std::string kind = getDataType(indexPath.section, table);
    if (kind == bannerKind) {
        const Fnd::Json entry = GoodVoucherBannerCell::chosenEntry(m_bannerListData);
        if (!entry.isMissing())
            JumpToAppointVC::jumpToAppointVC(Fnd::Str(ToolClass::dataChangeString(entry["page_type"])), entry["param"], Fnd::Str(""));
        return;
    }
    // Sections "1" and "3" are for members, and this test comes before the claim window: a
    // non-member gets the pop-up even for a voucher that is not open yet. A missing user also goes
    // this way, and `vipPopup` then leads to the login.
    if (kind == "1" || kind == "3") {
        auto user = TempData::getuserdata();
        if (!user || user->vip_level < 1) {
            vipPopup();
            return;
        }
    }
    const auto* list = listOf(kind);
    // An empty kind has no list, and a row beyond the current list is ignored, as a reload may
    // have shortened it.
    if (!list || indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= list->size())
        return;
    claimTapped(kind, (*list)[static_cast<size_t>(indexPath.row)]);
}

// ---- The members-only pop-up and the links

void GoodVoucherVC::vipPopup()
{
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    // Removes a pop-up that is still up; overwriting `m_vipTipView` would lose the pointer needed
    // to take it down.
    closeVipTipPopup();
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double s = centreScale();
    std::weak_ptr<GoodVoucherVC> weak = sharedAs<GoodVoucherVC>();
    auto run = [weak](void (GoodVoucherVC::*action)()) {
        return [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        };
    };
    m_vipTipView = UI::View::make(view()->frame());
    m_vipTipView->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.6));
    // Covers the whole pop-up and is added before the box, so it lies beneath it and a tap beside
    // the box closes the pop-up.
    auto shade = UI::Button::make(m_vipTipView->bounds());
    shade->addAction(run(&GoodVoucherVC::closeVipTipPopup), UI::ControlEventTouchUpInside);
    m_vipTipView->addSubview(shade);
    auto box = UI::View::make({ 47 * s, H / 2 - 89, W - 94 * s, 178 * s });
    box->setBackgroundColor(Gfx::Color::whiteColor());
    box->layer().setCornerRadius(20 * s);
    m_vipTipView->addSubview(box);
    const double boxWidth = box->frame().width();
    auto title = VoucherTicket::label({ 0, 20 * s, boxWidth, 25 * s }, Gfx::Font::boldSystem(18 * s), 0x000000, "", Gfx::TextAlignment::Center);
    title->setText(centreText("温馨提示"));
    box->addSubview(title);
    auto message = VoucherTicket::label({ 0, title->frame().maxY() + 19 * s, boxWidth, 20 * s }, Gfx::Font::system(14 * s), 0x333333, "",
        Gfx::TextAlignment::Center);
    message->setText(centreText("此代金券只有会员可以领取哟~"));
    box->addSubview(message);
    const Gfx::Rect pillFrame { 35 * s, message->frame().maxY() + 30 * s, boxWidth - 70 * s, 44 * s };
    // The pill supplies the coloured background, and the button laid over it with the same frame
    // carries the title and the tap.
    box->addSubview(VoucherTicket::pill(pillFrame, 0xF1C973, 0xE3A341, "").view);
    auto join = UI::Button::make(pillFrame);
    join->setTitle(centreText("立即开通会员"));
    join->setTitleColor(Gfx::Color::whiteColor());
    join->titleLabel()->setFont(Gfx::Font::boldSystem(15 * s));
    join->addAction(run(&GoodVoucherVC::to_vipVC), UI::ControlEventTouchUpInside);
    box->addSubview(join);
    // Placed from the box's frame but added to the shade, because it sits above and to the right
    // of the box, outside its bounds.
    auto close = UI::Button::make({ box->frame().maxX() + 10 * s, box->frame().y() - 30 * s, 18 * s, 18 * s });
    close->setImage(UI::Image::named("usergohome_img4"));
    close->addAction(run(&GoodVoucherVC::closeVipTipPopup), UI::ControlEventTouchUpInside);
    m_vipTipView->addSubview(close);
    // The outermost controller's view is preferred so that the shade also covers the bars around
    // this page.
    if (auto tabs = tabBarController())
        tabs->view()->addSubview(m_vipTipView);
    else if (auto navigation = navigationController())
        navigation->view()->addSubview(m_vipTipView);
    else
        view()->addSubview(m_vipTipView);
}

void GoodVoucherVC::closeVipTipPopup()
{
    // Lets callers close without asking whether a pop-up is up, as `vipPopup` and the header link
    // do.
    if (!m_vipTipView)
        return;
    m_vipTipView->setHidden(true);
    m_vipTipView->removeFromSuperview();
    m_vipTipView = nullptr;
}

void GoodVoucherVC::to_vipVC()
{
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    if (auto navigation = navigationController())
        navigation->pushViewController(VipSystemVC::make(), true);
    // The pop-up may hang in the tab bar controller's view, where it would stay on top of the page
    // just pushed.
    closeVipTipPopup();
}

void GoodVoucherVC::to_integralVC()
{
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    // Unlike `to_vipVC`, this is reached from a section header and not from the pop-up, so there
    // is nothing to close.
    if (auto navigation = navigationController())
        navigation->pushViewController(PointShopVC::make(), true);
}
