/*
 * Lays out and fills a bottom panel where the user picks one of eight amounts or types one for a
 * payment channel. `updateData` drives it: it reads the offer, settles the extra height, has
 * `initSubview` build the controls, then sets title, currency, channel choice and amounts before
 * sliding the panel in. The height must be final before building, because the layout and the later
 * animation both compute from it. Buttons are told apart by their tags, and the arrays of buttons,
 * amounts and currency labels share one index.
 */
#include "recharge/RechargeChoseAmountView.h"

#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "recharge/AmountSheetRules.h"

#include <cmath>

namespace {

constexpr std::uint32_t textColour = 0x333333;
constexpr std::uint32_t lineColour = 0xC1C1C1;

std::shared_ptr<UI::Label> makeLabel(
    const Gfx::Rect& frame, const Gfx::Font& font, std::uint32_t rgb, Gfx::TextAlignment alignment, const std::string& text)
{
    auto label = UI::Label::make(frame);
    label->setFont(font);
    label->setTextColor(Gfx::Color::rgb(rgb));
    label->setTextAlignment(alignment);
    label->setText(Fnd::Str(text));
    return label;
}

// Changes the colour only; the border width is set where each view is built.
void setBorder(const std::shared_ptr<UI::View>& view, std::uint32_t rgb)
{
    view->layer().setBorderColor(Gfx::Color::rgb(rgb));
}

// The currency buttons of the multi-currency channels, in button order.
constexpr std::array<const char*, 8> razerCurrencies { "MYR", "SGD", "USD", "THB", "TWD", "HKD", "VND", "IDR" };
// The position decides the tag in `makeCurrencyButtons`: MYR is third here and gets 5103, but
// first in the list above and gets 9001. Reordering either list moves the tags.
constexpr std::array<const char*, 10> uniPinCurrencies { "IDR", "PHP", "MYR", "BUK", "SGD", "THB", "USD", "VND", "LAK", "BRL" };

}

RechargeChoseAmountView::RechargeChoseAmountView() = default;

RechargeChoseAmountView::~RechargeChoseAmountView()
{
    // Stops a pending timer before the members are destroyed; null means there is none to stop.
    if (m_payBtnClickTimer)
        m_payBtnClickTimer->invalidate();
}

// Matches exactly one screen mode, 1125 by 2436; a screen of 1170 by 2532 gives false. A match
// selects the larger fonts, adds 34 points to the panel and lifts the bottom bar by the same 34.
bool RechargeChoseAmountView::isTallPhone()
{
    auto& device = Fnd::DeviceProfile::current();
    return std::round(device.screenModeWidth()) == 1125 && std::round(device.screenModeHeight()) == 2436;
}

void RechargeChoseAmountView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::clear());
    double height = UI::Screen::main().height();
    // Has to run before `initSubview`, whose labels take their fonts from these two sizes. A
    // height of 667 gives 17 and 15, while 736 falls to 15 and 12.
    if (height == 960 || height == 667 || isTallPhone()) {
        m_fontSize1 = 17;
        m_fontSize2 = 15;
    } else {
        m_fontSize1 = 15;
        m_fontSize2 = 12;
    }
}

// Computed anew on each call, so `m_bgViewH` must not change between `initSubview` and the
// slide-in at the end of `updateData`. With `m_bgViewH` at 37 the result is 517, or 551 when
// `isTallPhone` holds.
float RechargeChoseAmountView::panelHeight() const
{
    return 480 + m_bgViewH + (isTallPhone() ? 34 : 0);
}

// True when the offer's type is "2" and its channel number equals `payType`. The comparison uses
// the member, not the channel passed to `updateData`, so `payType` must be set beforehand. The "0"
// defaults fail the type test.
bool RechargeChoseAmountView::offerApplies() const
{
    return m_recommendExTypeStr.utf8() == "2" && Fnd::Json(m_recommendExStr).intValue() == payType;
}

