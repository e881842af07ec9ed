/*
 * Builds the recharge page as a stack of sections in one scroll view and keeps their contents and
 * positions in step with the pay configuration and the user. viewDidLoad creates the views, mostly
 * hidden, and later passes reuse them. updateData copies the configuration into the recommendation
 * card, the channel grid and the service banners; updateUI then fills in the account and works out
 * heights and positions from what updateData left behind. The sections hang from one another by
 * their frames, so they must be built and moved from top to bottom. Button callbacks and observers
 * refer to the page weakly.
 */
#include "recharge/RechargeVC.h"

#include "kernel/models/UserModel.h"
#include "api/request/ApiFunc.h"
#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/web/QJWebVC.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/RootTabBar.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "payment/OrderVC.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text16.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "screenparts/payment/PayChannelCode.h"
#include "recharge/RechargeChannelSheet.h"
#include "screenparts/payment/RechargeTexts.h"
#include "vip/PurchaseServiceVC.h"

#include <cstdlib>

namespace {

constexpr double btnHeight = 40;

// Two columns share the width left after 75 points of margins and gap. On a screen 375 wide that
// is 150 per button.
double btnWidth() { return (UI::Screen::main().width() - 75) / 2; }
// Font sizes and a few widths pass through the screen's fit(), while most frames here use plain
// points.
double fit(double value) { return UI::Screen::main().fit(value); }
Gfx::Font systemFont(double size) { return Gfx::Font::system(fit(size)); }
Gfx::Font boldFont(double size) { return Gfx::Font::boldSystem(fit(size)); }

}

// A button without a title, used both as an invisible touch area over other views and as a
// coloured box that holds its own pictures and labels.
std::shared_ptr<UI::Button> RechargeVC::tapArea(UI::View* parent, const Gfx::Rect& frame, std::function<void()> action)
{
    return DetailViews::button(parent, frame, Fnd::Str(), Gfx::Font::system(13), 0xFFFFFF, std::move(action));
}

void RechargeVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(Gfx::Color::rgb(0xEEEEEE));
    // These titles stand in until updateData replaces them. updateUI takes the section height from
    // their number, so with five titles it already reserves three grid rows.
    m_defaultPayTypeData = { "PayPal", "Razer Gold", "MyCard", "GASH", PayChannelCode::payTypeText(0) };
    buildNavigationBar();
    initUI();

    std::weak_ptr<RechargeVC> weak = sharedAs<RechargeVC>();
    // The notification centre is given a weak owner, so being registered does not keep the page
    // alive. The handlers lock their own weak pointer before they use the page.
    std::weak_ptr<const void> owner = weak;
    auto& center = Fnd::NotificationCenter::defaultCenter();
    center.addObserver(owner, "PayResult", nullptr, [weak](const Fnd::Notification& note) {
        if (auto self = weak.lock())
            self->PayResult(note.userInfo);
    });
    // Coming back from the background runs setGold, so a return from another application is
    // noticed without the user reopening the page.
    center.addObserver(owner, Fnd::Application::willEnterForegroundNotification, nullptr, [weak](const Fnd::Notification&) {
        if (auto self = weak.lock())
            self->setGold();
    });
}

// The bar occupies 44 points below the status bar, and initUI starts the scroll view at the same
// height. A change here must be made there too.
void RechargeVC::buildNavigationBar()
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double S = screen.statusBarHeight();
    DetailViews::box(view().get(), { 0, 0, W, S + 44 }, 0xFFFFFF);
    DetailViews::label(view().get(), { 0, S, W, 44 }, RechargeTexts::recharge(72), boldFont(18), 0x222222, Gfx::TextAlignment::Center);
    std::weak_ptr<RechargeVC> weak = sharedAs<RechargeVC>();
    auto backButton = tapArea(view().get(), { 0, S, 44, 44 }, [weak] {
        if (auto self = weak.lock())
            self->back();
    });
    backButton->setImage(UI::Image::named("bt_back.png"));
}

