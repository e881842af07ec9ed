/*
 * Builds a popup row of buttons inside a full-window button, and finds it again later by walking
 * the view tree. No menu state is kept here: the window's subviews hold the menu, an accessibility
 * identifier marks it, and the lookups depend on the nesting of layer, row and buttons that show()
 * creates.
 */
#include "platform/desktop/EditMenu.h"

#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace Desk {

namespace {

    constexpr const char* deskEditMenuIdentifier = "editMenu";

}

std::shared_ptr<UI::View> EditMenu::show(UI::Window& window, UI::View& target, std::vector<Item> items)
{
    constexpr double itemWidth = 56;
    constexpr double itemHeight = 36;
    constexpr double gap = 6;

    // A clear layer over the whole window: a tap outside the items closes the menu.
    auto menu = UI::Button::make(window.bounds());
    menu->setAccessibilityIdentifier(Fnd::Str(deskEditMenuIdentifier));
    // The buttons' actions hold the menu weakly, since a strong pointer stored inside its own view
    // tree would keep it alive for good.
    std::weak_ptr<UI::View> weakMenu = menu;
    menu->addAction([weakMenu] {
        if (auto shown = weakMenu.lock())
            shown->removeFromSuperview();
    },
        UI::ControlEventTouchUpInside);

    Gfx::Rect over = target.convertRectTo(target.bounds(), &window);
    Gfx::Rect room = window.bounds();
    const double rowWidth = itemWidth * static_cast<double>(items.size());
    // Centred on the target, then kept inside the window: five items make 280, so in a 320 wide
    // window a target centred at 300 gives 160, clamped to 40. The inner max keeps the upper bound
    // from going below 0 when the row is wider than the window.
    double x = std::clamp(over.midX() - rowWidth / 2, 0.0, std::max(0.0, room.width() - rowWidth));
    double y = over.minY() - gap - itemHeight;
    if (y < 0)
        y = over.maxY() + gap;
    auto row = UI::View::make({ x, y, rowWidth, itemHeight });
    row->setBackgroundColor(Gfx::Color::white(0.1, 0.9));
    row->layer().setCornerRadius(6);
    row->setClipsToBounds(true);
    for (size_t i = 0; i < items.size(); ++i) {
        auto item = UI::Button::make({ itemWidth * static_cast<double>(i), 0, itemWidth, itemHeight });
        item->setTitle(Fnd::Str(items[i].title));
        item->setTitleColor(Gfx::Color::whiteColor());
        item->addAction([weakMenu, action = std::move(items[i].action)] {
            // Closing comes before the action, so shownIn() no longer finds this menu while the
            // action runs.
            if (auto shown = weakMenu.lock())
                shown->removeFromSuperview();
            action();
        },
            UI::ControlEventTouchUpInside);
        row->addSubview(item);
    }
    menu->addSubview(row);
    window.addSubview(menu);
    return menu;
}

std::shared_ptr<UI::View> EditMenu::shownIn(const UI::Window& window)
{
    for (auto& view : window.subviews()) {
        // Only direct subviews of the window are compared.
        if (view->accessibilityIdentifier().utf8() == deskEditMenuIdentifier)
            return view;
    }
    return nullptr;
}

std::vector<std::string> EditMenu::titles(const UI::View& menu)
{
    std::vector<std::string> found;
    for (auto& row : menu.subviews()) {
        for (auto& view : row->subviews()) {
            if (auto item = std::dynamic_pointer_cast<UI::Button>(view))
                found.push_back(item->titleForState(UI::ControlStateNormal).utf8());
        }
    }
    return found;
}

std::shared_ptr<UI::Button> EditMenu::item(const UI::View& menu, const std::string& title)
{
    for (auto& row : menu.subviews()) {
        for (auto& view : row->subviews()) {
            auto item = std::dynamic_pointer_cast<UI::Button>(view);
            // With equal titles the first in row order wins.
            if (item && item->titleForState(UI::ControlStateNormal).utf8() == title)
                return item;
        }
    }
    return nullptr;
}

}
