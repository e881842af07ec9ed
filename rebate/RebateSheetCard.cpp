/*
 * Assembles a dialog card inside a sheet view and hands back a struct of pointers to its parts.
 * make comes first and records where the prompt ends; addList uses that to place the scrolling
 * list, and addRow then fills it through placeRow. The views belong to the sheet's view tree once
 * added, so the struct may be dropped after set-up.
 */
#include "rebate/RebateSheetCard.h"

#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

RebateSheetCard RebateSheetCard::make(UI::View& sheet, double height, const Fnd::Str& title, const Fnd::Str& prompt, double promptX,
    const Fnd::Str& left, const Fnd::Str& right, std::function<void()> leftAction, std::function<void()> rightAction)
{
    sheet.setBackgroundColor(Gfx::Color::black().withAlpha(0.4));
    // The width follows the sheet but the vertical centring follows the screen, so the sheet is
    // expected to start at the top of the screen and fill its height.
    const double w = sheet.frame().width() - 40;
    RebateSheetCard result;
    result.card = UI::View::make(Gfx::Rect { 20, (UI::Screen::main().height() - height) / 2, w, height });
    result.card->setBackgroundColor(Gfx::Color::whiteColor());
    result.card->layer().setCornerRadius(5);
    result.card->setClipsToBounds(true);
    sheet.addSubview(result.card);

    auto band = UI::View::make(Gfx::Rect { 0, 0, w, 40 });
    band->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    result.card->addSubview(band);
    // The 95 is icon 20, gap 5 and title 70, centred as one group: with w 335 the icon starts at
    // 120 and the title ends at 215, leaving 120 on either side.
    auto icon = UI::ImageView::make(Gfx::Rect { (w - 95) / 2, 10, 20, 20 });
    icon->setImage(UI::Image::named("qoa_msg_rule"));
    band->addSubview(icon);
    auto titleLab = UI::Label::make(Gfx::Rect { icon->frame().maxX() + 5, 0, 70, 40 });
    titleLab->setTextAlignment(Gfx::TextAlignment::Center);
    titleLab->setFont(Gfx::Font::system(16));
    titleLab->setTextColor(Gfx::Color::whiteColor());
    titleLab->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    titleLab->setText(title);
    band->addSubview(titleLab);

    auto promptLab = UI::Label::make(Gfx::Rect { promptX, 60, w, 15 });
    // promptX also picks the style: 0 gives a centred regular font, while another value gives a
    // bold one, left at its default alignment and starting at that x.
    if (promptX == 0)
        promptLab->setTextAlignment(Gfx::TextAlignment::Center);
    promptLab->setFont(promptX == 0 ? Gfx::Font::system(14) : Gfx::Font::boldSystem(14));
    promptLab->setTextColor(ToolClass::colorWithHex(0x232323));
    promptLab->setAttributedText(ToolClass::labelColor(prompt, ToolClass::colorWithHex(0xFF0000), 1, 0));
    result.card->addSubview(promptLab);
    // Always 75 here (60 + 15); addList counts its gap from this value.
    result.promptBottom = promptLab->frame().maxY();

    // Both buttons share this shape: half the card wide and 45 high along its bottom edge. It
    // captures locals by reference, so it must not outlive make.
    auto button = [&](double x, const Fnd::Str& text, std::uint32_t colour, std::function<void()> action) {
        auto made = UI::Button::make(Gfx::Rect { x, height - 45, w / 2, 45 });
        made->setBackgroundColor(Gfx::Color::whiteColor());
        made->setTitle(text);
        made->setTitleColor(ToolClass::colorWithHex(colour));
        made->titleLabel()->setFont(Gfx::Font::system(16));
        made->addAction(std::move(action), UI::ControlEventTouchUpInside);
        result.card->addSubview(made);
        return made;
    };
    result.leftBtn = button(0, left, 0x999999, std::move(leftAction));
    result.rightBtn = button(w / 2, right, 0x288DFF, std::move(rightAction));
    // The hairlines go in after the buttons, whose white backgrounds would otherwise cover them.
    auto line = UI::View::make(Gfx::Rect { 0, height - 45, w, 0.5 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    result.card->addSubview(line);
    auto split = UI::View::make(Gfx::Rect { w / 2, height - 45, 0.5, 45 });
    split->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    result.card->addSubview(split);
    return result;
}

// Must run before addRow, which needs `list` to exist. `rows` only sets the scrollable height, so
// adding more rows than announced puts the extra ones out of reach.
void RebateSheetCard::addList(double gap, double height, std::size_t rows)
{
    const double w = card->frame().width();
    list = UI::ScrollView::make(Gfx::Rect { 0, promptBottom + gap, w, height });
    list->setContentSize({ w, 50.0 * static_cast<double>(rows) });
    card->addSubview(list);
}

// Row 3 lies at y 150 to 190, leaving 10 points before row 4, and carries tag 103. The sheet's
// handler relies on that offset of 100 to find the index.
void RebateSheetCard::placeRow(UI::Button& row, std::size_t n, double radius, std::function<void()> tap)
{
    row.setFrame(Gfx::Rect { 22, 50.0 * static_cast<double>(n), card->frame().width() - 44, 40 });
    row.setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    row.layer().setCornerRadius(radius);
    row.setTag(100 + static_cast<std::int64_t>(n));
    // `tap` comes from addRow and holds the row weakly, as the row itself keeps the action.
    row.addAction(std::move(tap), UI::ControlEventTouchUpInside);
    list->addSubview(row.sharedAs<UI::View>());
}