// The calls at the end depend on their order: each section takes its top from the bottom edge of
// the one built before it, starting with the note made by buildHeader. Out of order, a view
// pointer would still be null.
void RechargeVC::initUI()
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double S = screen.statusBarHeight();
    m_scrollView = UI::ScrollView::make({ 0, S + 44, W, screen.height() - S - 44 });
    m_scrollView->setBackgroundColor(Gfx::Color::whiteColor());
    view()->addSubview(m_scrollView);
    // Added after the scroll view so that the dividing line stays visible above its content.
    DetailViews::box(view().get(), { 0, S + 44, W, 1 }, 0xF5F5F5);
    buildHeader();
    m_channelSheet = RechargeChannelSheet::make(Gfx::Rect { 0, 0, W, screen.height() });
    std::weak_ptr<RechargeVC> weak = sharedAs<RechargeVC>();
    // The sheet asks the page for its rows by state instead of holding a copy. If the page has
    // gone, it gets an empty list.
    m_channelSheet->rows = [weak](std::int32_t state) {
        auto self = weak.lock();
        return self ? self->sheetRows(state) : std::vector<std::string>();
    };
    m_channelSheet->onSelect = [weak](std::int64_t row) {
        if (auto self = weak.lock())
            self->selectSheetRow(row);
    };
    // Closing the sheet clears the choice in progress, so payTypeChoseState does not keep naming a
    // list that is no longer open.
    m_channelSheet->onClose = [weak] {
        if (auto self = weak.lock())
            self->payTypeChoseState = stateNone;
    };
    // Inside the navigation controller's view the sheet can cover the whole screen above the page.
    // Without a navigation controller it goes into the page's own view.
    if (auto navigation = navigationController())
        navigation->view()->addSubview(m_channelSheet);
    else
        view()->addSubview(m_channelSheet);
    addPayTypeView();
    addLastPayTypeView();
    addPurchaseServiceView();
}

void RechargeVC::buildHeader()
{
    const double W = UI::Screen::main().width();
    auto* scroll = m_scrollView.get();
    m_userIcon = DetailViews::picture(scroll, { 16, 13, 56, 56 }, UI::Image::named("bt_head_color"));
    DetailViews::round(*m_userIcon, 27);
    DetailViews::border(*m_userIcon, 1, 0xFFFFFF);
    m_userNameLabel = DetailViews::label(scroll, { 80, 12, W - 130, 20 }, Fnd::Str(""), boldFont(16), 0x333333);
    m_goldLabel = DetailViews::label(scroll, { 80, 38, W - 30, 15 }, Fnd::Str(""), boldFont(14), 0x333333);
    DetailViews::label(scroll, { 80, 53, W - 32, 22 }, RechargeTexts::converted("温馨提示:游戏内储值，选择代币余额储值即可。"), systemFont(11),
        0x8A9099);
    std::weak_ptr<RechargeVC> weak = sharedAs<RechargeVC>();
    auto detail = DetailViews::button(scroll, { W - 82, 18, 66, 26 }, RechargeTexts::home(46), Gfx::Font::system(13), 0xFFFFFF, [weak] {
        if (auto self = weak.lock())
            self->detailClick();
    });
    detail->setBackgroundColor(Gfx::Color::rgb(0xFFB300));
    detail->layer().setCornerRadius(13);

    // The note starts hidden and occupies y 80 to 110. updateUI shows it when nobody is signed in.
    tipsView_ = DetailViews::box(scroll, { 0, 80, W, 30 }, 0xFFFCE6);
    tipsView_->setHidden(true);
    // The 72 is a starting value for the hours; updateUI puts in the number worked out from
    // min_reg_time.
    tipLabel = DetailViews::label(tipsView_.get(), { 16, 0, W - 16, 30 }, Fnd::format(RechargeTexts::recharge(29), "72"), systemFont(12),
        0xFF7F00);
    tipLabel->setBackgroundColor(Gfx::Color::rgb(0xFFFCE6));
}

