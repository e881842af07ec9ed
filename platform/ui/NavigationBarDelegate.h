#pragma once

namespace UI {

class NavigationBar;
class NavigationItem;

// What a navigation bar asks and tells as its items change. The navigation controller is
// its bar's delegate; subclasses override these.
class NavigationBarDelegate {
public:
    virtual ~NavigationBarDelegate() = default;
    virtual bool navigationBarShouldPushItem(NavigationBar&, NavigationItem&) { return true; }
    virtual void navigationBarDidPushItem(NavigationBar&, NavigationItem&) { }
    virtual bool navigationBarShouldPopItem(NavigationBar&, NavigationItem&) { return true; }
    virtual void navigationBarDidPopItem(NavigationBar&, NavigationItem&) { }
};

}
