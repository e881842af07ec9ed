/*
 * Puts a UI::Window on the desktop in an SDL window and drives the main run loop from it. open()
 * brings SDL up step by step and undoes its work when a step fails; run() then gives the loop a
 * waiter whose callback is service(). Each pass of service() hands SDL's events on, draws a frame
 * if one is due and updates the cursor. Events and the redraw observer set flags that present()
 * reads to decide whether to draw, straight into the window's pixels where it can, else through a
 * separate bitmap. Points become pixels through m_scale, which place() may choose again.
 */
#include "platform/desktop/DesktopWindow.h"

#include "platform/desktop/EventWaiter.h"
#include "platform/desktop/InputRouter.h"
#include "platform/desktop/SdlLibrary.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Painter.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace Desk {

namespace {

    constexpr double deskFrameInterval = 1.0 / 60;

    // The keys that go only to a page that has the keyboard.
    std::optional<InputRouter::PageKey> deskPageKey(SDL_Keycode key)
    {
        // Left and Right are missing here because handle() offers them to the view on top and to
        // the caret before it sends them to the page itself.
        switch (key) {
        case SDLK_UP:
            return InputRouter::PageKey::Up;
        case SDLK_DOWN:
            return InputRouter::PageKey::Down;
        case SDLK_HOME:
            return InputRouter::PageKey::Home;
        case SDLK_END:
            return InputRouter::PageKey::End;
        case SDLK_TAB:
            return InputRouter::PageKey::Tab;
        default:
            return std::nullopt;
        }
    }

    // The keys that move the caret of a text input (the arrows besides, which a view on top
    // takes first).
    std::optional<UI::TextInput::Motion> deskTextMotion(SDL_Keycode key)
    {
        switch (key) {
        case SDLK_UP:
            return UI::TextInput::Motion::Up;
        case SDLK_DOWN:
            return UI::TextInput::Motion::Down;
        case SDLK_HOME:
            return UI::TextInput::Motion::LineStart;
        case SDLK_END:
            return UI::TextInput::Motion::LineEnd;
        default:
            return std::nullopt;
        }
    }

    // The one open window.
    DesktopWindow* deskOpenWindow = nullptr;

    bool deskEnvSet(const char* name)
    {
        // A variable that is set but empty counts as not set.
        const char* value = std::getenv(name);
        return value && *value;
    }

    // The display's usable bounds (without panels and docks); its whole bounds when the work
    // area the window manager tells is empty; none when it does not tell.
    std::optional<SDL_Rect> deskUsableBounds(int display)
    {
        SDL_Rect usable;
        // SDL_GetWindowDisplayIndex gives a negative number when it fails; the first display
        // stands in then.
        if (display < 0)
            display = 0;
        if (SDL_GetDisplayUsableBounds(display, &usable) != 0
            || (SDL_RectEmpty(&usable) && SDL_GetDisplayBounds(display, &usable) != 0))
            return std::nullopt;
        return usable;
    }

    // The scales the window is drawn at when it chooses: the largest one that fits, on a grid of
    // 1/1024 (whole binary fractions: the pixels it gives are computed exactly).
    constexpr double deskLargestScale = 2;
    constexpr double deskSmallestScale = 0.5;
    constexpr double deskScaleSteps = 1024;

    // Pixels per point for a window of `size` points in `room` pixels: the largest that holds it
    // there, from 0.5 to 2; 2 when the room is not known.
    double deskScaleFor(Gfx::Size size, const std::optional<SDL_Rect>& room)
    {
        if (!room || size.width <= 0 || size.height <= 0)
            return deskLargestScale;
        // The tighter side decides, rounded down so the window does not outgrow the room: 300 x
        // 700 points in 1920 x 1000 pixels give 1000 / 700 = 1.4286, then 1462 / 1024 = 1.4277.
        // The lower clamp can still leave a window larger than a very small room.
        double fit = std::min(room->w / size.width, room->h / size.height);
        return std::clamp(std::floor(fit * deskScaleSteps) / deskScaleSteps, deskSmallestScale, deskLargestScale);
    }

