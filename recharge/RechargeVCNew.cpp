/*
 * Builds a recharge page whose views are created once and laid out again when new pay
 * configuration arrives. The reply to payorder goes through applyPayConfig, which fills the amount
 * lists and the remembered last payment and ends in updateUI. A tap on the grid or the quick
 * button becomes a page type, then a sheet placed over the view that sheetHost picks. Sheets and
 * the payment page hold weak delegates back to this object, and outcomes arrive through payData or
 * the PayResult notification. initUI creates the views that updateUI moves, so it has to run
 * first.
 */
#include "recharge/RechargeVCNew.h"

#include "screenparts/session/AccountFormRows.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/UserModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ProgressHUD.h"
#include "kernel/util/ToolClass.h"
#include "payment/OrderVC.h"
#include "payment/PayDoVC.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "screenparts/payment/PayChannelCode.h"
#include "recharge/RechargeEjectView.h"
#include "recharge/RechargePayConfig.h"
#include "screenparts/payment/PayResultText.h"
#include "screenparts/payment/RechargeTexts.h"
#include "recharge/SecurityControlQuestion.h"

#include <cstdlib>

namespace {

constexpr std::uint32_t newPageBlue = 0x288DFF;
constexpr std::uint32_t newPageOrange = 0xFF890C;
constexpr std::uint32_t newPageGrey = 0x888888;
constexpr double newPageToastDelay = 3;

// Callers use both parts of the result: the width places the text to the right of a heading, and
// the height places what follows below. The font must be the one the label is drawn with, or the
// frame will not fit the text.
Gfx::Size newPageMeasured(const std::string& text, const Gfx::Font& font, double width)
{
    return ToolClass::getSpaceLabelHeight(Fnd::Json(text), font, width, 0, 0);
}

std::shared_ptr<UI::Label> newPageWrapped(UI::View* parent, const Gfx::Rect& frame, const std::string& text, const Gfx::Font& font,
    std::uint32_t color)
{
    auto label = DetailViews::label(parent, frame, Fnd::Str(text), font, color);
    label->setNumberOfLines(0);
    return label;
}

// A list of the reply that replaces the page's only when it has elements.
void newPageTakeList(Fnd::Json& into, const Fnd::Json& list)
{
    if (list.isArray() && !list.empty())
        into = list;
}

}

void RechargeVCNew::viewDidLoad()
{
    BaseVC::viewDidLoad();
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    // Two columns share the width left after a 15 point margin on both sides and a 15 point gap.
    // On a screen 375 wide that gives (375 - 45) * 0.5 = 165, so the right column runs from 195 to
    // 360. updateUI relies on the same numbers.
    btnWidth = (W - 30 - 15) * 0.5;
    const double height = screen.height();
    // These screens get larger text than the 15 and 12 set in the class. The sizes have to be
    // settled before initUI, which measures text and builds its fonts from them; a later change
    // would leave the frames at the old size.
    if (height == 960 || height == 667 || RechargeChoseAmountView::isTallPhone()) {
        m_fontSize1 = 17;
        m_fontSize2 = 15;
    }
    auto titleView = UI::View::make({ 100, 0, W - 200, 40 });
    DetailViews::label(titleView.get(), titleView->bounds(), Fnd::Str("钱包充值"), Gfx::Font::boldSystem(16), 0x333333,
        Gfx::TextAlignment::Center);
    navigationItem()->setTitleView(titleView);
    // The callbacks below hold the page weakly, so a button or observer that outlives a tap does
    // not keep the page alive. If the page is gone, lock gives null and the callback does nothing.
    std::weak_ptr<RechargeVCNew> weak = sharedAs<RechargeVCNew>();
    auto detail = DetailViews::button(nullptr, { 0, 0, 50, 26 }, Fnd::Str(RechargeTexts::home(46)), Gfx::Font::system(14), newPageBlue, [weak] {
        if (auto self = weak.lock())
            self->selectRightItem();
    });
    detail->layer().setCornerRadius(13);
    DetailViews::border(*detail, 1, newPageBlue);
    navigationItem()->setRightBarButtonItem(UI::BarButtonItem::makeWithCustomView(detail));

    view()->setBackgroundColor(Gfx::Color::rgb(0xEEEEEE));
    // The views from the notes' second divider down are created with provisional positions, and
    // updateUI gives them their real ones. Calling it here shows a complete page with the default
    // values before any configuration has been loaded.
    initUI();
    updateUI();
    Fnd::NotificationCenter::defaultCenter().addObserver(std::weak_ptr<const void>(weak), "PayResult", nullptr,
        [weak](const Fnd::Notification& note) {
            if (auto self = weak.lock())
                self->PayResult(note.userInfo);
        });
}

