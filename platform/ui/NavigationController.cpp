/*
 * Keeps three things in step: the stack of child screens, the bar's items and the view shown in
 * the container. Pushes, pops and whole-stack changes update m_stack first, then the bar, then the
 * tab bar, and normally end in transition(), which swaps the views, makes the appearance calls and
 * detaches screens that left. Before the view is loaded there is nothing to swap, so loadView()
 * later inserts whichever screen is on top. m_transitions counts the swaps in progress, and
 * layoutContent() leaves the top view's frame alone until it is back to zero.
 */
#include "platform/ui/NavigationController.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace UI {

namespace {

// Without a current Environment the height is 0 and Screen::main() is not touched, so a controller
// can be built before one exists.
double navigationStatusBarHeight()
{
    return Fnd::Environment::currentOrNull() ? Screen::main().statusBarHeight() : 0;
}

Gfx::Rect navigationOffsetRect(Gfx::Rect rect, double dx)
{
    rect.origin.x += dx;
    return rect;
}

}

NavigationController::NavigationController() = default;
NavigationController::~NavigationController() = default;

void NavigationController::initWithRootViewController(const std::shared_ptr<ViewController>& root)
{
    init();
    // The root goes through pushViewController, so subclasses see it as their first push.
    if (root)
        pushViewController(root, false);
}

