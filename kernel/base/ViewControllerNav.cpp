/*
 * Finds a screen's navigation controller by testing its dynamic type, descending through tab bar
 * controllers.
 */
#include "kernel/base/ViewControllerNav.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

std::shared_ptr<UI::NavigationController> myNavigationController(const std::shared_ptr<UI::ViewController>& controller)
{
    if (!controller)
        return nullptr;
    if (auto navigation = std::dynamic_pointer_cast<UI::NavigationController>(controller))
        return navigation;
    // The selected screen may itself be a navigation controller, hence the recursion; a null
    // selection ends at the first check.
    if (auto tabs = std::dynamic_pointer_cast<UI::TabBarController>(controller))
        return myNavigationController(tabs->selectedViewController());
    return controller->navigationController();
}
