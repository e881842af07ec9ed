/*
 * Assembles a pop-up from the veil inwards. addBox comes first, because the title and the action
 * button go into the box it returns and the close button is placed from that box's frame.
 */
#include "welfare/RecallPopParts.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

std::shared_ptr<UI::View> RecallPopParts::addBox(
    UI::View& veil, double width, double height, double aboveMiddle, const Gfx::Color& colour)
{
    veil.setBackgroundColor(Gfx::Color::rgb(0x000000, 0.5));
    // The veil needs its final size by now, as the position is computed once. With a veil of 375
    // by 667, a box 300 wide and `aboveMiddle` 180, the box starts at x 37.5, y 153.5. It is
    // centred vertically only if `aboveMiddle` is half its height.
    Gfx::Rect bounds = veil.bounds();
    auto box = UI::View::make({ (bounds.width() - width) / 2, bounds.height() / 2 - aboveMiddle, width, height });
    box->setBackgroundColor(colour);
    box->layer().setCornerRadius(12);
    veil.addSubview(box);
    return box;
}

std::shared_ptr<UI::Label> RecallPopParts::addTitle(
    UI::View& box, const Gfx::Rect& frame, const std::string& text, double fontSize, const Gfx::Color& colour)
{
    auto title = UI::Label::make(frame);
    title->setText(text);
    title->setFont(Gfx::Font::boldSystem(fontSize));
    title->setTextColor(colour);
    title->setTextAlignment(Gfx::TextAlignment::Center);
    box.addSubview(title);
    return title;
}

std::shared_ptr<UI::Button> RecallPopParts::addActionButton(UI::View& box, const Gfx::Rect& frame,
    const std::string& title, const Gfx::Color& colour, std::weak_ptr<const void> target, std::function<void()> action)
{
    auto button = UI::Button::make(frame);
    button->setTitle(title);
    button->setTitleColor(Gfx::Color::whiteColor());
    button->setBackgroundColor(colour);
    // Half the height makes the ends round: a 44-point button gets radius 22.
    button->layer().setCornerRadius(frame.height() / 2);
    button->addTarget(std::move(target), std::move(action), UI::ControlEventTouchUpInside);
    box.addSubview(button);
    return button;
}

std::shared_ptr<UI::Button> RecallPopParts::addCloseButton(
    UI::View& veil, const UI::View& box, std::weak_ptr<const void> target, std::function<void()> close)
{
    // The box must be a direct subview of the veil, so both share coordinates, and have its final
    // height, since the button does not follow later changes.
    auto button = UI::Button::make({ veil.bounds().width() / 2 - 16, box.frame().maxY() + 20, 32, 32 });
    button->setTitle("×");
    button->setTitleColor(Gfx::Color::whiteColor());
    button->addTarget(std::move(target), std::move(close), UI::ControlEventTouchUpInside);
    veil.addSubview(button);
    return button;
}
