/*
 * Shows one voucher as a ticket. initSubview has the inherited buildTicket draw the ticket, then
 * places a badge, a note and a pill in the strip at its right. setDict then reads the voucher's
 * times and status from the JSON, compares the times with the current time, and sets the pill, the
 * background picture and the texts to match.
 */
#include "welfare/GoodVoucherVipCell.h"

#include "kernel/util/ToolClass.h"
#include "screenparts/install/InstallTexts.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

UI_REGISTER_CLASS(GoodVoucherVipCell)

void GoodVoucherVipCell::initSubview()
{
    using T = VoucherTicket;
    const T::Geometry g = T::geometry();
    const double s = g.s;
    buildTicket("voucherCellVipBg", 15);
    // The strip is the last 0.2657 of the ticket's width and starts at 0.7343 of it; half of the
    // space left beside the badge centres it there. With s = 1 and a width of 345 the strip is
    // about 91.7 wide, so the badge starts about 31.8 into it.
    m_Img0 = UI::ImageView::make({ 15 * s + 0.7343 * g.width + (0.2657 * g.width - 28 * s) / 2, 16 * s, 28 * s, 28 * s });
    m_Img0->setImage(UI::Image::named("voucherCellVipIcon"));
    contentView()->addSubview(m_Img0);
    m_vipTip = T::label({ m_content1->frame().maxX(), m_Img0->frame().maxY() + 2 * s, 0.2657 * g.width, 16 * s }, Gfx::Font::system(12 * s),
        0x999999, "", Gfx::TextAlignment::Center);
    m_vipTip->setText(T::converted("仅限会员领取"));
    contentView()->addSubview(m_vipTip);
    m_pill = T::pill({ 0.7343 * g.width + 15 + (0.2657 * g.width - 65 * s) / 2, g.height - 26 * s, 65 * s, 20 * s }, 0xF1C973, 0xE3A341,
        InstallTexts::home(38));
    contentView()->addSubview(m_pill.view);
}

void GoodVoucherVipCell::setDict(const Fnd::Json& dict)
{
    using T = VoucherTicket;
    const std::int64_t now = ToolClass::getCurrentTime();
    const bool hasStatus = T::hasStatus(dict);
    if (now < T::integer(dict, "begintime")) {
        m_bgImg->setImage(UI::Image::named("voucherCellVipBg"));
        m_pill.view->setHidden(false);
        T::colourPill(m_pill, 0xDDDDDD, 0xACACAC);
        m_pill.text->setText(T::converted("已过期"));
        if (hasStatus)
            fillTexts(dict, { 11, 10, 8 }, true);
        return;
    }
    if (!hasStatus)
        return;
    fillTexts(dict, { 10, 9, 8 }, true);
    const std::string status = T::text(dict, "status");
    struct State {
        bool pill;
        bool gold;
        const char* text;
        const char* picture;
    };
    // The end time is tested first, so an ended voucher gets the grey ticket even with status "1".
    // The test is strict: a voucher whose endtime equals now is still judged by its status.
    const State state = T::integer(dict, "endtime") < now ? State { false, false, "已过期", "voucherCellBg_0" }
        : status == "1"                                    ? State { true, true, "领取", "voucherCellVipBg" }
        : status == "10"                                   ? State { true, false, "已领取", "voucherCellVipBg" }
                                                           : State { false, false, "已领完", "voucherCellBg_0" };
    // From here on the pill's visibility, colours and text and the picture are set for whichever
    // state was chosen, so nothing of them is left over from a voucher shown before.
    m_pill.view->setHidden(!state.pill);
    if (state.gold)
        T::colourPill(m_pill, 0xF1C973, 0xE3A341);
    else
        T::colourPill(m_pill, 0xDDDDDD, 0xACACAC);
    m_pill.text->setText(T::converted(state.text));
    m_bgImg->setImage(UI::Image::named(state.picture));
}
