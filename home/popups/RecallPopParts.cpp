/*
 * Gives pop-ups a shared full-screen dimming button and a shared way to be hidden and removed.
 */
#include "home/popups/RecallPopParts.h"

#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

// The button goes above the subviews already there, so add it before the pop-up's card.
std::shared_ptr<UI::Button> RecallPopParts::addDimButton(
    UI::View& popUp, double alpha, std::weak_ptr<const void> target, std::function<void()> action)
{
    auto& screen = UI::Screen::main();
    auto button = UI::Button::make({ 0, 0, screen.width(), screen.height() });
    button->setBackgroundColor(Gfx::Color::rgb(0x000000, alpha));
    button->addTarget(std::move(target), std::move(action), UI::ControlEventTouchUpInside);
    popUp.addSubview(button);
    return button;
}

void RecallPopParts::close(UI::View& popUp)
{
    popUp.setHidden(true);
    popUp.removeFromSuperview();
}
