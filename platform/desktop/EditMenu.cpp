#include "platform/desktop/EditMenu.h"

#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace Desk {

std::shared_ptr<UI::View> EditMenu::show(UI::Window& window, UI::View& target, std::function<void()> paste)
{
    constexpr double itemWidth = 64;
    constexpr double itemHeight = 36;
    constexpr double gap = 6;

    // A clear layer over the whole window: a tap outside the item closes the menu.
    auto menu = UI::Button::make(window.bounds());
    std::weak_ptr<UI::View> weakMenu = menu;
    menu->addAction([weakMenu] {
        if (auto shown = weakMenu.lock())
            shown->removeFromSuperview();
    },
        UI::ControlEventTouchUpInside);

    Gfx::Rect over = target.convertRectTo(target.bounds(), &window);
    Gfx::Rect room = window.bounds();
    double x = std::clamp(over.midX() - itemWidth / 2, 0.0, std::max(0.0, room.width() - itemWidth));
    double y = over.minY() - gap - itemHeight;
    if (y < 0)
        y = over.maxY() + gap;
    auto item = UI::Button::make({ x, y, itemWidth, itemHeight });
    item->setTitle(Fnd::Str(pasteTitle));
    item->setTitleColor(Gfx::Color::whiteColor());
    item->setBackgroundColor(Gfx::Color::white(0.1, 0.9));
    item->layer().setCornerRadius(6);
    item->addAction([weakMenu, paste = std::move(paste)] {
        if (auto shown = weakMenu.lock())
            shown->removeFromSuperview();
        paste();
    },
        UI::ControlEventTouchUpInside);
    menu->addSubview(item);
    window.addSubview(menu);
    return menu;
}

std::shared_ptr<UI::Button> EditMenu::pasteItem(const UI::View& menu)
{
    for (auto& view : menu.subviews()) {
        auto item = std::dynamic_pointer_cast<UI::Button>(view);
        if (item && item->titleForState(UI::ControlStateNormal).utf8() == pasteTitle)
            return item;
    }
    return nullptr;
}

}