// Creates the views from top to bottom inside the scroll view. Positions down to the quick
// recharge text are final here, because they follow from measured text; views below that start at
// y 0, as their place depends on whether quick recharge is shown.
void RechargeVCNew::initUI()
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double status = screen.statusBarHeight();
    // The scroll view starts 44 below the status bar and leaves 49 free at the bottom, or 83 when
    // the status bar is taller than 20. A 667 high screen with a status bar of 20 gives 667 - 20 -
    // 44 - 49 = 554.
    m_scrollView = UI::ScrollView::make({ 0, status + 44, W, screen.height() - status - 44 - (status > 20 ? 83 : 49) });
    m_scrollView->setBackgroundColor(Gfx::Color::whiteColor());
    view()->addSubview(m_scrollView);
    auto* body = m_scrollView.get();
    const auto bold = Gfx::Font::boldSystem(m_fontSize1);
    const auto small = Gfx::Font::system(m_fontSize2);

    m_userNameLabel = DetailViews::label(body, { 15, 0, W - 30, 44 }, Fnd::Str(), bold, 0x333333);
    DetailViews::box(body, { 0, 44, W, 1 }, 0xEEEEEE);
    m_goldLabel = DetailViews::label(body, { 15, 45, W - 30, 44 }, Fnd::Str(), bold, 0x333333);
    std::weak_ptr<RechargeVCNew> weak = sharedAs<RechargeVCNew>();
    auto refresh = DetailViews::button(body, { W - 107, 52, 97, 30 }, Fnd::Str(), small, 0x333333, [weak] {
        if (auto self = weak.lock())
            self->setGold();
    });
    DetailViews::picture(refresh.get(), { 32, 5, 65, 20 }, UI::Image::named("recharge_btn_refresh.png"));
    auto band = DetailViews::box(body, { 0, 89, W, 5 }, 0xEEEEEE);

    const std::string noteHeading = RechargeTexts::recharge(5);
    const Gfx::Size headingSize = newPageMeasured(noteHeading, bold, W / 2 - 12);
    DetailViews::label(body, { 15, band->frame().maxY() + 10, headingSize.width, headingSize.height }, Fnd::Str(noteHeading), bold, newPageOrange);
    const std::string note = "Zentho游戏采用代币为储值货币，本页面可用国际货币来兑换代币，方便玩家储值进游戏内！";
    // The note starts 23 plus the heading's width from the left and keeps 15 free on the right,
    // hence 38. With a width of 375 and a heading of 60 it starts at 83, is 277 wide and ends at
    // 360. Its height is measured for this width, so both must change together.
    const double noteWidth = W - headingSize.width - 38;
    const Gfx::Size noteSize = newPageMeasured(note, small, noteWidth);
    auto noteLabel = newPageWrapped(body, { 23 + headingSize.width, band->frame().maxY() + 10, noteWidth, noteSize.height }, note, small, newPageGrey);

    lineView3 = DetailViews::box(body, { 0, noteLabel->frame().maxY() + 10, W, 1 }, 0xEEEEEE);
    const std::string quickCaption = RechargeTexts::recharge(7);
    const Gfx::Size captionSize = newPageMeasured(quickCaption, bold, W / 2 - 12);
    m_ratioLabel = DetailViews::label(body, { 15, lineView3->frame().maxY() + 10, captionSize.width, captionSize.height },
        Fnd::Str(quickCaption), bold, newPageOrange);
    const std::string quickText = RechargeTexts::recharge(8);
    const double quickWidth = W - headingSize.width - 38;
    const Gfx::Size quickSize = newPageMeasured(quickText, small, quickWidth);
    m_quickLabel_centent1 = newPageWrapped(body, { 23 + captionSize.width, lineView3->frame().maxY() + 10, quickWidth, quickSize.height },
        quickText, small, newPageGrey);
    // The y of 0 is a placeholder, but the height counts: updateUI reads it back from the frame
    // and changes just the position and width.
    m_ratioCententLabel3 = DetailViews::label(body, { 15, 0, W - 30, captionSize.height }, Fnd::Str(RechargeTexts::recharge(9)),
        Gfx::Font::system(m_fontSize2 - 2), newPageGrey);
    lineView4 = DetailViews::box(body, { 0, 0, W, 5 }, 0xEEEEEE);
    m_choseRechargeLabel = DetailViews::label(body, { 15, 0, W - 30, 44 }, Fnd::Str(RechargeTexts::recharge(10)), bold, 0x333333);
    quickBtn = DetailViews::button(body, { W - 80, 0, 65, 25 }, Fnd::Str(RechargeTexts::recharge(11)), Gfx::Font::boldSystem(12), 0xFFFFFF,
        [weak] {
            if (auto self = weak.lock())
                self->quickPay();
        });
    quickBtn->setBackgroundColor(Gfx::Color::rgb(newPageBlue));
    quickBtn->layer().setCornerRadius(4);

    // One cell of the grid. The icon height varies because the pictures have different
    // proportions, while their width is fixed at 30.
    struct Channel {
        int tag;
        const char* icon;
        double iconHeight;
        std::string title;
    };
    // The order here is the order on screen, two to a row from the left, and is independent of the
    // tags. A tag is 1000 plus the page type, which selectTypeBtnClick subtracts again. The table
    // needs at least as many rows as m_typeBtns has slots, since the loop below indexes it by
    // slot.
    const Channel channels[] = {
        { 1001, "recharge_type_1.png", 30, "PayPal" },
        { 1009, "recharge_type_9.png", 30, "Razer Gold" },
        { 1007, "recharge_type_7.png", 30, PayChannelCode::payTypeText(0) },
        { 1003, "recharge_type_3.png", 20, RechargeTexts::recharge(15) },
        { 1002, "recharge_type_2.png", 22, RechargeTexts::recharge(16) },
        { 1005, "recharge_type_5.png", 30, RechargeTexts::recharge(17) },
        { 1004, "recharge_type_4.png", 27, RechargeTexts::recharge(18) },
        { 1006, "recharge_type_6.png", 30, RechargeTexts::recharge(19) },
    };
    for (std::size_t i = 0; i < m_typeBtns.size(); ++i) {
        const Channel& channel = channels[i];
        // The number is copied for the callback, because the channel table is local to this method
        // and is gone by the time a button is tapped.
        const int tag = channel.tag;
        auto button = DetailViews::button(body, { 0, 0, btnWidth, 50 }, Fnd::Str(), small, 0x333333, [weak, tag] {
            if (auto self = weak.lock())
                self->selectTypeBtnClick(tag);
        });
        button->setTag(tag);
        button->layer().setCornerRadius(8);
        DetailViews::border(*button, 0.5, 0xC1C1C1);
        // Centres the icon in the 50 high button: a height of 20 gives a y of 15, a height of 30
        // gives 10.
        DetailViews::picture(button.get(), { 5, (50 - channel.iconHeight) / 2, 30, channel.iconHeight }, UI::Image::named(channel.icon));
        DetailViews::label(button.get(), { 40, 0, btnWidth - 40, 50 }, Fnd::Str(channel.title), Gfx::Font::boldSystem(m_fontSize2), 0x333333);
        m_typeBtns[i] = button;
    }
    lineView5 = DetailViews::box(body, { 0, 0, W, 5 }, 0xEEEEEE);
    m_cnyInfoLabel = DetailViews::label(body, { 15, 0, W - 30, 35 }, Fnd::Str(RechargeTexts::recharge(20)), bold, newPageOrange);
    m_cnyInfoCententLabel = DetailViews::label(body, { 15, 0, W - 15, captionSize.height }, Fnd::Str(RechargeTexts::recharge(21)), small, newPageGrey);
}

