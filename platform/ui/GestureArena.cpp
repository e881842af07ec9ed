/*
 * Stands between a window's events and its views so that gesture recognizers see touches first.
 * Each new touch gets a record listing the recognizers on its view and that view's ancestors, and
 * those recognizers join the arena's shared list. For each event the recognizers run, then the
 * views receive the touches not withheld, and then lifted touches lose their records. Once no
 * record is left, the session ends and its recognizers are reset. In between, mayBegin and
 * didRecognize settle which recognizers can be recognized together and which touches the views
 * lose.
 */
#include "platform/ui/GestureArena.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

namespace UI {

namespace {

constexpr double kArenaTapDistance = 40;
constexpr double kArenaTapSlop = 10;

double arenaDistance(Gfx::Point a, Gfx::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}

void GestureArena::install(Window& window)
{
    // The arena must be owned by a shared_ptr because it uses shared_from_this and weak_from_this.
    // The window's interceptor holds that reference, while recognizers get weak ones.
    auto arena = std::make_shared<GestureArena>();
    window.setEventInterceptor([arena](Window& w, Event& event) { return arena->handleEvent(w, event); });
}

GestureArena::TouchRecord* GestureArena::recordFor(const Touch* touch)
{
    for (auto& record : m_records) {
        if (record.touch.get() == touch)
            return &record;
    }
    return nullptr;
}

void GestureArena::beginTouch(Window& window, Event& event, const std::shared_ptr<Touch>& touch)
{
    Gfx::Point location = touch->locationInWindow();
    // A touch that already has a view keeps it, and otherwise the hit test chooses one.
    if (!touch->view())
        touch->setView(window.hitTest(window.convertPointFrom(location, nullptr), &event));

    double time = touch->timestamp();
    // Continues a tap series: a touch soon after a lift with count 1, and within 40 points of it,
    // gets count 2. A higher count already on the touch is left alone. The interval runs from the
    // previous lift to this touch down.
    if (time - m_lastTapTime <= tapInterval && arenaDistance(location, m_lastTapLocation) <= kArenaTapDistance
        && m_lastTapCount + 1 > touch->tapCount())
        touch->setTapCount(m_lastTapCount + 1);

    TouchRecord record;
    record.touch = touch;
    record.start = location;
    // Climbing from the hit view to the root puts the recognizers of the nearest view first, and
    // handleEvent keeps that order.
    for (auto view = touch->view(); view; view = view->superview()) {
        auto recognizers = view->gestureRecognizers();
        for (auto& recognizer : recognizers) {
            // A finished recognizer takes no new touches until the session's end resets it.
            if (!recognizer->isEnabled() || recognizer->isFinished())
                continue;
            if (auto delegate = recognizer->delegate().lock()) {
                // A delegate that gives no answer counts as a yes.
                if (!delegate->gestureRecognizerShouldReceiveTouch(*recognizer, *touch).value_or(true))
                    continue;
            }
            // A second finger can meet a recognizer that has already joined. It is listed once in
            // the arena but noted in the record of each touch.
            if (std::find(m_recognizers.begin(), m_recognizers.end(), recognizer) == m_recognizers.end()) {
                m_recognizers.push_back(recognizer);
                recognizer->setArena(weak_from_this());
            }
            record.recognizers.push_back(recognizer);
        }
    }
    m_records.push_back(std::move(record));
}

bool GestureArena::handleEvent(Window& window, Event& event)
{
    // Code called below may replace the window's interceptor and with it the arena's owner, so
    // this reference holds the arena until the method returns.
    auto keepAlive = shared_from_this();
    auto touches = event.allTouches;
    for (auto& touch : touches) {
        // The record check keeps a touch still reported as begun in a later event from joining
        // twice.
        if (touch->phase() == Touch::Phase::Began && !recordFor(touch.get()))
            beginTouch(window, event, touch);
    }

    // Recognizers first, in the order they joined (nearest view first).
    auto recognizers = m_recognizers;
    // Works on a copy, since handlers can change the arena's list. Phases are delivered in a fixed
    // order, so a recognizer learns of a new finger before the moves and lifts of the same event.
    for (auto& recognizer : recognizers) {
        for (auto phase : { Touch::Phase::Began, Touch::Phase::Moved, Touch::Phase::Ended, Touch::Phase::Cancelled }) {
            // Checked again for each phase, because a handler may finish this recognizer, or
            // another one's success may have failed it.
            if (recognizer->isFinished())
                break;
            TouchSet set;
            for (auto& touch : touches) {
                if (touch->phase() != phase)
                    continue;
                auto* record = recordFor(touch.get());
                if (!record)
                    continue;
                // A recognizer receives only the touches it joined when they began.
                bool joined = std::any_of(record->recognizers.begin(), record->recognizers.end(),
                    [&](const std::weak_ptr<GestureRecognizer>& weak) { return weak.lock() == recognizer; });
                if (joined)
                    set.push_back(touch);
            }
            if (set.empty())
                continue;
            switch (phase) {
            case Touch::Phase::Began:
                recognizer->touchesBegan(set, &event);
                break;
            case Touch::Phase::Moved:
                recognizer->touchesMoved(set, &event);
                break;
            case Touch::Phase::Ended:
                recognizer->touchesEnded(set, &event);
                break;
            default:
                recognizer->touchesCancelled(set, &event);
                break;
            }
        }
    }

    // Then the views, for the touches no recognizer took.
    auto forViews = Event::make(event.timestamp());
    for (auto& touch : touches) {
        auto* record = recordFor(touch.get());
        // Recognizers have already run, so a touch claimed during this very event is held back
        // from the views at once.
        if (record && record->withheld)
            continue;
        // Remembered so that didRecognize sends a cancellation only for touches the views have
        // been given.
        if (record && touch->phase() == Touch::Phase::Began)
            record->deliveredToView = true;
        forViews->allTouches.push_back(touch);
    }
    if (!forViews->allTouches.empty())
        window.deliverTouches(*forViews);

    // Touches that lifted leave the arena; a short one counts as a tap.
    for (auto& touch : touches) {
        if (touch->phase() != Touch::Phase::Ended && touch->phase() != Touch::Phase::Cancelled)
            continue;
        auto it = std::find_if(m_records.begin(), m_records.end(), [&](const TouchRecord& r) { return r.touch == touch; });
        if (it == m_records.end())
            continue;
        // Only the distance between start and lift matters: a lift 6 points across and 8 down is
        // exactly 10 away and still counts. A longer distance or a cancellation resets the series.
        if (touch->phase() == Touch::Phase::Ended && arenaDistance(touch->locationInWindow(), it->start) <= kArenaTapSlop) {
            m_lastTapTime = touch->timestamp();
            m_lastTapLocation = touch->locationInWindow();
            m_lastTapCount = touch->tapCount();
        } else {
            m_lastTapCount = 0;
        }
        m_records.erase(it);
    }
    endSessionIfIdle();
    return true;
}

void GestureArena::endSessionIfIdle()
{
    // Recognizers keep their state while any finger is down, so one that failed stays out until
    // the last finger lifts.
    if (!m_records.empty())
        return;
    // The shared list is emptied before the state changes, so code they trigger no longer finds
    // these recognizers in it.
    auto recognizers = std::move(m_recognizers);
    m_recognizers.clear();
    for (auto& recognizer : recognizers) {
        if (recognizer->isActive())
            recognizer->setState(GestureRecognizer::State::Cancelled);
        // The link is cut after the cancellation and before the reset, so the reset runs with no
        // arena attached.
        recognizer->setArena({});
        recognizer->reset();
    }
}

// One consent is enough, from either recognizer or either delegate, and a delegate that gives no
// answer counts as a no.
bool GestureArena::recognizeSimultaneously(GestureRecognizer& a, GestureRecognizer& b)
{
    if (a.canRecognizeSimultaneouslyWith(b) || b.canRecognizeSimultaneouslyWith(a))
        return true;
    if (auto delegate = a.delegate().lock()) {
        if (delegate->gestureRecognizerShouldRecognizeSimultaneously(a, b).value_or(false))
            return true;
    }
    if (auto delegate = b.delegate().lock()) {
        if (delegate->gestureRecognizerShouldRecognizeSimultaneously(b, a).value_or(false))
            return true;
    }
    return false;
}

bool GestureArena::mayBegin(GestureRecognizer& recognizer)
{
    for (auto& other : m_recognizers) {
        if (other.get() == &recognizer)
            continue;
        // Ended counts as well: while another finger keeps the session open, a recognizer that has
        // succeeded still blocks those that cannot run beside it. Failed ones block nothing.
        bool recognized = other->isActive() || other->state() == GestureRecognizer::State::Ended;
        if (recognized && !recognizeSimultaneously(recognizer, *other))
            return false;
    }
    return true;
}

void GestureArena::didRecognize(GestureRecognizer& recognizer)
{
    auto others = m_recognizers;
    for (auto& other : others) {
        // Only recognizers still undecided can be failed here, and those already active or
        // finished keep their state.
        if (other.get() == &recognizer || other->state() != GestureRecognizer::State::Possible)
            continue;
        if (!recognizeSimultaneously(recognizer, *other))
            other->setState(GestureRecognizer::State::Failed);
    }
    // Without this option the views go on receiving the touches alongside the recognizer.
    if (!recognizer.cancelsTouchesInView())
        return;
    for (auto& record : m_records) {
        if (record.withheld)
            continue;
        bool mine = std::any_of(record.recognizers.begin(), record.recognizers.end(),
            [&](const std::weak_ptr<GestureRecognizer>& weak) { return weak.lock().get() == &recognizer; });
        if (!mine)
            continue;
        // Stays set until the touch lifts and its record is erased, so the view gets nothing more
        // of this touch after the cancellation below.
        record.withheld = true;
        if (!record.deliveredToView)
            continue;
        if (auto view = record.touch->view()) {
            // The view gets an event holding this touch alone, because other touches of the
            // current event may still be going to views.
            auto event = Event::make(record.touch->timestamp());
            event->allTouches = { record.touch };
            view->touchesCancelled({ record.touch }, event.get());
        }
    }
}

}
