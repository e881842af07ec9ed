/*
 * Builds the shared pieces of a voucher pop-up: a clear list, its spacer and ticket cells, the
 * amount text and the close button. The functions keep no state; those that add a view attach it
 * to the given parent and also return it, so the caller can adjust it.
 */
#include "welfare/PopCouponParts.h"

#include "core/util/ToolClass.h"
#include "platform/foundation/Str.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

std::shared_ptr<UI::TableView> PopCouponParts::addList(UI::View& parent, const Gfx::Rect& frame)
{
    auto list = UI::TableView::make(frame, UI::TableViewStyle::Plain);
    list->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    list->setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
    list->setBackgroundColor(Gfx::Color::clear());
    parent.addSubview(list);
    return list;
}

double PopCouponParts::rowHeight()
{
    return UI::Screen::fitted(68);
}

std::shared_ptr<UI::TableViewCell> PopCouponParts::emptyCell(UI::TableView& table)
{
    // Null when no cell is waiting for reuse. The selection style is set just on creation, the
    // clear backgrounds on each call.
    auto cell = table.dequeueReusableCellWithIdentifier(emptyCellIdentifier);
    if (!cell) {
        cell = UI::TableViewCell::make(UI::TableViewCellStyle::Default, emptyCellIdentifier);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    cell->setBackgroundColor(Gfx::Color::clear());
    cell->contentView()->setBackgroundColor(Gfx::Color::clear());
    return cell;
}

// Adds a new image view on each call, so a second call on the same cell stacks another ticket. The
// ticket ends at 62 of the row's 68 units, which leaves a gap of 6 before the next row.
std::shared_ptr<UI::ImageView> PopCouponParts::addTicket(UI::TableViewCell& cell, const std::string& picture)
{
    cell.setBackgroundColor(Gfx::Color::clear());
    cell.contentView()->setBackgroundColor(Gfx::Color::clear());
    auto ticket = UI::ImageView::make(UI::Image::named(picture));
    ticket->setFrame({ UI::Screen::fitted(20), UI::Screen::fitted(2), UI::Screen::fitted(216), UI::Screen::fitted(60) });
    cell.contentView()->addSubview(ticket);
    return ticket;
}

Gfx::AttributedText PopCouponParts::amountText(const std::string& amount)
{
    // Length 1 from position 0: for "5" the text is "￥5" and only the "￥" gets this font.
    return ToolClass::labelFont(Fnd::Str("￥" + amount), Gfx::Font::system(UI::Screen::fitted(18)), 1, 0);
}

std::shared_ptr<UI::Button> PopCouponParts::addCloseButton(
    UI::View& parent, double bottom, std::weak_ptr<const void> target, std::function<void()> close)
{
    // Half of the 44-point size is taken off to centre it: in a parent 320 wide it starts at x
    // 138. `bottom` is measured in the parent's coordinates.
    auto button = UI::Button::make({ parent.bounds().width() / 2 - 22, bottom + 40, 44, 44 });
    button->setImage(UI::Image::named("xm_close"));
    button->addTarget(std::move(target), std::move(close), UI::ControlEventTouchUpInside);
    parent.addSubview(button);
    return button;
}
