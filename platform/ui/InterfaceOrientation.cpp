#include "platform/ui/InterfaceOrientation.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/VisibleController.h"
#include "platform/ui/Window.h"

namespace UI {

namespace {

    // One check queued per environment at a time.
    struct InterfaceOrientationCheck {
        explicit InterfaceOrientationCheck(Fnd::Environment&) { }
        bool queued { false };
    };

    // Every view of the tree lays itself out again on the next pass.
    void relayoutTree(View& view)
    {
        view.setNeedsLayout();
        for (const auto& subview : view.subviews())
            relayoutTree(*subview);
    }

    // The window, its root screen and every presented screen take the new size; containers
    // lay out their children. Every view in the window is laid out again, also where its size
    // stays: views that scale by the screen's width make their frames and fonts again.
    void turnWindow(Window& window, bool landscape)
    {
        auto& screen = Screen::main();
        screen.setLandscape(landscape);
        Gfx::Rect bounds = screen.bounds();
        window.setFrame(bounds);
        auto root = rootViewController(window);
        if (root) {
            if (auto& view = root->viewIfLoaded(); view && view->superview().get() == &window)
                view->setFrame(window.bounds());
            root->viewWillTransitionToSize(bounds.size);
        }
        for (auto shown = root ? root->presentedViewController() : nullptr; shown;
             shown = shown->presentedViewController()) {
            if (auto container = shown->presentationContainer()) {
                container->setFrame(window.bounds());
                if (auto& view = shown->viewIfLoaded(); view && view->superview() == container)
                    view->setFrame(container->bounds());
            }
            shown->viewWillTransitionToSize(bounds.size);
        }
        // Views outside the controllers (a full-screen video on the window) follow first, so that
        // one pass lays out everything.
        Fnd::NotificationCenter::defaultCenter().post(InterfaceOrientation::didChangeNotification, nullptr);
        relayoutTree(window);
        window.layoutIfNeeded();
        window.markNeedsRedraw();
    }

}

void InterfaceOrientation::setNeedsUpdate()
{
    auto* environment = Fnd::Environment::currentOrNull();
    if (!environment || !Screen::main().keyWindow())
        return;
    auto& check = environment->get<InterfaceOrientationCheck>();
    if (check.queued)
        return;
    check.queued = true;
    Fnd::RunLoop::main().dispatchAsync([environment] {
        if (Fnd::Environment::currentOrNull() != environment)
            return;
        environment->get<InterfaceOrientationCheck>().queued = false;
        if (auto window = Screen::main().keyWindow())
            update(*window);
    });
}

void InterfaceOrientation::update(Window& window)
{
    auto top = visibleViewController(window);
    bool landscape = top && isLandscapeOnly(top->supportedInterfaceOrientations());
    if (landscape != isLandscape())
        turnWindow(window, landscape);
}

bool InterfaceOrientation::isLandscape() { return Fnd::Environment::currentOrNull() && Screen::main().isLandscape(); }

}
