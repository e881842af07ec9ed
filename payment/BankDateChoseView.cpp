/*
 * Lays a dimmed backdrop and a white panel with a two-wheel picker over its frame, and hands the
 * chosen card expiry to a callback as text. Setting up the frame fills the month and year lists
 * first, because the wheels take their row counts and titles from them. Wheel changes store a row
 * index, and both these and the two closing buttons end in report(), which builds the text from
 * the stored indexes.
 */
#include "payment/BankDateChoseView.h"

#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Screen.h"

#include <cstdio>
#include <string>

UI_REGISTER_CLASS(BankDateChoseView)

void BankDateChoseView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double s = W / 375;

    // The padding to two digits serves twice: it makes the entries comparable with the "MM" text
    // of the current month below, and it gives the month half of the reported date.
    for (int month = 1; month <= 12; ++month)
        m_monthArray.push_back(Fnd::format("%02d", month));
    const std::int64_t now = ToolClass::getCurrentTime();
    // Row 0 is the current year, so the initial m_choseYearIndex of 0 is already right. In 2025
    // the rows run from 2025 to 2064.
    const int year = std::stoi(ToolClass::getDateFromTimestamp(now, "yyyy"));
    for (int i = 0; i < 40; ++i)
        m_yearArray.push_back(Fnd::format("%d", year + i));
    const std::string thisMonth = ToolClass::getDateFromTimestamp(now, "MM");

    // Added before the panel so that it lies beneath it. The button belongs to this view, so its
    // block holds the view weakly to avoid an ownership cycle.
    m_backdrop = DetailViews::button(this, { 0, 0, frame.width(), frame.height() }, {}, Gfx::Font::system(15), 0xFFFFFF,
        [weak = weakAs<BankDateChoseView>()] {
            if (auto self = weak.lock())
                self->close();
        });
    m_backdrop->setBackgroundColor(Gfx::Color::black().withAlpha(0.75));

    auto panel = DetailViews::box(this, { 30 * s, H / 2 - 150, W - 60 * s, 300 * s }, 0xFFFFFF);
    DetailViews::round(*panel, 16 * s);
    const double panelWidth = panel->frame().width();
    const double panelHeight = panel->frame().height();
    DetailViews::label(panel.get(), { 0, 0, panelWidth, 50 }, "请选择信用卡的有效期", Gfx::Font::boldSystem(17), 0x222222,
        Gfx::TextAlignment::Center);
    DetailViews::box(panel.get(), { 0, 50, panelWidth, 1 }, 0xF3F3F3);

    m_pickerView = UI::PickerView::make({ 0, panelHeight / 2 - 90 * s, panelWidth, 160 * s });
    m_pickerView->setBackgroundColor(Gfx::Color::whiteColor());
    m_pickerView->setShowsSelectionIndicator(false);
    m_pickerView->setDataSource(weakAs<BankDateChoseView>());
    m_pickerView->setDelegate(weakAs<BankDateChoseView>());
    panel->addSubview(m_pickerView);

    m_doneButton = DetailViews::button(panel.get(), { panelWidth / 2 - 82, 244, 164, 40 * s }, "完成", Gfx::Font::boldSystem(15),
        0xFFFFFF, [weak = weakAs<BankDateChoseView>()] {
            if (auto self = weak.lock())
                self->close();
        });
    m_doneButton->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    DetailViews::round(*m_doneButton, 20 * s);

    // The index is stored here as well as on the wheel, so selectedDate() is right even if the
    // picker reports no change for a selection made by code.
    for (std::size_t row = 0; row < m_monthArray.size(); ++row) {
        if (m_monthArray[row].utf8() == thisMonth) {
            m_choseMonthIndex = static_cast<int>(row);
            m_pickerView->selectRow(static_cast<std::int64_t>(row), 1, true);
        }
    }
}

std::int64_t BankDateChoseView::numberOfRowsInComponent(UI::PickerView&, std::int64_t component)
{
    return component == 0 ? static_cast<std::int64_t>(m_yearArray.size()) : static_cast<std::int64_t>(m_monthArray.size());
}

Fnd::Str BankDateChoseView::titleForRow(UI::PickerView&, std::int64_t row, std::int64_t component)
{
    const auto& list = component == 0 ? m_yearArray : m_monthArray;
    return row >= 0 && row < static_cast<std::int64_t>(list.size()) ? list[static_cast<std::size_t>(row)] : Fnd::Str();
}

void BankDateChoseView::didSelectRow(UI::PickerView&, std::int64_t row, std::int64_t component)
{
    if (component == 0)
        m_choseYearIndex = static_cast<int>(row);
    else
        m_choseMonthIndex = static_cast<int>(row);
    report();
}

Fnd::Str BankDateChoseView::selectedDate() const
{
    const std::string year = m_yearArray[static_cast<std::size_t>(m_choseYearIndex)].utf8();
    // Relies on both lists being filled by initWithFrame. Month "07" and year "2031" give "07/31".
    return Fnd::format("%@/%@", m_monthArray[static_cast<std::size_t>(m_choseMonthIndex)], year.substr(2, 2));
}

void BankDateChoseView::report()
{
    if (m_choseDate)
        m_choseDate(selectedDate());
}

void BankDateChoseView::close()
{
    // Leaving the superview can release the last owner of this view, so this reference keeps it
    // alive until report() has run.
    auto keep = weakAs<BankDateChoseView>().lock();
    removeFromSuperview();
    report();
}
