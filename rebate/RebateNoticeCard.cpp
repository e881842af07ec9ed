/*
 * Supplies the building blocks of a notice card as static helpers that share no state. An owner
 * first calls card with its full-screen sheet, then passes the returned view to the others, which
 * add their pieces to it. titleBand and divider measure from the card's width, so its frame must
 * be set before they run. Views are stacked in call order, later ones on top.
 */
#include "rebate/RebateNoticeCard.h"

#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

std::shared_ptr<UI::View> RebateNoticeCard::card(UI::View& sheet, double height)
{
    sheet.setBackgroundColor(Gfx::Color::black().withAlpha(0.4));
    // Size and position come from the screen, not from `sheet`, so the card is centred only when
    // the sheet covers the screen. A 300-high card on a 640-high screen starts at y 170.
    auto made = DetailViews::box(&sheet, { 20, (UI::Screen::main().height() - height) / 2, UI::Screen::main().width() - 40, height }, 0xFFFFFF);
    DetailViews::round(*made, 5);
    return made;
}

std::shared_ptr<UI::Label> RebateNoticeCard::titleBand(UI::View& card, const Fnd::Str& title, std::shared_ptr<const Gfx::Image> icon)
{
    const double w = card.frame().width();
    auto band = DetailViews::label(&card, { 0, 0, w, 40 }, Fnd::Str("         " + title.utf8()), Gfx::Font::boldSystem(18), 0xFFFFFF,
        Gfx::TextAlignment::Center);
    band->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    // Added after the band so that it draws over the band's blue. On a 375-wide screen the card is
    // 335 wide and the icon starts at x 117.5; the blanks before the title push the centred text
    // right to make room.
    DetailViews::picture(&card, { w / 2 - 50, 10, 20, 20 }, std::move(icon));
    return band;
}

// Comes without a parent and at the origin, for owners that place it themselves; addPoint is the
// shortcut that does both.
std::shared_ptr<UI::View> RebateNoticeCard::createPoint()
{
    auto point = UI::View::make(Gfx::Rect { 0, 0, 6, 6 });
    point->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    DetailViews::round(*point, 3);
    return point;
}

void RebateNoticeCard::addPoint(UI::View& card, double y)
{
    auto point = createPoint();
    point->setFrame({ 20, y, 6, 6 });
    card.addSubview(point);
}

std::shared_ptr<UI::View> RebateNoticeCard::divider(UI::View& card, double y)
{
    auto line = UI::View::make(Gfx::Rect { 20, y, card.frame().width() - 40, 1 });
    card.addSubview(line);
    ToolClass::addBorderToLayer(line, ToolClass::colorWithHex(0xEEEEEE));
    return line;
}

std::shared_ptr<UI::Label> RebateNoticeCard::label(UI::View& card, const Gfx::Rect& frame, const Fnd::Str& text, const Gfx::Font& font,
    std::uint32_t color, int lines, Gfx::TextAlignment alignment)
{
    auto made = DetailViews::label(&card, frame, text, font, color, alignment);
    made->setNumberOfLines(lines);
    return made;
}

std::shared_ptr<UI::Button> RebateNoticeCard::bottomButton(
    UI::View& card, const Gfx::Rect& frame, const Fnd::Str& title, std::uint32_t color, std::function<void()> action)
{
    auto button = DetailViews::button(&card, frame, title, Gfx::Font::system(15), color, std::move(action));
    // Added after the button, since a line beneath it could be hidden by the button's background.
    DetailViews::box(&card, { frame.x(), frame.y(), frame.width(), 0.5 }, 0xEEEEEE);
    return button;
}
