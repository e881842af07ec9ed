/*
 * Runs the life of a screen: loading its view, moving it through appearance states, nesting it
 * under parents and presenting it over others. An appearance change is a pair of calls: begin sets
 * the in-between state and picks the children that follow, and end settles the state and forwards
 * to those same children. Presentation is recorded on the outermost ancestor, so a nested
 * controller and its containers share one answer. Presenting and dismissing both send the begin
 * calls first, then either finish at once or hand the end calls to an animation's completion.
 * Ownership runs down from parent to child and from presenter to presented; the links back up are
 * weak.
 */
#include "platform/ui/ViewController.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PresentationContainerView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace UI {

namespace {

// Picks the frame for a view nobody has sized: the key window's bounds, else the screen's. The
// environment is checked before the screen is touched, and without one the frame is empty.
Gfx::Rect controllerDefaultViewFrame()
{
    if (!Fnd::Environment::currentOrNull())
        return {};
    if (auto window = Screen::main().keyWindow())
        return window->bounds();
    return Screen::main().bounds();
}

}

ViewController::ViewController() = default;
ViewController::~ViewController() = default;

void ViewController::dealloc()
{
    // The container is a subview of the window, so dropping m_presented alone would leave it on
    // screen. It has to be looked up before the reset, while the presented controller is still
    // held.
    if (m_presented) {
        if (auto container = m_presented->presentationContainer())
            container->removeFromSuperview();
        m_presented.reset();
    }
    // The view may outlive this controller if someone else holds it, so its link back is cleared.
    if (m_view)
        m_view->setViewController({});
    Responder::dealloc();
}

const std::shared_ptr<View>& ViewController::view()
{
    // m_loadingView stops recursion: a loadView override that calls view() gets the still empty
    // pointer back instead of starting a second load.
    if (!m_view && !m_loadingView) {
        m_loadingView = true;
        loadView();
        // An override of loadView may return without setting a view; a plain one then takes its
        // place.
        if (!m_view)
            setView(View::make(controllerDefaultViewFrame()));
        // The flag drops before viewDidLoad, which can use view() freely because m_view is set by
        // now.
        m_loadingView = false;
        viewDidLoad();
    }
    return m_view;
}

void ViewController::loadView()
{
    setView(View::make(controllerDefaultViewFrame()));
}

// Swaps the root view and moves the controller link from the old view to the new one. The old view
// is not taken out of its superview. After setting null, the next view() call loads again and
// viewDidLoad runs again.
void ViewController::setView(std::shared_ptr<View> view)
{
    if (m_view == view)
        return;
    if (m_view)
        m_view->setViewController({});
    m_view = std::move(view);
    if (m_view)
        m_view->setViewController(sharedAs<Responder>());
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    if (appearing) {
        // Only a change of direction passes. The state is set before the callback below, so a
        // repeated call made from inside viewWillAppear returns here.
        if (m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing)
            return;
        loadViewIfNeeded();
        m_appearance = Appearance::Appearing;
        m_appearanceAnimated = animated;
        viewWillAppear(animated);
        // The screen on top may have changed.
        InterfaceOrientation::setNeedsUpdate();
    } else {
        if (m_appearance == Appearance::Disappeared || m_appearance == Appearance::Disappearing)
            return;
        m_appearance = Appearance::Disappearing;
        m_appearanceAnimated = animated;
        viewWillDisappear(animated);
    }
    // The list is taken after the callback, so children added in viewWillAppear take part. It is
    // stored so that the matching end call reaches the same children even if the hierarchy changes
    // in between.
    m_appearanceChildren = childrenForAppearance();
    for (auto& child : m_appearanceChildren)
        child->beginAppearanceTransition(appearing, animated);
}

unsigned ViewController::supportedInterfaceOrientations() const { return InterfaceOrientation::allButUpsideDown; }

void ViewController::viewWillTransitionToSize(Gfx::Size size)
{
    for (auto& child : m_children)
        child->viewWillTransitionToSize(size);
}

void ViewController::attemptRotationToDeviceOrientation() { InterfaceOrientation::setNeedsUpdate(); }

// Completes whichever direction was begun last, with the animated flag given then. In a settled
// state it does nothing, which lets callers send an end even when the matching begin was ignored.
void ViewController::endAppearanceTransition()
{
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_appearanceAnimated);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_appearanceAnimated);
        InterfaceOrientation::setNeedsUpdate();
    } else {
        return;
    }
    // The list moves to a local first, so a child's callback that starts a new transition here
    // cannot change the vector being walked.
    auto children = std::move(m_appearanceChildren);
    m_appearanceChildren.clear();
    for (auto& child : children)
        child->endAppearanceTransition();
}