// Can be called repeatedly after initUI, since it moves and refills existing views and adds none.
// Frames are set from top to bottom, with later ones computed from the bottom edge of earlier
// ones, so the order of the calls matters.
void RechargeVCNew::updateUI()
{
    const double W = UI::Screen::main().width();
    static const std::array<std::string, 6> quickTypes { "1", "2", "3", "6", "7", "8" };
    // The initial pay type "0" is not in the list, so the quick recharge stays hidden until a
    // configuration reply names a listed type.
    const bool quick = std::find(quickTypes.begin(), quickTypes.end(), paySuccess_paytype) != quickTypes.end();
    quickBtn->setHidden(!quick);
    quickBtn->setEnabled(quick);
    m_ratioLabel->setHidden(!quick);
    m_quickLabel_centent1->setHidden(!quick);
    // When quick recharge is hidden, its text must not leave a hole, so the note moves up to just
    // under the divider. If the divider ends at 200 and the quick text at 250, the note starts at
    // 255 with quick recharge and at 205 without.
    const double noteTop = (quick ? m_quickLabel_centent1->frame().maxY() : lineView3->frame().maxY()) + 5;
    m_ratioCententLabel3->setFrame({ 15, noteTop, W - 30, m_ratioCententLabel3->frame().height() });
    lineView4->setFrame({ 0, m_ratioCententLabel3->frame().maxY() + 10, W, 5 });
    m_choseRechargeLabel->setFrame({ 15, lineView4->frame().maxY(), W - 30, 44 });
    quickBtn->setFrame({ W - 80, lineView4->frame().maxY() + 10, 65, 25 });
    const double gridTop = m_choseRechargeLabel->frame().maxY();
    // An odd index goes to the right column, and the integer division i / 2 gives the row. Rows
    // are 55 apart for buttons 50 high: index 5 lands in the right column, 2 * 55 = 110 below the
    // top of the grid.
    for (std::size_t i = 0; i < m_typeBtns.size(); ++i)
        m_typeBtns[i]->setFrame({ i % 2 ? 30 + btnWidth : 15, gridTop + 55 * static_cast<double>(i / 2), btnWidth, 50 });
    // Four rows of 55 make 220. A change in the number of buttons or the row height has to be
    // carried over here, or the divider will cut through the grid or drift away from it.
    lineView5->setFrame({ 0, gridTop + 220, W, 5 });
    m_cnyInfoLabel->setFrame({ 15, lineView5->frame().maxY() + 5, W - 30, 35 });
    m_cnyInfoCententLabel->setFrame({ 15, m_cnyInfoLabel->frame().maxY(), W - 15, m_cnyInfoCententLabel->frame().height() });
    // The content height follows the last label plus 50 of free space, so it has to be set after
    // all frames above are final.
    m_scrollView->setContentSize({ W, m_cnyInfoCententLabel->frame().maxY() + 50 });

    // Five-character caption, then the value in its own style.
    const std::string caption = RechargeTexts::recharge(2);
    const std::string coinsCaption = RechargeTexts::home(51);
    auto user = TempData::getuserdata();
    // Without a signed-in user the page still shows both lines, with a substitute text for the
    // name and "0.00" for the coins.
    const std::string name = user ? RechargePayConfig::textOf(Fnd::Json(user->username)) : RechargeTexts::recharge(3);
    const std::string coins = user ? RechargePayConfig::textOf(Fnd::Json(user->pingtaibi)) : "0.00";
    // Joins a bold dark caption and a regular value into one text, so that a single label can show
    // both styles. The value's colour is a parameter because the coins are blue and the name is
    // not.
    const auto styled = [&](const std::string& head, const std::string& rest, std::uint32_t restColor) {
        Gfx::TextAttributes headStyle;
        headStyle.font = Gfx::Font::boldSystem(m_fontSize1);
        headStyle.color = Gfx::Color::rgb(0x333333);
        Gfx::TextAttributes restStyle;
        restStyle.font = Gfx::Font::system(m_fontSize2);
        restStyle.color = Gfx::Color::rgb(restColor);
        Gfx::AttributedText text(head, headStyle);
        text.append(rest, restStyle);
        return text;
    };
    m_userNameLabel->setAttributedText(styled(caption, name, 0x333333));
    m_goldLabel->setAttributedText(styled(Fnd::format("%@：", coinsCaption), coins, newPageBlue));
}