// Builds the recommendation card and the channel grid hidden; updateData decides which of them
// appear. The tag handed to selectPayTypeClick tells the choices apart: 1000 is the card, and 1001
// upwards are the grid buttons in order.
void RechargeVC::addPayTypeView()
{
    const double W = UI::Screen::main().width();
    std::weak_ptr<RechargeVC> weak = sharedAs<RechargeVC>();
    m_payTypeView = DetailViews::box(m_scrollView.get(), { 0, tipsView_->frame().maxY(), W, 420 }, 0xFFFFFF);
    auto* section = m_payTypeView.get();
    DetailViews::box(section, { 0, 0, W, 5 }, 0xF2F3F7);
    payTypeTitle = DetailViews::label(section, { 16, 7, W - 120, 34 }, RechargeTexts::recharge(71), boldFont(16), 0x222222);
    const double titleBottom = payTypeTitle->frame().maxY();

    m_activityTip = DetailViews::label(section, { W - 77, titleBottom, 62, 20 }, RechargeTexts::converted("推荐优惠"), systemFont(12),
        0xFFFFFF, Gfx::TextAlignment::Center);
    m_activityTip->setBackgroundColor(Gfx::Color::rgb(0xFF5342));
    DetailViews::round(*m_activityTip, 5);
    m_activityTip->setHidden(true);
    // The touch area is larger than the small label: it reaches 10 points further to each side and
    // 10 above, but ends level with it below so as not to overlap the card.
    m_activityTip_btn = tapArea(section, { W - 87, titleBottom - 10, 82, 30 }, [weak] {
        if (auto self = weak.lock())
            self->activityTipClick();
    });
    m_activityTip_btn->setHidden(true);

    const double cardWidth = W - 30;
    const double cardHeight = 60;
    m_activityView = tapArea(section, { 15, titleBottom + 20, cardWidth, cardHeight }, [weak] {
        if (auto self = weak.lock())
            self->selectPayTypeClick(1000);
    });
    m_activityView->setTag(1000);
    m_activityView->setBackgroundColor(Gfx::Color::rgb(0xEFF6FF));
    DetailViews::border(*m_activityView, 2, 0x288DFF);
    m_activityView->layer().setCornerRadius(7);
    m_activityView->setHidden(true);
    auto* card = m_activityView.get();
    m_activityIcon = DetailViews::picture(card, { 10, 10, 40, 40 }, UI::Image::named("recharge_type_1"));
    m_activityIcon2 = DetailViews::picture(card, { cardWidth - 25, 20, 20, 20 }, UI::Image::named("qoa_home_rule"));
    // This square at the card's right end lies above the card, so a tap there explains the offer
    // instead of choosing the channel. It shares that end with the reward button, and updateData
    // shows one and hides the other for the two offer kinds it knows.
    m_activityIcon2_btn = tapArea(card, { cardWidth - cardHeight, 0, cardHeight, cardHeight }, [weak] {
        if (auto self = weak.lock())
            self->activityTipClick();
    });
    m_activityTitle = DetailViews::label(card, { 55, 10, 240, 22 }, RechargeTexts::converted("快捷支付"), boldFont(16), 0x222222);
    m_activityExplain
        = DetailViews::label(card, { 55, 34, 240, 16 }, RechargeTexts::converted("(活动期间每日首笔赠送15元代金券)"), systemFont(12), 0x288DFF);
    m_paymentDateClickBtn = DetailViews::button(card, { cardWidth - fit(105), 0, fit(100), cardHeight },
        RechargeTexts::converted("去领取奖励 >"), boldFont(13), 0x288DFF, [weak] {
            if (auto self = weak.lock())
                self->paymentDateClick();
        });

    // This line doubles as the anchor of the grid. updateData moves it below the card or up to the
    // title, and placeGrid starts from its lower edge.
    lineView_1 = DetailViews::box(section, { 0, m_activityView->frame().maxY(), W, 0.5 }, 0xF2F3F7);
    for (std::size_t k = 0; k < m_payTypeBtns.size(); ++k) {
        // The tag is copied into the callback, so each button reports its own number after the
        // loop has moved on.
        const auto tag = static_cast<std::int32_t>(1001 + k);
        // The frame is left empty because placeGrid sets it, both here and after each updateData.
        // Picture and label sit at fixed places inside the button and need no update when it
        // moves.
        auto button = tapArea(section, {}, [weak, tag] {
            if (auto self = weak.lock())
                self->selectPayTypeClick(tag);
        });
        button->setTag(tag);
        button->setBackgroundColor(Gfx::Color::rgb(0xF8F8F8));
        DetailViews::border(*button, 1, 0xF2F2F2);
        button->layer().setCornerRadius(6);
        button->setHidden(true);
        m_payTypeImages[k] = DetailViews::picture(button.get(), { 10, 8, 24, 24 }, nullptr);
        m_payTypeLabels[k] = DetailViews::label(button.get(), { 39, 0, btnWidth() - 41, 40 }, Fnd::Str(""), systemFont(13), 0x222222);
        m_payTypeBtns[k] = std::move(button);
    }
    placeGrid(lineView_1->frame().maxY());
}

