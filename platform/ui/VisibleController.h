#pragma once

#include <memory>

namespace UI {

class ViewController;
class Window;

// The controller whose screen is on top of the window: from the root through navigation
// tops and selected tabs, then through each presented controller the same way.
std::shared_ptr<ViewController> visibleViewController(const Window& window);

}