void RechargeVCNew::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // The title and the orders button sit in the navigation bar, so it is made visible on
    // appearance, without animation.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
    if (leftBtn())
        leftBtn()->setHidden(!m_isBackBtnShowState);
    if (auto user = TempData::getuserdata()) {
        // The configuration is requested when the name differs from the one seen last. The
        // remembered name starts empty, so the first appearance with a named user loads it, while
        // coming back from a pushed page does not. Signing out leaves the remembered name as it
        // was.
        const std::string name = RechargePayConfig::textOf(Fnd::Json(user->username));
        if (name != m_oldUserName)
            payorder();
        m_oldUserName = name;
        return;
    }
    const Fnd::Json handOver = TempData::getcontrollerdata();
    // The flag "1" is consumed once: it is set back to "0" and the first tab is selected instead
    // of opening the login again. Without the reset, the next signed-out appearance would also go
    // to the first tab.
    if (RechargePayConfig::textOf(handOver[AccountFormRows::loginFlagKey]) == "1") {
        TempData::setcontrollerdata(Fnd::Json::object({ { AccountFormRows::loginFlagKey, Fnd::Json("0") } }));
        if (auto tabs = tabBarController())
            tabs->setSelectedIndex(0);
    } else {
        JumpToAppointVC::home_to_login();
    }
}

