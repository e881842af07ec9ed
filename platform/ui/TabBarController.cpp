#include "platform/ui/TabBarController.h"

#include "platform/foundation/Environment.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarControllerDelegate.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace UI {

TabBarController::TabBarController() = default;
TabBarController::~TabBarController() = default;

Gfx::Rect TabBarController::tabBarFrame() const
{
    double inset = Fnd::Environment::currentOrNull() ? Screen::main().bottomInset() : 0;
    Gfx::Rect area;
    if (auto& container = viewIfLoaded())
        area = container->bounds();
    else if (Fnd::Environment::currentOrNull())
        area = Screen::main().bounds();
    return { 0, area.height() - TabBar::barHeight - inset, area.width(), TabBar::barHeight + inset };
}

const std::shared_ptr<TabBar>& TabBarController::tabBar()
{
    if (!m_tabBar) {
        m_tabBar = TabBar::make(tabBarFrame());
        auto self = sharedAs<TabBarController>();
        m_tabBar->setDelegate(std::static_pointer_cast<TabBarDelegate>(self));
        std::weak_ptr<TabBarController> weak = self;
        m_tabBar->setSelectionHandler([weak](const std::shared_ptr<TabBarItem>& item) {
            if (auto controller = weak.lock())
                controller->handleTap(item);
        });
    }
    return m_tabBar;
}

void TabBarController::loadView()
{
    ViewController::loadView();
    auto& container = view();
    auto& bar = tabBar();
    bar->setFrame(tabBarFrame());
    container->addSubview(bar);
    if (auto selected = selectedViewController()) {
        auto& selectedView = selected->view();
        selectedView->setFrame(container->bounds());
        container->insertSubviewBelow(selectedView, bar);
    }
    updateTabBarVisibility();
}

void TabBarController::viewWillTransitionToSize(Gfx::Size size)
{
    if (auto& container = viewIfLoaded()) {
        tabBar()->setFrame(tabBarFrame());
        auto selected = selectedViewController();
        if (auto view = selected ? selected->viewIfLoaded() : nullptr; view && view->superview() == container)
            view->setFrame(container->bounds());
    }
    ViewController::viewWillTransitionToSize(size);
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const
{
    return m_selectedIndex < m_controllers.size() ? m_controllers[m_selectedIndex] : nullptr;
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated)
{
    std::vector<std::shared_ptr<ViewController>> list;
    for (auto& controller : controllers) {
        if (controller && std::find(list.begin(), list.end(), controller) == list.end())
            list.push_back(controller);
    }
    auto from = selectedViewController();
    for (auto& controller : m_controllers) {
        if (std::find(list.begin(), list.end(), controller) == list.end() && controller != from)
            controller->removeFromParentViewController();
    }
    for (auto& controller : list) {
        if (controller->parentViewController().get() != this)
            addChildViewController(controller);
    }
    m_controllers = std::move(list);
    std::vector<std::shared_ptr<TabBarItem>> items;
    for (auto& controller : m_controllers)
        items.push_back(controller->tabBarItem());
    tabBar()->setItems(items, animated);

    if (m_controllers.empty())
        m_selectedIndex = notFound;
    else if (m_selectedIndex >= m_controllers.size())
        m_selectedIndex = 0;
    auto to = selectedViewController();
    if (from && std::find(m_controllers.begin(), m_controllers.end(), from) == m_controllers.end()) {
        showSelected(from, to);
        from->removeFromParentViewController();
    } else if (from != to) {
        showSelected(from, to);
    }
    m_tabBar->setSelectedItem(to ? to->tabBarItem() : nullptr);
    updateTabBarVisibility();
}

void TabBarController::setSelectedIndex(size_t index)
{
    if (index >= m_controllers.size() || index == m_selectedIndex)
        return;
    auto from = selectedViewController();
    m_selectedIndex = index;
    auto to = selectedViewController();
    showSelected(from, to);
    tabBar()->setSelectedItem(to->tabBarItem());
    updateTabBarVisibility();
}

void TabBarController::showSelected(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to)
{
    auto& container = viewIfLoaded();
    if (!container)
        return;
    bool onScreen = appearance() == Appearance::Appeared;
    if (onScreen) {
        if (from)
            from->beginAppearanceTransition(false, false);
        if (to)
            to->beginAppearanceTransition(true, false);
    }
    if (to) {
        auto& toView = to->view();
        toView->setFrame(container->bounds());
        container->insertSubviewBelow(toView, tabBar());
    }
    if (from && from != to) {
        if (auto& fromView = from->viewIfLoaded(); fromView && fromView->superview() == container)
            fromView->removeFromSuperview();
    }
    if (onScreen) {
        if (from)
            from->endAppearanceTransition();
        if (to)
            to->endAppearanceTransition();
    }
}

void TabBarController::handleTap(const std::shared_ptr<TabBarItem>& item)
{
    auto it = std::find_if(m_controllers.begin(), m_controllers.end(),
        [&](const std::shared_ptr<ViewController>& controller) { return controller->tabBarItem() == item; });
    if (it == m_controllers.end())
        return;
    auto controller = *it;
    auto delegate = m_delegate.lock();
    if (delegate && !delegate->tabBarControllerShouldSelect(*this, *controller))
        return;
    size_t index = static_cast<size_t>(it - m_controllers.begin());
    if (index == m_selectedIndex) {
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(controller))
            navigation->popToRootViewController(true);
    } else {
        setSelectedIndex(index);
    }
    if (delegate)
        delegate->tabBarControllerDidSelect(*this, *controller);
}

void TabBarController::updateTabBarVisibility()
{
    if (!m_tabBar)
        return;
    bool hide = false;
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(selectedViewController())) {
        auto& stack = navigation->viewControllers();
        hide = stack.size() > 1 && stack.back()->hidesBottomBarWhenPushed();
    }
    m_tabBar->setHidden(hide);
}

std::vector<std::shared_ptr<ViewController>> TabBarController::childrenForAppearance() const
{
    if (auto selected = selectedViewController())
        return { selected };
    return {};
}

}