// Picks children whose loaded view sits somewhere under this controller's view. It uses
// viewIfLoaded so that the question itself never loads a child's view.
std::vector<std::shared_ptr<ViewController>> ViewController::childrenForAppearance() const
{
    std::vector<std::shared_ptr<ViewController>> result;
    for (auto& child : m_children) {
        auto& childView = child->viewIfLoaded();
        if (m_view && childView && childView->isDescendantOfView(m_view.get()))
            result.push_back(child);
    }
    return result;
}

void ViewController::setTitle(Fnd::Str title)
{
    m_title = title;
    // navigationItem() creates the item if needed, but the tab bar item is updated only if it
    // exists; one made later takes m_title, which is already set.
    navigationItem()->setTitle(title);
    if (m_tabBarItem)
        m_tabBarItem->setTitle(title);
}

const std::shared_ptr<NavigationItem>& ViewController::navigationItem()
{
    if (!m_navigationItem)
        m_navigationItem = NavigationItem::make(m_title);
    return m_navigationItem;
}

const std::shared_ptr<TabBarItem>& ViewController::tabBarItem()
{
    if (!m_tabBarItem)
        m_tabBarItem = TabBarItem::make(m_title);
    return m_tabBarItem;
}

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child)
{
    if (!child || child.get() == this)
        return;
    if (child->parentViewController().get() == this)
        return;
    // Leaving the old parent first keeps the child in one children list at a time. The old
    // parent's removal reports a null parent before the new one is announced.
    child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    child->m_parent = sharedController();
    m_children.push_back(child);
}

