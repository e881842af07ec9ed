/*
 * Keeps the list of pay channels, the marked row and the currency in step with eight prebuilt
 * rows. Rows are built once and then hidden, shown and refilled as lists arrive; the labels and
 * icons are indexed like the channel list. The mode given to load decides whether amounts are
 * converted up front or after a tap. The expected order is load, setPrice and buildRows, then a
 * list, because filling does nothing before the rows exist and reads the price at that moment. A
 * currency sheet takes its entries from the marked row's channel.
 */
#include "vip/VipPayRows.h"

#include "screenparts/views/EditionParts.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "screenparts/payment/CurrencyCodeSheet.h"
#include "screenparts/payment/VipPayHandOff.h"

#include <cmath>

namespace {

bool payRowsInCny(const std::string& code) { return code == "1" || code == "2" || code == "3" || code == "8"; }
bool payRowsInTwd(const std::string& code) { return code == "4" || code == "6"; }
bool payRowsHaveSheet(const std::string& code) { return code == "7" || code == "51"; }

}

// Codes without a case, "1" among them, yield a null image.
std::shared_ptr<const Gfx::Image> VipPayRows::payIcon(const std::string& code)
{
    if (code == "2")
        return UI::Image::named("vipSystem_pay_1");
    if (code == "3" || code == "8")
        return UI::Image::named("vipSystem_pay_2");
    if (code == "4")
        return UI::Image::named("vipSystem_pay_3");
    if (code == "6")
        return UI::Image::named("vipSystem_pay_5");
    if (code == "5")
        return UI::Image::named("recharge_type_1");
    if (code == "7")
        return UI::Image::named("vipSystem_pay_4");
    if (code == "51")
        return UI::Image::named("vipSystem_pay_6");
    return nullptr;
}

std::string VipPayRows::getPayNameString(const std::string& code)
{
    const std::pair<const char*, const char*> names[] = { { "1", "钱包" }, { "2", "支付宝支付" }, { "3", "微信支付" },
        { "8", "微信极速支付" }, { "4", "mycard支付" }, { "6", "GASH" }, { "5", "PayPal" }, { "7", "Razer Gold" },
        { "51", "UniPin" } };
    for (auto& [known, name] : names) {
        if (code == known)
            return EditionParts::text(name).utf8();
    }
    return {};
}

// Turns a yuan price into whole units of another currency, rounded up, or nothing if it can't. The
// Taiwan dollar uses a rate per yuan and multiplies: 15 at 4.5 is 67.5, so 68. Other currencies
// use their value in yuan and divide: 15 at 7 is about 2.14, so 3.
std::optional<int> VipPayRows::convertedAmount(const std::string& price, const std::string& currency)
{
    const bool perYuan = currency == "TWD";
    const std::string* rateText = AppDelegate::shared().rateNamed(perYuan ? "CNY_TWD" : currency + "_CNY");
    if (!rateText)
        return std::nullopt;
    const float rate = static_cast<float>(Fnd::Json(Fnd::Str(*rateText)).doubleValue());
    // Zero would be a divisor below, and text that gives no positive finite number can't serve as
    // a rate.
    if (!std::isfinite(rate) || rate <= 0)
        return std::nullopt;
    const float amount = static_cast<float>(Fnd::Json(Fnd::Str(price)).doubleValue());
    const float whole = std::ceil(perYuan ? amount * rate : amount / rate);
    // The limit lies under the largest 32-bit int, 2147483647; casting a larger float to int would
    // be undefined.
    if (!std::isfinite(whole) || std::fabs(whole) > 2e9f)
        return std::nullopt;
    return static_cast<int>(whole);
}

std::string VipPayRows::currencyOf(const std::string& code, const std::string& current)
{
    // Must come before the yuan group, which also contains "1": this channel's amount is written
    // in CNY, but its currency is named differently.
    if (code == "1")
        return "金币";
    if (payRowsInCny(code))
        return "CNY";
    if (payRowsInTwd(code))
        return "TWD";
    if (code == "5")
        return "USD";
    if (payRowsHaveSheet(code))
        return "MYR";
    // An unknown code keeps the currency that was in force.
    return current;
}

