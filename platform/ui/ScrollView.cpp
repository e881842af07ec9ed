/*
 * Scrolls by moving the origin of the view's bounds. The pan recognizer feeds handlePan, which
 * follows the finger; on release endDrag picks a resting point and startMotion runs a timer whose
 * stepMotion goes there, as it also does for animated offset changes. Offset changes meet in
 * applyContentOffset, which tells the refresh strips and then the delegate. The scrolling range
 * comes from the content size, the view's size and the insets, including what the strips add at
 * that moment, so a strip's state change can alter where the content may rest.
 */
#include "platform/ui/ScrollView.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/RefreshComponent.h"

#include <algorithm>
#include <cmath>

namespace UI {

namespace {

constexpr double kScrollFrameInterval = 1.0 / 60;
constexpr double kScrollAnimationDuration = 0.3;
constexpr double kScrollPagingDuration = 0.3;
// Points per millisecond below which a release counts as still.
constexpr double kScrollPagingVelocity = 0.2;
// Points per millisecond at which a coast counts as over; endDrag derives the coast's duration
// from it.
constexpr double kScrollStopVelocity = 0.01;

// The scroll view's own pan: it tells the view when a finger goes down and lifts.
class ScrollViewPanRecognizer : public PanGestureRecognizer {
public:
    // Weak because the scroll view holds this recognizer; a strong pointer back would keep both
    // alive.
    std::weak_ptr<ScrollView> owner;

