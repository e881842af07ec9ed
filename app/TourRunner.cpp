/*
 * Operates the client's window from code: finds and taps views, moves time on and draws the window
 * into pictures. Everything works on the one window given to the constructor and on the main run
 * loop. A tap only delivers the touch, so its effects need a settle() before a picture is taken,
 * as the tour does after each step. isShown() stands behind find(), tap() and the wait for web
 * pages, so views that are hidden or off the window are passed over by all three.
 */
#include "app/TourRunner.h"

#include "platform/desktop/InputRouter.h"
#include "platform/foundation/BusyToken.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Painter.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/VisibleController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <functional>

namespace ZenthoApp {

namespace {

    constexpr double tourLaunchAdTime = 6; // the launch ad waits for its data, then shows 3 s

    // Tests a view before its subviews and stops at the first match. A `match` that always answers
    // false therefore visits the whole tree, which settleWebPages() uses to collect views.
    bool tourFindFirst(const std::shared_ptr<UI::View>& view, const std::function<bool(UI::View&)>& match,
        std::shared_ptr<UI::View>& found)
    {
        if (match(*view)) {
            found = view;
            return true;
        }
        for (const auto& subview : view->subviews()) {
            if (tourFindFirst(subview, match, found))
                return true;
        }
        return false;
    }

}

// m_window has to stay declared before m_input: members are initialised in that order, and the
// router is built from the member because the parameter has been moved from.
TourRunner::TourRunner(std::shared_ptr<UI::Window> window)
    : m_window(std::move(window))
    , m_input(std::make_unique<Desk::InputRouter>(m_window))
{
}

// Defined here, where InputRouter and Bitmap are complete types, as the unique_ptr members need
// for deleting them.
TourRunner::~TourRunner() = default;

bool TourRunner::settle(double virtualLimit) { return Fnd::RunLoop::main().settle(virtualLimit); }

// The views are gathered once, so one that appears during the wait is not waited for. With none
// shown the condition holds from the start.
bool TourRunner::settleWebPages(double realLimit)
{
    std::vector<std::shared_ptr<UI::WebView>> pages;
    std::shared_ptr<UI::View> unused;
    tourFindFirst(
        m_window,
        [&](UI::View& view) {
            if (auto* web = dynamic_cast<UI::WebView*>(&view); web && isShown(view))
                pages.push_back(web->sharedAs<UI::WebView>());
            return false;
        },
        unused);
    auto drawn = [&] {
        // A view without an engine only has to finish navigating, since it has no engine frames to
        // count.
        return std::all_of(pages.begin(), pages.end(), [](const auto& web) {
            return !web->isNavigating() && (!web->engine() || web->engineFrames() > 0);
        });
    };
    return Fnd::RunLoop::main().runUntil(drawn, realLimit);
}

// On a real clock nothing is moved forward and this amounts to settle().
bool TourRunner::advance(double seconds)
{
    auto& loop = Fnd::RunLoop::main();
    if (loop.clock().isVirtual())
        loop.advance(seconds);
    return settle();
}

bool TourRunner::settleLaunch()
{
    // The requests of the launch answer first; the advertisement's timers run after them.
    bool settled = settle();
    // advance() stands first so that the advertisement's time passes even when the first settle
    // failed.
    return advance(tourLaunchAdTime) && settled;
}

// Walks up to the root, since one hidden or nearly transparent ancestor hides the view. Each
// level's alpha is judged alone, not multiplied. A view partly beyond the window's edge still
// counts as shown.
bool TourRunner::isShown(const UI::View& view) const
{
    if (view.window() != m_window.get())
        return false;
    for (const UI::View* current = &view; current; current = current->superview().get()) {
        if (current->isHidden() || current->alpha() < 0.01)
            return false;
    }
    return m_window->bounds().intersects(view.convertRectTo(view.bounds(), nullptr));
}

bool TourRunner::tap(const std::shared_ptr<UI::View>& view)
{
    if (!view || !isShown(*view))
        return false;
    // Lays out first, so the centre and the hit test use current positions.
    m_window->layoutPass();
    Gfx::Point centre = view->convertPointTo(view->bounds().center(), nullptr);
    auto hit = m_window->hitTest(centre, nullptr);
    // A hit on a subview counts, as on a label inside a button, and so does one on an ancestor,
    // for a view that takes no touches itself. Anything else covers the view, and no touch is
    // sent.
    if (!hit || !(hit == view || hit->isDescendantOfView(view.get()) || view->isDescendantOfView(hit.get())))
        return false;
    m_input->tap(centre);
    return true;
}

// Matches the button by its item rather than by its place among the buttons, whose order need not
// be that of the items. An index past the last item gives false.
bool TourRunner::tapTab(size_t index)
{
    auto tabs = rootTabs();
    if (!tabs)
        return false;
    m_window->layoutPass();
    for (const auto& button : tabs->tabBar()->itemButtons()) {
        auto item = button->item();
        const auto& items = tabs->tabBar()->items();
        if (index < items.size() && item == items[index])
            return tap(button);
    }
    return false;
}

std::shared_ptr<UI::View> TourRunner::find(std::string_view className) const
{
    std::shared_ptr<UI::View> found;
    tourFindFirst(
        m_window, [&](UI::View& view) { return view.isKindOfClassNamed(className) && isShown(view); }, found);
    return found;
}

std::shared_ptr<UI::TabBarController> TourRunner::rootTabs() const
{
    return std::dynamic_pointer_cast<UI::TabBarController>(UI::rootViewController(*m_window));
}

std::shared_ptr<UI::ViewController> TourRunner::topViewController() const { return UI::visibleViewController(*m_window); }

bool TourRunner::drawFrame(double scale)
{
    // Zero, the default of writeScreenshot(), stands for the screen's own scale.
    if (scale <= 0)
        scale = UI::Screen::main().scale();
    // The window's size as the renderer lays it out for the frame.
    Gfx::Size size = m_window->layer().presentationBounds().size;
    int width = Gfx::Painter::pixelsFor(size.width, scale);
    int height = Gfx::Painter::pixelsFor(size.height, scale);
    if (!m_frame || m_frame->width() != width || m_frame->height() != height)
        m_frame = std::make_unique<Gfx::Bitmap>(Gfx::Bitmap::uncleared(width, height));
    return UI::ScreenRenderer::render(*m_window, scale, { m_frame->data(), width, height, m_frame->stride() });
}

bool TourRunner::writeScreenshot(const std::filesystem::path& file, double scale)
{
    // A first frame lets pictures that came near sight since the last one load, as the
    // window's next frames would.
    drawFrame(scale);
    Fnd::RunLoop::main().settle();
    // Only this second drawing decides the result, and the file is written only if it succeeded.
    return drawFrame(scale) && m_frame->writePng(file);
}

}