// Lays the buttons out in two columns, left to right and then down, including hidden ones, so
// visibility can change without a new layout.
void RechargeVC::placeGrid(double top)
{
    const double W = UI::Screen::main().width();
    for (std::size_t k = 0; k < m_payTypeBtns.size(); ++k) {
        // On a screen 375 wide the columns start at 15 and 210. The right one ends at 210 + 150 =
        // 360, which leaves the same 15 points of margin as on the left.
        const double x = k % 2 == 0 ? 15 : W / 2 + 22.5;
        // The integer division gives the row, and rows are 55 points apart. Button 3 is in row 1,
        // so its top is 70 points below the given edge.
        const double y = top + 15 + static_cast<double>(k / 2) * (btnHeight + 15);
        m_payTypeBtns[k]->setFrame({ x, y, btnWidth(), btnHeight });
    }
}

// Builds the shortcut to the last used channel, hidden until updateUI finds isPaySuccess set and
// fills in its icon and name from paySuccess_1.
void RechargeVC::addLastPayTypeView()
{
    const double W = UI::Screen::main().width();
    m_lastPayTypeView = DetailViews::box(m_scrollView.get(), { 0, m_payTypeView->frame().maxY(), W, 100 }, 0xFFFFFF);
    m_lastPayTypeView->setHidden(true);
    auto* section = m_lastPayTypeView.get();
    DetailViews::box(section, { 0, 0, W, 1 }, 0xF2F3F7);
    DetailViews::label(section, { 16, 1, W - 32, 44 }, RechargeTexts::rechargeEject(24), boldFont(16), 0x363840);
    std::weak_ptr<RechargeVC> weak = sharedAs<RechargeVC>();
    auto quick = tapArea(section, { 15, 45, W - 30, 40 }, [weak] {
        if (auto self = weak.lock())
            self->quickPay();
    });
    // This number is also the tag of the first grid button, but the tap here calls quickPay
    // directly and does not depend on it.
    quick->setTag(1001);
    quick->setBackgroundColor(Gfx::Color::rgb(0xF8F8F8));
    DetailViews::border(*quick, 2, 0xF2F2F2);
    quick->layer().setCornerRadius(6);
    paySuccess_image = DetailViews::picture(quick.get(), { 10, 8, 24, 24 }, nullptr);
    paySuccess_label = DetailViews::label(quick.get(), { 39, 0, W - 74, 40 }, Fnd::Str(""), systemFont(13), 0x222222);
}

// Creates three banner places once; updateData fills and shows as many as there are entries. The
// starting height of 270 equals three times the 90 points per entry that updateData uses.
void RechargeVC::addPurchaseServiceView()
{
    const double W = UI::Screen::main().width();
    m_purchaseServiceView = DetailViews::box(m_scrollView.get(), { 0, m_lastPayTypeView->frame().maxY(), W, 270 }, 0xFFFFFF);
    auto* section = m_purchaseServiceView.get();
    DetailViews::box(section, { 0, 0, W, 5 }, 0xF2F3F7);
    std::weak_ptr<RechargeVC> weak = sharedAs<RechargeVC>();
    const char* pictures[] = { "rechargeBanner_01", "rechargeBanner_02", "rechargeBanner_03" };
    for (std::size_t k = 0; k < 3; ++k) {
        // Places are 64 high with 5 between them, so their tops are at 15, 84 and 153. Picture and
        // touch area share the frame, the touch area on top.
        const Gfx::Rect frame { 15, 15 + 69 * static_cast<double>(k), W - 30, 64 };
        m_purchaseImgs[k] = DetailViews::picture(section, frame, UI::Image::named(pictures[k]));
        m_purchaseImgs[k]->setHidden(true);
        const auto tag = static_cast<std::int32_t>(5001 + k);
        m_purchaseBtns[k] = tapArea(section, frame, [weak, tag] {
            if (auto self = weak.lock())
                self->purchaseServiceClick(tag);
        });
        m_purchaseBtns[k]->setTag(tag);
        m_purchaseBtns[k]->setHidden(true);
    }
}

// The first entry of the list alone counts, and it carries two codes, chosen by whether is_cn_ip
// is "1". An empty result means that there is no recommendation, which updateUI uses to shorten
// the section.
std::string RechargeVC::recommendedCode() const
{
    const Fnd::Json& list = config.m_recommend_ex_array;
    if (!list.isArray() || list.empty())
        return "";
    const bool cn = AppDelegate::shared().is_cn_ip == "1";
    return RechargePayConfig::textOf(list[0][cn ? "paytype_1" : "paytype_2"]);
}