    void touchesBegan(const TouchSet& touches, Event* event) override
    {
        // Asked before the base class takes in the new touches, so a second finger is not reported
        // as another touch down.
        bool first = numberOfTouches() == 0;
        if (auto scroll = owner.lock(); scroll && first)
            scroll->panTouchDown();
        PanGestureRecognizer::touchesBegan(touches, event);
    }
    void reset() override
    {
        PanGestureRecognizer::reset();
        if (auto scroll = owner.lock())
            scroll->panTouchUp();
    }
};

// Starts fast and settles slowly: halfway in time it is at 0.875 of the way.
double scrollEaseOut(double t) { return 1 - std::pow(1 - t, 3); }
// Slow at both ends: 0.0625 of the way at t = 0.25, and 0.5 at t = 0.5.
double scrollEaseInOut(double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }

// Lets the content follow at half the distance outside the range: with a minimum of 0, a value of
// -40 gives -20.
double scrollRubberBand(double value, double minimum, double maximum)
{
    if (value < minimum)
        return minimum - (minimum - value) / 2;
    if (value > maximum)
        return maximum + (value - maximum) / 2;
    return value;
}

}

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

void ScrollView::initWithFrame(const Gfx::Rect& frame)
{
    View::initWithFrame(frame);
    setClipsToBounds(true);
    // Set up here rather than in the constructor because the links below need a shared pointer to
    // this view, which does not exist during construction.
    auto pan = alloc<ScrollViewPanRecognizer>();
    auto self = sharedAs<ScrollView>();
    pan->owner = self;
    std::weak_ptr<ScrollView> weak = self;
    pan->addTarget(weak, [weak](GestureRecognizer& recognizer) {
        if (auto scroll = weak.lock())
            scroll->handlePan(static_cast<PanGestureRecognizer&>(recognizer));
    });
    pan->setDelegate(std::weak_ptr<GestureRecognizerDelegate>(std::static_pointer_cast<GestureRecognizerDelegate>(self)));
    m_pan = pan;
    addGestureRecognizer(m_pan);
}

void ScrollView::dealloc()
{
    if (m_motionTimer)
        m_motionTimer->invalidate();
    m_motionTimer.reset();
    // Takes the run loop out of tracking if the view dies in the middle of a drag or a
    // deceleration.
    setTrackingMode(false);
    View::dealloc();
}

void ScrollView::setContentSize(Gfx::Size size)
{
    if (size == m_contentSize)
        return;
    m_contentSize = size;
    // Lets the footer follow the new end of the content. The offset itself is not clamped here,
    // even if the content got shorter.
    for (auto& component : { m_refreshHeader, m_refreshFooter }) {
        if (component)
            component->scrollViewContentSizeDidChange();
    }
    setNeedsLayout();
}

void ScrollView::applyContentOffset(Gfx::Point offset)
{
    Gfx::Rect b = bounds();
    // An unchanged offset stops here, so neither the strips nor the delegate hear of it.
    if (b.origin == offset)
        return;
    b.origin = offset;
    setBounds(b);
    contentOffsetDidChange();
    // The strips come before the delegate, which therefore sees any state they changed for this
    // offset.
    for (auto& component : { m_refreshHeader, m_refreshFooter }) {
        if (component)
            component->scrollViewContentOffsetDidChange();
    }
    if (auto d = delegate())
        d->scrollViewDidScroll(*this);
}

// Does not clamp the offset. An animation cut short here sends no
// scrollViewDidEndScrollingAnimation. During a drag the anchor is set so that anchor minus
// translation gives the new offset: offset 100 at translation -30 makes the anchor 70, and 70 + 30
// is 100 again.
void ScrollView::setContentOffset(Gfx::Point offset)
{
    if (m_motion == MotionKind::Animation)
        stopMotion();
    // A drag goes on from an offset set while it runs, as from where the finger had moved it.
    if (m_dragging)
        m_dragAnchor = { offset.x + m_dragTranslation.x, offset.y + m_dragTranslation.y };
    applyContentOffset(offset);
}

void ScrollView::setContentOffset(Gfx::Point offset, bool animated)
{
    if (!animated) {
        setContentOffset(offset);
        return;
    }
    // Not clamped either. A target equal to the current offset still runs its time and reports its
    // end to the delegate.
    startMotion(MotionKind::Animation, offset, kScrollAnimationDuration);
}

void ScrollView::setContentInset(const Gfx::EdgeInsets& inset)
{
    m_contentInset = inset;
    setNeedsLayout();
}

Gfx::EdgeInsets ScrollView::adjustedContentInset() const
{
    Gfx::EdgeInsets inset = m_contentInset;
    for (auto& component : { m_refreshHeader, m_refreshFooter }) {
        if (!component)
            continue;
        // Depends on the strip's state: a refreshing 54-high header turns a top inset of 20 into
        // 74.
        Gfx::EdgeInsets extra = component->insetContribution();
        inset.top += extra.top;
        inset.left += extra.left;
        inset.bottom += extra.bottom;
        inset.right += extra.right;
    }
    return inset;
}

Gfx::Point ScrollView::minimumContentOffset() const
{
    Gfx::EdgeInsets inset = adjustedContentInset();
    // Insets let the content start further in, hence the negative offset: a top inset of 74 gives
    // -74.
    return { -inset.left, -inset.top };
}

Gfx::Point ScrollView::maximumContentOffset() const
{
    Gfx::EdgeInsets inset = adjustedContentInset();
    Gfx::Point minimum = minimumContentOffset();
    Gfx::Size size = bounds().size;
    // Content 1000 high with a 44 bottom inset in a 600-high view ends at 444. Content of 300
    // would give a negative end, so it is raised to the minimum; this also keeps the bounds in the
    // order std::clamp requires.
    return { std::max(minimum.x, m_contentSize.width + inset.right - size.width),
        std::max(minimum.y, m_contentSize.height + inset.bottom - size.height) };
}

bool ScrollView::canScrollHorizontally() const
{
    // Content that fits can still be dragged when bouncing is on and forced for this axis.
    return maximumContentOffset().x > minimumContentOffset().x || (m_bounces && m_alwaysBounceHorizontal);
}

bool ScrollView::canScrollVertically() const
{
    return maximumContentOffset().y > minimumContentOffset().y || (m_bounces && m_alwaysBounceVertical);
}

Gfx::Point ScrollView::clampedOffset(Gfx::Point offset) const
{
    Gfx::Point minimum = minimumContentOffset();
    Gfx::Point maximum = maximumContentOffset();
    return { std::clamp(offset.x, minimum.x, maximum.x), std::clamp(offset.y, minimum.y, maximum.y) };
}

void ScrollView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    // Needs the recognizer made in initWithFrame, so that must have run first.
    m_pan->setEnabled(enabled);
}

