/*
 * Lays out a ticket priced in points and fills it from one voucher dictionary. The views are
 * placed relative to each other, so they must be created in order: the icon starts beside the
 * title and the price where the icon ends. Each fill then rewrites the texts, fits the price to
 * its length and picks the pill by the opening time first and the stock after that.
 */
#include "welfare/GoodVoucherIntegralCell.h"

#include "kernel/util/ToolClass.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

UI_REGISTER_CLASS(GoodVoucherIntegralCell)

namespace {

// "<points>积分" (in the label's bold font) with "积分" in the system font 11s.
Gfx::AttributedText integralPrice(const std::string& points, double s)
{
    // The smaller font starts after the digits and covers two characters: for "200" the range
    // begins at 3 and has length 2.
    return ToolClass::labelFont(VoucherTicket::converted(points + "积分"), Gfx::Font::system(11 * s), 2,
        static_cast<std::int32_t>(Fnd::Text16::length(points)));
}

}

void GoodVoucherIntegralCell::initSubview()
{
    using T = VoucherTicket;
    const T::Geometry g = T::geometry();
    const double s = g.s;
    buildTicket("voucherCellIntegralBg", 15 * s);
    m_content3 = T::label({ m_content1->frame().x(), m_content2->frame().maxY(), m_content1->frame().width(), 14 * s },
        Gfx::Font::system(12 * s), 0x999999, "·限兑换1次");
    contentView()->addSubview(m_content3);
    m_Img0 = UI::ImageView::make({ m_content1->frame().maxX() + 2 * s, 27 * s + 5, 16 * s, 16 * s });
    m_Img0->setImage(UI::Image::named("voucherCellIntegralIcon"));
    contentView()->addSubview(m_Img0);
    const double priceX = m_Img0->frame().maxX();
    m_imtegralLabel = T::label({ priceX, 25 * s, 15 * s + g.width - priceX, 28 * s }, Gfx::Font::boldSystem(20 * s), 0x288DFF, "");
    m_imtegralLabel->setAttributedText(integralPrice("200", s));
    contentView()->addSubview(m_imtegralLabel);
    // The pill is 65s wide and centred in the action column by giving half of the remaining width
    // to its left side; its lower edge lies 12s above the ticket's.
    m_pill = T::pill({ 0.7343 * g.width + 15 + (0.2657 * g.width - 65 * s) / 2, g.height - 32 * s, 65 * s, 20 * s }, 0x65A3FF, 0x1068FF, "");
    m_pill.text->setText(T::converted("兑换"));
    contentView()->addSubview(m_pill.view);
}

std::string GoodVoucherIntegralCell::scopeText(const Fnd::Json& dict)
{
    const std::int64_t goods = VoucherTicket::integer(dict, "goods_type");
    const std::int64_t game = VoucherTicket::integer(dict, "game_type");
    if (goods == 1)
        return VoucherTicket::converted("·任意游戏(特殊游戏除外)").utf8();
    // Within this goods type, a game type other than 3 or 2 falls to the BT wording.
    if (goods == 2)
        return VoucherTicket::converted(game == 3 ? "·H5游戏通用（特殊游戏除外）" : game == 2 ? "·折扣游戏通用（特殊游戏除外）" : "·BT游戏通用（特殊游戏除外）").utf8();
    if (goods == 3)
        return VoucherTicket::text(dict, "user_limit_count");
    return {};
}

void GoodVoucherIntegralCell::setDict(const Fnd::Json& dict)
{
    using T = VoucherTicket;
    const double s = T::geometry().s;
    fillTexts(dict, { 10, 9, 8 }, false);
    const std::string points = T::text(dict, "integral");
    const std::int64_t price = Fnd::Json(points).int64Value();
    // Longer prices get a smaller font to stay on one line: 999 is drawn at 20, 1000 at 17 and
    // 10000 at 14, each times the scale.
    const double size = price < 1000 ? 20 : price < 10000 ? 17 : 14;
    m_imtegralLabel->setFont(Gfx::Font::boldSystem(size * s));
    m_imtegralLabel->setAttributedText(integralPrice(points, s));
    m_content2->setText(Fnd::Str(scopeText(dict)));
    m_content3->setText(T::converted("·限兑换" + T::text(dict, "user_limit_count") + "次"));
    if (ToolClass::getCurrentTime() < T::integer(dict, "begintime")) {
        m_bgImg->setImage(UI::Image::named("voucherCellIntegralBg"));
        T::colourPill(m_pill, 0xDDDDDD, 0xACACAC);
        m_pill.text->setText(T::converted("已过期"));
        return;
    }
    if (!T::hasStatus(dict))
        return;
    // A total of 0 is a voucher without a stock limit, never sold out.
    const std::int64_t total = T::integer(dict, "total_count");
    // With a total of 100, a count of 99 still leaves stock and 100 does not.
    const bool inStock = total <= 0 || total > T::integer(dict, "get_count");
    if (inStock)
        T::colourPill(m_pill, 0x65A3FF, 0x1068FF);
    else
        T::colourPill(m_pill, 0xDDDDDD, 0xACACAC);
    m_pill.text->setText(T::converted(inStock ? "兑换" : "已兑完"));
}
