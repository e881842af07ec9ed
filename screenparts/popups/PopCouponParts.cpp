/*
 * Builds the views that list pop-ups are put together from. The functions keep no state: each
 * view-adding one puts its piece on top of what its parent already holds and returns it, so the
 * order of calls decides what covers what. Ticket and main picture both go through addPicture,
 * while emptyCell takes its cell from the table's reuse pool.
 */
#include "screenparts/popups/PopCouponParts.h"

#include "kernel/util/ToolClass.h"
#include "platform/foundation/Str.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

std::shared_ptr<UI::View> PopCouponParts::addContainer(UI::View& popUp)
{
    // Sized from the screen, not from the pop-up's own bounds.
    auto container = UI::View::make(UI::Screen::main().bounds());
    popUp.addSubview(container);
    return container;
}

std::shared_ptr<UI::ImageView> PopCouponParts::addPicture(UI::View& parent, const std::string& name, const Gfx::Rect& frame)
{
    auto picture = UI::ImageView::make(UI::Image::named(name));
    picture->setFrame(frame);
    parent.addSubview(picture);
    return picture;
}

std::shared_ptr<UI::ImageView> PopCouponParts::addMainPicture(UI::View& parent, const std::string& name, double aspect, double middleY)
{
    const double width = UI::Screen::main().width();
    // On a screen 400 wide, aspect 1.2 and middleY 300 give a picture 360 by 432 at x 20, y 84.
    const double height = 0.9 * width * aspect;
    return addPicture(parent, name, { 0.05 * width, middleY - height / 2, 0.9 * width, height });
}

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
    // The identifier of its own keeps these blank cells apart from cells queued under other
    // identifiers, which may carry a ticket.
    auto cell = table.dequeueReusableCellWithIdentifier(emptyCellIdentifier);
    if (!cell) {
        cell = UI::TableViewCell::make(UI::TableViewCellStyle::Default, emptyCellIdentifier);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    // Outside the branch, so reused cells are cleared as well as new ones.
    cell->setBackgroundColor(Gfx::Color::clear());
    cell->contentView()->setBackgroundColor(Gfx::Color::clear());
    return cell;
}

std::shared_ptr<UI::ImageView> PopCouponParts::addTicket(UI::TableViewCell& cell, const std::string& picture)
{
    cell.setBackgroundColor(Gfx::Color::clear());
    cell.contentView()->setBackgroundColor(Gfx::Color::clear());
    // The ticket ends at 62u of the 68u row, which leaves a gap before the next one. Each call
    // adds another picture view to the cell.
    return addPicture(*cell.contentView(), picture,
        { UI::Screen::fitted(20), UI::Screen::fitted(2), UI::Screen::fitted(216), UI::Screen::fitted(60) });
}

Gfx::AttributedText PopCouponParts::amountText(const std::string& amount)
{
    return ToolClass::labelFont(Fnd::Str("￥" + amount), Gfx::Font::system(UI::Screen::fitted(18)), 1, 0);
}

std::shared_ptr<UI::Button> PopCouponParts::addCloseButton(
    UI::View& parent, double bottom, std::weak_ptr<const void> target, std::function<void()> close)
{
    // Uses the parent's width at the time of the call, so the parent must have its frame by then.
    // A parent 400 wide and bottom 500 put the button at x 178, y 540.
    auto button = UI::Button::make({ parent.bounds().width() / 2 - 22, bottom + 40, 44, 44 });
    button->setImage(UI::Image::named("xm_close"));
    button->addTarget(std::move(target), std::move(close), UI::ControlEventTouchUpInside);
    parent.addSubview(button);
    return button;
}
