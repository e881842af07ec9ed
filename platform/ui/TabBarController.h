#pragma once

#include "platform/ui/TabBarDelegate.h"
#include "platform/ui/ViewController.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace UI {

class TabBar;
class TabBarControllerDelegate;

// Screens behind tabs. The selected screen's view fills the controller's view; the tab bar
// lies over it at (0, H − 49 − B, W, 49 + B) (B the bottom inset), hidden while the selected
// screen is a navigation stack whose top screen (above the root) hides the bottom bar.
// A tap on a tab asks the delegate's shouldSelect; when it answers yes the tab is selected
// (a tap on the selected navigation stack pops it to its root) and didSelect follows. Every
// tap then reaches tabBarDidSelectItem, which subclasses override.
class TabBarController : public ViewController, public TabBarDelegate {
public:
    static constexpr size_t notFound = static_cast<size_t>(-1);

    UI_OBJECT(TabBarController, ViewController, "UITabBarController")

    TabBarController();
    ~TabBarController() override;
    void loadView() override;
    void viewWillTransitionToSize(Gfx::Size size) override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_controllers; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
    size_t selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(size_t index);
    std::shared_ptr<ViewController> selectedViewController() const;

    std::shared_ptr<TabBarControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    const std::shared_ptr<TabBar>& tabBar();
    // Shows or hides the bar by the selected screen's top screen.
    void updateTabBarVisibility();

protected:
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;

private:
    void handleTap(const std::shared_ptr<TabBarItem>& item);
    void showSelected(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to);
    Gfx::Rect tabBarFrame() const;

    std::vector<std::shared_ptr<ViewController>> m_controllers;
    std::shared_ptr<TabBar> m_tabBar;
    std::weak_ptr<TabBarControllerDelegate> m_delegate;
    size_t m_selectedIndex { notFound };
};

}
