#pragma once

#include <memory>

namespace UI {
class NavigationController;
class ViewController;
}

// The navigation controller a screen belongs to: the screen itself when it is one; for a tab
// bar controller, that of its selected screen; else the screen's navigation controller.
std::shared_ptr<UI::NavigationController> myNavigationController(const std::shared_ptr<UI::ViewController>& controller);
