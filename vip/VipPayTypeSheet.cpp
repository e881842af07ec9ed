/*
 * Builds a dimmed full-screen layer with a panel that slides up from the bottom edge and lists pay
 * types in a table. initWithFrame asks the virtual hooks for the rows, the list height and the
 * extra button, then starts the slide-in itself, so a subclass must have its answers ready before
 * that call. A row tap ends in chosen and a tap beside the panel in blackPayTypeViewClick; both
 * are empty here, so a subclass decides when to call slideOut. slideOut hides the layer but leaves
 * the sheet in its superview.
 */
#include "vip/VipPayTypeSheet.h"

#include "screenparts/views/DetailViews.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "screenparts/payment/RechargePayTypeCell.h"

void VipPayTypeSheet::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::clear());
    // Filled before the table exists, because the row count, row height and cells are all read
    // from m_rows.
    m_rows = payTypeRows();
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double H = screen.height();
    m_selectPayTypeView = UI::View::make(Gfx::Rect { 0, 0, W, H });
    m_selectPayTypeView->setBackgroundColor(Gfx::Color::rgb(0x000000, 0));
    addSubview(m_selectPayTypeView);
    // The tap handler is held by a view this sheet owns, so a strong pointer in it would form a
    // cycle and keep the sheet alive for good.
    std::weak_ptr<VipPayTypeSheet> weak = sharedAs<VipPayTypeSheet>();
    auto area = UI::View::make(Gfx::Rect { 0, 0, W, H });
    area->setBackgroundColor(Gfx::Color::clear());
    area->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->blackPayTypeViewClick();
    }));
    m_selectPayTypeView->addSubview(area);

    // Starts with its top at y = H, just below the screen; on an 800-point screen showPayType
    // moves it from 800 to 420.
    m_selectPayTypeBackgroundView = DetailViews::box(m_selectPayTypeView.get(), { 0, H, W, panelHeight }, 0xFFFFFF);
    m_selectPayTypeBackgroundView->layer().setCornerRadius(10);
    m_selectPayTypeBackgroundView->layer().setMaskedCorners(UI::Layer::MinXMinY | UI::Layer::MaxXMinY);
    m_selectPayTypeBackgroundView->setClipsToBounds(true);
    auto& panel = *m_selectPayTypeBackgroundView;
    // Shown as stored, whatever the user's language.
    DetailViews::label(&panel, { 0, 0, W, 55 }, Fnd::Str("选择支付方式"), Gfx::Font::boldSystem(screen.fit(18)), 0x323233,
        Gfx::TextAlignment::Center);
    // With the default list height of 270 the table ends at 55 + 270 = 325, where the second line
    // is drawn, leaving 55 points for the button. That line stays at 325 when a subclass returns
    // another height.
    m_payTypeTableView = UI::TableView::make({ 0, 55, W, listHeight() });
    m_payTypeTableView->setScrollEnabled(false);
    m_payTypeTableView->setBackgroundColor(Gfx::Color::rgb(0xF5F5F5));
    m_payTypeTableView->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    m_payTypeTableView->setDataSource(sharedAs<VipPayTypeSheet>());
    m_payTypeTableView->setDelegate(sharedAs<VipPayTypeSheet>());
    panel.addSubview(m_payTypeTableView);
    addPanelButton(panel);
    // The lines go in after the table, which also starts at 55 and would otherwise cover the first
    // one.
    DetailViews::box(&panel, { 0, 55, W, 1 }, 0xEEEEEE);
    DetailViews::box(&panel, { 0, 325, W, 1 }, 0xEEEEEE);
    m_selectPayTypeView->setHidden(true);
    showPayType();
}

void VipPayTypeSheet::showPayType()
{
    m_selectPayTypeView->setHidden(false);
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    auto panel = m_selectPayTypeBackgroundView;
    auto layer = m_selectPayTypeView;
    const double alpha = dimming();
    UI::View::animate(0.25, [panel, layer, W, H, alpha] {
        panel->setFrame({ 0, H - panelHeight, W, panelHeight });
        layer->setBackgroundColor(Gfx::Color::rgb(0x000000, alpha));
    });
}

// The layer is hidden only in the completion, since hiding it earlier would cut off the slide. The
// closures hold the panel and layer themselves, not the sheet, and an empty `done` is allowed.
void VipPayTypeSheet::slideOut(std::function<void()> done)
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    auto panel = m_selectPayTypeBackgroundView;
    auto layer = m_selectPayTypeView;
    UI::View::animate(
        0.25,
        [panel, layer, W, H] {
            panel->setFrame({ 0, H, W, panelHeight });
            layer->setBackgroundColor(Gfx::Color::rgb(0x000000, 0));
        },
        [layer, done = std::move(done)](bool) {
            layer->setHidden(true);
            if (done)
                done();
        });
}

std::int64_t VipPayTypeSheet::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(m_rows.size()); }

std::shared_ptr<UI::TableViewCell> VipPayTypeSheet::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<RechargePayTypeCell>(table.dequeueReusableCellWithIdentifier(RechargePayTypeCell::reuseIdentifier));
    if (!cell) {
        cell = RechargePayTypeCell::initWithReuseIdentifier(RechargePayTypeCell::reuseIdentifier);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    cell->setShowDate(m_rows, static_cast<int>(indexPath.row), true);
    return cell;
}

std::optional<double> VipPayTypeSheet::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    // All rows share one height that depends on their number. The table does not scroll, so rows
    // taller than listHeight allows would be out of reach.
    return RechargePayTypeCell::layoutHeight(m_rows.size());
}

void VipPayTypeSheet::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row >= 0 && indexPath.row < static_cast<std::int64_t>(m_rows.size()))
        chosen(m_rows[static_cast<std::size_t>(indexPath.row)]);
}
