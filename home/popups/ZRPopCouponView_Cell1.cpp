/*
 * Lays out one coupon on a ticket image and fills it with a voucher's data. initSubview adds the
 * ticket first and derives the places of four labels from its frame, giving them sample texts;
 * setCellData later replaces those texts. It writes through the label pointers that initSubview
 * sets, so initSubview has to run first.
 */
#include "home/popups/ZRPopCouponView_Cell1.h"

#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "screenparts/popups/PopCouponParts.h"

UI_REGISTER_CLASS(ZRPopCouponView_Cell1)

namespace {

std::shared_ptr<UI::Label> newUserCellLabel(UI::View& parent, const Gfx::Rect& frame, const char* text, const Gfx::Font& font, std::uint32_t colour)
{
    auto label = UI::Label::make(frame);
    label->setText(ZMChineseConvert::languageAutoConvert(text));
    label->setFont(font);
    label->setTextColor(ToolClass::colorWithHex(colour));
    parent.addSubview(label);
    return label;
}

}

void ZRPopCouponView_Cell1::initSubview()
{
    auto ticket = PopCouponParts::addTicket(*this, "coupon_cell_bg1");
    auto& content = *contentView();
    const Gfx::Rect frame = ticket->frame();
    const double ticketWidth = frame.width();
    const double u34 = UI::Screen::fitted(34);
    // The ticket's width is split 19 to 35 out of 54 between amount and name: 324 points give 324
    // * 19 / 54 + 5 = 119 here and 324 * 35 / 54 - 10 = 200 for the name column.
    m_label1 = newUserCellLabel(content, { 10, u34 - 35, ticketWidth * 19 / 54 + 5, 50 }, "￥5",
        Gfx::Font::boldSystem(UI::Screen::fitted(30)), 0xE73F24);
    m_label1->setTextAlignment(Gfx::TextAlignment::Center);
    m_label2 = newUserCellLabel(content,
        { UI::Screen::fitted(20), frame.maxY() - UI::Screen::fitted(20), ticketWidth * 19 / 54, UI::Screen::fitted(10) },
        "（任意金额可用）", Gfx::Font::system(UI::Screen::fitted(9)), 0xF77E3D);
    m_label2->setTextAlignment(Gfx::TextAlignment::Center);
    // Both right-hand labels start at this x, so a wider amount label moves them together.
    const double nameX = m_label1->frame().maxX() + UI::Screen::fitted(20);
    m_content1 = newUserCellLabel(content, { nameX, u34 - 23, ticketWidth * 35 / 54 - 10, 24 }, "通用5元代金券",
        Gfx::Font::boldSystem(UI::Screen::fitted(14)), 0xFF6B30);
    m_content2 = newUserCellLabel(content, { nameX, m_content1->frame().maxY(), ticketWidth * 35 / 54 - 10, 15 },
        "·任意游戏(特殊游戏除外)", Gfx::Font::system(UI::Screen::fitted(11)), 0xDF7F04);
}

void ZRPopCouponView_Cell1::setCellData(const Fnd::Json& coupon)
{
    // Without a voucher the labels keep what they show, be it the sample texts or an earlier
    // voucher.
    if (coupon.isNull() || coupon.isMissing())
        return;
    m_label1->setAttributedText(PopCouponParts::amountText(ToolClass::dataChangeString(coupon["amount"])));
    m_label2->setText(ZMChineseConvert::languageAutoConvert(ToolClass::dataChangeString(coupon["use_cdt"])));
    m_content1->setText(ZMChineseConvert::languageAutoConvert(ToolClass::dataChangeString(coupon["coupon_name"])));
    m_content2->setText(ZMChineseConvert::languageAutoConvert(ToolClass::dataChangeString(coupon["range"])));
}