// Applies the configuration to the existing views and can be run again for a new one. updateUI
// reads the titles and the banner section's height set here, so it has to follow for the positions
// to match.
void RechargeVC::updateData()
{
    const double W = UI::Screen::main().width();
    const Fnd::Json& list = config.m_recommend_ex_array;
    if (list.isArray() && !list.empty()) {
        const Fnd::Json& entry = list[0];
        const std::string code = recommendedCode();
        // A code with no known card leaves the title and icon as they are, while the card itself
        // is still shown.
        if (auto card = PayChannelCode::recommendedCard(code)) {
            m_activityTitle->setText(card->title);
            m_activityIcon->setImage(UI::Image::named(card->icon));
        }
        // This value selects the kind of offer. "1" brings the rule icon and its explanation, "2"
        // the payment-day texts. With another value, the texts and the right end of the card keep
        // their previous state.
        const std::string numId = RechargePayConfig::textOf(entry["num_id"]);
        const Gfx::Rect tipFrame { W - 77, payTypeTitle->frame().maxY(), 62, 20 };
        if (numId == "1") {
            m_paymentDateClickBtn->setHidden(true);
            m_activityIcon2->setHidden(false);
            m_activityIcon2_btn->setHidden(false);
            m_activityTip->setFrame(tipFrame);
            m_activityTip->setText(RechargeTexts::converted("推荐优惠"));
            m_activityExplain->setText(RechargeTexts::converted("(活动期间每日首笔赠送15元代金券)"));
        } else if (numId == "2") {
            m_activityExplain->setText(RechargeTexts::converted("(支付日活动)"));
            // The reward button takes the place of the rule icon when the amount is above zero; at
            // zero the icon and its touch area come back. The three hidden flags must change
            // together because the two share the same space.
            const bool claimable = config.m_payment_days_ptb_mount > 0;
            m_paymentDateClickBtn->setHidden(!claimable);
            m_activityIcon2->setHidden(claimable);
            m_activityIcon2_btn->setHidden(claimable);
            m_activityTip->setFrame(tipFrame);
            m_activityTip->setText(RechargeTexts::converted("支付日 >"));
        }
        m_activityTip->setHidden(false);
        m_activityView->setHidden(false);
        m_activityTip_btn->setHidden(false);
        auto line = lineView_1->frame();
        // With the title ending at 41 and the card from 61 to 121, the line goes to 121. Without a
        // recommendation it goes to 41, and the grid moves up by 80 points.
        line.origin.y = m_activityView->frame().maxY();
        lineView_1->setFrame(line);
    } else {
        m_activityTip->setHidden(true);
        m_activityView->setHidden(true);
        m_activityTip_btn->setHidden(true);
        auto line = lineView_1->frame();
        line.origin.y = payTypeTitle->frame().maxY();
        lineView_1->setFrame(line);
    }
    placeGrid(lineView_1->frame().maxY());

    // The list is rebuilt from empty, so a repeated call does not add the same banners twice.
    // Entries with slider_id "1" become banners in their given order; of those with "2", the last
    // one is kept separately.
    m_purchaseServiceData = Fnd::Json::array();
    for (const auto& entry : config.m_slider_ex_array.items()) {
        const std::string sliderId = RechargePayConfig::textOf(entry["slider_id"]);
        if (sliderId == "1")
            m_purchaseServiceData.pushBack(entry);
        else if (sliderId == "2")
            m_purchaseServiceData_2 = entry;
    }
    auto frame = m_purchaseServiceView->frame();
    // Only the height changes here; updateUI sets the top edge later, when the heights of the
    // sections above are known.
    frame.size.height = 90 * static_cast<double>(m_purchaseServiceData.size());
    m_purchaseServiceView->setFrame(frame);
    for (std::size_t k = 0; k < 3; ++k) {
        const bool shown = m_purchaseServiceData.size() > k;
        m_purchaseImgs[k]->setHidden(!shown);
        m_purchaseBtns[k]->setHidden(!shown);
        if (shown)
            m_purchaseImgs[k]->setImageWithURL(RechargePayConfig::textOf(m_purchaseServiceData[k]["pic"]), UI::Image::named("bt_place_horizon"));
    }

    // The starting titles are thrown away and the grid follows the order of pay_sort. A code
    // without a grid title is skipped and leaves no gap, so a button's place is its index among
    // the remaining titles, not in pay_sort.
    m_defaultPayTypeData.clear();
    for (const auto& code : config.pay_sort) {
        std::string title = PayChannelCode::gridTitle(code);
        if (!title.empty())
            m_defaultPayTypeData.push_back(std::move(title));
    }
    for (std::size_t k = 0; k < m_defaultPayTypeData.size(); ++k)
        setPayTypeBtnShowContent(static_cast<std::int32_t>(k), m_defaultPayTypeData[k]);
    const std::size_t count = m_defaultPayTypeData.size();
    // The grid is shown for one to ten titles. With 6, buttons 0 to 5 appear and the rest are
    // hidden; with none or more than ten, all are hidden.
    for (std::size_t k = 0; k < m_payTypeBtns.size(); ++k)
        m_payTypeBtns[k]->setHidden(count < 1 || count > 10 || k >= count);
}

