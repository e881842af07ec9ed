/*
 * Draws one voucher as a ticket picture with the amount on the left and a word on the right. The
 * labels are created with sample texts, which setCellData replaces for each row, so initSubview
 * has to run first.
 */
#include "welfare/SignAppUserGetCouponView_Cell1.h"

#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "screenparts/popups/PopCouponParts.h"

UI_REGISTER_CLASS(SignAppUserGetCouponView_Cell1)

void SignAppUserGetCouponView_Cell1::initSubview()
{
    auto ticket = PopCouponParts::addTicket(*this, "signCoupon_3.png");
    const double ticketWidth = ticket->frame().width();
    const double u34 = UI::Screen::fitted(34);
    // The ticket is split 19 to 35 out of 54 between amount and word. A ticket 270 wide gives the
    // amount 95 + 5 = 100, and the word 175 less a fitted 24.
    m_label1 = UI::Label::make({ 10, u34 - 26, ticketWidth * 19 / 54 + 5, 50 });
    m_label1->setText(Fnd::Str("￥5"));
    m_label1->setFont(Gfx::Font::boldSystem(UI::Screen::fitted(30)));
    m_label1->setTextColor(Gfx::Color::whiteColor());
    m_label1->setTextAlignment(Gfx::TextAlignment::Center);
    contentView()->addSubview(m_label1);
    // Both labels are centred within a point of each other: u34 - 26 + 25 for the amount, u34 - 14
    // + 12 for the word.
    m_content1 = UI::Label::make(
        { m_label1->frame().maxX() + UI::Screen::fitted(20), u34 - 14, ticketWidth * 35 / 54 - UI::Screen::fitted(24), 24 });
    m_content1->setText(ZMChineseConvert::languageAutoConvert("通用5元代金券"));
    m_content1->setFont(Gfx::Font::boldSystem(UI::Screen::fitted(20)));
    m_content1->setTextColor(ToolClass::colorWithHex(0xFB6666));
    m_content1->setTextAlignment(Gfx::TextAlignment::Center);
    contentView()->addSubview(m_content1);
}

void SignAppUserGetCouponView_Cell1::setCellData(const Fnd::Json& amount)
{
    // Returning early leaves both labels with the texts they already have, also in a reused cell.
    if (amount.isNull() || amount.isMissing())
        return;
    m_label1->setAttributedText(PopCouponParts::amountText(ToolClass::dataChangeString(amount)));
    m_content1->setText(ZMChineseConvert::languageAutoConvert("代金券"));
}
