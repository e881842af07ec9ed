/*
 * Draws a dashed line along one edge of a view and finds the view controller in use, starting from
 * the key window. The look-ups differ in depth: getCurrentVC takes the owner of the window's first
 * subview or else the root, topViewController follows containers and presented controllers, and
 * getCurViewController expects a tab bar root with a navigation controller selected. pushVC builds
 * on the last of these. Without a key window they return null.
 */
#include "kernel/util/ToolClass.h"

#include "platform/render/Path.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

// The view-facing utilities of ToolClass: the dashed border and the screen look-ups.

void ToolClass::addBorderToLayer(const std::shared_ptr<UI::View>& view, const Gfx::Color& color)
{
    if (!view)
        return;
    Gfx::Rect bounds = view->bounds();
    auto line = UI::ShapeLayer::make();
    line->setFrame(bounds);
    line->setStrokeColor(color);
    line->setFillColor(Gfx::Color::clear());
    line->setLineWidth(1);
    line->setLineCap(Gfx::LineCap::Butt);
    line->setLineDashPattern({ 3, 1 });
    Gfx::Path path;
    path.moveTo({ 0, 0 });
    Gfx::Rect frame = view->frame();
    // Only one edge is drawn: the top when the view is wider than tall, otherwise the left, which
    // includes a square view.
    if (frame.width() > frame.height())
        path.lineTo({ bounds.width(), 0 });
    else
        path.lineTo({ 0, bounds.height() });
    line->setPath(std::move(path));
    // The line keeps the size the view had at this call, and each further call adds another layer.
    view->layer().addSublayer(line);
}

std::shared_ptr<UI::ViewController> ToolClass::getCurrentVC()
{
    std::shared_ptr<UI::ViewController> result;
    auto window = UI::Screen::main().keyWindow();
    if (!window)
        return result;
    // The platform keeps no list of other windows, so a key window above the normal level stays.
    if (!window->subviews().empty())
        result = std::dynamic_pointer_cast<UI::ViewController>(window->subviews().front()->nextResponder());
    // Reached when the window has no subviews or the first one's next responder is not a view
    // controller.
    if (!result)
        result = UI::rootViewController(*window);
    return result;
}

// Unwraps nested containers until it meets a controller of another kind: a tab bar holding a
// navigation stack resolves to that stack's top. Null matches neither cast and is returned as it
// is, which also ends the recursion.
std::shared_ptr<UI::ViewController> ToolClass::_topViewController(const std::shared_ptr<UI::ViewController>& controller)
{
    if (auto navigation = std::dynamic_pointer_cast<UI::NavigationController>(controller))
        return _topViewController(navigation->topViewController());
    if (auto tabs = std::dynamic_pointer_cast<UI::TabBarController>(controller))
        return _topViewController(tabs->selectedViewController());
    return controller;
}

std::shared_ptr<UI::ViewController> ToolClass::topViewController()
{
    std::shared_ptr<UI::ViewController> result;
    auto window = UI::Screen::main().keyWindow();
    if (!window)
        return result;
    result = _topViewController(UI::rootViewController(*window));
    // A presented controller may itself be a container, so each is unwrapped before the next is
    // looked for. The null test covers a container that yields nothing.
    while (result && result->presentedViewController())
        result = _topViewController(result->presentedViewController());
    return result;
}

std::shared_ptr<UI::ViewController> ToolClass::getCurViewController()
{
    std::shared_ptr<UI::ViewController> result;
    auto window = UI::Screen::main().keyWindow();
    // Each step depends on the one before, so a missing window or another kind of root or tab
    // leaves the result null.
    auto tabs = window ? std::dynamic_pointer_cast<UI::TabBarController>(UI::rootViewController(*window)) : nullptr;
    auto navigation
        = tabs ? std::dynamic_pointer_cast<UI::NavigationController>(tabs->selectedViewController()) : nullptr;
    if (navigation)
        result = navigation->visibleViewController();
    return result;
}

void ToolClass::pushVC(const std::shared_ptr<UI::ViewController>& controller)
{
    auto current = getCurViewController();
    auto navigation = current ? current->navigationController() : nullptr;
    // With no navigation controller to be found, the push is skipped and the caller gets no sign
    // of it.
    if (navigation)
        navigation->pushViewController(controller, true);
}