std::string VipPayRows::convertedText(const std::string& currency) const
{
    auto amount = convertedAmount(m_numCny, currency);
    // An amount of 3 in USD reads "-3 USD"; without a usable rate the text is empty.
    return amount ? Fnd::format("-%d %@", *amount, currency) : std::string();
}

std::string VipPayRows::getPayNumberString(const std::string& code) const
{
    if (payRowsInCny(code))
        return Fnd::format("-%@ CNY", m_numCny);
    if (payRowsInTwd(code))
        return m_numTwd.empty() ? std::string() : Fnd::format("-%@ TWD", m_numTwd);
    // In this mode the list shows just the currency name for "5" and nothing for the sheet
    // channels; choseType puts in the converted amount after a tap.
    if (m_listed == ListedAmounts::Named)
        return code == "5" ? std::string("USD") : std::string();
    if (code == "5")
        return convertedText("USD");
    if (payRowsHaveSheet(code))
        return convertedText("MYR");
    return {};
}

// --- Building

void VipPayRows::load(ListedAmounts listed)
{
    // Resets the mode, the selection and the currency, but leaves the price, the channel list and
    // built rows alone.
    m_listed = listed;
    m_choseType = 0;
    m_currencyCodeRazerGoldArray = { "MYR", "SGD", "USD", "THB", "TWD", "HKD", "VND", "IDR" };
    m_currencyCodeUniPinArray = { "IDR", "PHP", "MYR", "BUK", "SGD", "THB", "USD", "VND", "LAK", "BRL" };
    m_currency_code = "MYR";
}

void VipPayRows::setPrice(const std::string& numCny)
{
    m_numCny = numCny;
    // Computed once from the rate known now. A later rate or price needs another call, and labels
    // already filled keep their text until a list is set or a row is chosen.
    auto twd = convertedAmount(m_numCny, "TWD");
    m_numTwd = twd ? Fnd::format("%d", *twd) : std::string();
}

// Stacks the rows from `top` and returns the bottom edge of the last one. They have no texts yet;
// setPaySort or reloadPaySort fills them.
double VipPayRows::buildRows(UI::View& host, double top, bool thickLastLines)
{
    using E = EditionParts;
    const double W = UI::Screen::main().width();
    std::weak_ptr<VipPayRows> weak = sharedAs<VipPayRows>();
    double bottom = top;
    for (int i = 0; i < rowCount; ++i) {
        const int tag = firstRowTag + i;
        auto row = E::button({ 0, bottom, W, E::s(44) }, weak, [weak, tag] {
            if (auto self = weak.lock())
                self->choseType(tag);
        });
        // choseType subtracts firstRowTag again to get the index, so tags must stay consecutive in
        // row order.
        row->setTag(tag);
        const double rowWidth = row->frame().width();
        const double rowHeight = row->frame().height();
        m_payImg[i] = UI::ImageView::make(Gfx::Rect { E::s(16), E::s(10), E::s(24), E::s(24) });
        row->addSubview(m_payImg[i]);
        m_payLab[i] = E::label(
            { m_payImg[i]->frame().maxX() + E::s(7), 0, rowWidth - 110, rowHeight }, "", Gfx::Font::system(E::s(13)), 0x222222);
        row->addSubview(m_payLab[i]);
        m_payNumber[i] = E::label({ 0, 0, rowWidth - 55, rowHeight }, "", Gfx::Font::system(E::s(13)), 0x222222,
            Gfx::TextAlignment::Right);
        // Row 0 starts out marked, which matches the m_choseType of 0 set by load.
        m_payNumber[i]->setHidden(i != 0);
        row->addSubview(m_payNumber[i]);
        m_payStateImg[i] = UI::ImageView::make(Gfx::Rect { rowWidth - E::s(42), rowHeight / 2 - E::s(15), E::s(29), E::s(29) });
        m_payStateImg[i]->setImage(i == 0 ? UI::Image::named("vipSystem_pay_icon2") : UI::Image::named("vipSystem_pay_icon21"));
        row->addSubview(m_payStateImg[i]);
        // With the flag set, the lines of rows 6 and 7 are 1 point high instead of 0.5.
        const double lineHeight = thickLastLines && i >= 6 ? 1 : 0.5;
        auto line = UI::View::make({ E::s(16), rowHeight - 1, rowWidth - E::s(32), lineHeight });
        line->setBackgroundColor(ToolClass::colorWithHex(0xF8F8F8));
        row->addSubview(line);
        host.addSubview(row);
        m_payBtn[i] = row;
        bottom = row->frame().maxY();
    }
    // Set after the loop, when every row view exists; setCanPayTypeShow and choseType rely on this
    // flag.
    m_built = true;
    return bottom;
}

