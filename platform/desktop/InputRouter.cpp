#include "platform/desktop/InputRouter.h"

#include "platform/desktop/EditMenu.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Text16.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/services/Pasteboard.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/KeyResponder.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WebPageEngine.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Desk {

namespace {

    // X11 key symbols a page in an engine takes for the editing keys.
    constexpr unsigned deskBackSpaceKey = 0xff08;
    constexpr unsigned deskReturnKey = 0xff0d;

    // The page engine's web view under the point, or null.
    std::shared_ptr<UI::WebView> deskPageAt(UI::Window& window, Gfx::Point point)
    {
        for (auto view = window.hitTest(point, nullptr); view; view = view->superview()) {
            auto webView = std::dynamic_pointer_cast<UI::WebView>(view);
            if (webView && webView->engine())
                return webView;
        }
        return nullptr;
    }

    double deskInputNow() { return Fnd::RunLoop::main().clock().now(); }

    // The clipboard's text typed into the responder when it is a text field or a text view,
    // as much of it as the paste bound lets in.
    bool deskPaste(const std::shared_ptr<UI::Responder>& responder)
    {
        auto input = std::dynamic_pointer_cast<UI::TextInput>(responder);
        if (!input)
            return false;
        Fnd::Str text = Svc::Pasteboard::general().string();
        if (text.isNil() || text.utf8().empty())
            return false;
        return input->paste(text.utf8());
    }

    // Copies (or cuts) the selection of the responder when it is a text field or a text view
    // to the clipboard; false when nothing was taken.
    bool deskCopy(const std::shared_ptr<UI::Responder>& responder, bool cut)
    {
        auto input = std::dynamic_pointer_cast<UI::TextInput>(responder);
        if (!input)
            return false;
        auto taken = cut ? input->cut() : input->copiedText();
        if (taken)
            Svc::Pasteboard::general().setString(Fnd::Str(*taken));
        return taken.has_value();
    }

    // Shows the edit menu over a focused text input with the items that apply; `point` is where
    // it was asked for, in the input's coordinates.
    void deskShowEditMenu(UI::Window& window, const std::shared_ptr<UI::View>& view, Gfx::Point point)
    {
        auto input = std::dynamic_pointer_cast<UI::TextInput>(view);
        if (!input)
            return;
        if (auto shown = EditMenu::shownIn(window))
            shown->removeFromSuperview();
        const size_t length = Fnd::Text16::length(input->text().utf8());
        const Gfx::TextRange selected = input->selectedRange();
        std::weak_ptr<UI::View> weak = view;
        std::weak_ptr<UI::Window> weakWindow = std::static_pointer_cast<UI::Window>(window.sharedView());
        // A selecting item shows the menu again, for what follows.
        auto selecting = [weak, weakWindow, point](std::function<void(UI::TextInput&)> change) {
            return [weak, weakWindow, point, change = std::move(change)] {
                auto target = weak.lock();
                auto input = std::dynamic_pointer_cast<UI::TextInput>(target);
                auto shownWindow = weakWindow.lock();
                if (!input || !shownWindow)
                    return;
                change(*input);
                deskShowEditMenu(*shownWindow, target, point);
            };
        };
        std::vector<EditMenu::Item> items;
        if (length > 0 && selected.length == 0)
            items.push_back({ EditMenu::selectTitle, selecting([point](UI::TextInput& in) { in.selectWordAt(in.closestIndexTo(point)); }) });
        if (length > 0 && selected.length < length)
            items.push_back({ EditMenu::selectAllTitle, selecting([](UI::TextInput& in) { in.selectAll(); }) });
        if (selected.length > 0 && !input->isSecureText() && input->isEditableText())
            items.push_back({ EditMenu::cutTitle, [weak] { deskCopy(std::dynamic_pointer_cast<UI::Responder>(weak.lock()), true); } });
        if (selected.length > 0 && !input->isSecureText())
            items.push_back({ EditMenu::copyTitle, [weak] { deskCopy(std::dynamic_pointer_cast<UI::Responder>(weak.lock()), false); } });
        Fnd::Str clipboard = Svc::Pasteboard::general().string();
        if (input->isEditableText() && !clipboard.isNil() && !clipboard.utf8().empty())
            items.push_back({ EditMenu::pasteTitle, [weak] { deskPaste(std::dynamic_pointer_cast<UI::Responder>(weak.lock())); } });
        if (!items.empty())
            EditMenu::show(window, *view, std::move(items));
    }

