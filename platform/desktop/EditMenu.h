#pragma once

#include <functional>
#include <memory>

namespace UI {
class Button;
class View;
class Window;
}

namespace Desk {

// The edit menu shown over a text input by a long press or a right click: a "粘贴" item above
// the input (below it when there is no room). Tapping the item closes the menu and pastes;
// a tap anywhere else only closes it. Main thread only.
class EditMenu {
public:
    static constexpr const char* pasteTitle = "粘贴";

    // Adds the menu to the window over `target` and returns it.
    static std::shared_ptr<UI::View> show(UI::Window& window, UI::View& target, std::function<void()> paste);
    // The "粘贴" item of a menu `show` returned, or null.
    static std::shared_ptr<UI::Button> pasteItem(const UI::View& menu);
};

}