    // Moves `start` (of `length`) into [low, low + room) where it fits, else to `low`.
    int deskKeepInside(int start, int length, int low, int room)
    {
        // With low 0 and room 1000, a start of 900 and length 300 move to 700. A length of 1200
        // would give -200, so max() picks 0 and the left or top edge stays in view.
        return std::max(low, std::min(start, low + room - length));
    }

}

// The SDL handles of one window; the DesktopWindow that holds them frees the cursors and the
// window in its destructor.
struct DesktopWindow::Native {
    SDL_Window* window { nullptr };
    std::uint32_t wakeEventType { 0 };
    // The system cursors, made when first shown, by InputRouter::Cursor.
    SDL_Cursor* cursors[3] {};
    // The index of the cursor shown now. 0 is the arrow, so no system cursor is made until the
    // router asks for another kind.
    int cursor { 0 };
};

// Looks at the environment alone and connects to nothing, so opening the display can still fail
// after it.
bool DesktopWindow::hasDisplay() { return deskEnvSet("DISPLAY") || deskEnvSet("WAYLAND_DISPLAY"); }

// Returns null on failure and puts the reason in `error` if given. The checks that need no SDL
// come first, then the library is loaded, then the video subsystem starts; from there on each
// failing step has to quit the subsystem before it returns.
std::unique_ptr<DesktopWindow> DesktopWindow::open(
    std::shared_ptr<UI::Window> window, const Options& options, std::string* error)
{
    auto fail = [&](std::string reason) -> std::unique_ptr<DesktopWindow> {
        if (error)
            *error = std::move(reason);
        return nullptr;
    };
    if (!window)
        return fail("no window to show");
    if (!hasDisplay())
        return fail("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    std::string reason;
    if (!SdlLibrary::load(&reason))
        return fail(reason);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("cannot open the display: ") + SDL_GetError());
    // On X11 the window's pixels go to the display as they are (shared memory), not through a GL
    // texture that copies each frame again; SDL_FRAMEBUFFER_ACCELERATION in the environment still
    // decides. Other drivers have no such path: SDL keeps its texture there.
    const char* driver = SDL_GetCurrentVideoDriver();
    // The driver has a name only once the video subsystem runs, and the hint must be in place
    // before the first SDL_GetWindowSurface below.
    if (driver && std::string(driver) == "x11")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    auto native = std::make_unique<Native>();
    native->wakeEventType = SDL_RegisterEvents(1);
    // SDL_RegisterEvents answers with the largest 32-bit value when no user event type is left.
    if (native->wakeEventType == static_cast<std::uint32_t>(-1)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no free event type for waking the loop");
    }

    // Made at its size for the display's usable bounds, then placed and sized inside them with
    // its frame (known once it shows).
    Gfx::Size size = window->bounds().size;
    // A positive scale from the options is kept as it is; with 0 or less the window chooses, here
    // for the first display and again in place() for the display it is on.
    double scale = options.scale > 0 ? options.scale : deskScaleFor(size, deskUsableBounds(0));
    Uint32 flags = options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        Gfx::Painter::pixelsFor(size.width, scale), Gfx::Painter::pixelsFor(size.height, scale), flags);
    if (!native->window) {
        std::string reason = std::string("cannot create the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(reason);
    }
    // Asked for now so that a window that cannot be drawn into fails in open(), with a reason,
    // instead of at its first frame.
    if (!SDL_GetWindowSurface(native->window)) {
        std::string reason = std::string("cannot draw into the window: ") + SDL_GetError();
        SDL_DestroyWindow(native->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(reason);
    }
    return std::unique_ptr<DesktopWindow>(
        new DesktopWindow(std::move(window), std::move(native), scale, options.scale <= 0));
}

DesktopWindow::DesktopWindow(
    std::shared_ptr<UI::Window> window, std::unique_ptr<Native> native, double scale, bool choosesScale)
    : m_window(std::move(window))
    , m_native(std::move(native))
    , m_input(std::make_unique<InputRouter>(m_window))
    , m_scale(scale)
    , m_choosesScale(choosesScale)
{
    // The waiter is shared because run() also hands it to the run loop. Its callback holds a bare
    // `this`, which is why the destructor detaches it.
    m_waiter = std::make_shared<EventWaiter>(
        m_native->wakeEventType, SdlLibrary::displayDescriptor(m_native->window), [this] { return service(); });
    // Marks only; the drawing waits for the next present(), so several changes in one turn cost
    // one frame.
    m_window->setRedrawObserver([this] { m_dirty = true; });
    place(false);
    // Without this SDL need not send the SDL_TEXTINPUT and SDL_TEXTEDITING events that carry typed
    // text.
    SDL_StartTextInput();
    deskOpenWindow = this;
}

DesktopWindow::~DesktopWindow()
{
    // A window opened later may have taken this place; its pointer must stay.
    if (deskOpenWindow == this)
        deskOpenWindow = nullptr;
    // The waiter and the redraw observer both call back into this object, so they are cut off
    // before anything is destroyed. The run loop is touched only while an Environment still
    // exists. The cursors and the window go before the video subsystem that made them.
    m_waiter->detach();
    if (Fnd::Environment::currentOrNull())
        Fnd::RunLoop::main().setWaiter(nullptr);
    m_window->setRedrawObserver(nullptr);
    SDL_StopTextInput();
    for (SDL_Cursor* cursor : m_native->cursors) {
        if (cursor)
            SDL_FreeCursor(cursor);
    }
    SDL_DestroyWindow(m_native->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

DesktopWindow* DesktopWindow::current() { return deskOpenWindow; }

// In screen pixels, not points; an empty rectangle when the display does not tell.
Gfx::Rect DesktopWindow::usableBounds() const
{
    auto usable = deskUsableBounds(SDL_GetWindowDisplayIndex(m_native->window));
    if (!usable)
        return {};
    return { double(usable->x), double(usable->y), double(usable->w), double(usable->h) };
}

// Compares with the size place() last recorded, so a UI window whose size in points changed, as
// when it turns, is resized once and keeps its centre.
void DesktopWindow::followTurn()
{
    if (m_window->bounds().size != m_shownSize)
        place(true);
}

void DesktopWindow::place(bool keepCentre)
{
    // Recorded before the resize, so followTurn() finds no difference on the next frame.
    Gfx::Size size = m_shownSize = m_window->bounds().size;
    auto usable = deskUsableBounds(SDL_GetWindowDisplayIndex(m_native->window));
    // SDL sets every value asked for (borders it cannot tell as 0).
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(m_native->window, &top, &left, &bottom, &right);
    if (m_choosesScale) {
        // A copy, because the placement below needs the usable bounds whole, while the scale must
        // leave space for the frame.
        auto room = usable;
        if (room) {
            room->w -= left + right;
            room->h -= top + bottom;
        }
        m_scale = deskScaleFor(size, room);
    }
    int width = Gfx::Painter::pixelsFor(size.width, m_scale);
    int height = Gfx::Painter::pixelsFor(size.height, m_scale);
    int shownWidth, shownHeight, x, y;
    // The old size and position, read before the window changes. A 400 x 800 window at (100, 50)
    // that becomes 800 x 400 moves to (-100, 250), with its centre still at (300, 450); the step
    // for the usable bounds may then shift it, here to x = 0 on a display starting at 0.
    SDL_GetWindowSize(m_native->window, &shownWidth, &shownHeight);
    SDL_GetWindowPosition(m_native->window, &x, &y);
    if (keepCentre || !usable) {
        x += (shownWidth - width) / 2;
        y += (shownHeight - height) / 2;
    } else {
        // SDL places the drawing area without its frame, so the frame is centred and the left
        // border added back: 1920 usable pixels, a width of 500 and borders of 2 give (1920 - 500
        // - 4) / 2 + 2 = 710.
        x = usable->x + (usable->w - width - left - right) / 2 + left;
        y = usable->y + (usable->h - height - top - bottom) / 2 + top;
    }
    // The window and its frame inside the usable bounds.
    if (usable) {
        x = deskKeepInside(x - left, width + left + right, usable->x, usable->w) + left;
        y = deskKeepInside(y - top, height + top + bottom, usable->y, usable->h) + top;
    }
    SDL_SetWindowSize(m_native->window, width, height);
    SDL_SetWindowPosition(m_native->window, x, y);
}

Gfx::Rect DesktopWindow::screenFrame() const
{
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(m_native->window, &x, &y);
    SDL_GetWindowSize(m_native->window, &width, &height);
    return { double(x), double(y), double(width), double(height) };
}

// Blocks until the window closes. The first frame is forced, as nothing may have marked the window
// dirty yet, and the waiter is taken off again so the loop can be used without this window.
void DesktopWindow::run()
{
    auto& loop = Fnd::RunLoop::main();
    loop.setWaiter(m_waiter);
    present(true);
    if (!m_closed)
        loop.run();
    loop.setWaiter(nullptr);
}

// One pass for the waiter. The result is the wait in seconds: 0 after handling events or closing,
// a frame interval while something animates, and -1 when neither holds. Closing stops the main
// loop, which lets run() return.
double DesktopWindow::service()
{
    int handled = pumpEvents();
    if (m_closed) {
        Fnd::RunLoop::main().stop();
        return 0;
    }
    present();
    showCursor();
    if (handled > 0)
        return 0;
    return isAnimating() ? deskFrameInterval : -1;
}

// True while a transition is counted on the run loop or the animator watches a layer. No animator
// yet means nothing is animated.
bool DesktopWindow::isAnimating() const
{
    if (Fnd::RunLoop::main().busyCount(Fnd::BusyKind::Transition) > 0)
        return true;
    auto* animator = UI::Animator::existing();
    return animator && animator->watchedLayerCount() > 0;
}

int DesktopWindow::pumpEvents()
{
    int handled = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handle(&event);
        // Counts events that handle() ignores too, so a wake-up event also makes service() return
        // 0.
        ++handled;
    }
    return handled;
}

void DesktopWindow::showCursor()
{
    int cursor = static_cast<int>(m_input->cursor());
    if (cursor == m_native->cursor)
        return;
    // Indexed by the value of InputRouter::Cursor, so the order here and the size of
    // Native::cursors must follow that enum.
    constexpr SDL_SystemCursor systemCursors[] = { SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_HAND, SDL_SYSTEM_CURSOR_IBEAM };
    SDL_Cursor*& made = m_native->cursors[cursor];
    if (!made)
        made = SDL_CreateSystemCursor(systemCursors[cursor]);
    if (made)
        SDL_SetCursor(made);
    // Recorded even if the cursor could not be made, so the attempt is not repeated on each pass,
    // only after the kind has changed.
    m_native->cursor = cursor;
}

// Window pixels to points: at a scale of 1.25 the pixel (250, 500) is the point (200, 400).
Gfx::Point DesktopWindow::pointOf(int x, int y) const { return { x / m_scale, y / m_scale }; }

void DesktopWindow::handle(const void* rawEvent)
{
    // The argument has to point to an SDL_Event, as pumpEvents() passes.
    const auto& event = *static_cast<const SDL_Event*>(rawEvent);
    switch (event.type) {
    case SDL_QUIT:
        m_closed = true;
        break;
    case SDL_WINDOWEVENT:
        // Losing focus cancels the touch because the button may be released over another window
        // and no button-up arrive here. An exposed or resized window sets m_exposed too, since its
        // old pixels cannot be built upon.
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            m_closed = true;
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            m_input->cancelTouch();
        else if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            m_dirty = m_exposed = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            m_input->touchDown(pointOf(event.button.x, event.button.y));
        else if (event.button.button == SDL_BUTTON_RIGHT)
            m_input->showEditMenu(pointOf(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        // With the button held the motion is a drag; otherwise it only moves the hover point,
        // which the cursor shape can depend on.
        if (m_input->isTouching())
            m_input->touchMove(pointOf(event.motion.x, event.motion.y));
        else
            m_input->hover(pointOf(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            m_input->touchUp(pointOf(event.button.x, event.button.y));
        break;
    case SDL_MOUSEWHEEL: {
        // Where the pointer was when the wheel turned.
        int x = event.wheel.mouseX;
        int y = event.wheel.mouseY;
        // SDL reports both axes with reversed signs when the wheel is flipped; this factor turns
        // them back.
        double direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        // Wheel up (positive y) shows what is above: the content offset decreases.
        m_input->scroll(pointOf(x, y), event.wheel.x * InputRouter::wheelStep * direction,
            -event.wheel.y * InputRouter::wheelStep * direction);
        break;
    }
    case SDL_TEXTINPUT:
        m_input->insertText(event.text.text);
        break;
    case SDL_TEXTEDITING:
        // Text an input method is still composing, with the caret's place in it; the finished text
        // arrives as SDL_TEXTINPUT.
        m_input->setMarkedText(event.edit.text, event.edit.start);
        break;
    case SDL_KEYDOWN: {
        const bool shift = event.key.keysym.mod & KMOD_SHIFT;
        // Typed characters come through SDL_TEXTINPUT, so this switch handles editing keys and
        // shortcuts. A plain "v" does nothing here, while Ctrl+V pastes.
        switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            m_input->deleteBackward();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            m_input->pressReturn();
            break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            // Key repeats are ignored, so holding the key down counts as one press.
            if (!event.key.repeat)
                m_input->pressEscape();
            break;
        case SDLK_LEFT:
            // Alt+Left goes back, once per press. A plain Left is offered to the view on top, then
            // to the caret, and reaches the page when both decline.
            if (event.key.keysym.mod & KMOD_ALT) {
                if (!event.key.repeat)
                    m_input->goBack();
            } else if (!m_input->pressKey(UI::KeyInput::Left) && !m_input->moveSelection(UI::TextInput::Motion::Left, shift)) {
                m_input->pressPageKey(InputRouter::PageKey::Left);
            }
            break;
        case SDLK_RIGHT:
            // The same order as for Left, but Alt+Right does nothing.
            if (!(event.key.keysym.mod & KMOD_ALT) && !m_input->pressKey(UI::KeyInput::Right)
                && !m_input->moveSelection(UI::TextInput::Motion::Right, shift))
                m_input->pressPageKey(InputRouter::PageKey::Right);
            break;
        case SDLK_v:
            if (event.key.keysym.mod & KMOD_CTRL)
                m_input->paste();
            break;
        case SDLK_a:
            if (event.key.keysym.mod & KMOD_CTRL)
                m_input->selectAll();
            break;
        case SDLK_c:
            if (event.key.keysym.mod & KMOD_CTRL)
                m_input->copy();
            break;
        case SDLK_x:
            if (event.key.keysym.mod & KMOD_CTRL)
                m_input->cut();
            break;
        case SDLK_INSERT:
            if (event.key.keysym.mod & KMOD_SHIFT)
                m_input->paste();
            break;
        default:
            // The caret comes first: Up moves it in a text input, and goes to the page as
            // PageKey::Up only when moveSelection() declines. Tab has no motion and goes straight
            // to the page.
            if (auto motion = deskTextMotion(event.key.keysym.sym); motion && m_input->moveSelection(*motion, shift))
                break;
            if (auto key = deskPageKey(event.key.keysym.sym))
                m_input->pressPageKey(*key);
            break;
        }
        break;
    }
    default:
        break; // the loop's wake-ups and everything else
    }
}

// Returns whether a frame reached the window. Forced, dirty or marked windows are drawn at once,
// without regard to the frame interval.
bool DesktopWindow::present(bool force)
{
    if (!force && !m_dirty && !m_window->needsRedraw()) {
        if (!isAnimating())
            return false;
        // While animating: at most one frame per frame interval.
        if (SDL_GetTicks64() / 1000.0 - m_lastFrame < deskFrameInterval * 0.9)
            return false;
    }
    m_lastFrame = SDL_GetTicks64() / 1000.0;
    // Resizes before drawing, so the surface fetched next already belongs to the new size.
    followTurn();
    if (presentInPlace()) {
        m_window->clearNeedsRedraw();
        m_dirty = false;
        return true;
    }
    Gfx::Bitmap frame = UI::ScreenRenderer::render(*m_window, m_scale);
    m_window->clearNeedsRedraw();
    m_dirty = false;

    // The frame's size, should the window not have taken it.
    int shownWidth = 0;
    int shownHeight = 0;
    SDL_GetWindowSize(m_native->window, &shownWidth, &shownHeight);
    if (!frame.isEmpty() && (shownWidth != frame.width() || shownHeight != frame.height()))
        SDL_SetWindowSize(m_native->window, frame.width(), frame.height());
    // Fetched after a possible resize, because a resize invalidates the surface SDL gave before.
    SDL_Surface* target = SDL_GetWindowSurface(m_native->window);
    if (!target || frame.isEmpty()) {
        Fnd::logError(std::string("desktop window: cannot draw: ") + SDL_GetError());
        return false;
    }
    // Wraps the bitmap's memory without copying it, so `frame` must outlive this surface.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        frame.data(), frame.width(), frame.height(), 32, frame.stride(), SDL_PIXELFORMAT_ARGB8888);
    if (!source) {
        Fnd::logError(std::string("desktop window: cannot wrap the frame: ") + SDL_GetError());
        return false;
    }
    // A surface with an alpha channel blends by default; the frame must replace the old pixels.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(m_native->window);
    return true;
}

bool DesktopWindow::presentInPlace()
{
    // The window's own pixels take the frame when they are laid out as a frame's (32 bits, the
    // alpha byte unused or alpha) and of its size; otherwise (the window just turned) the frame
    // is drawn apart and copied in.
    SDL_Surface* target = SDL_GetWindowSurface(m_native->window);
    if (!target
        || (target->format->format != SDL_PIXELFORMAT_RGB888 && target->format->format != SDL_PIXELFORMAT_ARGB8888))
        return false;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0)
        return false;
    Gfx::PixelBuffer pixels { static_cast<std::uint8_t*>(target->pixels), target->w, target->h, target->pitch };
    // Animations change what shows without marking it; other pixels than the last frame's hold
    // nothing of it.
    bool holdsLastFrame = !m_exposed && !isAnimating() && m_framePixels == target->pixels && m_frameWidth == target->w
        && m_frameHeight == target->h && m_framePitch == target->pitch && m_frameScale == m_scale;
    // Redraws just what changed when the last frame is still there, else the whole window; either
    // way the result is the rectangle to send to the display.
    Gfx::Rect drawn = holdsLastFrame ? UI::ScreenRenderer::renderChanges(*m_window, m_scale, pixels)
                                     : (UI::ScreenRenderer::render(*m_window, m_scale, pixels)
                                             ? Gfx::Rect { 0, 0, double(target->w), double(target->h) }
                                             : Gfx::Rect {});
    // Unlocked on success and failure alike, and before SDL is asked to show the surface.
    if (SDL_MUSTLOCK(target))
        SDL_UnlockSurface(target);
    // Forgotten until this draw succeeds. An empty result sends present() to its copying route,
    // and the next draw in place is then a full one. The pointer is only compared, not read
    // through.
    m_framePixels = nullptr;
    if (drawn.isEmpty())
        return false;
    m_framePixels = target->pixels;
    m_frameWidth = target->w;
    m_frameHeight = target->h;
    m_framePitch = target->pitch;
    m_frameScale = m_scale;
    m_exposed = false;
    SDL_Rect rect { int(drawn.x()), int(drawn.y()), int(drawn.width()), int(drawn.height()) };
    SDL_UpdateWindowSurfaceRects(m_native->window, &rect, 1);
    return true;
}

std::uint32_t DesktopWindow::windowId() const { return SDL_GetWindowID(m_native->window); }

// Reads back what the window's surface holds as ARGB8888; an empty bitmap when there is no surface
// or the conversion fails.
Gfx::Bitmap DesktopWindow::readPixels() const
{
    SDL_Surface* surface = SDL_GetWindowSurface(m_native->window);
    if (!surface)
        return {};
    Gfx::Bitmap bitmap(surface->w, surface->h);
    if (SDL_MUSTLOCK(surface))
        SDL_LockSurface(surface);
    int converted = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
        SDL_PIXELFORMAT_ARGB8888, bitmap.data(), bitmap.stride());
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    if (converted != 0)
        return {};
    // Window surfaces may leave the alpha byte undefined; what the window shows is opaque.
    for (int y = 0; y < bitmap.height(); ++y) {
        // Rows are stepped by the stride in bytes, which may be more than width * 4.
        auto* row = reinterpret_cast<std::uint32_t*>(bitmap.data() + static_cast<size_t>(y) * bitmap.stride());
        for (int x = 0; x < bitmap.width(); ++x)
            row[x] |= 0xFF000000u;
    }
    return bitmap;
}

}