    // Points a held pointer may move and still be a long press.
    constexpr double deskPressMovement = 10;

    // The text field or editable text view at the point, or null.
    std::shared_ptr<UI::View> deskTextInputAt(UI::Window& window, Gfx::Point point)
    {
        for (auto view = window.hitTest(point, nullptr); view; view = view->superview()) {
            if (std::dynamic_pointer_cast<UI::TextField>(view))
                return view;
            auto textView = std::dynamic_pointer_cast<UI::TextView>(view);
            if (textView && textView->isEditable())
                return view;
        }
        return nullptr;
    }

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

    // Whether a view other than the screen's own lies over its back button (the left end of its
    // navigation bar, or of its top edge below the status bar without one): an overlay added over
    // the navigation controller's view or the window, which a finger would hit instead. The
    // containers around the screen do not count.
    bool deskBackButtonCovered(UI::Window& window, UI::ViewController& screen, UI::NavigationController* navigation)
    {
        auto screenView = screen.view();
        std::shared_ptr<UI::View> bar = navigation ? navigation->navigationBar() : nullptr;
        Gfx::Point point = bar && bar->superview()
            ? bar->convertPointTo({ 22, bar->bounds().height() / 2 }, nullptr)
            : screenView->convertPointTo({ 22, UI::Screen::main().statusBarHeight() + 22 }, nullptr);
        window.layoutPass();
        auto hit = window.hitTest(window.convertPointFrom(point, nullptr), nullptr);
        if (!hit || hit->isDescendantOfView(screenView.get()) || (bar && hit->isDescendantOfView(bar.get())))
            return false;
        return !screenView->isDescendantOfView(hit.get());
    }

    using DeskScrollViews = std::vector<std::shared_ptr<UI::ScrollView>>;

    // Whether the content can move along the axis, as a drag sees it (a bounce counts).
    bool deskCanMove(const UI::ScrollView& view, bool horizontal)
    {
        Gfx::Point minimum = view.minimumContentOffset();
        Gfx::Point maximum = view.maximumContentOffset();
        if (horizontal)
            return maximum.x > minimum.x || (view.bounces() && view.alwaysBounceHorizontal());
        return maximum.y > minimum.y || (view.bounces() && view.alwaysBounceVertical());
    }

    // Whether a drag that way would begin the scroll view's pan (as its own check does).
    bool deskPanWouldBegin(UI::ScrollView& view, bool horizontal)
    {
        if (!view.isScrollEnabled() || !view.panGestureRecognizer().isEnabled())
            return false;
        return deskCanMove(view, horizontal);
    }

    // The scroll views whose pans begin with that of the first of `candidates` in one drag:
    // those that recognize together with every one taken so far. The others stay in `candidates`.
    DeskScrollViews deskDragGroup(DeskScrollViews& candidates)
    {
        DeskScrollViews group { candidates.front() };
        DeskScrollViews rest;
        for (size_t i = 1; i < candidates.size(); ++i) {
            auto& pan = candidates[i]->panGestureRecognizer();
            bool together = std::all_of(group.begin(), group.end(), [&](const std::shared_ptr<UI::ScrollView>& member) {
                return UI::GestureArena::recognizeSimultaneously(member->panGestureRecognizer(), pan);
            });
            (together ? group : rest).push_back(candidates[i]);
        }
        candidates = std::move(rest);
        return group;
    }

    // The offset within the scroll view's range nearest to `offset`.
    Gfx::Point deskWithinRange(const UI::ScrollView& view, Gfx::Point offset)
    {
        Gfx::Point minimum = view.minimumContentOffset();
        Gfx::Point maximum = view.maximumContentOffset();
        return { std::clamp(offset.x, minimum.x, std::max(minimum.x, maximum.x)),
            std::clamp(offset.y, minimum.y, std::max(minimum.y, maximum.y)) };
    }

    // Moves the scroll view by (dx, dy) along the axes it can move, within its range, or past
    // its end when `pull` and it bounces, as a finger pulls it; true when it went past its end.
    bool deskWheelMove(UI::ScrollView& view, double dx, double dy, bool pull)
    {
        Gfx::Point offset = view.contentOffset();
        Gfx::Point target = offset;
        if (dx != 0 && deskCanMove(view, true))
            target.x += dx;
        if (dy != 0 && deskCanMove(view, false))
            target.y += dy;
        Gfx::Point within = deskWithinRange(view, target);
        bool past = pull && view.bounces() && within != target;
        if (!past)
            target = within;
        if (target != offset)
            view.setContentOffset(target);
        return past;
    }
}

