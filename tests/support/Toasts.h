#pragma once

#include <memory>
#include <string>
#include <vector>

namespace UI {
class View;
class Window;
}

namespace TestSupport {

// Toasts are boxes laid straight on the window, beside the root controller's view, each
// holding one label.
std::vector<std::shared_ptr<UI::View>> toastBoxes(const UI::Window& window);
// The text of a toast box's label.
std::string toastText(const UI::View& box);
// The texts of the toasts on the window, oldest first.
std::vector<std::string> toastTexts(const UI::Window& window);
// Takes every toast off the window.
void removeToasts(const UI::Window& window);

}
