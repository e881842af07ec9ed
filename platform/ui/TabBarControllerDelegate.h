#pragma once

namespace UI {

class TabBarController;
class ViewController;

// Decides whether a tapped tab is selected and hears about selections made by taps.
class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool tabBarControllerShouldSelect(TabBarController&, ViewController&) { return true; }
    virtual void tabBarControllerDidSelect(TabBarController&, ViewController&) { }
};

}