void VipPayRows::initCurrencyCodeView(UI::View& page)
{
    std::weak_ptr<VipPayRows> weak = sharedAs<VipPayRows>();
    auto sheet = CurrencyCodeSheet::build(page, sharedAs<VipPayRows>(), [weak] {
        if (auto self = weak.lock())
            self->currencyCodeCloseClick();
    });
    m_currencyCodeView = sheet.layer;
    m_selectCurrencyBackgroundView = sheet.panel;
    m_payTypeTableView = sheet.table;
}

// --- The list

void VipPayRows::setPaySort(std::vector<std::string> paySort)
{
    // Stores the list even before the rows are built, but nothing is drawn then. The marked row is
    // not changed here; reloadPaySort handles that.
    m_pay_sort = std::move(paySort);
    setCanPayTypeShow();
}

void VipPayRows::reloadPaySort(std::vector<std::string> paySort)
{
    // The marked code, the test and the currency must be taken before the list is replaced. The
    // mark survives if the same code is at the same index: with row 2 marked as "7", a new list
    // "2", "4", "7" keeps it, while "7", "2" falls back to row 0.
    const std::string marked = selectedCode();
    const bool kept = !marked.empty() && static_cast<size_t>(m_choseType) < paySort.size() && paySort[m_choseType] == marked;
    const std::string currency = m_currency_code;
    m_pay_sort = std::move(paySort);
    // This refills each row's text and resets the currency to that of the first channel, which is
    // why a kept row needs its currency put back below.
    setCanPayTypeShow();
    if (kept) {
        // The marked row shows its amount in the kept currency again.
        m_currency_code = currency;
        // Other channels already have the right text from the refill, as their amount does not
        // depend on a chosen currency.
        if (marked == "5" || payRowsHaveSheet(marked))
            setAllPayNumbers(convertedText(m_currency_code));
        return;
    }
    markRow(0);
    if (m_pay_sort.empty())
        return;
    m_currency_code = currencyOf(m_pay_sort[0], m_currency_code);
    // A sheet row read "MYR" as on the first load (setCanPayTypeShow); the others their amount.
    if (!(m_listed == ListedAmounts::Named && payRowsHaveSheet(m_pay_sort[0])))
        setAllPayNumbers(getPayNumberString(m_pay_sort[0]));
}

void VipPayRows::setCanPayTypeShow()
{
    // Before buildRows the button pointers are null.
    if (!m_built)
        return;
    const size_t count = m_pay_sort.size();
    // Hiding all rows first removes those left over when the new list is shorter.
    for (int i = 0; i < rowCount; ++i)
        m_payBtn[i]->setHidden(true);
    // The membership pages show no row for a list longer than the eight rows.
    const bool shown = m_listed == ListedAmounts::Converted || count <= static_cast<size_t>(rowCount);
    for (size_t i = 0; i < count && i < static_cast<size_t>(rowCount); ++i) {
        const std::string& code = m_pay_sort[i];
        m_payBtn[i]->setHidden(!shown);
        m_payImg[i]->setImage(payIcon(code));
        m_payLab[i]->setText(Fnd::Str(getPayNameString(code)));
        m_payNumber[i]->setText(Fnd::Str(getPayNumberString(code)));
        // The first channel sets the starting currency, so the steps below skip the other rows.
        if (i != 0)
            continue;
        m_currency_code = currencyOf(code, m_currency_code);
        // Writes to all labels, but the later passes of this loop overwrite the rows after the
        // first, so among the filled rows the first keeps this text.
        if (m_listed == ListedAmounts::Named && payRowsHaveSheet(code))
            setAllPayNumbers("MYR");
    }
}

// --- Selection

