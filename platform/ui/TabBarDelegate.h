#pragma once

namespace UI {

class TabBar;
class TabBarItem;

// Told of every tap on a tab bar item, whether or not it selects the item. The tab bar
// controller is its bar's delegate; subclasses override this.
class TabBarDelegate {
public:
    virtual ~TabBarDelegate() = default;
    virtual void tabBarDidSelectItem(TabBar&, TabBarItem&) { }
};

}