void ViewController::removeFromParentViewController()
{
    auto parent = m_parent.lock();
    if (!parent)
        return;
    // The parent's list may hold the last owning reference, so this one keeps the object alive
    // through the erase and the callback after it.
    auto self = sharedController();
    m_parent.reset();
    std::erase(parent->m_children, self);
    didMoveToParentViewController(nullptr);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const
{
    // The walk follows parent links only, so a presented controller does not find the navigation
    // controller of its presenter.
    for (auto parent = m_parent.lock(); parent; parent = parent->m_parent.lock()) {
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(parent))
            return navigation;
    }
    return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const
{
    for (auto parent = m_parent.lock(); parent; parent = parent->m_parent.lock()) {
        if (auto tabs = std::dynamic_pointer_cast<TabBarController>(parent))
            return tabs;
    }
    return nullptr;
}

// Climbs parent links to the top. The result is a raw pointer that keeps nothing alive, so code
// that defers work takes sharedController() from it.
ViewController* ViewController::presentationRoot()
{
    ViewController* root = this;
    while (auto parent = root->m_parent.lock())
        root = parent.get();
    return root;
}

const ViewController* ViewController::presentationRoot() const
{
    return const_cast<ViewController*>(this)->presentationRoot();
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const
{
    return presentationRoot()->m_presented;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const
{
    return presentationRoot()->m_presenting.lock();
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
    std::function<void()> completion)
{
    // The refusals from here down return without running the completion.
    if (!controller)
        return;
    ViewController* root = presentationRoot();
    if (root->m_presented) {
        Fnd::log(std::string("ViewController: ") + className() + " already presents " + root->m_presented->className()
            + "; not presenting " + controller->className());
        return;
    }
    // The presented side must be free: not the presenter itself, not presented elsewhere and not a
    // child. That makes it its own presentation root, which dismissPresented relies on when it
    // follows m_presented from one to the next.
    if (controller.get() == root || controller->m_presenting.lock() || controller->parentViewController()) {
        Fnd::log(std::string("ViewController: ") + controller->className() + " is already shown; not presented again");
        return;
    }
    // viewIfLoaded keeps a refused call from loading the presenter's view.
    auto& rootView = root->viewIfLoaded();
    Window* window = rootView ? rootView->window() : nullptr;
    if (!window) {
        Fnd::log(std::string("ViewController: ") + className() + " is not in a window; cannot present "
            + controller->className());
        return;
    }
    auto presenter = root->sharedController();
    bool fade = controller->presentsWithFade();
    // Covering decides whether the presenter gets disappearance calls. Every style but
    // OverFullScreen covers, unless the controller fades.
    bool covers = !fade && controller->modalPresentationStyle() != ModalPresentationStyle::OverFullScreen;

    auto container = PresentationContainerView::make(window->bounds());
    container->setCoversWindow(covers);
    window->addSubview(container);
    // The links are set before view() below, so viewDidLoad can already ask for its presenter.
    root->m_presented = controller;
    controller->m_presenting = presenter;
    controller->m_container = container;

    auto& presentedView = controller->view();
    presentedView->setFrame(container->bounds());
    // The presenter's will-disappear comes before the new screen's will-appear, and the view joins
    // the container only after both.
    if (covers)
        presenter->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
    container->addSubview(presentedView);

    // The closure holds both controllers, so they live until the animation's completion has run.
    auto finish = [presenter, controller, covers, completion = std::move(completion)] {
        if (covers)
            presenter->endAppearanceTransition();
        controller->endAppearanceTransition();
        if (completion)
            completion();
    };
    if (!animated) {
        finish();
        return;
    }
    if (fade) {
        container->setAlpha(0);
        View::animate(fadeDuration, [container] { container->setAlpha(1); }, [finish](bool) { finish(); });
        return;
    }
    // The slide starts one container height lower: with a frame at y 0 and height 800, it begins
    // at y 800 and ends at 0.
    Gfx::Rect end = container->frame();
    Gfx::Rect start = end;
    start.origin.y += end.height();
    container->setFrame(start);
    View::animate(presentationDuration, [container, end] { container->setFrame(end); }, [finish](bool) { finish(); });
}

// What the root presents goes first; only when it presents nothing is the root itself dismissed,
// through its presenter. If A presents B and B presents C, the call on A removes B and C, on B
// removes just C, and on C removes C.
void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    ViewController* root = presentationRoot();
    if (root->m_presented) {
        root->dismissPresented(animated, std::move(completion));
        return;
    }
    if (auto presenter = root->m_presenting.lock()) {
        presenter->dismissPresented(animated, std::move(completion));
        return;
    }
    Fnd::log(std::string("ViewController: ") + className() + " neither presents nor is presented; nothing to dismiss");
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion)
{
    std::vector<std::shared_ptr<ViewController>> chain;
    // Collects the stack from the bottom up, so the last entry is the one on top.
    for (auto controller = m_presented; controller; controller = controller->m_presented)
        chain.push_back(controller);
    if (chain.empty())
        return;
    auto self = sharedController();
    auto top = chain.back();
    auto topContainer = top->presentationContainer();
    bool fade = top->presentsWithFade();

    // The links are cut before the callbacks, so these already see the stack as dismissed. The
    // chain vector now keeps the controllers alive.
    m_presented.reset();
    for (auto& controller : chain) {
        controller->m_presenting.reset();
        controller->m_presented.reset();
    }
    // Disappearance runs from the top down, then this controller appears. If it was never covered
    // it is still Appeared, and both its begin and its end do nothing.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->beginAppearanceTransition(false, animated);
    beginAppearanceTransition(true, animated);
    // Everything under the top one goes at once; the top one leaves with the transition.
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        if (auto container = chain[i]->presentationContainer())
            container->removeFromSuperview();
    }

    auto finish = [self, chain, topContainer, completion = std::move(completion)] {
        if (topContainer)
            topContainer->removeFromSuperview();
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            (*it)->endAppearanceTransition();
            (*it)->m_container.reset();
        }
        self->endAppearanceTransition();
        if (completion)
            completion();
    };
    // Without a container there is nothing to animate, so the end calls come at once.
    if (!animated || !topContainer) {
        finish();
        return;
    }
    if (fade) {
        View::animate(fadeDuration, [topContainer] { topContainer->setAlpha(0); }, [finish](bool) { finish(); });
        return;
    }
    Gfx::Rect end = topContainer->frame();
    end.origin.y += end.height();
    View::animate(presentationDuration, [topContainer, end] { topContainer->setFrame(end); }, [finish](bool) { finish(); });
}

std::shared_ptr<Responder> ViewController::nextResponder() const
{
    if (auto parent = m_parent.lock())
        return parent;
    if (auto presenter = m_presenting.lock())
        return presenter;
    if (m_view)
        return m_view->superview();
    return nullptr;
}

void setRootViewController(Window& window, const std::shared_ptr<ViewController>& controller)
{
    auto old = rootViewController(window);
    if (old == controller)
        return;
    // The old screen finishes its whole disappearance before the new one is installed. Its view is
    // removed only if it still sits directly in this window.
    if (old) {
        old->beginAppearanceTransition(false, false);
        if (auto& oldView = old->viewIfLoaded(); oldView && oldView->superview().get() == &window)
            oldView->removeFromSuperview();
        old->endAppearanceTransition();
    }
    window.setRootViewControllerObject(controller);
    if (!controller)
        return;
    auto& rootView = controller->view();
    rootView->setFrame(window.bounds());
    controller->beginAppearanceTransition(true, false);
    // Index 0 puts the root view beneath the window's other subviews, such as presentation
    // containers.
    window.insertSubview(rootView, 0);
    controller->endAppearanceTransition();
}

std::shared_ptr<ViewController> rootViewController(const Window& window)
{
    return std::dynamic_pointer_cast<ViewController>(window.rootViewControllerObject());
}

}
