/*
 * Finds the frontmost controller by two alternating walks: down through containers to the
 * innermost controller shown, then across to what that one presents, until nothing more is
 * presented. A window without a root gives null.
 */
#include "platform/ui/VisibleController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"

namespace UI {

namespace {

    std::shared_ptr<ViewController> visibleInside(std::shared_ptr<ViewController> controller)
    {
        while (controller) {
            std::shared_ptr<ViewController> inner;
            if (auto navigation = std::dynamic_pointer_cast<NavigationController>(controller))
                inner = navigation->topViewController();
            else if (auto tabs = std::dynamic_pointer_cast<TabBarController>(controller))
                inner = tabs->selectedViewController();
            // A container that gives no inner controller is itself the answer, so a null result
            // comes from null input alone.
            if (!inner)
                break;
            controller = std::move(inner);
        }
        return controller;
    }

}

std::shared_ptr<ViewController> visibleViewController(const Window& window)
{
    auto controller = visibleInside(rootViewController(window));
    while (controller) {
        auto presented = controller->presentedViewController();
        if (!presented)
            break;
        controller = visibleInside(std::move(presented));
    }
    return controller;
}

}
