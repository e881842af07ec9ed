/*
 * Takes a new price and a login password from a seller and shows, as the price changes, what the
 * sale would yield. initWithFrame builds the views and listens for keyboard frame changes; once
 * the view is in a window the price field takes focus, and the keyboard's notification then moves
 * the sheet. Typing and setGoodsPrice both refresh the proceeds line through caculateGold. Confirm
 * runs contain, which checks the fields and passes them to the callback without closing the sheet,
 * while cancel and a tap on the veil close it through hiddenSelf.
 */
#include "trade/TradeModifyPriceView.h"

#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/TextArray.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text16.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "trade/TradeFee.h"

#include <cstdlib>
#include <string>

namespace {

// Has to cover the lowest controls: the buttons end at 159 + 35 = 194, which leaves 16 points
// beneath them.
constexpr double priceSheetHeight = 210;
// The fee rate by whether the seller's VIP level is above 1.

Fnd::Str priceSheetText(std::string_view text) { return Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(text))); }

// With no user data the level is 0, which selects the 5% wording.
std::int32_t priceSheetVipLevel()
{
    auto user = TempData::getuserdata();
    return user ? user->vip_level : 0;
}

// The label is already attached to the parent on return, so a caller that needs no later access
// can ignore the result.
std::shared_ptr<UI::Label> priceSheetLabel(UI::View& parent, const Gfx::Rect& frame, std::string_view text)
{
    auto label = UI::Label::make(frame);
    label->setFont(Gfx::Font::system(15));
    label->setTextColor(ToolClass::colorWithHex(0x333333));
    label->setText(priceSheetText(text));
    parent.addSubview(label);
    return label;
}

std::shared_ptr<UI::Button> priceSheetButton(UI::View& parent, const Gfx::Rect& frame, const std::string& title,
    std::uint32_t background, std::uint32_t shadow)
{
    auto button = UI::Button::make(frame);
    button->setTitle(priceSheetText(title));
    button->setTitleColor(Gfx::Color::whiteColor());
    button->titleLabel()->setFont(Gfx::Font::system(14));
    button->setBackgroundColor(ToolClass::colorWithHex(background));
    // Half of the 35-point height the callers pass, which makes the ends fully round.
    button->layer().setCornerRadius(17.5);
    button->layer().setShadowColor(ToolClass::colorWithHex(shadow));
    button->layer().setShadowOffset(Gfx::Size { 2, 2 });
    button->layer().setShadowOpacity(0.7);
    button->layer().setShadowRadius(1);
    parent.addSubview(button);
    return button;
}

}

// The order matters: the base call sets the frame that initSubview reads through bounds(), and
// downView has to exist before a keyboard notification can move it.
void TradeModifyPriceView::initWithFrame(const Gfx::Rect& frame, Fnd::Str gameid)
{
    UI::View::initWithFrame(frame);
    m_gameid = std::move(gameid);
    initSubview();
    std::weak_ptr<TradeModifyPriceView> weak = weakAs<TradeModifyPriceView>();
    Fnd::NotificationCenter::defaultCenter().addObserver(weak, UI::Keyboard::willChangeFrameNotification, nullptr,
        [this](const Fnd::Notification& notification) { keyboardChangeFrame(notification); });
}

