/*
 * Builds, fills and closes a sheet that slides at the bottom of the screen and offers a choice of
 * currencies. build returns the views hidden and the panel parked off screen; the caller keeps
 * them, shows them and passes them back to close. The table asks the caller's data source for
 * rows, which can use currenciesFor to pick the list and cell to make each row. Nothing is stored
 * here between calls.
 */
#include "screenparts/payment/CurrencyCodeSheet.h"

#include "screenparts/views/EditionParts.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Str.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "screenparts/payment/TradeCurrencyCodeChoseCell.h"

namespace {

// The fallback covers both a table that is not loaded and one that is too short: index 28 needs at
// least 29 entries.
std::string currencySheetText(std::size_t index, const char* fallback)
{
    const auto& table = LanguageManage::shared().rechargeTextData;
    return table && index < table->size() ? (*table)[index] : std::string(fallback);
}

}

CurrencyCodeSheet::Views CurrencyCodeSheet::build(UI::View& host, std::weak_ptr<UI::TableViewDataSource> dataSource,
    std::weak_ptr<UI::TableViewDelegate> delegate, std::weak_ptr<const void> owner, std::function<void()> close)
{
    using E = EditionParts;
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    Views views;
    views.layer = UI::View::make({ 0, 0, W, H });
    views.layer->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.5));
    views.layer->setHidden(true);
    host.addSubview(views.layer);
    // The tap sits on a separate view behind the panel and not on the layer, so that a tap inside
    // the panel does not close the sheet.
    auto veil = UI::View::make({ 0, 0, W, H });
    // The gesture keeps its own copy of close, so the original can still be moved into the button
    // below. The weak owner is checked first, since close may use an owner that has gone.
    veil->addGestureRecognizer(UI::TapGestureRecognizer::make([owner, close](auto&) {
        if (owner.lock())
            close();
    }));
    views.layer->addSubview(veil);

    // On a screen 812 high the panel starts at y 812, just out of sight. close() slides it back to
    // the same place.
    views.panel = UI::View::make({ 0, H, W, height });
    views.panel->setBackgroundColor(Gfx::Color::whiteColor());
    views.panel->layer().setCornerRadius(10);
    // Only the top corners are rounded, and clipping keeps the title and the button inside that
    // shape.
    views.panel->layer().setMaskedCorners(UI::Layer::MinXMinY | UI::Layer::MaxXMinY);
    views.panel->setClipsToBounds(true);
    views.layer->addSubview(views.panel);
    auto title = UI::Label::make({ 0, 0, W, 55 });
    title->setText(Fnd::Str(currencySheetText(28, "选择货币类型")));
    title->setTextColor(ToolClass::colorWithHex(0x323233));
    title->setFont(Gfx::Font::boldSystem(E::s(18)));
    title->setTextAlignment(Gfx::TextAlignment::Center);
    views.panel->addSubview(title);
    for (double y : { 55.0, 465.0 }) {
        auto line = UI::View::make({ 0, y, W, 1 });
        line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
        views.panel->addSubview(line);
    }
    // Title 55, list 410 and button 55 add up to the panel's height of 520; changing one means
    // changing the others and the hairlines at 55 and 465.
    views.table = UI::TableView::make({ 0, 55, W, 410 });
    views.table->setDataSource(std::move(dataSource));
    views.table->setDelegate(std::move(delegate));
    // The list does not scroll, so its rows have to fit in the 410 given to it.
    views.table->setScrollEnabled(false);
    views.table->setBackgroundColor(ToolClass::colorWithHex(0xF5F5F5));
    views.table->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    views.panel->addSubview(views.table);
    auto closeButton = E::button({ 0, 465, W, 55 }, owner, std::move(close));
    closeButton->setTitle(Fnd::Str(currencySheetText(38, "关闭")));
    closeButton->setTitleColor(ToolClass::colorWithHex(0x8A9099));
    closeButton->titleLabel()->setFont(Gfx::Font::system(E::s(18)));
    views.panel->addSubview(closeButton);
    return views;
}

void CurrencyCodeSheet::close(const Views& views)
{
    // Closing a sheet that was never built does nothing.
    if (!views.layer)
        return;
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    auto panel = views.panel;
    auto layer = views.layer;
    // The layer is hidden on completion, because hiding it sooner would cut the slide short. The
    // lambdas hold shared pointers, so the views last until the animation ends even if the caller
    // drops its Views.
    UI::View::animate(0.25, [panel, W, H] { panel->setFrame({ 0, H, W, height }); }, [layer](bool) { layer->setHidden(true); });
}

std::shared_ptr<UI::TableViewCell> CurrencyCodeSheet::cell(
    UI::TableView& table, const UI::IndexPath& indexPath, const std::string& code, const std::vector<std::string>& currencies)
{
    auto row = std::dynamic_pointer_cast<TradeCurrencyCodeChoseCell>(table.dequeueReusableCellWithIdentifier(TradeCurrencyCodeChoseCell::reuseIdentifier));
    if (!row)
        row = TradeCurrencyCodeChoseCell::initWithReuseIdentifier(TradeCurrencyCodeChoseCell::reuseIdentifier);
    row->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    const std::size_t index = static_cast<std::size_t>(indexPath.row);
    if (index < currencies.size()) {
        row->setCellImage(code == "7" ? "recharge_type_21" : "recharge_type_unipin", Fnd::Str(currencies[index]));
        // True for the last row alone: with three currencies, index 2 gives 2 + 1 == 3.
        row->setCellLine(index + 1 == currencies.size());
        row->setShowDate(currencies.size());
    }
    return row;
}

// The result refers to one of the arguments or to a static empty list, not to a copy. The vectors
// passed in must outlive its use, so do not pass temporaries and keep the reference.
const std::vector<std::string>& CurrencyCodeSheet::currenciesFor(
    const std::string& code, const std::vector<std::string>& razerGold, const std::vector<std::string>& uniPin)
{
    static const std::vector<std::string> none;
    if (code == "7")
        return razerGold;
    if (code == "51")
        return uniPin;
    return none;
}