// Meant to run once per view: it adds subviews and appends to the button arrays without clearing
// them. A second run would leave sixteen entries in `m_numberBtnArray` and put another panel on
// top of the first.
void RechargeChoseAmountView::initSubview()
{
    auto& texts = LanguageManage::shared();
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double P = panelHeight();
    const bool tall = isTallPhone();
    std::weak_ptr<RechargeChoseAmountView> weak = sharedAs<RechargeChoseAmountView>();
    // Wraps a member function in a closure that holds the view weakly, so a control can keep it
    // without keeping the view alive, and a late tap does nothing.
    auto action = [weak](void (RechargeChoseAmountView::*method)()) {
        return [weak, method] {
            if (auto self = weak.lock())
                (self.get()->*method)();
        };
    };

    blackView = UI::View::make(bounds());
    blackView->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    blackView->setUserInteractionEnabled(true);
    blackView->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->blackViewClick();
    }));
    addSubview(blackView);

    // Parked below the screen; `updateData` chooses the real starting side before it animates.
    bgView = UI::View::make({ 0, H, W, P });
    bgView->setBackgroundColor(Gfx::Color::whiteColor());
    addSubview(bgView);

    auto backButton = UI::Button::make({ 0, 0, 44, 44 });
    backButton->addTarget(weak, action(&RechargeChoseAmountView::blackClick), UI::ControlEventTouchUpInside);
    bgView->addSubview(backButton);
    auto backImage = UI::ImageView::make(Gfx::Rect { 12, 12, 20, 20 });
    backImage->setImage(UI::Image::named("bt_back"));
    backButton->addSubview(backImage);
    m_titleLabel = makeLabel({ 40, 0, W - 80, 44 }, Gfx::Font::boldSystem(m_fontSize1), textColour,
        Gfx::TextAlignment::Center, "PayPal");
    bgView->addSubview(m_titleLabel);
    auto separator = UI::View::make({ 0, 44, W, 1 });
    separator->setBackgroundColor(Gfx::Color::rgb(0xEEEEEE));
    bgView->addSubview(separator);

    // The 95 points are the 45 above the scroll view and the 50 of the bottom bar. A 480-point
    // panel gives a height of 385, ending at 430 where the bar begins.
    m_scrollView = UI::ScrollView::make({ 0, 45, W, P - 95 });
    m_scrollView->setBackgroundColor(Gfx::Color::whiteColor());
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    bgView->addSubview(m_scrollView);

    auto& amountTexts = texts.rechargeChoseAmountTextData;
    m_choseRechargeLabel = makeLabel({ 15, 0, W - 30, 40 }, Gfx::Font::boldSystem(m_fontSize1), textColour,
        Gfx::TextAlignment::Left, AmountSheetRules::tableText(amountTexts, 0));
    m_scrollView->addSubview(m_choseRechargeLabel);

    const bool twoLines = offerApplies();
    // The 54 points that `updateData` adds for an offer belong below this heading, so they are
    // taken out again here. For channel 51 the heading sits at 40 + 75 + 37 = 152 without an offer
    // and at 40 + 75 + 91 - 54 = 152 with one.
    const double y0 = 40 + 75 + m_bgViewH - (twoLines ? 54 : 0);
    const std::string coins = AmountSheetRules::tableText(amountTexts, 6);
    auto heading = makeLabel({ 15, y0, W - 30, 30 }, Gfx::Font::boldSystem(m_fontSize1), textColour,
        Gfx::TextAlignment::Left, AmountSheetRules::tableText(amountTexts, 2));
    m_scrollView->addSubview(heading);
    // Shares the heading's frame: the heading is aligned left and the rate right, so both fit on
    // one row.
    m_rate_cny_label = makeLabel(heading->frame(), Gfx::Font::boldSystem(m_fontSize2 - 2), textColour,
        Gfx::TextAlignment::Right, Fnd::format("1%@ = 0.213%@", "TWD", coins));
    m_scrollView->addSubview(m_rate_cny_label);
    const Gfx::Font lineFont = Gfx::Font::system(W * 13 / 375);
    m_rate_cny_label_1 = makeLabel({ 15, heading->frame().maxY(), W - 30, 21 }, lineFont, textColour,
        Gfx::TextAlignment::Left, Fnd::format("日常：1%@ = 0.213%@", "TWD", coins));
    m_scrollView->addSubview(m_rate_cny_label_1);
    // The doubled percent sign prints as a single one.
    m_rate_cny_label_2 = makeLabel({ 15, m_rate_cny_label_1->frame().maxY() + 4, W - 30, 18 }, lineFont, textColour,
        Gfx::TextAlignment::Left, Fnd::format("支付日活动多赠送5%%：1%@ = 0.213%@", "TWD", coins));
    m_scrollView->addSubview(m_rate_cny_label_2);
    // Either the single rate beside the heading or the two lines below it are visible, never both.
    m_rate_cny_label->setHidden(twoLines);
    m_rate_cny_label_1->setHidden(!twoLines);
    m_rate_cny_label_2->setHidden(!twoLines);

    // With an offer the grid moves down by 21 + 4 + 18 + 14 = 57 points. A heading at 152 ends at
    // 182, so the grid starts at 239 instead of 182.
    const float gridTop = static_cast<float>(twoLines ? m_rate_cny_label_2->frame().maxY() + 14 : heading->frame().maxY());
    // Two side margins of 15 and three gaps of 10 make up the 60. A width of 375 gives buttons of
    // 78.75.
    const double B = (W - 60) / 4;
    static constexpr std::array<const char*, 8> defaults { "5", "10", "20", "50", "100", "200", "500", "1000" };
    for (int i = 0; i < 8; ++i) {
        // Each button is placed from the ones already in the array. Index 0 takes the fixed values
        // and so never reads an empty array; indexes 4 to 7 hang below the first button.
        double x = i % 4 == 0 ? 15 : m_numberBtnArray.back()->frame().maxX() + 10;
        double y = i < 4 ? gridTop : m_numberBtnArray.front()->frame().maxY() + 10;
        auto button = UI::Button::make({ x, y, B, 50 });
        button->layer().setCornerRadius(5);
        button->layer().setBorderWidth(1);
        setBorder(button, lineColour);
        // Tags run from 2001 to 2008, which is why `setDefaultAmountIndex` adds 2000 to a choice
        // that counts from 1.
        button->setTag(2001 + i);
        // The button stores this closure, so holding itself strongly would keep it alive for good.
        std::weak_ptr<UI::Button> weakButton = button;
        button->addTarget(weak, [weak, weakButton] {
            auto self = weak.lock();
            auto tapped = weakButton.lock();
            if (self && tapped)
                self->selectNumberBtnClick(tapped);
        }, UI::ControlEventTouchUpInside);
        auto amount = makeLabel({ 0, 7, B, 20 }, Gfx::Font::boldSystem(m_fontSize1), 0x777777,
            Gfx::TextAlignment::Center, defaults[i]);
        auto currency = makeLabel({ 0, 27, B, 15 }, Gfx::Font::boldSystem(m_fontSize2 - 2), lineColour,
            Gfx::TextAlignment::Center, "USD");
        button->addSubview(amount);
        button->addSubview(currency);
        m_scrollView->addSubview(button);
        m_numberBtnArray.push_back(button);
        // The three arrays grow together; `updateData` relies on index i meaning the same button
        // in each.
        m_numberLabelArray.push_back(amount);
        m_numberTypeLabelArray.push_back(currency);
    }
    // A separate pass after the grid, so the badges are drawn above all the buttons. Each one
    // sticks out 4 points above and to the right of its button, inside the 10-point gaps. They
    // start visible, and `updateRechargeActionState` hides them at the end of `updateData`.
    for (auto& button : m_numberBtnArray) {
        auto badge = makeLabel({ button->frame().maxX() - 26, button->frame().minY() - 4, 30, 14 },
            Gfx::Font::boldSystem(10), 0xFFFFFF, Gfx::TextAlignment::Center, AmountSheetRules::tableText(texts.rechargeTextData, 33));
        badge->setBackgroundColor(Gfx::Color::rgb(0x4C4CFF));
        badge->layer().setCornerRadius(7);
        badge->setClipsToBounds(true);
        m_scrollView->addSubview(badge);
        m_badges.push_back(badge);
    }

    // Index 4 is the first button of the second row, so its lower edge is the bottom of the grid.
    m_customView = UI::View::make({ 15, m_numberBtnArray[4]->frame().maxY() + 10, W - 30, 44 });
    m_customView->layer().setCornerRadius(5);
    m_customView->layer().setBorderWidth(1);
    setBorder(m_customView, lineColour);
    m_customView->setBackgroundColor(Gfx::Color::clear());
    m_scrollView->addSubview(m_customView);
    m_customInputText = UI::TextField::make(m_customView->bounds());
    m_customInputText->setFont(Gfx::Font::system(m_fontSize1));
    m_customInputText->setKeyboardType(UI::KeyboardType::NumberPad);
    m_customInputText->setTextAlignment(Gfx::TextAlignment::Center);
    m_customInputText->setPlaceholder(Fnd::Str(AmountSheetRules::tableText(amountTexts, 10)));
    m_customInputText->shouldBeginEditing = [](UI::TextField&) { return true; };
    m_customInputText->didBeginEditing = [weak](UI::TextField& field) {
        if (auto self = weak.lock())
            self->textFieldDidBeginEditing(field);
    };
    m_customInputText->didEndEditing = [weak](UI::TextField&) {
        if (auto self = weak.lock())
            self->textFieldDidEndEditing();
    };
    m_customInputText->shouldChangeCharacters = [weak](UI::TextField& field, Gfx::TextRange range, const std::string& text) {
        auto self = weak.lock();
        // If the view is already gone, the edit is allowed.
        return !self || self->shouldChangeCharacters(field, range, text);
    };
    m_customInputText->addTarget(weak, action(&RechargeChoseAmountView::textFieldDidChange), UI::ControlEventEditingChanged);
    m_customView->addSubview(m_customInputText);

    // One frame serves two labels, the caption on the left and the payable amount on the right.
    Gfx::Rect payableRow { 15, m_customView->frame().maxY() + 5, W - 30, 30 };
    m_scrollView->addSubview(makeLabel(payableRow, Gfx::Font::boldSystem(m_fontSize2), textColour, Gfx::TextAlignment::Left,
        Fnd::format("%@：", AmountSheetRules::tableText(amountTexts, 15))));
    m_rechargeNumberlabel = makeLabel(payableRow, Gfx::Font::boldSystem(W * 18 / 375), AmountSheetRules::chosenColour,
        Gfx::TextAlignment::Right, Fnd::format("30%@", "TWD"));
    m_scrollView->addSubview(m_rechargeNumberlabel);
    m_actAddGoldlabel = makeLabel({ 15, m_rechargeNumberlabel->frame().maxY(), W - 30, 30 }, Gfx::Font::system(W * 14 / 375),
        0x4C4CFF, Gfx::TextAlignment::Left, Fnd::format("%@  400", AmountSheetRules::tableText(texts.rechargeTextData, 36)));
    m_scrollView->addSubview(m_actAddGoldlabel);

    // On the tall phone the bar begins 84 points above the panel's bottom, leaving 34 points free
    // beneath it. It is added after the scroll view and therefore covers it where they meet.
    auto bottomBar = UI::View::make({ 0, P - (tall ? 84 : 50), W, 50 });
    bottomBar->setBackgroundColor(Gfx::Color::whiteColor());
    bgView->addSubview(bottomBar);
    double barWidth = bottomBar->frame().width();
    bottomBtn = UI::Button::make(tall ? Gfx::Rect { 40, 10, barWidth - 80, 40 } : Gfx::Rect { 16, 5, barWidth - 32, 40 });
    bottomBtn->setTitle(Fnd::Str(AmountSheetRules::tableText(amountTexts, 15)));
    bottomBtn->titleLabel()->setFont(Gfx::Font::boldSystem(16));
    bottomBtn->setTitleColor(Gfx::Color::whiteColor());
    bottomBtn->setBackgroundColor(Gfx::Color::rgb(0x3284FF));
    bottomBtn->layer().setCornerRadius(5);
    bottomBtn->addTarget(weak, action(&RechargeChoseAmountView::paydo), UI::ControlEventTouchUpInside);
    bottomBar->addSubview(bottomBtn);
}

