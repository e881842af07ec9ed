#include "platform/desktop/InputRouter.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/KeyResponder.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace Desk {

namespace {

    double deskInputNow() { return Fnd::RunLoop::main().clock().now(); }

    // The navigation controller that shows the screen on top inside `controller`: the deepest
    // one reached through navigation tops and selected tabs.
    std::shared_ptr<UI::NavigationController> deskVisibleNavigation(std::shared_ptr<UI::ViewController> controller)
    {
        std::shared_ptr<UI::NavigationController> found;
        while (controller) {
            if (auto navigation = std::dynamic_pointer_cast<UI::NavigationController>(controller)) {
                found = navigation;
                controller = navigation->topViewController();
            } else if (auto tabs = std::dynamic_pointer_cast<UI::TabBarController>(controller)) {
                controller = tabs->selectedViewController();
            } else {
                break;
            }
        }
        return found;
    }

    // Whether the scroll view can move along one axis at all.
    bool deskCanScroll(double minimum, double maximum) { return maximum > minimum; }

}

InputRouter::InputRouter(std::shared_ptr<UI::Window> window)
    : m_window(std::move(window))
{
}

InputRouter::~InputRouter() = default;

void InputRouter::sendTouch(int phase, Gfx::Point point)
{
    double now = deskInputNow();
    m_touch->moveTo(point, now);
    m_touch->setPhase(static_cast<UI::Touch::Phase>(phase));
    auto event = UI::Event::make(now);
    event->allTouches = { m_touch };
    m_window->sendEvent(*event);
}

void InputRouter::touchDown(Gfx::Point point)
{
    if (m_touch)
        cancelTouch();
    double now = deskInputNow();
    m_touch = UI::Touch::make(m_window, point, now);
    auto event = UI::Event::make(now);
    event->allTouches = { m_touch };
    m_window->sendEvent(*event);
}

void InputRouter::touchMove(Gfx::Point point)
{
    if (!m_touch)
        return;
    sendTouch(static_cast<int>(UI::Touch::Phase::Moved), point);
}

void InputRouter::touchUp(Gfx::Point point)
{
    if (!m_touch)
        return;
    sendTouch(static_cast<int>(UI::Touch::Phase::Ended), point);
    m_touch = nullptr;
}

void InputRouter::cancelTouch()
{
    if (!m_touch)
        return;
    sendTouch(static_cast<int>(UI::Touch::Phase::Cancelled), m_touch->locationInWindow());
    m_touch = nullptr;
}

void InputRouter::tap(Gfx::Point point)
{
    touchDown(point);
    touchUp(point);
}

bool InputRouter::scroll(Gfx::Point point, double dx, double dy)
{
    m_window->layoutPass();
    for (auto view = m_window->hitTest(point, nullptr); view; view = view->superview()) {
        auto scrollView = std::dynamic_pointer_cast<UI::ScrollView>(view);
        if (!scrollView || !scrollView->isScrollEnabled())
            continue;
        Gfx::Point minimum = scrollView->minimumContentOffset();
        Gfx::Point maximum = scrollView->maximumContentOffset();
        Gfx::Point offset = scrollView->contentOffset();
        Gfx::Point target = offset;
        if (dx != 0 && deskCanScroll(minimum.x, maximum.x))
            target.x = std::clamp(offset.x + dx, minimum.x, maximum.x);
        if (dy != 0 && deskCanScroll(minimum.y, maximum.y))
            target.y = std::clamp(offset.y + dy, minimum.y, maximum.y);
        if (target.x == offset.x && target.y == offset.y)
            continue; // at its end that way: an outer scroll view may move
        scrollView->setContentOffset(target);
        return true;
    }
    return false;
}

bool InputRouter::insertText(const std::string& text)
{
    auto responder = m_window->firstResponder();
    if (auto field = std::dynamic_pointer_cast<UI::TextField>(responder))
        return field->insertText(text);
    if (auto textView = std::dynamic_pointer_cast<UI::TextView>(responder))
        return textView->insertText(text);
    return false;
}

bool InputRouter::deleteBackward()
{
    auto responder = m_window->firstResponder();
    if (auto field = std::dynamic_pointer_cast<UI::TextField>(responder)) {
        field->deleteBackward();
        return true;
    }
    if (auto textView = std::dynamic_pointer_cast<UI::TextView>(responder)) {
        textView->deleteBackward();
        return true;
    }
    return false;
}

bool InputRouter::pressReturn()
{
    auto responder = m_window->firstResponder();
    if (auto field = std::dynamic_pointer_cast<UI::TextField>(responder)) {
        field->pressReturn();
        return true;
    }
    if (auto textView = std::dynamic_pointer_cast<UI::TextView>(responder)) {
        textView->pressReturn();
        return true;
    }
    return false;
}

bool InputRouter::pressKey(UI::KeyInput key)
{
    return UI::KeyResponder::offer(*m_window, key);
}

bool InputRouter::goBack()
{
    auto root = UI::rootViewController(*m_window);
    if (!root)
        return false;
    auto top = root;
    while (auto presented = top->presentedViewController())
        top = presented;
    auto navigation = deskVisibleNavigation(top);
    if (navigation && navigation->viewControllers().size() > 1) {
        navigation->popViewController(true);
        return true;
    }
    if (top != root) {
        top->dismissViewController(true);
        return true;
    }
    return false;
}

}