void TradeModifyPriceView::initSubview()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    std::weak_ptr<TradeModifyPriceView> weak = weakAs<TradeModifyPriceView>();

    // Added before downView, so the veil lies beneath the sheet. Its tap handler holds the sheet
    // weakly, because the sheet owns the veil and a strong capture would form a cycle.
    backView = UI::View::make(bounds());
    backView->setBackgroundColor(Gfx::Color::black().withAlpha(0.4));
    backView->setUserInteractionEnabled(true);
    backView->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto sheet = weak.lock())
            sheet->hiddenSelf();
    }));
    addSubview(backView);

    // A starting position; keyboardChangeFrame replaces this frame when the keyboard moves.
    downView = UI::View::make(Gfx::Rect { 0, H - 160, W, priceSheetHeight });
    downView->setBackgroundColor(Gfx::Color::whiteColor());
    addSubview(downView);

    priceSheetLabel(*downView, { 15, 15, 70, 34 }, "修改价格");
    // The box ends at 85 + W - 120 = W - 35, five points before the unit label at W - 30.
    auto priceBox = UI::View::make(Gfx::Rect { 85, 15, W - 120, 34 });
    priceBox->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    priceBox->layer().setCornerRadius(5);
    downView->addSubview(priceBox);
    priceText = UI::TextField::make(Gfx::Rect { 10, 0, priceBox->frame().width() - 20, 34 });
    priceText->setFont(Gfx::Font::system(15));
    priceText->setTextColor(ToolClass::colorWithHex(0x333333));
    priceText->setKeyboardType(UI::KeyboardType::NumberPad);
    priceText->addTarget(weak, [weak] {
        if (auto sheet = weak.lock())
            sheet->textFieldDidChange();
    }, UI::ControlEventEditingChanged);
    priceBox->addSubview(priceText);
    priceSheetLabel(*downView, { W - 30, 15, 30, 34 }, textAt(LanguageManage::shared().homeTextData, 126));

    auto codeBox = UI::View::make(Gfx::Rect { 10, 64, W - 20, 35 });
    codeBox->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    codeBox->layer().setCornerRadius(5);
    // The text field below starts at 10 and is W wide, beyond the box's own W - 20, so clipping
    // keeps it inside the rounded box.
    codeBox->setClipsToBounds(true);
    downView->addSubview(codeBox);
    codeText = UI::TextField::make(Gfx::Rect { 10, 0, W, 35 });
    codeText->setFont(Gfx::Font::system(14));
    codeText->setTextColor(ToolClass::colorWithHex(0x333333));
    codeText->setKeyboardType(UI::KeyboardType::ASCIICapable);
    // A password field: masked entry.
    codeText->setSecureTextEntry(true);
    codeText->setPlaceholder(priceSheetText("请输入帐号登录密码"));
    codeBox->addSubview(codeText);

    priceLab = UI::Label::make(Gfx::Rect { 15, 119, W - 30, 20 });
    priceLab->setFont(Gfx::Font::system(12));
    priceLab->setTextColor(ToolClass::colorWithHex(0x999999));
    // Stands in the label until a price is set. The amount "0.00" is 4 characters long and begins
    // after 16 others, hence the 4 and 16 in the colour call; changing the words before it means
    // changing the 16.
    const std::string first = priceSheetVipLevel() > 1 ? "（手续费3%，最低5元）出售可得0.00钱包" : "（手续费5%，最低5元）出售可得0.00钱包";
    priceLab->setAttributedText(ToolClass::labelColor(priceSheetText(first), ToolClass::colorWithHex(0xFF0000), 4, 16));
    downView->addSubview(priceLab);

    // Centres two 120-point buttons with a 30-point gap, 270 in total. At W = 375 they start at
    // 52.5 and 202.5.
    const double left = (W - 270) / 2;
    auto cancel = priceSheetButton(*downView, { left, 159, 120, 35 }, textAt(LanguageManage::shared().searchTextData, 9), 0xC1C1C1, 0x939393);
    cancel->addTarget(weak, [weak] {
        if (auto sheet = weak.lock())
            sheet->hiddenSelf();
    }, UI::ControlEventTouchUpInside);
    auto confirm = priceSheetButton(
        *downView, { left + 150, 159, 120, 35 }, textAt(LanguageManage::shared().userCenterTextData, 61), 0x288DFF, 0x006BD0);
    confirm->addTarget(weak, [weak] {
        if (auto sheet = weak.lock())
            sheet->contain();
    }, UI::ControlEventTouchUpInside);
}

void TradeModifyPriceView::didMoveToWindow()
{
    UI::View::didMoveToWindow();
    // This is also called when the view leaves its window, hence the window test. m_opened limits
    // the automatic focus to the first time, so a later move between windows does not bring the
    // keyboard up again.
    if (window() && !m_opened) {
        m_opened = true;
        priceText->becomeFirstResponder();
    }
}

// Needs the subviews that initWithFrame builds, since it writes to priceText and, through
// caculateGold, to priceLab.
void TradeModifyPriceView::setGoodsPrice(std::int32_t price)
{
    goodsPrice = price;
    priceText->setText(Fnd::Str(Fnd::format("%d", price)));
    caculateGold(price);
}

