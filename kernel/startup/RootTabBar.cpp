/*
 * Finds the root tab bar from two sources: the delegate's kbVC first, then the bar that last
 * called becomeCurrent.
 */
#include "kernel/startup/RootTabBar.h"

#include "kernel/startup/AppDelegate.h"
#include "platform/foundation/Environment.h"

namespace {

// The last root tab bar whose view loaded, one per Environment.
struct RootTabBarLastLoaded {
    explicit RootTabBarLastLoaded(Fnd::Environment&) { }
    // Weak, so this record does not keep a tab bar alive; once the bar is destroyed, lock() gives
    // null.
    std::weak_ptr<RootTabBar> root;
};

}

std::shared_ptr<RootTabBar> RootTabBar::current()
{
    auto* environment = Fnd::Environment::currentOrNull();
    if (!environment)
        return nullptr;
    if (environment->has<AppDelegate>() && AppDelegate::shared().kbVC)
        return AppDelegate::shared().kbVC;
    return environment->get<RootTabBarLastLoaded>().root.lock();
}

void RootTabBar::becomeCurrent()
{
    Fnd::Environment::current().get<RootTabBarLastLoaded>().root = sharedAs<RootTabBar>();
}