// Choice 1 maps to tag 2001, the first amount button. The custom-input flag is dropped before the
// field is cleared, so an end-editing callback caused by losing focus already sees it false.
// `setNumberLabel` comes last, once choice, flag and text are settled.
void RechargeChoseAmountView::setDefaultAmountIndex(const Fnd::Json& index)
{
    m_pechargeChose = AmountSheetRules::defaultAmountIndex(index);
    setNumberBtnColor(2000 + m_pechargeChose);
    m_isCustomInput = false;
    clearCustomInput();
    setNumberLabel();
}

void RechargeChoseAmountView::clearCustomInput()
{
    // Lets this be called before the controls exist. The box is built ahead of the field, so this
    // one test covers both.
    if (!m_customInputText)
        return;
    // Focus goes first: the end-editing handler may still run with the old text, and whatever it
    // does to border or text is then overwritten.
    m_customInputText->resignFirstResponder();
    setBorder(m_customView, lineColour);
    m_customInputText->setText(Fnd::Str(""));
}

// Puts the panel into its state without a promotion: no coupon timer, bonus line or badges, and a
// pay button titled from entry 37 instead of the text given in `initSubview`. The null checks let
// it run before the controls are built.
void RechargeChoseAmountView::updateRechargeActionState()
{
    if (m_couponIntroTimer) {
        m_couponIntroTimer->invalidate();
        m_couponIntroTimer.reset();
    }
    if (m_actAddGoldlabel)
        m_actAddGoldlabel->setHidden(true);
    if (bottomBtn)
        bottomBtn->setTitle(Fnd::Str(AmountSheetRules::tableText(LanguageManage::shared().rechargeTextData, 37)));
    setNumberBtnRed(true);
}

