#pragma once

#include "platform/ui/NavigationBarDelegate.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

namespace UI {

class NavigationBar;
class ScreenEdgePanGestureRecognizer;

// A stack of screens with a navigation bar. The top screen's view fills the controller's
// view; the bar lies over it at (0, S, W, 44) (S the status-bar height). With an opaque
// (not translucent) visible bar the screen starts under the bar instead.
//
// Push order: new viewDidLoad, old viewWillDisappear, new viewWillAppear, the transition,
// old viewDidDisappear, new viewDidAppear; pops mirror it. Animated pushes and pops slide
// over transitionDuration seconds; showing or hiding the bar animated takes
// barAnimationDuration. Not animated: everything on the same turn. Appearance calls are made
// only while the controller itself has appeared.
//
// The controller is its bar's delegate: the stack has changed when shouldPushItem and
// didPopItem are asked. Pops that would go below the root stop at the root.
class NavigationController : public ViewController, public NavigationBarDelegate {
public:
    static constexpr double transitionDuration = 0.35;
    static constexpr double barAnimationDuration = 0.2;

    UI_OBJECT_IDENTITY(NavigationController, ViewController, "UINavigationController")

    // Makes any navigation controller class with its root screen (may be null).
    template<class T = NavigationController>
    static std::shared_ptr<T> makeWithRoot(const std::shared_ptr<ViewController>& root)
    {
        auto controller = alloc<T>();
        controller->initWithRootViewController(root);
        return controller;
    }
    static std::shared_ptr<NavigationController> make(const std::shared_ptr<ViewController>& root = nullptr)
    {
        return makeWithRoot<NavigationController>(root);
    }

    NavigationController();
    ~NavigationController() override;
    // The init step: init(), then the root screen.
    virtual void initWithRootViewController(const std::shared_ptr<ViewController>& root);
    void loadView() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_stack; }
    std::shared_ptr<ViewController> topViewController() const { return m_stack.empty() ? nullptr : m_stack.back(); }
    // The top screen, or what it presents.
    std::shared_ptr<ViewController> visibleViewController() const;

    virtual void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // Null when only the root is left.
    virtual std::shared_ptr<ViewController> popViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
    // Pops until the controller is on top; nothing when it is not on the stack.
    std::vector<std::shared_ptr<ViewController>> popToViewController(const std::shared_ptr<ViewController>& controller,
        bool animated);
    // Pops until the screen at index is on top; an index below 0 means the root, one past the
    // top pops nothing.
    std::vector<std::shared_ptr<ViewController>> popToViewControllerAtIndex(long index, bool animated);
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);

    const std::shared_ptr<NavigationBar>& navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated);

    // The swipe back from the left edge; enabled by default; it pops when there is a screen
    // to go back to.
    const std::shared_ptr<ScreenEdgePanGestureRecognizer>& interactivePopGestureRecognizer();

    // A transition of this controller is running.
    bool isTransitioning() const { return m_transitions > 0; }

    // Lays out the bar and the top screen's view.
    void layoutContent();

    // Setting the title also names the tab bar item.
    void setTitle(Fnd::Str title) override;
    void viewWillTransitionToSize(Gfx::Size size) override;

protected:
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;

private:
    std::vector<std::shared_ptr<ViewController>> popToCount(size_t count, bool animated);
    void transition(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to, bool forward,
        bool animated, std::vector<std::shared_ptr<ViewController>> released);
    Gfx::Rect childFrame() const;
    void updateTabBar();
    void handleInteractivePop();

    std::vector<std::shared_ptr<ViewController>> m_stack;
    std::shared_ptr<NavigationBar> m_bar;
    std::shared_ptr<ScreenEdgePanGestureRecognizer> m_popRecognizer;
    bool m_barHidden { false };
    bool m_interactivePopRunning { false };
    int m_transitions { 0 };
};

}
