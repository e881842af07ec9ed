#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/Geometry.h"
#include "platform/ui/Responder.h"

#include <functional>
#include <memory>
#include <vector>

namespace UI {

class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;
class View;
class Window;

enum class ModalPresentationStyle { FullScreen, OverFullScreen, PageSheet, Automatic };

// A screen: owns its root view, made on first access with the window's bounds (loadView),
// then viewDidLoad. Containers (navigation, tab bar) own their children; a presenter owns
// the controller it presents. The root view's next responder is the controller; the
// controller's next responder is its parent, else its presenter, else its view's superview.
//
// Appearance: will/did appear and disappear come through begin/endAppearanceTransition,
// which containers forward to their visible children; a call that repeats the current
// direction does nothing.
//
// Presentation: present() shows the controller full screen in a container view added to the
// window after the root view. Animated presentations slide up over presentationDuration
// seconds (dismissals slide down); alerts fade in and out over fadeDuration. Alerts and the
// over-full-screen style leave the presenter's appearance alone (it stays on screen).
// Completions, did-appear and did-disappear come after the transition; not animated: on the
// same turn. A presentation from a controller that already presents is ignored and logged.
class ViewController : public Responder {
public:
    static constexpr double presentationDuration = 0.4;
    static constexpr double fadeDuration = 0.25;

    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    UI_OBJECT(ViewController, Responder, "UIViewController")

    // Makes any controller class: alloc, then init().
    template<class T = ViewController>
    static std::shared_ptr<T> makeController()
    {
        auto controller = alloc<T>();
        controller->init();
        return controller;
    }

    ViewController();
    ~ViewController() override;
    // The init step; subclasses call the base first.
    virtual void init() { }
    void dealloc() override;

    std::shared_ptr<ViewController> sharedController()
    {
        return sharedAs<ViewController>();
    }

    // The root view, loaded on first access.
    const std::shared_ptr<View>& view();
    const std::shared_ptr<View>& viewIfLoaded() const { return m_view; }
    bool isViewLoaded() const { return m_view != nullptr; }
    void loadViewIfNeeded() { view(); }
    void setView(std::shared_ptr<View> view);
    // Makes the root view; the default is a plain view with the window's bounds.
    virtual void loadView();
    virtual void viewDidLoad() { }
    virtual void viewWillAppear(bool) { }
    virtual void viewDidAppear(bool) { }
    virtual void viewWillDisappear(bool) { }
    virtual void viewDidDisappear(bool) { }

    Appearance appearance() const { return m_appearance; }
    void beginAppearanceTransition(bool appearing, bool animated);
    // The orientations the screen may be shown in (InterfaceOrientation's mask; all but
    // upside down by default). While the screen on top allows landscape only, the window
    // turns to landscape.
    virtual unsigned supportedInterfaceOrientations() const;
    // The window turned to `size`: containers lay out their children, then tell them.
    virtual void viewWillTransitionToSize(Gfx::Size size);
    // Asks the key window again for the orientation of the screen on top (after that screen's
    // answer changed).
    static void attemptRotationToDeviceOrientation();
    void endAppearanceTransition();

    // The title also names the navigation item and the tab bar item.
    const Fnd::Str& title() const { return m_title; }
    virtual void setTitle(Fnd::Str title);
    const std::shared_ptr<NavigationItem>& navigationItem();
    const std::shared_ptr<TabBarItem>& tabBarItem();
    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBarWhenPushed; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBarWhenPushed = hides; }
    ModalPresentationStyle modalPresentationStyle() const { return m_modalPresentationStyle; }
    void setModalPresentationStyle(ModalPresentationStyle style) { m_modalPresentationStyle = style; }

    // Parent and children.
    std::shared_ptr<ViewController> parentViewController() const { return m_parent.lock(); }
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController*) { }
    virtual void didMoveToParentViewController(ViewController*) { }
    // The nearest ancestor of that kind (not this controller itself); null when none.
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;

    // Presentation. The presenting side is the outermost ancestor of the controller asked.
    void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
        std::function<void()> completion = {});
    // On a presenter: dismisses what it presents and everything above; on a presented
    // controller (or a child of one): dismisses it.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const;
    std::shared_ptr<ViewController> presentingViewController() const;
    // The container view that holds this presented controller's view; null when not presented.
    std::shared_ptr<View> presentationContainer() const { return m_container.lock(); }

    std::shared_ptr<Responder> nextResponder() const override;

protected:
    // Controllers whose appearance follows this one's (containers: the visible child).
    virtual std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const;
    // Alerts fade in and out instead of sliding.
    virtual bool presentsWithFade() const { return false; }
    // The outermost ancestor: the side that presents.
    ViewController* presentationRoot();
    const ViewController* presentationRoot() const;

private:
    void attachView(const std::shared_ptr<View>& view);
    void dismissPresented(bool animated, std::function<void()> completion);

    std::shared_ptr<View> m_view;
    Fnd::Str m_title;
    std::shared_ptr<NavigationItem> m_navigationItem;
    std::shared_ptr<TabBarItem> m_tabBarItem;
    std::weak_ptr<ViewController> m_parent;
    std::vector<std::shared_ptr<ViewController>> m_children;
    std::shared_ptr<ViewController> m_presented;
    std::weak_ptr<ViewController> m_presenting;
    std::weak_ptr<View> m_container;
    std::vector<std::shared_ptr<ViewController>> m_appearanceChildren;
    Appearance m_appearance { Appearance::Disappeared };
    ModalPresentationStyle m_modalPresentationStyle { ModalPresentationStyle::FullScreen };
    bool m_hidesBottomBarWhenPushed { false };
    bool m_loadingView { false };
    bool m_appearanceAnimated { false };
};

// The window's root view controller: the window owns it and shows its view as its first
// subview, filling the window.
void setRootViewController(Window& window, const std::shared_ptr<ViewController>& controller);
std::shared_ptr<ViewController> rootViewController(const Window& window);

}
