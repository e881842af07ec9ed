/*
 * Slides a panel with a short list up from the bottom edge and reports the tapped row through
 * callbacks. `m_state` decides the heading and is handed to `rows`, which supplies the list
 * content, so `setState` belongs before `show`, which reloads nothing itself. The table then asks
 * this object for count, heights and cells, and each of those goes through `currentRows`.
 */
#include "recharge/RechargeChannelSheet.h"

#include "screenparts/views/DetailViews.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "screenparts/payment/PayChannelCode.h"
#include "screenparts/payment/RechargePayTypeCell.h"
#include "screenparts/payment/RechargeTexts.h"

#include <algorithm>

void RechargeChannelSheet::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    auto& screen = UI::Screen::main();
    const double W = frame.width();
    setBackgroundColor(Gfx::Color::black().withAlpha(0.5));
    std::weak_ptr<RechargeChannelSheet> weak = sharedAs<RechargeChannelSheet>();
    // Added before the panel and as its sibling, so it lies behind it and a tap on the panel does
    // not reach this recognizer.
    auto dimmer = UI::View::make(bounds());
    dimmer->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->hide(false);
    }));
    addSubview(dimmer);

    // Starts just below the bottom edge, where `hide` also returns it. Its 380 points split into a
    // 55-point heading, the 270-point list and a 55-point button from 325.
    m_panel = DetailViews::box(this, { 0, frame.height(), W, panelHeight }, 0xFFFFFF);
    m_panel->layer().setCornerRadius(10);
    m_panel->layer().setMaskedCorners(UI::Layer::MinXMinY | UI::Layer::MaxXMinY);
    m_panel->setClipsToBounds(true);
    m_titleLabel = DetailViews::label(m_panel.get(), { 0, 0, W, 55 }, RechargeTexts::recharge(28),
        Gfx::Font::boldSystem(screen.fit(18)), 0x323233, Gfx::TextAlignment::Center);
    DetailViews::button(m_panel.get(), { 0, 325, W, 55 }, RechargeTexts::recharge(38), Gfx::Font::system(screen.fit(18)), 0x8A9099,
        [weak] {
            if (auto self = weak.lock())
                self->hide(true);
        });
    m_tableView = UI::TableView::make({ 0, 55, W, listHeight });
    m_tableView->setScrollEnabled(false);
    m_tableView->setBackgroundColor(Gfx::Color::rgb(0xF5F5F5));
    m_tableView->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    m_tableView->setDataSource(sharedAs<RechargeChannelSheet>());
    m_tableView->setDelegate(sharedAs<RechargeChannelSheet>());
    m_panel->addSubview(m_tableView);
    DetailViews::box(m_panel.get(), { 0, 55, W, 1 }, 0xEEEEEE);
    DetailViews::box(m_panel.get(), { 0, 325, W, 1 }, 0xEEEEEE);
    setHidden(true);
}

void RechargeChannelSheet::setState(std::int32_t state)
{
    m_state = state;
    switch (state) {
    case 1:
    case 2:
        m_titleLabel->setText(RechargeTexts::recharge(28));
        break;
    case 12:
        m_titleLabel->setText(Fnd::Str("Razer Gold"));
        break;
    case 13:
        m_titleLabel->setText(Fnd::Str("MyCard"));
        break;
    case 14:
        m_titleLabel->setText(Fnd::Str("GASH"));
        break;
    case 301:
        m_titleLabel->setText(PayChannelCode::payTypeText(18));
        break;
    // Other states keep the previous heading, but the list is still reloaded.
    default:
        break;
    }
    m_tableView->reloadData();
}

void RechargeChannelSheet::show()
{
    setHidden(false);
    const double W = frame().width();
    const double H = frame().height();
    auto panel = m_panel;
    UI::View::animate(0.25, [panel, W, H] { panel->setFrame({ 0, H - panelHeight, W, panelHeight }); });
}

void RechargeChannelSheet::hide(bool reset)
{
    // The state is cleared before `onClose` runs, so the callback already reads 0. Nothing is
    // reloaded here, so the old rows stay visible while the panel slides out. Without `reset` the
    // state survives and `show` can bring the same list back.
    if (reset) {
        m_state = 0;
        if (onClose)
            onClose();
    }
    const double W = frame().width();
    const double H = frame().height();
    auto panel = m_panel;
    std::weak_ptr<RechargeChannelSheet> weak = sharedAs<RechargeChannelSheet>();
    UI::View::animate(
        0.25, [panel, W, H] { panel->setFrame({ 0, H, W, panelHeight }); },
        [weak](bool) {
            if (auto self = weak.lock())
                self->setHidden(true);
        });
}

// An unset `rows` gives an empty list, since calling an empty std::function would throw. The table
// asks for count, height and cell separately, so `rows` must answer alike between reloads.
std::vector<std::string> RechargeChannelSheet::currentRows() const { return rows ? rows(m_state) : std::vector<std::string>(); }

std::int64_t RechargeChannelSheet::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(currentRows().size());
}

std::shared_ptr<UI::TableViewCell> RechargeChannelSheet::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<RechargePayTypeCell>(table.dequeueReusableCellWithIdentifier(RechargePayTypeCell::reuseIdentifier));
    if (!cell)
        cell = RechargePayTypeCell::initWithReuseIdentifier(RechargePayTypeCell::reuseIdentifier);
    const auto list = currentRows();
    if (!list.empty())
        cell->setShowDate(list, static_cast<std::int32_t>(indexPath.row), m_state != 2);
    return cell;
}

std::optional<double> RechargeChannelSheet::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    const auto count = currentRows().size();
    if (count == 0)
        return 0.0;
    // Scrolling is off, so the rows have to fit into 270 points. Three rows get 270 / 5 = 54 each
    // and leave space below; six get 270 / 6 = 45 and fill the list.
    return listHeight / static_cast<double>(std::max<std::size_t>(count, 5));
}

void RechargeChannelSheet::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    // The sheet stays open after a choice; hiding it is left to the callback's owner.
    if (onSelect)
        onSelect(indexPath.row);
}
