/*
 * Builds the ticket, adds a three-part count-down and starts the timer during set-up; the later
 * fill writes the texts and then the opening date.
 */
#include "welfare/GoodVoucherCell_1.h"

#include "screenparts/install/InstallTexts.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "welfare/VoucherTicket.h"

UI_REGISTER_CLASS(GoodVoucherCell_1)

void GoodVoucherCell_1::initSubview()
{
    const VoucherTicket::Geometry g = VoucherTicket::geometry();
    const double s = g.s;
    buildTicket("voucherCellBg", 15 * s);
    // The three parts share equally what 36s leaves of the column that takes 26.57 % of the width.
    buildCountDown((0.2657 * g.width - 36 * s) / 3, { "01", "20", "41" });
    startTimer();
}

void GoodVoucherCell_1::setDict(const Fnd::Json& dict)
{
    using T = VoucherTicket;
    if (!T::hasStatus(dict))
        return;
    fillTexts(dict, { 11, 10, 8 }, true);
    // The date line is shown as it is, not converted.
    m_content3->setText(Fnd::Str("·" + T::openingDate(T::integer(dict, "begintime")) + InstallTexts::home(41)));
}