void RechargeVCNew::viewWillDisappear(bool animated)
{
    BaseVC::viewWillDisappear(animated);
    // The progress display is a shared object and not part of this page, so it is closed here lest
    // it stay up over the next one.
    ProgressHUD::shared().dismiss();
}

// The reply is dropped if the page has been destroyed meanwhile. A transport error is just logged,
// which leaves the lists and the last payment as they were.
void RechargeVCNew::payorder()
{
    std::weak_ptr<RechargeVCNew> weak = sharedAs<RechargeVCNew>();
    UserApi::payorder(
        [weak](const Fnd::Json& reply) {
            if (auto self = weak.lock())
                self->applyPayConfig(reply);
        },
        [](const HTTPError& error) { Fnd::log(Fnd::format("RechargeVCNew: pay configuration not loaded: %@", error.message)); });
}

void RechargeVCNew::applyPayConfig(const Fnd::Json& reply)
{
    // A refusal shows the server's message and returns before anything is stored, so values from
    // an earlier reply stay in use.
    if (RechargePayConfig::textOf(reply["state"]) != "ok") {
        ToolClass::showMessage(Fnd::Str(RechargeTexts::converted(Fnd::Str(RechargePayConfig::textOf(reply["msg"])))));
        return;
    }
    const Fnd::Json& data = reply["data"];
    newPageTakeList(lists.twdData, data["list"]);
    newPageTakeList(lists.usdData, data["list_usd"]);
    newPageTakeList(lists.cnyData, data["cny_arr"]);
    newPageTakeList(lists.credit_arr, data["credit_arr"]);
    newPageTakeList(lists.hkd_arr, data["hkd_arr"]);
    newPageTakeList(lists.idr_arr, data["idr_arr"]);
    newPageTakeList(lists.myr_arr, data["myr_arr"]);
    newPageTakeList(lists.sgd_arr, data["sgd_arr"]);
    newPageTakeList(lists.thb_arr, data["thb_arr"]);
    newPageTakeList(lists.twd_arr, data["twd_arr"]);
    newPageTakeList(lists.usd_arr, data["usd_arr"]);
    newPageTakeList(lists.vnd_arr, data["vnd_arr"]);
    m_p99pay_show = static_cast<std::int32_t>(data["p99pay_show"].intValue());
    const Fnd::Json& last = data["pay_success_arr"];
    // An account without an earlier payment may come without this object; the three remembered
    // values then keep their previous contents instead of being overwritten.
    if (last.isObject()) {
        paySuccess_currency_code = RechargePayConfig::textOf(last["currency_code"]);
        // The numbers are turned into text because updateUI and quickChoice compare them with
        // string tables: a pay type of 6 becomes "6".
        paySuccess_paytype = Fnd::format("%d", static_cast<int>(last["paytype"].intValue()));
        paySuccess_paytype_code_id = Fnd::format("%d", static_cast<int>(last["paytype_code_id"].intValue()));
    }
    updateUI();
}