InputRouter::InputRouter(std::shared_ptr<UI::Window> window)
    : m_window(std::move(window))
{
}

InputRouter::~InputRouter() { stopPressTimer(); }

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
    startPressTimer(point);
}

void InputRouter::touchMove(Gfx::Point point)
{
    if (!m_touch)
        return;
    if (std::hypot(point.x - m_pressStart.x, point.y - m_pressStart.y) > deskPressMovement)
        stopPressTimer();
    sendTouch(static_cast<int>(UI::Touch::Phase::Moved), point);
}

void InputRouter::touchUp(Gfx::Point point)
{
    if (!m_touch)
        return;
    stopPressTimer();
    sendTouch(static_cast<int>(UI::Touch::Phase::Ended), point);
    m_touch = nullptr;
}

void InputRouter::cancelTouch()
{
    if (!m_touch)
        return;
    stopPressTimer();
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
    const bool horizontal = std::abs(dx) > std::abs(dy);
    // A page shown by the web engine under the pointer takes the wheel first.
    if (auto webView = deskPageAt(*m_window, point))
        return webView->scrollWheel(webView->convertPointFrom(point, m_window.get()), dx, dy);
    DeskScrollViews candidates;
    for (auto view = m_window->hitTest(point, nullptr); view; view = view->superview()) {
        auto scrollView = std::dynamic_pointer_cast<UI::ScrollView>(view);
        if (scrollView && deskPanWouldBegin(*scrollView, horizontal))
            candidates.push_back(scrollView);
    }
    // As a drag at the point: the nearest pan begins, with those that recognize together with
    // it, and each of them moves (delegates holding what they hold). Several moving together
    // are pulled past their ends, so that one at its end hands the movement on as under a
    // finger. When none of them moved, the next nearest takes the wheel.
    while (!candidates.empty()) {
        DeskScrollViews group = deskDragGroup(candidates);
        std::vector<Gfx::Point> before;
        for (auto& member : group)
            before.push_back(member->contentOffset());
        DeskScrollViews pulled;
        for (auto& member : group) {
            if (deskWheelMove(*member, dx, dy, group.size() > 1))
                pulled.push_back(member);
        }
        // Back within range, as their bounce would bring them.
        for (auto& member : pulled) {
            Gfx::Point within = deskWithinRange(*member, member->contentOffset());
            if (within != member->contentOffset())
                member->setContentOffset(within);
        }
        bool moved = false;
        for (size_t i = 0; i < group.size(); ++i)
            moved = moved || group[i]->contentOffset() != before[i];
        // Towards the end a load-more strip starts, as a drag there starts it.
        if (dy > 0 && !horizontal) {
            for (auto& member : group) {
                if (auto footer = std::dynamic_pointer_cast<UI::RefreshFooter>(member->refreshFooter()))
                    footer->scrollViewWheelTurnedTowardsEnd(moved);
            }
        }
        if (moved)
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
    if (auto webView = std::dynamic_pointer_cast<UI::WebView>(responder))
        return webView->insertText(text);
    return false;
}

bool InputRouter::deleteBackward()
{
    auto responder = m_window->firstResponder();
    if (auto input = std::dynamic_pointer_cast<UI::TextInput>(responder)) {
        input->deleteBackward();
        return true;
    }
    if (auto webView = std::dynamic_pointer_cast<UI::WebView>(responder))
        return webView->pressKey(deskBackSpaceKey);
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
    if (auto webView = std::dynamic_pointer_cast<UI::WebView>(responder))
        return webView->pressKey(deskReturnKey);
    return false;
}

bool InputRouter::setMarkedText(const std::string& text, int cursor)
{
    auto responder = m_window->firstResponder();
    if (auto field = std::dynamic_pointer_cast<UI::TextField>(responder))
        return field->setMarkedText(text);
    auto webView = std::dynamic_pointer_cast<UI::WebView>(responder);
    if (!webView || !webView->engine())
        return false;
    webView->engine()->setMarkedText(text, cursor);
    return true;
}

bool InputRouter::pressKey(UI::KeyInput key)
{
    return UI::KeyResponder::offer(*m_window, key);
}

bool InputRouter::pressEscape()
{
    // An open edit menu closes first, and the key does nothing else.
    if (auto menu = EditMenu::shownIn(*m_window)) {
        menu->removeFromSuperview();
        return true;
    }
    return pressKey(UI::KeyInput::Escape) || pressPageKey(PageKey::Escape) || goBack();
}

bool InputRouter::pressPageKey(PageKey key)
{
    // X11 key symbols, in the order of PageKey.
    constexpr unsigned symbols[] = { 0xff51, 0xff53, 0xff52, 0xff54, 0xff50, 0xff57, 0xff09, 0xff1b };
    auto webView = std::dynamic_pointer_cast<UI::WebView>(m_window->firstResponder());
    if (!webView || (key == PageKey::Escape && webView->keepsBackKeys()))
        return false;
    if (!webView->pressKey(symbols[static_cast<int>(key)]))
        return false;
    // Escape also takes the keyboard from the page: the next one goes back.
    if (key == PageKey::Escape)
        webView->resignFirstResponder();
    return true;
}

void InputRouter::hover(Gfx::Point point)
{
    m_hover = point;
    if (auto webView = deskPageAt(*m_window, point))
        webView->engine()->pointerHover(webView->convertPointFrom(point, m_window.get()));
}

InputRouter::Cursor InputRouter::cursor() const
{
    auto webView = deskPageAt(*m_window, m_hover);
    if (!webView)
        return Cursor::Arrow;
    switch (webView->engine()->cursor()) {
    case UI::WebPageEngine::Cursor::Hand:
        return Cursor::Hand;
    case UI::WebPageEngine::Cursor::Text:
        return Cursor::Text;
    case UI::WebPageEngine::Cursor::Arrow:
        break;
    }
    return Cursor::Arrow;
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
    const bool pops = navigation && navigation->viewControllers().size() > 1;
    if (!pops && top == root)
        return false;
    // As on the phone, nothing goes back while an overlay covers the back button: its own
    // buttons close it.
    auto screen = navigation ? navigation->topViewController() : top;
    if (screen && deskBackButtonCovered(*m_window, *screen, navigation.get()))
        return false;
    if (pops) {
        navigation->popViewController(true);
        return true;
    }
    if (top != root) {
        top->dismissViewController(true);
        return true;
    }
    return false;
}

void InputRouter::startPressTimer(Gfx::Point point)
{
    stopPressTimer();
    m_pressStart = point;
    // Common modes: a press is timed while a scroll view tracks too.
    m_pressTimer = Fnd::Timer::make(longPressDuration, false, [this](Fnd::Timer&) {
        m_pressTimer.reset();
        if (!m_touch || !deskTextInputAt(*m_window, m_pressStart))
            return;
        // The press becomes the menu's, not a tap.
        cancelTouch();
        showEditMenu(m_pressStart);
    });
    Fnd::RunLoop::main().addTimer(m_pressTimer, Fnd::RunLoopMode::Common);
}

void InputRouter::stopPressTimer()
{
    if (m_pressTimer)
        m_pressTimer->invalidate();
    m_pressTimer.reset();
}

bool InputRouter::paste() { return deskPaste(m_window->firstResponder()); }

std::shared_ptr<UI::View> InputRouter::editMenu() const { return EditMenu::shownIn(*m_window); }

bool InputRouter::showEditMenu(Gfx::Point point)
{
    m_window->layoutPass();
    auto input = deskTextInputAt(*m_window, point);
    if (!input)
        return false;
    if (!input->isFirstResponder() && !input->becomeFirstResponder())
        return false;
    deskShowEditMenu(*m_window, input, input->convertPointFrom(point, m_window.get()));
    return true;
}

bool InputRouter::selectAll()
{
    auto input = std::dynamic_pointer_cast<UI::TextInput>(m_window->firstResponder());
    if (input)
        input->selectAll();
    return input != nullptr;
}

bool InputRouter::copy() { return deskCopy(m_window->firstResponder(), false); }

bool InputRouter::cut() { return deskCopy(m_window->firstResponder(), true); }

bool InputRouter::moveSelection(UI::TextInput::Motion motion, bool extend)
{
    auto input = std::dynamic_pointer_cast<UI::TextInput>(m_window->firstResponder());
    if (input)
        input->moveSelection(motion, extend);
    return input != nullptr;
}

}