// Creates the bar if nobody has asked for it yet; layoutContent() dereferences m_bar without a
// check once the container exists. The top screen goes below the bar so that the bar stays in
// front.
void NavigationController::loadView()
{
    ViewController::loadView();
    auto& container = view();
    container->addSubview(navigationBar());
    container->addGestureRecognizer(interactivePopGestureRecognizer());
    if (auto top = topViewController())
        container->insertSubviewBelow(top->view(), m_bar);
    layoutContent();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const
{
    if (auto presented = presentedViewController())
        return presented;
    return topViewController();
}

// Made on first use. sharedAs() relies on shared_from_this(), so this must not be called from a
// constructor. The delegate is set before the bar is handed out, so it is in place for the first
// item pushed.
const std::shared_ptr<NavigationBar>& NavigationController::navigationBar()
{
    if (!m_bar) {
        double width = Fnd::Environment::currentOrNull() ? Screen::main().width() : 0;
        m_bar = NavigationBar::make({ 0, navigationStatusBarHeight(), width, NavigationBar::barHeight });
        m_bar->setDelegate(std::static_pointer_cast<NavigationBarDelegate>(
            sharedAs<NavigationController>()));
        // The controller owns the bar and the bar owns this handler; a strong pointer here would
        // form a cycle and keep both alive.
        std::weak_ptr<NavigationController> weak = sharedAs<NavigationController>();
        m_bar->setBackHandler([weak] {
            if (auto navigation = weak.lock())
                navigation->popViewController(true);
        });
    }
    return m_bar;
}

const std::shared_ptr<ScreenEdgePanGestureRecognizer>& NavigationController::interactivePopGestureRecognizer()
{
    if (!m_popRecognizer) {
        m_popRecognizer = ScreenEdgePanGestureRecognizer::make();
        m_popRecognizer->setEdges(ScreenEdgePanGestureRecognizer::EdgeLeft);
        std::weak_ptr<NavigationController> weak = sharedAs<NavigationController>();
        m_popRecognizer->addTarget(weak, [weak] {
            if (auto navigation = weak.lock())
                navigation->handleInteractivePop();
        });
    }
    return m_popRecognizer;
}

// Where the top screen's view belongs, in container coordinates. With an opaque bar at y 20 and 44
// high in a 320 x 568 container, top is 64 and the result is (0, 64, 320, 504). With a
// translucent, hidden or not yet created bar it is the full bounds. The height never drops below
// 0.
Gfx::Rect NavigationController::childFrame() const
{
    auto& container = viewIfLoaded();
    Gfx::Rect bounds = container ? container->bounds() : Gfx::Rect {};
    if (m_bar && !m_barHidden && !m_bar->isTranslucent()) {
        double top = m_bar->frame().maxY();
        return { bounds.x(), bounds.y() + top, bounds.width(), std::max(0.0, bounds.height() - top) };
    }
    return bounds;
}

void NavigationController::layoutContent()
{
    auto& container = viewIfLoaded();
    if (!container)
        return;
    double width = container->bounds().width();
    // The bar is placed before the screen because childFrame() reads the bar's frame. A hidden bar
    // is left where it is, so a running hide animation keeps its target.
    if (!m_barHidden)
        m_bar->setFrame({ 0, navigationStatusBarHeight(), width, NavigationBar::barHeight });
    // During a transition the animation owns this frame; the finish step in transition() calls
    // back here once it has ended.
    if (auto top = topViewController(); top && top->isViewLoaded() && !isTransitioning())
        top->viewIfLoaded()->setFrame(childFrame());
}

void NavigationController::viewWillTransitionToSize(Gfx::Size size)
{
    layoutContent();
    ViewController::viewWillTransitionToSize(size);
}

void NavigationController::setTitle(Fnd::Str title)
{
    ViewController::setTitle(title);
    tabBarItem()->setTitle(title);
}

// Only the top screen is reported, since those beneath it are not showing; an empty stack gives an
// empty list.
std::vector<std::shared_ptr<ViewController>> NavigationController::childrenForAppearance() const
{
    if (auto top = topViewController())
        return { top };
    return {};
}

void NavigationController::updateTabBar()
{
    if (auto tabs = tabBarController())
        tabs->updateTabBarVisibility();
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller, bool animated)
{
    if (!controller)
        return;
    // A screen can have one place at a time: a controller already on this stack, inside another
    // parent or presented by someone is logged and ignored.
    if (std::find(m_stack.begin(), m_stack.end(), controller) != m_stack.end() || controller->parentViewController()
        || controller->presentingViewController()) {
        Fnd::log(std::string("NavigationController: ") + controller->className() + " is already shown; not pushed");
        return;
    }
    auto from = topViewController();
    addChildViewController(controller);
    m_stack.push_back(controller);
    navigationBar()->pushNavigationItem(controller->navigationItem(), animated);
    updateTabBar();
    transition(from, controller, true, animated, {});
    // With an animated push this runs when the slide has been started, not when it has ended.
    controller->didMoveToParentViewController(this);
}

// The back button and the edge swipe both come through this virtual method, so an override sees
// them. The popTo methods go straight to popToCount() and bypass it.
std::shared_ptr<ViewController> NavigationController::popViewController(bool animated)
{
    if (m_stack.size() < 2)
        return nullptr;
    auto popped = popToCount(m_stack.size() - 1, animated);
    // The released screens are in stack order, so the last one is the former top.
    return popped.empty() ? nullptr : popped.back();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated)
{
    return popToCount(1, animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated)
{
    auto it = std::find(m_stack.begin(), m_stack.end(), controller);
    if (it == m_stack.end()) {
        Fnd::log("NavigationController: popToViewController with a screen that is not on the stack");
        return {};
    }
    // The position becomes a count of screens to keep: a controller at index 1 keeps 2.
    return popToCount(static_cast<size_t>(it - m_stack.begin()) + 1, animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewControllerAtIndex(long index, bool animated)
{
    if (index < 0)
        index = 0;
    if (static_cast<size_t>(index) >= m_stack.size()) {
        Fnd::log("NavigationController: pop to index " + std::to_string(index) + " of a stack of "
            + std::to_string(m_stack.size()) + "; nothing popped");
        return {};
    }
    return popToCount(static_cast<size_t>(index) + 1, animated);
}

// Keeps the lowest count screens, at least the root, and returns the rest bottom first. With four
// screens and a count of 2, the screens at index 2 and 3 are released, from is index 3 and to is
// index 1; the one at index 2 leaves without a slide of its own.
std::vector<std::shared_ptr<ViewController>> NavigationController::popToCount(size_t count, bool animated)
{
    count = std::max<size_t>(count, 1);
    if (count >= m_stack.size())
        return {};
    std::vector<std::shared_ptr<ViewController>> released(m_stack.begin() + static_cast<long>(count), m_stack.end());
    auto from = m_stack.back();
    m_stack.resize(count);
    auto to = m_stack.back();
    auto& bar = navigationBar();
    while (bar->items().size() > count) {
        // A null result means that the bar gave up no item; stopping here keeps the loop from
        // running forever.
        if (!bar->popNavigationItem(animated))
            break;
    }
    updateTabBar();
    transition(from, to, false, animated, released);
    return released;
}

// Replaces the whole stack, dropping nulls and repeats. Going from A, B, C to A, D detaches B at
// once, holds C back until its view has slid out, adopts D and slides forward because D is new.
// Going from A, B, C to A, B slides backward because B was already on the stack.
void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated)
{
    std::vector<std::shared_ptr<ViewController>> list;
    for (auto& controller : controllers) {
        if (controller && std::find(list.begin(), list.end(), controller) == list.end())
            list.push_back(controller);
    }
    auto from = topViewController();
    auto old = m_stack;
    std::vector<std::shared_ptr<ViewController>> released;
    for (auto& controller : old) {
        if (std::find(list.begin(), list.end(), controller) != list.end())
            continue;
        // The old top may still be visible, so it stays a child until the transition finishes; the
        // others can go now.
        if (controller == from)
            released.push_back(controller);
        else
            controller->removeFromParentViewController();
    }
    for (auto& controller : list) {
        if (controller->parentViewController().get() != this)
            addChildViewController(controller);
    }
    m_stack = list;
    std::vector<std::shared_ptr<NavigationItem>> items;
    for (auto& controller : m_stack)
        items.push_back(controller->navigationItem());
    navigationBar()->setItems(items, animated);
    updateTabBar();
    auto to = topViewController();
    if (to == from) {
        for (auto& controller : released)
            controller->removeFromParentViewController();
        layoutContent();
        return;
    }
    bool forward = !from || std::find(old.begin(), old.end(), to) == old.end();
    // An emptied stack has no screen to slide in, so the old view is taken out directly.
    if (!to) {
        if (from && from->isViewLoaded())
            from->viewIfLoaded()->removeFromSuperview();
        for (auto& controller : released)
            controller->removeFromParentViewController();
        return;
    }
    transition(from, to, forward, animated, released);
}

void NavigationController::transition(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
    bool forward, bool animated, std::vector<std::shared_ptr<ViewController>> released)
{
    auto& container = viewIfLoaded();
    if (!container) {
        for (auto& controller : released)
            controller->removeFromParentViewController();
        return;
    }
    bool onScreen = appearance() == Appearance::Appeared;
    // view() loads the new screen here, ahead of the appearance calls, which puts its viewDidLoad
    // first.
    auto& toView = to->view();
    std::shared_ptr<View> fromView = from ? from->viewIfLoaded() : nullptr;
    // A view that sits outside this container is not ours to move or remove.
    if (fromView && fromView->superview() != container)
        fromView = nullptr;
    Gfx::Rect frame = childFrame();

    if (onScreen) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
    }
    // Going back, the new view lies under the leaving one and is uncovered by it; going forward,
    // it covers the old one but stays under the bar.
    if (!forward && fromView)
        container->insertSubviewBelow(toView, fromView);
    else
        container->insertSubviewBelow(toView, navigationBar());

    auto self = sharedAs<NavigationController>();
    ++m_transitions;
    // Runs once, inline or as the animation's completion. The captured self keeps the controller
    // alive until then.
    auto finish = [self, from, to, fromView, onScreen, released = std::move(released)] {
        --self->m_transitions;
        // If from has become the top again while the slide ran, its view must stay.
        if (fromView && from != self->topViewController() && fromView->superview() == self->viewIfLoaded())
            fromView->removeFromSuperview();
        for (auto& controller : released)
            controller->removeFromParentViewController();
        if (onScreen) {
            if (from)
                from->endAppearanceTransition();
            to->endAppearanceTransition();
        }
        self->layoutContent();
    };
    if (!animated || !onScreen) {
        toView->setFrame(frame);
        finish();
        return;
    }
    double width = frame.width();
    // At a width of 320 a push brings the new view from x 320 to 0 while the old one drifts to
    // -96; a pop brings the lower view from -96 to 0 while the old one leaves to 320.
    toView->setFrame(navigationOffsetRect(frame, forward ? width : -0.3 * width));
    Gfx::Rect fromEnd = navigationOffsetRect(frame, forward ? -0.3 * width : width);
    View::animate(
        transitionDuration,
        [toView, fromView, frame, fromEnd] {
            toView->setFrame(frame);
            if (fromView)
                fromView->setFrame(fromEnd);
        },
        [finish](bool) { finish(); });
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    if (hidden == m_barHidden)
        return;
    m_barHidden = hidden;
    auto& bar = navigationBar();
    double width = isViewLoaded() ? viewIfLoaded()->bounds().width() : bar->frame().width();
    Gfx::Rect shown { 0, navigationStatusBarHeight(), width, NavigationBar::barHeight };
    Gfx::Rect gone { 0, -NavigationBar::barHeight, width, NavigationBar::barHeight };
    if (!animated || appearance() != Appearance::Appeared) {
        bar->setHidden(hidden);
        // A hidden bar still gets its resting frame, ready for being shown again.
        bar->setFrame(shown);
        layoutContent();
        return;
    }
    auto self = sharedAs<NavigationController>();
    if (!hidden) {
        bar->setHidden(false);
        bar->setFrame(gone);
    }
    View::animate(
        barAnimationDuration,
        [self, bar, hidden, shown, gone] {
            bar->setFrame(hidden ? gone : shown);
            // m_barHidden has already changed, so under an opaque bar the screen's view resizes
            // along with the bar's slide.
            self->layoutContent();
        },
        [self, bar, shown](bool) {
            // Tests the current state, not the captured one: if the bar was shown again during the
            // slide, this completion must not hide it.
            if (self->m_barHidden) {
                bar->setHidden(true);
                bar->setFrame(shown);
            }
        });
}

void NavigationController::handleInteractivePop()
{
    auto& recognizer = m_popRecognizer;
    auto top = topViewController();
    auto& container = viewIfLoaded();
    if (!recognizer || !top || !container)
        return;
    auto topView = top->viewIfLoaded();
    Gfx::Rect frame = childFrame();
    switch (recognizer->state()) {
    case GestureRecognizer::State::Began:
        // Decided once per gesture; a swipe that starts at the root or during a transition is
        // ignored to its end.
        m_interactivePopRunning = m_stack.size() > 1 && !isTransitioning() && topView;
        break;
    case GestureRecognizer::State::Changed:
        if (m_interactivePopRunning)
            topView->setFrame(navigationOffsetRect(frame, std::max(0.0, recognizer->translationInView(container.get()).x)));
        break;
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled: {
        if (!m_interactivePopRunning)
            break;
        m_interactivePopRunning = false;
        double dx = recognizer->translationInView(container.get()).x;
        double velocity = recognizer->velocityInView(container.get()).x;
        // At a width of 320 a release beyond 160 pops, and so does a shorter rightward drag moving
        // faster than 500. A cancelled gesture never pops.
        bool commit = recognizer->state() == GestureRecognizer::State::Ended
            && (dx > frame.width() / 2 || (dx > 0 && velocity > 500));
        if (commit) {
            // transition() does not reset the leaving view's frame, so the slide goes on from
            // where the finger let go.
            popViewController(true);
        } else {
            // The return takes time in proportion to the distance: 80 of 320 gives a quarter of
            // transitionDuration, 0.0875 seconds.
            View::animate(transitionDuration * (std::max(0.0, dx) / std::max(1.0, frame.width())),
                [topView, frame] { topView->setFrame(frame); });
        }
        break;
    }
    default:
        break;
    }
}

}