// Despite the name it changes no colour: true hides the badges and false shows them.
void RechargeChoseAmountView::setNumberBtnRed(bool hidden)
{
    for (auto& badge : m_badges)
        badge->setHidden(hidden);
}

// Ends the timer after one firing and does much the same as `updateRechargeActionState`, but
// leaves `m_actAddGoldlabel` as it is.
void RechargeChoseAmountView::timerSender()
{
    if (bottomBtn)
        bottomBtn->setTitle(Fnd::Str(AmountSheetRules::tableText(LanguageManage::shared().rechargeTextData, 37)));
    if (m_couponIntroTimer) {
        m_couponIntroTimer->invalidate();
        m_couponIntroTimer.reset();
    }
    setNumberBtnRed(true);
}

// --- Binding

void RechargeChoseAmountView::updateData(std::int32_t channel)
{
    auto& texts = LanguageManage::shared();
    auto& payTexts = texts.payTypeTextData;
    auto& ejectTexts = texts.rechargeEjectTextData;
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    // Reset before the offer is read, so that a missing or empty offer list makes `offerApplies`
    // return false.
    m_recommendExStr = Fnd::Str("0");
    m_recommendExTypeStr = Fnd::Str("0");
    // Ten currency buttons need a third row where the other list's eight need two. The extra row
    // takes 30 points plus a 7-point gap, hence 37.
    if (channel == 51)
        m_bgViewH = 37;
    // Only the first entry counts. Its channel number comes from `paytype_1` when `is_cn_ip` is
    // "1" and from `paytype_2` otherwise.
    if (recommend_ex_array.isArray() && !recommend_ex_array.empty()) {
        const Fnd::Json& offer = recommend_ex_array[0];
        m_recommendExTypeStr = Fnd::Str(ToolClass::dataChangeString(offer["num_id"]));
        bool mainland = AppDelegate::shared().is_cn_ip == "1";
        m_recommendExStr = Fnd::Str(ToolClass::dataChangeString(offer[mainland ? "paytype_1" : "paytype_2"]));
    }
    // Must precede `initSubview`, which takes the panel height and heading position from this
    // value. Channel 51 with an offer arrives at 37 + 54 = 91.
    if (offerApplies())
        m_bgViewH += 54;
    initSubview();

    // Channels 4 and 6 get just their currency here, because `makeChannelRow` titles them by
    // sub-channel. A channel without a case keeps the "PayPal" title from `initSubview` and the
    // currency code it had.
    switch (channel) {
    case 2:
        m_titleLabel->setText(Fnd::Str(AmountSheetRules::tableText(payTexts, 19)));
        m_currency_code = Fnd::Str("CNY");
        break;
    case 3:
        m_titleLabel->setText(Fnd::Str(AmountSheetRules::tableText(payTexts, 0)));
        m_currency_code = Fnd::Str("CNY");
        break;
    case 8:
        m_titleLabel->setText(Fnd::Str(AmountSheetRules::tableText(payTexts, 20)));
        m_currency_code = Fnd::Str("CNY");
        break;
    case 26:
        m_titleLabel->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str("银联支付"))));
        m_currency_code = Fnd::Str("CNY");
        break;
    case 5:
        m_titleLabel->setText(Fnd::Str("PayPal"));
        m_currency_code = Fnd::Str("USD");
        break;
    case 4:
    case 6:
        m_currency_code = Fnd::Str("TWD");
        break;
    case 7:
        // Type 1 also replaces the heading above the choices, and further down it is the type that
        // takes its amounts from `myr_arr` rather than `credit_arr`.
        if (molpayType == 3)
            m_titleLabel->setText(Fnd::Str(AmountSheetRules::tableText(ejectTexts, 23)));
        else if (molpayType == 2)
            m_titleLabel->setText(Fnd::Str(AmountSheetRules::tableText(ejectTexts, 22)));
        else if (molpayType == 1) {
            m_titleLabel->setText(Fnd::Str(AmountSheetRules::tableText(ejectTexts, 21)));
            m_choseRechargeLabel->setText(Fnd::Str(AmountSheetRules::tableText(texts.rechargeChoseAmountTextData, 1)));
        } else
            m_titleLabel->setText(Fnd::Str(AmountSheetRules::tableText(ejectTexts, 11)));
        m_currency_code = Fnd::Str("MYR");
        break;
    case 51:
        m_titleLabel->setText(Fnd::Str("UniPin"));
        m_currency_code = Fnd::Str("MYR");
        break;
    default:
        break;
    }
    m_customInputText->setPlaceholder(Fnd::Str(AmountSheetRules::tableText(texts.rechargeChoseAmountTextData, 10)));

    // Channel 7 offers a choice of currencies unless its code is "302", which gets a single fixed
    // row instead.
    if (channel == 51 || (channel == 7 && paytype_code_id.utf8() != "302"))
        makeCurrencyButtons(channel);
    else
        makeChannelRow(channel);

    setNumberLabel();

    // Points at member data, so the chosen list is not copied. Channels not named below, such as
    // 5, use the USD amounts.
    const Fnd::Json* list = &usdData;
    const char* currency = "USD";
    if (channel == 2 || channel == 3 || channel == 8 || channel == 26) {
        list = &cnyData;
        currency = "CNY";
    } else if (channel == 4 || channel == 6) {
        list = &twdData;
        currency = "TWD";
    } else if (channel == 7) {
        list = molpayType == 1 ? &myr_arr : &credit_arr;
        currency = "MYR";
    } else if (channel == 51) {
        list = &myr_arr;
        currency = "MYR";
    }
    for (std::size_t i = 0; i < m_numberBtnArray.size(); ++i) {
        m_numberTypeLabelArray[i]->setText(Fnd::Str(currency));
        // A short list leaves the remaining buttons with the figures from `initSubview`: with six
        // entries, the last two still read 500 and 1000. The currency label is changed in either
        // case.
        if (list->isArray() && list->size() > i) {
            std::string amount = ToolClass::dataChangeString((*list)[i]);
            m_numberLabelArray[i]->setText(Fnd::Str(channel == 51 ? AmountSheetRules::shortened(amount) : amount));
        }
    }

    const double P = panelHeight();
    // Picks the side the panel enters from: the bottom edge for these channels and for quick pay,
    // the right edge otherwise. Both end in the same place; with a height of 667 and a panel of
    // 480, that is y = 187.
    bool fromBelow = isQuickPay || channel == 1 || channel == 5 || channel == 6 || channel == 7;
    bgView->setFrame(fromBelow ? Gfx::Rect { 0, H, W, P } : Gfx::Rect { W, H - P, W, P });
    std::weak_ptr<UI::View> panel = bgView;
    UI::View::animate(0.25, [panel, W, H, P] {
        if (auto view = panel.lock())
            view->setFrame({ 0, H - P, W, P });
    });

    // Comes last because it overrides the button title and the badge and bonus visibility that
    // `initSubview` set.
    updateRechargeActionState();
}

