/*
 * Builds the common part of a ticket row and later refills it from a dictionary. buildTicket
 * creates and places the views with sample texts; fillTexts only changes the labels and
 * dereferences them, so buildTicket has to run first.
 */
#include "welfare/VoucherTicketCell.h"

#include "kernel/util/ToolClass.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "welfare/VoucherTicket.h"

void VoucherTicketCell::buildTicket(const char* picture, double conditionX)
{
    using T = VoucherTicket;
    const T::Geometry g = T::geometry();
    const double s = g.s;
    setBackgroundColor(ToolClass::colorWithHex(0xF1F1F1));
    contentView()->setBackgroundColor(ToolClass::colorWithHex(0xF1F1F1));
    m_bgImg = UI::ImageView::make({ 15 * s, 5 * s, g.width, g.height });
    m_bgImg->setImage(UI::Image::named(picture));
    contentView()->addSubview(m_bgImg);
    m_label1 = T::label({ 10 * s, g.height / 2 - 35 * s, 0.2434 * g.width + 5 * s, 60 * s }, Gfx::Font::boldSystem(48 * s), 0xFFFFFF, "",
        Gfx::TextAlignment::Center);
    m_label1->setAttributedText(ToolClass::labelFont(Fnd::Str("￥5"), Gfx::Font::system(18 * s), 1, 0));
    contentView()->addSubview(m_label1);
    // Starts 3s above the bottom of the amount's frame. With s = 1 and a height of 91.5 the amount
    // spans 10.75 to 70.75 and the condition starts at 67.75.
    m_label2 = T::label({ conditionX, m_label1->frame().maxY() - 3 * s, 0.2434 * g.width, 12 * s }, Gfx::Font::system(11 * s), 0xFFFFFF,
        "(满999元可用)", Gfx::TextAlignment::Center);
    contentView()->addSubview(m_label2);
    // The name column begins 10s right of the amount's frame, so it moves with any change to that
    // width.
    const double x = m_label1->frame().maxX() + 10 * s;
    const double width = 0.4909 * g.width - 10 * s;
    m_content1 = T::label({ x, g.height / 2 - 20 * s, width, 24 * s }, Gfx::Font::system(14 * s), 0x000000, "Zentho游戏通用优惠券");
    contentView()->addSubview(m_content1);
    m_content2 = T::label({ x, m_content1->frame().maxY(), width, 24 * s }, Gfx::Font::system(12 * s), 0x999999, "·仅限APP内游戏专用");
    contentView()->addSubview(m_content2);
}

void VoucherTicketCell::fillTexts(const Fnd::Json& dict, const std::array<double, 3>& conditionSizes, bool range)
{
    VoucherTicket::showAmount(*m_label1, *m_label2, dict, conditionSizes);
    m_content1->setText(VoucherTicket::converted(VoucherTicket::text(dict, "coupon_name")));
    // Without `range` the second line keeps the text it already had, the placeholder in a new
    // cell.
    if (range)
        m_content2->setText(VoucherTicket::converted("·" + VoucherTicket::text(dict, "range")));
}