void ScrollView::setRefreshHeader(const std::shared_ptr<RefreshComponent>& header)
{
    if (m_refreshHeader)
        m_refreshHeader->removeFromSuperview();
    m_refreshHeader = header;
    if (header) {
        // Must come before placeInScrollView, which does nothing until the strip knows its scroll
        // view.
        header->attachToScrollView(sharedAs<ScrollView>());
        // Index 0 puts the strip beneath the other subviews.
        insertSubview(header, 0);
        header->placeInScrollView();
    }
    setNeedsLayout();
}

void ScrollView::setRefreshFooter(const std::shared_ptr<RefreshComponent>& footer)
{
    if (m_refreshFooter)
        m_refreshFooter->removeFromSuperview();
    m_refreshFooter = footer;
    if (footer) {
        footer->attachToScrollView(sharedAs<ScrollView>());
        insertSubview(footer, 0);
        footer->placeInScrollView();
    }
    setNeedsLayout();
}

void ScrollView::notifyRefreshComponentsOfInsets()
{
    for (auto& component : { m_refreshHeader, m_refreshFooter }) {
        if (component)
            component->placeInScrollView();
    }
}

void ScrollView::layoutSubviews()
{
    View::layoutSubviews();
    // The strips take their width from the bounds, so a layout pass places them again.
    notifyRefreshComponentsOfInsets();
}

void ScrollView::didMoveToWindow()
{
    View::didMoveToWindow();
    if (!window()) {
        // Off screen nothing moves: finish where it would have come to rest.
        if (m_motion != MotionKind::None) {
            Gfx::Point target = m_motionTo;
            stopMotion();
            applyContentOffset(target);
        }
        // With the flag cleared, handlePan ignores whatever the interrupted pan still reports.
        m_dragging = false;
        m_tracking = false;
        setTrackingMode(false);
    }
}

// Works out an offset without moving there; the result is not clamped to the scrolling range.
Gfx::Point ScrollView::contentOffsetPlacing(const Gfx::Rect& rect, ScrollPlacement across, ScrollPlacement down) const
{
    Gfx::Size size = bounds().size;
    Gfx::EdgeInsets inset = adjustedContentInset();
    Gfx::Point offset = contentOffset();
    // One axis: the rectangle's low edge, middle and high edge, the visible length and the
    // insets at its start and end.
    auto place = [](double& at, ScrollPlacement placement, double low, double middle, double high, double length,
                     double startInset, double endInset) {
        switch (placement) {
        case ScrollPlacement::Keep:
            break;
        case ScrollPlacement::Nearest:
            // Moves as little as possible: at offset 100 with a length of 600 and no insets, a
            // rectangle from 650 to 750 gives 150. The low edge is tested second, so it wins when
            // the rectangle is longer than the view.
            if (high > at + length - endInset)
                at = high - length + endInset;
            if (low < at + startInset)
                at = low - startInset;
            break;
        case ScrollPlacement::Start:
            at = low - startInset;
            break;
        case ScrollPlacement::Middle:
            // Centres in the full length, without regard to the insets: a middle of 700 and a
            // length of 600 give 400.
            at = middle - length / 2;
            break;
        case ScrollPlacement::End:
            at = high - length + endInset;
            break;
        }
    };
    place(offset.x, across, rect.minX(), rect.midX(), rect.maxX(), size.width, inset.left, inset.right);
    place(offset.y, down, rect.minY(), rect.midY(), rect.maxY(), size.height, inset.top, inset.bottom);
    return offset;
}

void ScrollView::scrollRectToVisible(const Gfx::Rect& rect, bool animated)
{
    Gfx::Rect visible = bounds();
    Gfx::Point offset = visible.origin;
    if (rect.maxX() > visible.maxX())
        offset.x = rect.maxX() - visible.width();
    // Compared with the offset just chosen, not the old one, so the near edge wins for a rectangle
    // wider than the view.
    if (rect.minX() < offset.x)
        offset.x = rect.minX();
    if (rect.maxY() > visible.maxY())
        offset.y = rect.maxY() - visible.height();
    if (rect.minY() < offset.y)
        offset.y = rect.minY();
    setContentOffset(clampedOffset(offset), animated);
}