// The index check protects the picture and label arrays, because updateData calls this for each
// title without limiting their number. A title without an icon clears the picture, so the one of
// an earlier channel does not remain.
void RechargeVC::setPayTypeBtnShowContent(std::int32_t index, const std::string& title)
{
    if (index < 0 || index > 9)
        return;
    const std::string icon = PayChannelCode::gridIconForTitle(title);
    m_payTypeImages[index]->setImage(icon.empty() ? nullptr : UI::Image::named(icon));
    m_payTypeLabels[index]->setText(title);
    m_payTypeLabels[index]->setFont(systemFont(13));
}

// Fills the account line and then stacks the sections: channels, the last used channel if there is
// one, service banners, and finally the scrollable height. Each step uses the frame just worked
// out, so the order must stay.
void RechargeVC::updateUI()
{
    const double W = UI::Screen::main().width();
    auto user = TempData::getuserdata();
    std::string balance;
    // Four is the length of "0.00", the amount shown when nobody is signed in. For a user it is
    // replaced by the length of the balance text, for example 6 for "128.50".
    std::size_t blueLength = 4;
    if (user) {
        m_userNameLabel->setText(Fnd::format("%@", user->username));
        balance = Fnd::format("%@：%@", RechargeTexts::home(51), user->pingtaibi);
        blueLength = Fnd::Text16::length(user->pingtaibi.described());
    } else {
        m_userNameLabel->setText(RechargeTexts::recharge(3));
        balance = Fnd::format("%@：0.00", RechargeTexts::home(51));
    }
    Gfx::AttributedText text = ToolClass::labelColor(Fnd::Str(balance), Gfx::Color::rgb(0x333333), 5, 0);
    Gfx::TextAttributes blue;
    blue.color = Gfx::Color::rgb(0x288DFF);
    blue.font = boldFont(14);
    // The blue range starts at index 5, so it fits when the label and its colon together take five
    // UTF-16 units. The length is counted in the same units. A label of another length needs
    // another start here and in the grey call above.
    text.addAttributes({ 5, blueLength }, blue);
    m_goldLabel->setAttributedText(text);
    m_userIcon->setImageWithURL(user ? user->user_icon.utf8() : std::string(), UI::Image::named("bt_head_color"));

    // min_reg_time is in seconds: "259200" becomes 72 hours. A text that is not a number gives 0,
    // and the format rounds to whole hours.
    const double hours = std::strtod(AppDelegate::shared().min_reg_time.c_str(), nullptr) / 3600;
    tipLabel->setText(Fnd::format(RechargeTexts::recharge(29), Fnd::format("%.0f", hours)));

    auto frame = m_payTypeView->frame();
    if (user) {
        tipsView_->setHidden(true);
        // With the note hidden, the section moves up to 80, where the note began, instead of the
        // 110 it was built at.
        frame.origin.y = 80;
    } else {
        tipsView_->setHidden(false);
    }
    const std::size_t count = m_defaultPayTypeData.size();
    // One height per number of grid rows, 55 points apart like the rows in placeGrid. With the
    // card shown, the grid starts at 136.5, so one row ends at 176.5 within 200 and five rows end
    // at 396.5 within 420. A change to the row spacing must be carried over here.
    double height = count <= 2 ? 200 : count <= 4 ? 255 : count <= 6 ? 310 : count <= 8 ? 365 : 420;
    const std::string code = recommendedCode();
    // The code counts as a recommendation when it reads as a number of at least 1; atoi turns
    // other text into 0. Without one, the card's space is taken off, so two channels need 130
    // points instead of 200.
    if (!(Fnd::isValidText(Fnd::Str(code)) && std::atoi(code.c_str()) >= 1))
        height -= 70;
    frame.size.height = height;
    m_payTypeView->setFrame(frame);

    auto purchase = m_purchaseServiceView->frame();
    if (config.isPaySuccess) {
        m_lastPayTypeView->setHidden(false);
        auto last = m_lastPayTypeView->frame();
        // The section is placed below the new channel height, and the banners then follow its
        // lower edge. When it is hidden, they go directly below the channels, so no gap is left.
        last.origin.y = frame.maxY();
        m_lastPayTypeView->setFrame(last);
        const auto& method = config.paySuccess_1;
        paySuccess_image->setImage(UI::Image::named(PayChannelCode::getPayTypeImageName(method.paytype, method.paytype_code_id, method.currency_code)));
        paySuccess_label->setText(PayChannelCode::getPayTypeTitleName(method.paytype, method.paytype_code_id, method.currency_code));
        purchase.origin.y = last.maxY();
    } else {
        m_lastPayTypeView->setHidden(true);
        purchase.origin.y = frame.maxY();
    }
    m_purchaseServiceView->setFrame(purchase);
    // The content ends at the lower edge of the last section. This must come after the frames are
    // final, or the bottom of the page could not be scrolled into view.
    m_scrollView->setContentSize({ W, purchase.maxY() });
}

