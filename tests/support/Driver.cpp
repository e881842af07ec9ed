/*
 * Drives a window from a test: finds views in its tree, sends touches and text to them, and reads
 * back what shows. The searches walk the tree from the window down and can drop views that
 * isVisible() rejects. Taps and drags are sent as touch events to the window itself, so its own
 * hit testing and dispatch decide who gets them. Times come from the main run loop's clock, which
 * drag() and advance() move forward.
 */
#include "tests/support/Driver.h"

#include "platform/foundation/BusyToken.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PresentationContainerView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/VisibleController.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <stdexcept>

namespace TestSupport {

namespace {

// Visits a view before its subviews, and those in their order, so the first match of a search is
// the one nearest the start of the tree. The list of subviews is copied, so a visitor that changes
// it doesn't upset the loop.
void collectDriverViews(const std::shared_ptr<UI::View>& view, const std::function<void(const std::shared_ptr<UI::View>&)>& visit)
{
    visit(view);
    auto subviews = view->subviews();
    for (auto& subview : subviews)
        collectDriverViews(subview, visit);
}

}

// Without a window given, takes the screen's key window; having neither throws, so m_window is
// never null afterwards.
Driver::Driver(std::shared_ptr<UI::Window> window)
    : m_window(window ? std::move(window) : UI::Screen::main().keyWindow())
{
    if (!m_window)
        throw std::logic_error("Driver: no window");
}

// Walks from the view up to the window, narrowing the part of the window that can show it, then
// checks whether a full-screen presentation lies on top. Ordinary siblings drawn over the view
// aren't considered.
bool Driver::isVisible(const UI::View& view) const
{
    if (view.window() != m_window.get())
        return false;
    Gfx::Rect visible = m_window->bounds();
    const UI::View* topLevel = nullptr;
    for (const UI::View* current = &view; current; current = current->superview().get()) {
        // Each view's alpha is judged by itself, not multiplied: three nested views at 0.2 still
        // count as visible, though together they come to 0.008.
        if (current->isHidden() || current->alpha() < 0.01)
            return false;
        if (current == m_window.get())
            break;
        // An ancestor that doesn't clip lets its subviews show outside it, so it doesn't narrow
        // the area. The view itself always does: a row at y 500 to 540 in a clipping list that
        // ends at 480 has nothing left to show.
        if (current->clipsToBounds() || current == &view) {
            Gfx::Rect rect = current->convertRectTo(current->bounds(), nullptr);
            if (!rect.intersects(visible))
                return false;
            visible = rect.intersection(visible);
        }
        // Remembers the window's direct subview that holds the view, for the check below; it stays
        // null for the window itself.
        if (current->superview().get() == m_window.get())
            topLevel = current;
    }
    // Nothing under a full-screen presentation shows.
    auto& windowSubviews = m_window->subviews();
    // Index of the last visible container that covers the window. 0 serves for none as well, since
    // nothing lies under the first subview. With a cover at 2, views within subviews 0 and 1 are
    // hidden, and those within 2 or later are not.
    size_t coverIndex = 0;
    for (size_t i = 0; i < windowSubviews.size(); ++i) {
        auto container = std::dynamic_pointer_cast<UI::PresentationContainerView>(windowSubviews[i]);
        if (container && container->coversWindow() && !container->isHidden())
            coverIndex = i;
    }
    for (size_t i = 0; i < coverIndex; ++i) {
        if (windowSubviews[i].get() == topLevel)
            return false;
    }
    return true;
}

std::vector<std::shared_ptr<UI::View>> Driver::findAll(const std::function<bool(UI::View&)>& match, bool visibleOnly) const
{
    std::vector<std::shared_ptr<UI::View>> found;
    collectDriverViews(m_window, [&](const std::shared_ptr<UI::View>& view) {
        // `match` runs first, so the walk up the tree is done only for views that match.
        if (match(*view) && (!visibleOnly || isVisible(*view)))
            found.push_back(view);
    });
    return found;
}

std::vector<std::shared_ptr<UI::View>> Driver::viewsOfClass(std::string_view className, bool visibleOnly) const
{
    return findAll([&](UI::View& view) { return view.isKindOfClassNamed(className); }, visibleOnly);
}

std::shared_ptr<UI::View> Driver::viewOfClass(std::string_view className, bool visibleOnly) const
{
    auto views = viewsOfClass(className, visibleOnly);
    return views.empty() ? nullptr : views.front();
}

bool Driver::isLoginScreen(const UI::ViewController& controller)
{
    return controller.isKindOfClassNamed("LoginVC") || controller.isKindOfClassNamed("MobileRegisterVC");
}

// A button gives its current title, a label or text field its text; other views give a default
// Str.
Fnd::Str Driver::textOf(const UI::View& view)
{
    if (auto* button = dynamic_cast<const UI::Button*>(&view))
        return button->currentTitle();
    if (auto* label = dynamic_cast<const UI::Label*>(&view))
        return label->text();
    if (auto* field = dynamic_cast<const UI::TextField*>(&view))
        return field->text();
    return {};
}

std::vector<std::shared_ptr<UI::View>> Driver::viewsWithText(std::string_view text, bool visibleOnly) const
{
    return findAll(
        [&](UI::View& view) {
            // The whole text has to be equal, byte for byte in UTF-8; part of it is no match.
            Fnd::Str shown = textOf(view);
            return !shown.isNil() && shown.utf8() == text;
        },
        visibleOnly);
}

std::shared_ptr<UI::View> Driver::viewWithText(std::string_view text, bool visibleOnly) const
{
    auto views = viewsWithText(text, visibleOnly);
    return views.empty() ? nullptr : views.front();
}

std::shared_ptr<UI::View> Driver::viewWithTag(std::int64_t tag, bool visibleOnly) const
{
    auto views = findAll([&](UI::View& view) { return view.tag() == tag; }, visibleOnly);
    return views.empty() ? nullptr : views.front();
}

std::shared_ptr<UI::View> Driver::viewWithAccessibilityId(std::string_view identifier, bool visibleOnly) const
{
    auto views = findAll(
        [&](UI::View& view) {
            auto& id = view.accessibilityIdentifier();
            return !id.isNil() && id.utf8() == identifier;
        },
        visibleOnly);
    return views.empty() ? nullptr : views.front();
}

std::shared_ptr<UI::View> Driver::tapAt(Gfx::Point point)
{
    // Found before the events are sent, since handling them may change the tree. The events go out
    // even if nothing was hit.
    auto hit = m_window->hitTest(point, nullptr);
    double now = Fnd::RunLoop::main().clock().now();
    auto touch = UI::Touch::make(m_window, point, now);
    auto down = UI::Event::make(now);
    down->allTouches = { touch };
    m_window->sendEvent(*down);
    // The same touch object serves both events, so the window sees one finger going down and up.
    // The clock doesn't move in between.
    touch->setPhase(UI::Touch::Phase::Ended);
    auto up = UI::Event::make(now);
    up->allTouches = { touch };
    m_window->sendEvent(*up);
    return hit;
}

// Taps the middle of the view and tells whether the touch reached it. False after the visibility
// check means that the tap was sent but landed elsewhere, so it may still have had an effect.
bool Driver::tap(const std::shared_ptr<UI::View>& view)
{
    if (!view || !isVisible(*view))
        return false;
    Gfx::Rect bounds = view->bounds();
    Gfx::Point centre = view->convertPointTo(bounds.center(), nullptr);
    auto hit = tapAt(centre);
    if (!hit)
        return false;
    if (hit == view || hit->isDescendantOfView(view.get()))
        return true;
    // A view that takes no touches (a label in a cell) passes them to the ancestor hit.
    if (!view->isDescendantOfView(hit.get()))
        return false;
    // The hit is an ancestor here. That counts if the view, or one between it and the hit, takes
    // no touches, as with a label in a cell. If all of them take touches, the view was missed and
    // the result is false.
    for (auto current = view; current && current != hit; current = current->superview()) {
        if (!current->isUserInteractionEnabled())
            return true;
    }
    return false;
}

bool Driver::tapText(std::string_view text)
{
    auto view = viewWithText(text);
    return view && tap(view);
}

void Driver::drag(Gfx::Point from, Gfx::Point to, double duration, int steps)
{
    // At least one step, as the loop divides by it.
    steps = std::max(1, steps);
    auto& loop = Fnd::RunLoop::main();
    auto touch = UI::Touch::make(m_window, from, loop.clock().now());
    auto began = UI::Event::make(loop.clock().now());
    began->allTouches = { touch };
    m_window->sendEvent(*began);
    for (int i = 1; i <= steps; ++i) {
        // Time moves before each step, so every move has its own timestamp. From x 100 to 200 in
        // 0.4 seconds and 4 steps, the moves are at 125, 150, 175 and 200, each 0.1 seconds after
        // the last. The final `t` is exactly 1, so the drag ends on `to`.
        loop.advance(duration / steps);
        double t = static_cast<double>(i) / steps;
        Gfx::Point point { from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t };
        touch->moveTo(point, loop.clock().now());
        touch->setPhase(UI::Touch::Phase::Moved);
        auto moved = UI::Event::make(loop.clock().now());
        moved->allTouches = { touch };
        m_window->sendEvent(*moved);
    }
    // Released at the time of the last move, with no pause in which the finger rests.
    touch->setPhase(UI::Touch::Phase::Ended);
    auto ended = UI::Event::make(loop.clock().now());
    ended->allTouches = { touch };
    m_window->sendEvent(*ended);
}

bool Driver::typeText(const std::shared_ptr<UI::TextField>& field, std::string_view text)
{
    if (!field)
        return false;
    // Typing needs the focus: a field that refuses to become first responder gets no text.
    if (!field->isFirstResponder() && !field->becomeFirstResponder())
        return false;
    return field->insertText(std::string(text));
}

bool Driver::compose(const std::shared_ptr<UI::TextField>& field, std::string_view text)
{
    if (!field)
        return false;
    if (!field->isFirstResponder() && !field->becomeFirstResponder())
        return false;
    // Sets the text as marked, an input method's unfinished composition, where typeText() inserts
    // it.
    return field->setMarkedText(std::string(text));
}

void Driver::advance(double seconds)
{
    Fnd::RunLoop::main().advance(seconds);
}

bool Driver::runUntilIdle(double virtualLimit) { return Fnd::RunLoop::main().settle(virtualLimit); }

std::vector<std::string> Driver::visibleTexts() const
{
    std::vector<std::string> texts;
    collectDriverViews(m_window, [&](const std::shared_ptr<UI::View>& view) {
        // Buttons are passed over themselves; labels found among their subviews are still listed.
        if (!dynamic_cast<UI::Label*>(view.get()) && !dynamic_cast<UI::TextField*>(view.get()))
            return;
        Fnd::Str text = textOf(*view);
        if (!text.isNil() && !text.isEmpty() && isVisible(*view))
            texts.push_back(text.utf8());
    });
    return texts;
}

std::shared_ptr<UI::ViewController> Driver::rootViewController() const
{
    return UI::rootViewController(*m_window);
}

std::shared_ptr<UI::ViewController> Driver::topViewController() const { return UI::visibleViewController(*m_window); }

std::vector<std::shared_ptr<UI::ViewController>> Driver::presentedChain() const
{
    std::vector<std::shared_ptr<UI::ViewController>> chain;
    // From the root to the controller presented last; empty if the window has no root.
    for (auto controller = rootViewController(); controller; controller = controller->presentedViewController())
        chain.push_back(controller);
    return chain;
}

Gfx::Bitmap Driver::render(double scale) const
{
    return UI::ScreenRenderer::render(*m_window, scale);
}

}