std::optional<bool> ScrollView::gestureRecognizerShouldBegin(GestureRecognizer& recognizer)
{
    if (&recognizer != m_pan.get())
        return std::nullopt;
    // The pan may begin, but handlePan then leaves m_dragging unset and the content does not move.
    if (!dragMovesContent())
        return true;
    if (!m_scrollEnabled)
        return false;
    Gfx::Point moved = windowVectorInContent(m_pan->translationInView(nullptr));
    // The larger part of the movement picks the axis, and a tie counts as vertical. A sideways
    // drag is refused when the content cannot scroll sideways.
    bool horizontal = std::abs(moved.x) > std::abs(moved.y);
    return horizontal ? canScrollHorizontally() : canScrollVertically();
}

Gfx::Point ScrollView::windowVectorInContent(Gfx::Point vector) const
{
    // Only the turn and the scale of the way to the window count, not where the content is.
    Gfx::Point origin = convertPointFrom({ 0, 0 }, nullptr);
    // For content shown at twice its size, the origin may convert to (0, -50) and the vector (0,
    // 20) to (0, -40); the difference is (0, 10).
    Gfx::Point moved = convertPointFrom(vector, nullptr);
    return { moved.x - origin.x, moved.y - origin.y };
}

void ScrollView::setTrackingMode(bool on)
{
    // Keeps enterTracking and leaveTracking paired however often callers repeat the same value.
    if (on == m_inTrackingMode)
        return;
    m_inTrackingMode = on;
    if (!Fnd::Environment::currentOrNull())
        return;
    if (on)
        Fnd::RunLoop::main().enterTracking();
    else
        Fnd::RunLoop::main().leaveTracking();
}

void ScrollView::panTouchDown()
{
    m_tracking = true;
    // An animation started by code goes on under a resting finger; it stops once a drag begins.
    if (m_motion == MotionKind::Deceleration) {
        // A finger on moving content stops it where it is.
        stopMotion();
        m_decelerating = false;
        setTrackingMode(false);
    }
}

void ScrollView::panTouchUp()
{
    m_tracking = false;
    // Whichever of this and endDrag comes last leaves tracking mode; a deceleration holds on to it
    // until it ends.
    if (!m_dragging && !m_decelerating)
        setTrackingMode(false);
}

void ScrollView::handlePan(PanGestureRecognizer& pan)
{
    switch (pan.state()) {
    case GestureRecognizer::State::Began: {
        if (!dragMovesContent())
            break;
        if (m_motion != MotionKind::None)
            stopMotion();
        m_decelerating = false;
        m_dragging = true;
        m_tracking = true;
        setTrackingMode(true);
        m_dragStartOffset = contentOffset();
        m_dragAnchor = m_dragStartOffset;
        m_dragTranslation = {};
        // Drops the distance moved before the pan was recognized, so the content does not jump as
        // the drag begins.
        pan.setTranslation({}, nullptr);
        // The drag state is complete by now, so a delegate that sets the offset here moves the
        // anchor as well.
        if (auto d = delegate())
            d->scrollViewWillBeginDragging(*this);
        for (auto& component : { m_refreshHeader, m_refreshFooter }) {
            if (component)
                component->scrollViewWillBeginDragging();
        }
        break;
    }
    case GestureRecognizer::State::Changed: {
        if (!m_dragging)
            break;
        Gfx::Point translation = windowVectorInContent(pan.translationInView(nullptr));
        m_dragTranslation = translation;
        // Worked out from the anchor and the whole translation, not from the last offset, so the
        // halving past an edge does not build up and dragging back retraces the same path. With
        // anchor 0 and the finger 40 down, raw is -40 and the content shows at -20.
        Gfx::Point raw = m_dragAnchor;
        Gfx::Point minimum = minimumContentOffset();
        Gfx::Point maximum = maximumContentOffset();
        // An axis that cannot scroll keeps its present offset.
        Gfx::Point offset = contentOffset();
        if (canScrollHorizontally()) {
            raw.x -= translation.x;
            offset.x = m_bounces ? scrollRubberBand(raw.x, minimum.x, maximum.x) : std::clamp(raw.x, minimum.x, maximum.x);
        }
        if (canScrollVertically()) {
            raw.y -= translation.y;
            offset.y = m_bounces ? scrollRubberBand(raw.y, minimum.y, maximum.y) : std::clamp(raw.y, minimum.y, maximum.y);
        }
        applyContentOffset(offset);
        break;
    }
    case GestureRecognizer::State::Ended: {
        if (!m_dragging)
            break;
        Gfx::Point perSecond = windowVectorInContent(pan.velocityInView(nullptr));
        // The offset grows as the finger moves up or left, hence the sign; the unit becomes points
        // per millisecond, so -1500 per second gives 1.5.
        Gfx::Point velocity { canScrollHorizontally() ? -perSecond.x / 1000 : 0,
            canScrollVertically() ? -perSecond.y / 1000 : 0 };
        endDrag(velocity);
        break;
    }
    case GestureRecognizer::State::Cancelled:
    case GestureRecognizer::State::Failed:
        // Ends like a still release: no coasting, but content outside the range still returns.
        if (m_dragging)
            endDrag({});
        break;
    case GestureRecognizer::State::Possible:
        break;
    }
}