// First collects what differs between channels in a `Row`, then builds the button once from it.
// The header and scroll view must exist already.
void RechargeChoseAmountView::makeChannelRow(std::int32_t channel)
{
    auto& payTexts = LanguageManage::shared().payTypeTextData;
    const double W = UI::Screen::main().width();
    struct Row {
        double width;
        double corner;
        int tag;
        const char* icon;
        std::string name;
        // Name label margins: left of the icon's right edge, short of the row's right edge.
        double left { 13 };
        double right { 15 };
        // Left empty, the title chosen in `updateData` stays.
        std::string title {};
    };
    std::optional<Row> row;
    // A nil code becomes an empty string, which matches no sub-channel and so falls through to the
    // general look.
    const std::string code = paytype_code_id.isNil() ? std::string() : paytype_code_id.utf8();
    const double narrow = W * 4 / 7;
    switch (channel) {
    case 2:
        row = Row { narrow, 5, 1001, "recharge_type_6", AmountSheetRules::tableText(payTexts, 19) };
        break;
    case 3:
        row = Row { narrow, 5, 1001, "recharge_type_5", AmountSheetRules::tableText(payTexts, 0) };
        break;
    case 8:
        row = Row { narrow, 5, 1001, "recharge_type_5", AmountSheetRules::tableText(payTexts, 20) };
        break;
    case 26:
        row = Row { narrow, 5, 1001, "recharge_type_8", ZMChineseConvert::languageAutoConvert(Fnd::Str("银联支付")) };
        break;
    case 5:
        row = Row { narrow, 5, 1001, "recharge_type_1", "PayPal" };
        break;
    // Codes "1" and "28" take the full width less margins, the others 4/7 of the screen. For "28"
    // the row and the header use different texts.
    case 4:
        if (code == "1")
            row = Row { W - 30, 8, 3001, "recharge_type_32", AmountSheetRules::tableText(payTexts, 2), 10, 21, AmountSheetRules::tableText(payTexts, 2) };
        else if (code == "28")
            row = Row { W - 30, 8, 3001, "recharge_type_31", AmountSheetRules::tableText(payTexts, 12), 10, 21, AmountSheetRules::tableText(payTexts, 1) };
        else if (code == "2")
            row = Row { narrow, 8, 4001, "recharge_type_33", AmountSheetRules::tableText(payTexts, 3), 13, 3, AmountSheetRules::tableText(payTexts, 3) };
        else if (code == "6")
            row = Row { narrow, 8, 4001, "recharge_type_34", AmountSheetRules::tableText(payTexts, 4), 13, 3, AmountSheetRules::tableText(payTexts, 4) };
        else
            row = Row { narrow, 5, 1001, "recharge_type_3", "MyCard", 13, 15, "MyCard" };
        break;
    case 6: {
        static constexpr std::array<std::pair<const char*, std::pair<const char*, int>>, 8> gash { {
            { "201", { "recharge_type_42", 6 } },
            { "202", { "recharge_type_44", 8 } },
            { "206", { "recharge_type_41", 11 } },
            { "0", { "recharge_type_4", 10 } },
            { "208", { "recharge_type_4", 14 } },
            { "211", { "recharge_type_4", 17 } },
            { "212", { "recharge_type_4", 16 } },
            { "213", { "recharge_type_4", 15 } },
        } };
        // The general look is set first and stays if no code in the table matches. The codes are
        // distinct, so at most one entry replaces it.
        row = Row { narrow, 5, 1001, "recharge_type_4", "GASH", 13, 15, "GASH" };
        for (auto& [sub, look] : gash) {
            if (code != sub)
                continue;
            row->icon = look.first;
            row->name = AmountSheetRules::tableText(payTexts, look.second);
            row->title = row->name;
            // This one gets a wider row: at 375 points about 278.6 instead of 214.3.
            if (code == "206")
                row->width = W * 5.2 / 7;
        }
        break;
    }
    case 7:
        // Reached when the code is "302". The tag equals that of the MYR button in
        // `makeCurrencyButtons`, and both hand their button to `selectCurrency`.
        row = Row { W * 5 / 7, 8, 9001, "recharge_type_23", AmountSheetRules::tableText(LanguageManage::shared().rechargeEjectTextData, 23), 13, 3 };
        break;
    default:
        break;
    }
    if (!row)
        return;
    if (!row->title.empty())
        m_titleLabel->setText(Fnd::Str(row->title));

    m_channelRow = UI::Button::make({ 15, m_choseRechargeLabel->frame().maxY(), row->width, 40 });
    m_channelRow->layer().setBorderWidth(1);
    setBorder(m_channelRow, AmountSheetRules::chosenColour);
    m_channelRow->layer().setCornerRadius(row->corner);
    m_channelRow->setTag(row->tag);
    const double rowHeight = 40;
    Gfx::Rect iconFrame = channel == 7 ? Gfx::Rect { 10, rowHeight / 2 - 11, 30, 26 } : Gfx::Rect { 12, rowHeight / 2 - 13, 26, 26 };
    auto icon = UI::ImageView::make(iconFrame);
    icon->setImage(UI::Image::named(row->icon));
    m_channelRow->addSubview(icon);
    // The name takes what the icon and margins leave. At a screen width of 375 a usual row is
    // 214.3 wide; the name starts at 12 + 26 + 13 = 51 and gets 214.3 - 51 - 15 = 148.3.
    double nameX = iconFrame.maxX() + row->left;
    m_channelRow->addSubview(makeLabel({ nameX, 0, row->width - nameX - row->right, rowHeight },
        Gfx::Font::boldSystem(m_fontSize1), textColour, Gfx::TextAlignment::Left, row->name));
    if (channel == 7) {
        std::weak_ptr<RechargeChoseAmountView> weak = sharedAs<RechargeChoseAmountView>();
        std::weak_ptr<UI::Button> weakRow = m_channelRow;
        m_channelRow->addTarget(weak, [weak, weakRow] {
            auto self = weak.lock();
            auto tapped = weakRow.lock();
            if (self && tapped)
                self->selectCurrency(tapped);
        }, UI::ControlEventTouchUpInside);
    }
    m_scrollView->addSubview(m_channelRow);

    // This button goes into the panel's header, not the scroll view. At a width of 375 it is 80 by
    // 24 at x = 280 and y = 10, so it is centred in the 44-point header with 15 points to its
    // right.
    if (channel == 26) {
        double barHeight = 44;
        m_bankCardBtn = UI::Button::make(
            { bgView->frame().width() - W * 95 / 375, barHeight / 2 - W * 12 / 375, W * 80 / 375, W * 24 / 375 });
        m_bankCardBtn->layer().setCornerRadius(m_bankCardBtn->frame().height() / 2);
        m_bankCardBtn->setClipsToBounds(true);
        m_bankCardBtn->setBackgroundColor(Gfx::Color::rgb(AmountSheetRules::chosenColour));
        m_bankCardBtn->setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str("我的银行卡"))));
        m_bankCardBtn->setTitleColor(Gfx::Color::whiteColor());
        m_bankCardBtn->titleLabel()->setFont(Gfx::Font::system(W * 13 / 375));
        std::weak_ptr<RechargeChoseAmountView> weak = sharedAs<RechargeChoseAmountView>();
        m_bankCardBtn->addTarget(weak, [weak] {
            if (auto self = weak.lock())
                self->myBankCardClick();
        }, UI::ControlEventTouchUpInside);
        bgView->addSubview(m_bankCardBtn);
    }
}