std::string VipPayRows::selectedCode() const
{
    // An empty string stands for no selection, as with an empty list or a mark beyond its end.
    return m_choseType >= 0 && static_cast<size_t>(m_choseType) < m_pay_sort.size() ? m_pay_sort[m_choseType] : std::string();
}

void VipPayRows::setAllPayNumbers(const std::string& text)
{
    // All labels may carry the same text because markRow shows just the marked row's. Labels not
    // yet built are skipped.
    for (auto& label : m_payNumber) {
        if (label)
            label->setText(Fnd::Str(text));
    }
}

void VipPayRows::markRow(int index)
{
    m_choseType = index;
    for (int i = 0; i < rowCount; ++i) {
        if (!m_payStateImg[i])
            continue;
        m_payStateImg[i]->setImage(i == index ? UI::Image::named("vipSystem_pay_icon2") : UI::Image::named("vipSystem_pay_icon21"));
        m_payNumber[i]->setHidden(i != index);
    }
}

void VipPayRows::choseType(int tag)
{
    const int index = tag - firstRowTag;
    // Rejects taps before the rows exist, tags outside the eight rows and rows without a channel
    // in the current list.
    if (!m_built || index < 0 || index >= rowCount || static_cast<size_t>(index) >= m_pay_sort.size())
        return;
    const std::string code = m_pay_sort[index];
    setAllPayNumbers(getPayNumberString(code));
    m_currency_code = currencyOf(code, m_currency_code);
    // Replaces the text set above, which in the named mode is a bare currency name or empty. A
    // sheet channel starts again in MYR even if another currency was picked before.
    if (code == "5")
        setAllPayNumbers(convertedText("USD"));
    else if (payRowsHaveSheet(code))
        setAllPayNumbers(convertedText("MYR"));
    markRow(index);
    // Must follow markRow: the sheet's table finds its currencies through the marked row and would
    // otherwise list those of the previous channel.
    setCurrencyCode(code);
}

void VipPayRows::setCurrencyCode(const std::string& code)
{
    if (!payRowsHaveSheet(code) || !m_payTypeTableView)
        return;
    // The two sheet channels have different currency lists, so the table has to be read afresh
    // before it is shown.
    m_payTypeTableView->reloadData();
    showCurrencyCodeView();
}

// --- The currency sheet

void VipPayRows::showCurrencyCodeView()
{
    if (!m_currencyCodeView)
        return;
    const double H = UI::Screen::main().height();
    m_currencyCodeView->setHidden(false);
    m_selectCurrencyBackgroundView->setFrame({ 0, H - sheetHeight, UI::Screen::main().width(), sheetHeight });
}

void VipPayRows::currencyCodeCloseClick()
{
    CurrencyCodeSheet::close({ m_currencyCodeView, m_selectCurrencyBackgroundView, m_payTypeTableView });
}

const std::vector<std::string>& VipPayRows::currencyList() const
{
    // Depends on the marked row at the time of the call, so the row count, heights, cells and the
    // choice agree as long as the mark does not change while the sheet is open.
    return CurrencyCodeSheet::currenciesFor(selectedCode(), m_currencyCodeRazerGoldArray, m_currencyCodeUniPinArray);
}

std::int64_t VipPayRows::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(currencyList().size());
}

std::optional<double> VipPayRows::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    const size_t count = currencyList().size();
    // Shares 410 points among the entries so that they fit without scrolling: 8 currencies get
    // 51.25 each, 10 get 41. The empty case avoids dividing by zero.
    return count == 0 ? 82.0 : 410.0 / static_cast<double>(count);
}

std::shared_ptr<UI::TableViewCell> VipPayRows::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    return CurrencyCodeSheet::cell(table, indexPath, selectedCode(), currencyList());
}

void VipPayRows::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    // A negative row would turn into a huge unsigned number here, which choseCurrency rejects by
    // its range check.
    choseCurrency(static_cast<size_t>(indexPath.row));
}

void VipPayRows::choseCurrency(size_t row)
{
    const auto& list = currencyList();
    if (row >= list.size())
        return;
    // Stored first, then used for the conversion. If no rate is known for this currency, the
    // amount goes blank but the choice still stands and the sheet closes.
    m_currency_code = list[row];
    setAllPayNumbers(convertedText(m_currency_code));
    currencyCodeCloseClick();
}