Gfx::Point ScrollView::pagedOffset(Gfx::Point offset, Gfx::Point velocity) const
{
    Gfx::Size page = bounds().size;
    Gfx::Point maximum = maximumContentOffset();
    Gfx::Point minimum = minimumContentOffset();
    auto axis = [](double position, double start, double v, double pageSize, double low, double high) {
        // A view without size has no pages, and dividing by zero is avoided.
        if (pageSize <= 0)
            return position;
        double where = position / pageSize;
        double startPage = std::round(start / pageSize);
        double index;
        // With 375-wide pages, a drag from 0 released at 150 is at 0.4 pages: a velocity of 0.5
        // goes on to page 1, a still release goes back to page 0.
        if (v > kScrollPagingVelocity)
            index = std::ceil(where);
        else if (v < -kScrollPagingVelocity)
            index = std::floor(where);
        else
            index = std::round(where);
        // One drag turns one page at most, however far or fast it went.
        index = std::clamp(index, startPage - 1, startPage + 1);
        // A partial last page counts as a page: a range ending at 500 gives page 2 of 375, and the
        // clamp below brings 750 back to 500. The 0.5 keeps a range ending at 750.3 from gaining a
        // further page.
        double lastPage = std::ceil((high - 0.5) / pageSize);
        index = std::clamp(index, 0.0, std::max(0.0, lastPage));
        return std::clamp(index * pageSize, low, high);
    };
    return { axis(offset.x, m_dragStartOffset.x, velocity.x, page.width, minimum.x, maximum.x),
        axis(offset.y, m_dragStartOffset.y, velocity.y, page.height, minimum.y, maximum.y) };
}

// Lets a subclass choose another resting point; the delegate then gets that choice and may change
// it again.
Gfx::Point ScrollView::targetContentOffsetForDragEnd(Gfx::Point proposed, Gfx::Point) { return proposed; }