// Hides the note, stores the choice in the user defaults and moves the sections up from 80, each
// starting at the lower edge of the one above. The scrollable height is set last from the result.
void RechargeVC::tipsCloseClick()
{
    const double W = UI::Screen::main().width();
    tipsView_->setHidden(true);
    Fnd::UserDefaults::standard().setString("show_recharge_tips_state", Fnd::Str("hidden"));
    auto section = m_payTypeView->frame();
    section.origin.y = 80;
    m_payTypeView->setFrame(section);
    auto last = m_lastPayTypeView->frame();
    last.origin.y = section.maxY();
    m_lastPayTypeView->setFrame(last);
    auto purchase = m_purchaseServiceView->frame();
    purchase.origin.y = last.maxY();
    m_purchaseServiceView->setFrame(purchase);
    m_scrollView->setContentSize({ W, purchase.maxY() });
}

// Leads a visitor who is not signed in to the login and selects the first tab. For a signed-in
// user it does nothing.
void RechargeVC::selectTypeBtnClick()
{
    if (TempData::getuserdata())
        return;
    JumpToAppointVC::home_to_login();
    if (auto tabs = RootTabBar::current())
        tabs->setSelectedIndex(0);
}

void RechargeVC::detailClick()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(OrderVC::make(), true);
}

// Opens the page of the tapped banner. Nothing happens for a tag outside the three places, for a
// place with no entry or without a navigation controller.
void RechargeVC::purchaseServiceClick(std::int32_t tag)
{
    // Tags 5001 to 5003 become 0 to 2. The test for a negative index comes before the cast, which
    // would turn it into a huge unsigned number.
    const std::int32_t index = tag - 5001;
    if (index < 0 || index > 2 || static_cast<std::size_t>(index) >= m_purchaseServiceData.size())
        return;
    const Fnd::Json& goods = m_purchaseServiceData[index];
    auto navigation = navigationController();
    if (!navigation)
        return;
    // A "vip_day" entry is a web page whose address is built from jump_target by
    // ApiFunc::urlManage. Other entries are handed whole to the purchase page before it is pushed.
    if (RechargePayConfig::textOf(goods["page_type"]) == "vip_day") {
        auto web = QJWebVC::make();
        web->webURL = Fnd::Str(ApiFunc::urlManage(RechargePayConfig::textOf(goods["jump_target"])));
        navigation->pushViewController(web, true);
        return;
    }
    auto page = PurchaseServiceVC::make();
    page->setDict(goods);
    navigation->pushViewController(page, true);
}

// The function given here makes a new page on each call, so no state is carried over from an
// earlier visit.
OPEN_SCREEN_WITH(recharge, RechargeVC, []() -> std::shared_ptr<BaseVC> { return RechargeVC::make(); })
