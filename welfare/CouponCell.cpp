/*
 * Lays out a voucher cell once and refills it for each voucher it is given. initSubview must run
 * first, since setCardModel writes into the labels and button made there, replacing their sample
 * texts. The voucher is kept, and a tap on the button goes to getCard, which decides by that
 * voucher's status. The cell sends no claim itself: it hands the voucher to getVoucherClick and
 * leaves the rest to whoever set it.
 */
#include "welfare/CouponCell.h"

#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text16.h"
#include "platform/render/AttributedText.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "welfare/CardModel.h"

UI_REGISTER_CLASS(CouponCell)

namespace {

constexpr std::uint32_t couponCellRed = 0xFF4343;
constexpr std::uint32_t couponCellGrey = 0xB1B2B3;

// Adds one detail row to the card, a dot and its label, and returns the label for the caller to
// fill. The dot is 8 high and starts 6 below y, which puts its centre at y + 10, the middle of the
// 20-point label. The width passed in is the screen's, not the card's.
std::shared_ptr<UI::Label> couponCellLine(UI::View& card, double y, double width)
{
    auto dot = UI::View::make({ 15, y + 6, 8, 8 });
    dot->setBackgroundColor(ToolClass::colorWithHex(0x999999));
    dot->layer().setCornerRadius(4);
    card.addSubview(dot);
    auto label = UI::Label::make({ 28, y, width - 38, 20 });
    // The font grows with the screen: 12 points at a width of 375, about 13.2 at 414.
    label->setFont(Gfx::Font::system(12 * width / 375));
    label->setTextColor(ToolClass::colorWithHex(0x999999));
    card.addSubview(label);
    return label;
}

}

void CouponCell::initSubview()
{
    const double width = UI::Screen::main().width();
    contentView()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    auto card = UI::View::make({ 10, 10, width - 20, 110 });
    card->setBackgroundColor(Gfx::Color::whiteColor());
    card->layer().setCornerRadius(10);
    card->setClipsToBounds(true);
    contentView()->addSubview(card);

    m_numLab = UI::Label::make({ 15, 10, 90, 30 });
    m_numLab->setFont(Gfx::Font::boldSystem(29));
    m_numLab->setTextColor(ToolClass::colorWithHex(couponCellRed));
    m_numLab->setText(Fnd::Str("￥5"));
    card->addSubview(m_numLab);

    m_conditionLab = UI::Label::make({ m_numLab->frame().maxX() + 10, 15, 80, 20 });
    m_conditionLab->setFont(Gfx::Font::system(13));
    m_conditionLab->setTextAlignment(Gfx::TextAlignment::Center);
    m_conditionLab->setTextColor(ToolClass::colorWithHex(0x999999));
    m_conditionLab->setText(ZMChineseConvert::languageAutoConvert("单笔满任意金额可用"));
    card->addSubview(m_conditionLab);

    auto line = UI::View::make({ 15, 50, width - 70, 0.5 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    card->addSubview(line);
    m_desLab1 = couponCellLine(*card, line->frame().maxY() + 10, width);
    m_desLab2 = couponCellLine(*card, m_desLab1->frame().maxY(), width);

    // Leaves 10 points to the card's right edge: on a screen 375 wide the card is 355 wide and the
    // button runs from 285 to 345. The corner radius below is half the height, which rounds the
    // ends fully.
    m_getBtn = UI::Button::make({ card->frame().width() - 70, 8, 60, 30 });
    m_getBtn->setBackgroundColor(ToolClass::colorWithHex(couponCellRed));
    m_getBtn->layer().setCornerRadius(15);
    m_getBtn->setClipsToBounds(true);
    m_getBtn->setTitle(ZMChineseConvert::languageAutoConvert("领取"));
    m_getBtn->setTitleColor(Gfx::Color::whiteColor());
    m_getBtn->titleLabel()->setFont(Gfx::Font::system(13));
    std::weak_ptr<CouponCell> weakSelf = sharedAs<CouponCell>();
    m_getBtn->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->getCard();
    }, UI::ControlEventTouchUpInside);
    card->addSubview(m_getBtn);
}

void CouponCell::setCardModel(const std::shared_ptr<CardModel>& card)
{
    // Stored before the null check, so a null voucher also replaces the old one: the drawn texts
    // stay as they are, but getCard then does nothing.
    m_cardModel = card;
    if (!card)
        return;
    const double width = UI::Screen::main().width();
    const std::string amount = card->amount.utf8();
    const std::string text = "￥" + amount;
    // The whole text is measured at 29 points although the currency sign is drawn at 14, so the
    // frame comes out wider than what is drawn. The condition label makes up for this by starting
    // 15 before the frame's right edge.
    const Gfx::Size amountSize = Gfx::TextLayout::measure(text, Gfx::Font::boldSystem(29), { width - 110, 1000 });
    m_numLab->setFrame({ 15, 10, amountSize.width, 30 });
    Gfx::AttributedText attributed(text);
    Gfx::TextAttributes whole;
    whole.font = Gfx::Font::system(14);
    whole.color = Gfx::Color::rgb(couponCellRed);
    attributed.addAttributes({ 0, attributed.length() }, whole);
    Gfx::TextAttributes digits;
    digits.font = Gfx::Font::boldSystem(29);
    // Applied after the attributes for the whole text so that the larger font wins on the digits.
    // The range skips the currency sign, which is one UTF-16 unit though three bytes in UTF-8; an
    // amount of "30" gives start 1 and length 2.
    attributed.addAttributes({ 1, Fnd::Text16::length(amount) }, digits);
    m_numLab->setAttributedText(attributed);

    const std::string condition = ZMChineseConvert::languageAutoConvert(card->use_cdt);
    const Gfx::Size conditionSize = Gfx::TextLayout::measure(card->use_cdt.utf8(), Gfx::Font::system(13), { width - 110, 1000 });
    // The extra 20 points leave 10 on either side of the measured text, as the label is centred.
    m_conditionLab->setFrame({ m_numLab->frame().maxX() - 15, 15, conditionSize.width + 20, 20 });
    m_conditionLab->setText(Fnd::Str(condition));
    m_desLab1->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(card->range)));
    m_desLab2->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(card->expiry)));

    const char* title = nullptr;
    // Grey is the starting value, and only a claimable voucher turns the button red.
    std::uint32_t colour = couponCellGrey;
    switch (card->status) {
    case 1:
        title = "领取";
        colour = couponCellRed;
        break;
    case -1:
        title = "已领完";
        break;
    case 10:
        title = "已领取";
        break;
    default:
        return;
    }
    m_getBtn->setTitle(ZMChineseConvert::languageAutoConvert(title));
    m_getBtn->setBackgroundColor(ToolClass::colorWithHex(colour));
}

void CouponCell::getCard()
{
    if (!m_cardModel)
        return;
    switch (m_cardModel->status) {
    case 1:
        // The callback is optional, and calling an empty std::function would throw.
        if (getVoucherClick)
            getVoucherClick(m_cardModel);
        break;
    case -1:
        ToolClass::showMessage(ZMChineseConvert::languageAutoConvert("已领完"));
        break;
    case 10:
        // Nothing is claimed on this path; the voucher was claimed earlier, and the notification
        // only asks for the pop-up. The state is sent as text, not as a number.
        Fnd::NotificationCenter::defaultCenter().post("ShowGetCouponSuccessView", nullptr, Fnd::Json::object({ { "state", "1" } }));
        break;
    default:
        break;
    }
}