// Looks at the sub-code first and falls back to the pay type when the sub-code is in no table. Pay
// type "6" with sub-code "42" gives page type 2 and keeps "42"; pay type "6" with "0" gives page
// type 7. If neither matches, the page type is 0, which payChannel answers with channel 0.
RechargeVCNew::QuickChoice RechargeVCNew::quickChoice(const std::string& paytype, const std::string& paytypeCodeId)
{
    struct BySubCode {
        const char* subCode;
        std::int32_t pageType;
    };
    // The page type here does not decide the channel alone. Sub-code "44" gives page type 3, which
    // payChannel would map to MyCard, but it recognises "44" as a GASH sub-code first; this is why
    // the sub-code is returned along with the type.
    static constexpr BySubCode bySubCode[] = { { "1", 2 }, { "42", 2 }, { "58", 2 }, { "28", 3 }, { "44", 3 }, { "2", 4 }, { "6", 4 },
        { "43", 4 }, { "59", 4 } };
    for (const auto& row : bySubCode)
        if (paytypeCodeId == row.subCode)
            return { row.pageType, paytypeCodeId, 0 };
    if (paytypeCodeId == "60")
        return { 9, "60", 3 };
    struct ByPaytype {
        const char* paytype;
        std::int32_t pageType;
        std::int32_t molpayType;
    };
    // These results carry sub-code "0", so payChannel goes by page type. Pay type "8" gives page
    // type 9 with variant 1, whereas sub-code "60" above gives the same page type with variant 3.
    static constexpr ByPaytype byPaytype[] = { { "1", 5, 0 }, { "2", 1, 0 }, { "3", 6, 0 }, { "6", 7, 0 }, { "8", 9, 1 } };
    for (const auto& row : byPaytype)
        if (paytype == row.paytype)
            return { row.pageType, "0", row.molpayType };
    return { 0, "0", 0 };
}

// Returns null when no suitable controller exists, so callers test the result before adding a
// sheet. Without the back button, the navigation view also serves as fallback when there is no tab
// bar controller. The const_cast lets this const method call the controller accessors; nothing is
// modified.
std::shared_ptr<UI::View> RechargeVCNew::sheetHost() const
{
    auto* self = const_cast<RechargeVCNew*>(this);
    if (m_isBackBtnShowState) {
        auto navigation = self->navigationController();
        return navigation ? navigation->view() : nullptr;
    }
    if (auto tabs = self->tabBarController())
        return tabs->view();
    auto navigation = self->navigationController();
    return navigation ? navigation->view() : nullptr;
}

void RechargeVCNew::quickPay()
{
    // Both values still at "0" mean that no last payment is known, and the tap is ignored.
    if (paySuccess_currency_code == "0" && paySuccess_paytype_code_id == "0")
        return;
    const QuickChoice choice = quickChoice(paySuccess_paytype, paySuccess_paytype_code_id);
    // The last three arguments mark the sheet as quick pay, leave the USD flag off and hand over
    // the nine currency lists as well.
    auto sheet = RechargeVCNewChannel::openAmountSheet(lists, choice.pageType, choice.subCode, choice.molpayType, m_p99pay_show, true,
        false, true);
    sheet->setDelegate(std::weak_ptr<RechargeChoseAmountViewDelegate>(sharedAs<RechargeVCNew>()));
    if (auto host = sheetHost())
        host->addSubview(sheet);
}