void ScrollView::endDrag(Gfx::Point velocity)
{
    Gfx::Point offset = contentOffset();
    Gfx::Point proposed;
    if (m_pagingEnabled) {
        proposed = pagedOffset(offset, velocity);
    } else {
        // The sum of the distances covered while the velocity shrinks by the rate in each
        // millisecond. At a rate of 0.998 it is 499, so a velocity of 1 carries the content 499
        // points. The rate must be below 1.
        double reach = m_decelerationRate / (1 - m_decelerationRate);
        proposed = clampedOffset({ offset.x + velocity.x * reach, offset.y + velocity.y * reach });
    }
    Gfx::Point target = targetContentOffsetForDragEnd(proposed, velocity);
    if (auto d = delegate())
        d->scrollViewWillEndDragging(*this, velocity, &target);
    m_dragging = false;
    for (auto& component : { m_refreshHeader, m_refreshFooter }) {
        if (component)
            component->scrollViewDidEndDragging();
    }
    // A refresh control may have changed the range.
    if (!m_pagingEnabled)
        target = clampedOffset(target);
    bool decelerate = target != contentOffset();
    if (auto d = delegate())
        d->scrollViewDidEndDragging(*this, decelerate);
    // A strip or the delegate may have started an animated move in the calls above, as
    // RefreshHeader does; a deceleration would replace it.
    if (!decelerate || m_motion == MotionKind::Animation) {
        if (!m_tracking)
            setTrackingMode(false);
        return;
    }
    m_decelerating = true;
    if (auto d = delegate())
        d->scrollViewWillBeginDecelerating(*this);
    double duration = kScrollPagingDuration;
    double speed = std::hypot(velocity.x, velocity.y);
    // Content released beyond an edge returns in the fixed short time instead of coasting.
    bool outside = clampedOffset(contentOffset()) != contentOffset();
    // The milliseconds until the speed decays to the stop velocity: from 1 at a rate of 0.998
    // about 2300, so 2.3 seconds. The speed test keeps the quotient positive for rates between 0
    // and 1.
    if (!m_pagingEnabled && !outside && speed > kScrollStopVelocity)
        duration = std::clamp(std::log(kScrollStopVelocity / speed) / std::log(m_decelerationRate) / 1000, 0.25, 3.0);
    startMotion(MotionKind::Deceleration, target, duration);
}

void ScrollView::startMotion(MotionKind kind, Gfx::Point target, double duration)
{
    stopMotion();
    auto& loop = Fnd::RunLoop::main();
    m_motion = kind;
    m_motionFrom = contentOffset();
    m_motionTo = target;
    m_motionStart = loop.clock().now();
    m_motionDuration = duration;
    // Weak, so a running timer does not keep the view alive.
    std::weak_ptr<ScrollView> weak = sharedAs<ScrollView>();
    m_motionTimer = Fnd::Timer::make(kScrollFrameInterval, true, [weak](Fnd::Timer&) {
        if (auto self = weak.lock())
            self->stepMotion();
    });
    // Common mode lets the timer fire while the loop is in tracking mode, as it is during a
    // deceleration.
    loop.addTimer(m_motionTimer, Fnd::RunLoopMode::Common);
}

// Ends the timer and the motion kind; m_decelerating and the tracking mode are left to the caller.
void ScrollView::stopMotion()
{
    if (m_motionTimer)
        m_motionTimer->invalidate();
    m_motionTimer.reset();
    m_motion = MotionKind::None;
}

void ScrollView::stepMotion()
{
    // A delegate may drop the last other reference to this view during the calls below.
    auto keepAlive = shared_from_this();
    // Progress follows the clock, not the number of ticks, so late ticks skip ahead and the
    // duration holds. A duration of zero finishes on the first tick.
    double t = m_motionDuration > 0 ? (Fnd::RunLoop::main().clock().now() - m_motionStart) / m_motionDuration : 1;
    MotionKind kind = m_motion;
    if (t >= 1) {
        Gfx::Point target = m_motionTo;
        // Stopped before the callbacks, so a motion that one of them starts is not cancelled here.
        stopMotion();
        applyContentOffset(target);
        if (kind == MotionKind::Deceleration) {
            m_decelerating = false;
            if (!m_tracking)
                setTrackingMode(false);
            if (auto d = delegate())
                d->scrollViewDidEndDecelerating(*this);
        } else if (auto d = delegate()) {
            d->scrollViewDidEndScrollingAnimation(*this);
        }
        return;
    }
    // A deceleration takes over content already moving, so it starts fast. Halfway in time from 0
    // to 200 it is at 175, an animation at 100.
    double p = kind == MotionKind::Deceleration ? scrollEaseOut(t) : scrollEaseInOut(t);
    applyContentOffset({ m_motionFrom.x + (m_motionTo.x - m_motionFrom.x) * p,
        m_motionFrom.y + (m_motionTo.y - m_motionFrom.y) * p });
}

}