void RechargeChoseAmountView::makeCurrencyButtons(std::int32_t channel)
{
    const double W = UI::Screen::main().width();
    const bool uniPin = channel == 51;
    const std::size_t count = uniPin ? uniPinCurrencies.size() : razerCurrencies.size();
    const int firstTag = uniPin ? 5101 : 9001;
    std::weak_ptr<RechargeChoseAmountView> weak = sharedAs<RechargeChoseAmountView>();
    // Two margins of 15 and three gaps of 20 make 90, so a width of 375 gives 71.25 per button.
    const double width = (W - 90) / 4;
    for (std::size_t i = 0; i < count; ++i) {
        const char* code = uniPin ? uniPinCurrencies[i] : razerCurrencies[i];
        double x = i % 4 == 0 ? 15 : m_typeBtns[i - 1]->frame().maxX() + 20;
        // The index expression finds the first button of the row above: for i = 9 it is (2 - 1) *
        // 4 = 4. The rows start at 37, 74 and 111, and the third ends at 141, above the heading at
        // 152.
        double y = i < 4 ? m_choseRechargeLabel->frame().maxY() - 3 : m_typeBtns[(i / 4 - 1) * 4]->frame().maxY() + 7;
        auto button = UI::Button::make({ x, y, width, 30 });
        button->layer().setCornerRadius(5);
        button->layer().setBorderWidth(1);
        button->setTitle(Fnd::Str(code));
        button->titleLabel()->setFont(Gfx::Font::boldSystem(17));
        // MYR starts out highlighted to agree with the currency code `updateData` sets for both
        // channels. The string_view compares the characters; comparing the raw pointers would not.
        bool chosen = std::string_view(code) == "MYR";
        button->setTitleColor(Gfx::Color::rgb(chosen ? AmountSheetRules::chosenColour : 0x666666));
        setBorder(button, chosen ? AmountSheetRules::chosenColour : 0xBFBFBF);
        button->setTag(firstTag + static_cast<int>(i));
        std::weak_ptr<UI::Button> weakButton = button;
        button->addTarget(weak, [weak, weakButton] {
            auto self = weak.lock();
            auto tapped = weakButton.lock();
            if (self && tapped)
                self->selectCurrency(tapped);
        }, UI::ControlEventTouchUpInside);
        m_scrollView->addSubview(button);
        // Written by index, so `m_typeBtns` must already have ten slots. Channel 7 fills just the
        // first eight and leaves the last two untouched.
        m_typeBtns[i] = button;
    }
}