void RechargeVCNew::selectTypeBtnClick(int tag)
{
    // Opening a sheet needs a signed-in user; otherwise the login is opened and the first tab
    // selected.
    if (!TempData::getuserdata()) {
        JumpToAppointVC::home_to_login();
        if (auto tabs = tabBarController())
            tabs->setSelectedIndex(0);
        return;
    }
    // The three basic lists start empty and are replaced by non-empty ones, so an empty one means
    // that its amounts have not arrived. The nine currency lists are not checked.
    if (lists.twdData.empty() || lists.usdData.empty() || lists.cnyData.empty()) {
        ToolClass::showMessage(Fnd::Str("网络请求不通，请重试！"));
        return;
    }
    auto host = sheetHost();
    const std::int32_t pageType = tag - 1000;
    // These four channels have a further choice to make, so they open the channel sheet; 1001,
    // 1005, 1006 and 1007 go straight to the amounts.
    if (tag == 1002 || tag == 1003 || tag == 1004 || tag == 1009) {
        auto& navigationView = *navigationController()->view();
        auto sheet = RechargeEjectView::make(navigationView.bounds());
        // The sheet is given its lists and flags before updateData is called with the page type.
        // The currency lists are flagged for tag 1009 alone.
        sheet->lists = lists;
        sheet->listsWithCurrencies = tag == 1009;
        sheet->p99pay_show = m_p99pay_show;
        sheet->updateData(pageType);
        sheet->setDelegate(std::weak_ptr<RechargeEjectViewDelegate>(sharedAs<RechargeVCNew>()));
        if (host)
            host->addSubview(sheet);
        return;
    }
    // Sub-code "0" is not a GASH sub-code, so the page type decides the channel: tag 1005 gives
    // page type 5 and thus MyCard. The USD flag is set for PayPal, tag 1001, alone.
    auto sheet = RechargeVCNewChannel::openAmountSheet(lists, pageType, "0", 0, m_p99pay_show, false, tag == 1001, false);
    sheet->setDelegate(std::weak_ptr<RechargeChoseAmountViewDelegate>(sharedAs<RechargeVCNew>()));
    if (host)
        host->addSubview(sheet);
}

void RechargeVCNew::selectRightItem()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(OrderVC::make(), true);
}

void RechargeVCNew::toPaydoVC(const Fnd::Str& payURL)
{
    auto page = PayDoVC::make();
    page->setDelegate(std::weak_ptr<SDKPayDoVCDelegate>(sharedAs<RechargeVCNew>()));
    // A usable address is opened as given. Otherwise the page gets an empty address together with
    // the local flag, so the two settings belong together.
    if (Fnd::isValidText(payURL)) {
        page->setWebURL(payURL);
    } else {
        page->setWebURL(Fnd::Str(""));
        page->setIsUseLocalURL(true);
    }
    if (auto navigation = navigationController())
        navigation->pushViewController(page, true);
}

// State "1" shows the success text and "675545345" shows nothing; any other state, including a
// missing one, ends in the failure text.
void RechargeVCNew::payData(const Fnd::Json& result)
{
    const std::string state = RechargePayConfig::textOf(result["state"]);
    if (state == "1") {
        ToolClass::showDelayMessage(Fnd::Str(RechargeTexts::recharge(26)), newPageToastDelay);
        setGold();
    } else if (state == "675545345") {
        setGold();
    } else {
        ToolClass::showDelayMessage(Fnd::Str(RechargeTexts::recharge(27)), newPageToastDelay);
    }
}

void RechargeVCNew::PayResult(const Fnd::Json& userInfo)
{
    // The notification's value is formatted to text first, so a number 0 and a text "0" are
    // treated alike once PayResultText has extracted the value.
    if (PayResultText::value(Fnd::format("%@", userInfo["result"])) == "0")
        setGold();
    else
        ToolClass::showDelayMessage(Fnd::Str(RechargeTexts::recharge(27)), newPageToastDelay);
}

void RechargeVCNew::installSecurityControl() { SecurityControlQuestion::ask(*this); }
