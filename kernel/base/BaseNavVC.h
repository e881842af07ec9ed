#pragma once

#include "platform/ui/NavigationController.h"

#include <memory>

// The navigation stack of the tabs and of presented screens: a white bar with a dark bold
// title, a back button on every pushed screen (which then hides the tab bar), and the
// swipe-back gesture enabled exactly when there is a screen to go back to.
class BaseNavVC : public UI::NavigationController {
public:
    UI_OBJECT_IDENTITY(BaseNavVC, UI::NavigationController)
    static std::shared_ptr<BaseNavVC> make(const std::shared_ptr<UI::ViewController>& root = nullptr)
    {
        return makeWithRoot<BaseNavVC>(root);
    }

    void viewDidLoad() override;
    void pushViewController(const std::shared_ptr<UI::ViewController>& controller, bool animated) override;
    bool navigationBarShouldPushItem(UI::NavigationBar& bar, UI::NavigationItem& item) override;
    void navigationBarDidPopItem(UI::NavigationBar& bar, UI::NavigationItem& item) override;

    // Takes down the busy indicator and pops (animated).
    void pop();
};