// Takes the level as a parameter and touches no view, so it can be called without a sheet. The
// same amount string goes into the line and sets the length of the red range, so the two agree:
// "95.00" colours 5 characters. The range starts at 17, one later than in the first text, because
// "钱包" here is a character longer than "元" there.
Gfx::AttributedText TradeModifyPriceView::proceedsText(double price, std::int32_t vipLevel)
{
    const bool member = vipLevel > 1;
    const std::string amount = TradeFee::proceedsText(price, vipLevel);
    const std::string line = std::string(member ? "（手续费3%，最低5钱包）" : "（手续费5%，最低5钱包）") + "出售可得" + amount + "钱包";
    return ToolClass::labelColor(
        priceSheetText(line), ToolClass::colorWithHex(0xFF0000), Fnd::Text16::length(amount), 17);
}

// Reads the VIP level anew on each call, so a change of level shows at the next edit.
void TradeModifyPriceView::caculateGold(double price) { priceLab->setAttributedText(proceedsText(price, priceSheetVipLevel())); }

void TradeModifyPriceView::textFieldDidChange()
{
    std::string text = priceText->text().utf8();
    // Limits the price to five characters: "123456" becomes "12345". Text of exactly five is
    // written back unchanged.
    if (Fnd::Text16::length(text) >= 5) {
        text = Fnd::Text16::substringTo(text, 5);
        priceText->setText(Fnd::Str(text));
    }
    // A lone zero is erased, so the field counts as empty and contain will ask for a price.
    if (text == "0") {
        priceText->setText(Fnd::Str(""));
        caculateGold(0);
        return;
    }
    // Empty text parses as 0, so clearing the field shows the proceeds for a price of 0.
    caculateGold(std::strtod(text.c_str(), nullptr));
}

// The checks run in order and stop at the first failure, so one message shows at a time and the
// sheet stays open for correction.
void TradeModifyPriceView::contain()
{
    const Fnd::Str& price = priceText->text();
    if (price.isEmpty()) {
        ToolClass::showMessage(priceSheetText("请输入价格"));
        return;
    }
    // Whole numbers are compared: 5 is refused and 6 passes. Text without leading digits parses as
    // 0 and is refused too.
    if (std::atoi(price.c_str()) <= 5) {
        ToolClass::showMessage(priceSheetText("出售价不低于6元"));
        return;
    }
    if (codeText->text().isEmpty()) {
        ToolClass::showMessage(priceSheetText("请输入帐号登录密码"));
        return;
    }
    // Passes the price as typed text, not as a number. With no callback set, confirming does
    // nothing further.
    if (containModifyPriceClick)
        containModifyPriceClick(price, codeText->text());
}

void TradeModifyPriceView::hiddenSelf()
{
    // Both animation blocks hold a strong pointer, so the sheet lives until the completion block
    // has removed it from its parent.
    auto self = sharedAs<TradeModifyPriceView>();
    UI::View::animate(
        0.2, [self] { self->priceText->resignFirstResponder(); }, [self](bool) { self->removeFromSuperview(); });
}

void TradeModifyPriceView::keyboardChangeFrame(const Fnd::Notification& notification)
{
    const Fnd::Json& info = notification.userInfo;
    const Fnd::Json& end = info[UI::Keyboard::frameEndKey];
    // Element 1 of the end frame is used as the keyboard's top edge.
    const double endY = end[1].doubleValue();
    const double duration = info[UI::Keyboard::durationKey].doubleValue();
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    // The animation captures the sheet view itself rather than this object, so it does not depend
    // on this object still existing.
    auto sheet = downView;
    UI::View::animate(duration, 0, UI::AnimationOptions {}, [sheet, endY, W, H] {
        // Rests the sheet's bottom edge on the keyboard: with endY = 407 it spans 197 to 407.
        sheet->setFrame(Gfx::Rect { 0, endY - priceSheetHeight, W, priceSheetHeight });
        // A keyboard whose top is at or below the screen's bottom has gone, so the sheet hides
        // with it.
        sheet->setHidden(endY >= H);
        sheet->layoutIfNeeded();
    });
}
