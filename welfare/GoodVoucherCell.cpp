/*
 * Draws a voucher ticket whose right-hand strip depends on time and status. initSubview builds the
 * parts for each state, partly in the same place, and showOpen picks a group: the countdown before
 * the opening time, the gauge, pill and picture after it. setDict compares the current time with
 * the begin time, calls showOpen, and for an open voucher with a status goes on to keep either the
 * gauge and pill or the picture.
 */
#include "welfare/GoodVoucherCell.h"

#include "kernel/util/ToolClass.h"
#include "screenparts/install/InstallTexts.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <cstdio>

UI_REGISTER_CLASS(GoodVoucherCell)

void GoodVoucherCell::initSubview()
{
    using T = VoucherTicket;
    const T::Geometry g = T::geometry();
    const double s = g.s;
    buildTicket("voucherCellBg", 15 * s);
    // The strip starts at 0.7343 of the ticket's width and takes the remaining 0.2657. Each part
    // is centred in it by adding half of what its own width leaves free, so the 65s pill is moved
    // in by (0.2657 * width - 65s) / 2.
    const double column = 15 * s + 0.7343 * g.width;
    m_Img0 = UI::ImageView::make({ column + (0.2657 * g.width - 57 * s) / 2, g.height / 2 - 28.5 * s + 5 * s, 57 * s, 57 * s });
    m_Img0->setImage(UI::Image::named("voucherCell_img0"));
    contentView()->addSubview(m_Img0);
    m_pill = T::pill({ column + (0.2657 * g.width - 65 * s) / 2, g.height - 28 * s, 65 * s, 20 * s }, 0xFF1913, 0xFF7B00, InstallTexts::home(38));
    contentView()->addSubview(m_pill.view);
    m_circle = UI::CircularProgressView::make({ column + (0.2657 * g.width - 50 * s) / 2, 10 * s, 50 * s, 50 * s });
    m_circle->setTrackColor(ToolClass::colorWithHex(0xFFCECD));
    m_circle->setFillColor(ToolClass::colorWithHex(0xFF1913));
    m_circle->setStartAngle(-225);
    m_circle->setGapAngle(90);
    m_circle->setLineWidth(6);
    m_circle->valueLabel()->setFont(Gfx::Font::boldSystem(11 * s));
    m_circle->valueLabel()->setTextColor(ToolClass::colorWithHex(0xFF1913));
    m_circle->captionLabel()->setText(Fnd::Str(InstallTexts::home(37)));
    m_circle->captionLabel()->setFont(Gfx::Font::system(12));
    m_circle->captionLabel()->setTextColor(ToolClass::colorWithHex(0xFF4E49));
    m_circle->centreLabel()->setText(Fnd::Str(InstallTexts::home(36)));
    m_circle->centreLabel()->setFont(Gfx::Font::system(12 * s));
    m_circle->centreLabel()->setTextColor(ToolClass::colorWithHex(0xFF1913));
    contentView()->addSubview(m_circle);
    buildCountDown((0.2657 * g.width - 36 * s) / 3 - 2 * s, { "00", "00", "00" });
}

void GoodVoucherCell::showOpen(bool open)
{
    m_pill.view->setHidden(!open);
    m_Img0->setHidden(!open);
    m_circle->setHidden(!open);
    m_content3->setHidden(open);
    m_tip->setHidden(open);
    for (auto& box : m_time)
        box->setHidden(open);
    for (auto& separator : m_t)
        separator->setHidden(open);
}

void GoodVoucherCell::setDict(const Fnd::Json& dict)
{
    using T = VoucherTicket;
    const std::int64_t now = ToolClass::getCurrentTime();
    _second = T::integer(dict, "begintime");
    const bool hasStatus = T::hasStatus(dict);
    // The comparison is strict, so a voucher whose begin time equals now is already open.
    if (now < _second) {
        // Puts the normal background back, as a reused cell may still carry "voucherCellBg_0".
        m_bgImg->setImage(UI::Image::named("voucherCellBg"));
        showOpen(false);
        startTimer();
        if (hasStatus) {
            fillTexts(dict, { 11, 10, 8 }, true);
            m_content3->setText(T::openingLine(_second));
        }
        return;
    }
    showOpen(true);
    stopTimer();
    if (!hasStatus)
        return;
    double got = Fnd::Json(T::text(dict, "get_count")).doubleValue();
    double total = Fnd::Json(T::text(dict, "total_count")).doubleValue();
    // Written as a negation so that a NaN total is caught along with zero and negative ones; 0 of
    // 1 then gives a share of 0 without dividing by zero.
    if (!(total > 0)) {
        got = 0;
        total = 1;
    }
    fillTexts(dict, { 10, 9, 8 }, true);
    const std::string status = T::text(dict, "status");
    // Gone means the end time lies before now, or the status is neither "1" nor "10"; an end time
    // equal to now still counts as running.
    const bool gone = T::integer(dict, "endtime") < now || (status != "1" && status != "10");
    m_circle->setHidden(gone);
    m_pill.view->setHidden(gone);
    m_Img0->setHidden(!gone);
    m_bgImg->setImage(UI::Image::named(gone ? "voucherCellBg_0" : "voucherCellBg"));
    if (gone) {
        m_circle->valueLabel()->setHidden(true);
        m_circle->captionLabel()->setHidden(true);
        m_circle->centreLabel()->setHidden(true);
        return;
    }
    // Status "1" shows the percentage and its caption; "10" shows the centre text over an empty
    // gauge instead.
    const bool claimable = status == "1";
    m_circle->valueLabel()->setHidden(!claimable);
    m_circle->captionLabel()->setHidden(!claimable);
    m_circle->centreLabel()->setHidden(claimable);
    // With status "1" and 30 of 120 claimed, the share is 0.25, the text "25%" and the gauge's
    // progress a quarter.
    const double share = claimable ? got / total : 0;
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.0f%%", share * 100);
    m_circle->valueLabel()->setText(Fnd::Str(percent));
    m_circle->setProgress(share);
    m_pill.text->setText(Fnd::Str(InstallTexts::home(claimable ? 38 : 40)));
}
