#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace UI {
class Button;
class View;
class Window;
}

namespace Desk {

// The edit menu shown over a text input by a long press or a right click: a row of items
// ("选择", "全选", "剪切", "拷贝", "粘贴", those that apply) above the input (below it when
// there is no room). Tapping an item closes the menu and does it; a tap anywhere else only
// closes it. Main thread only.
class EditMenu {
public:
    static constexpr const char* selectTitle = "选择";
    static constexpr const char* selectAllTitle = "全选";
    static constexpr const char* cutTitle = "剪切";
    static constexpr const char* copyTitle = "拷贝";
    static constexpr const char* pasteTitle = "粘贴";

    struct Item {
        std::string title;
        std::function<void()> action;
    };

    // Adds the menu with `items` (not empty) to the window over `target` and returns it.
    static std::shared_ptr<UI::View> show(UI::Window& window, UI::View& target, std::vector<Item> items);
    // The menu shown in the window, or null.
    static std::shared_ptr<UI::View> shownIn(const UI::Window& window);
    // The titles of a menu's items, in order.
    static std::vector<std::string> titles(const UI::View& menu);
    // The item of a menu with that title, or null.
    static std::shared_ptr<UI::Button> item(const UI::View& menu, const std::string& title);
};

}
