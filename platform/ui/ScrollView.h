#pragma once

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

#include <memory>

namespace Fnd {
class Timer;
}

namespace UI {

class PanGestureRecognizer;
class RefreshComponent;
class ScrollView;

// What a scroll view tells its delegate. Every method is optional (the defaults do nothing).
// Velocities are in points per millisecond, positive when the content offset grows.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView&) { }
    virtual void scrollViewWillBeginDragging(ScrollView&) { }
    // `targetContentOffset` may be changed: the deceleration ends there.
    virtual void scrollViewWillEndDragging(ScrollView&, Gfx::Point /*velocity*/, Gfx::Point* /*targetContentOffset*/) { }
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) { }
    virtual void scrollViewWillBeginDecelerating(ScrollView&) { }
    virtual void scrollViewDidEndDecelerating(ScrollView&) { }
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) { }
};

// Where scrolling to a rectangle of the content brings it along one axis: the offset stays
// (Keep) or moves the least that shows the rectangle (Nearest), or the rectangle comes to the
// start, the middle or the end of the visible part (inside the adjusted insets).
enum class ScrollPlacement { Keep, Nearest, Start, Middle, End };

// A view whose bounds origin (the content offset) moves over a larger content. It owns a
// pan recognizer (its delegate is the scroll view, so subclasses can answer its questions).
//
// Dragging moves the content with the finger (beyond the edges at half speed when it
// bounces). On release the content decelerates on the run loop clock towards the offset the
// velocity projects with the deceleration rate (0.998 normal, 0.99 fast), clamped to the
// content; with paging it snaps to the next page in the velocity's direction (at most one
// page from where the drag began). The run loop is in tracking mode while the view drags or
// decelerates.
class ScrollView : public View, public GestureRecognizerDelegate {
public:
    static constexpr double DecelerationRateNormal = 0.998;
    static constexpr double DecelerationRateFast = 0.99;

    UI_OBJECT(ScrollView, View, "UIScrollView")
    ScrollView();
    ~ScrollView() override;
    void initWithFrame(const Gfx::Rect& frame) override;
    void dealloc() override;

    Gfx::Size contentSize() const { return m_contentSize; }
    void setContentSize(Gfx::Size size);
    Gfx::Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Gfx::Point offset);
    // Animated: moves over 0.3 s on the clock, then didEndScrollingAnimation.
    void setContentOffset(Gfx::Point offset, bool animated);
    Gfx::EdgeInsets contentInset() const { return m_contentInset; }
    void setContentInset(const Gfx::EdgeInsets& inset);
    // The inset the scrolling range uses: contentInset plus the room of refresh controls.
    Gfx::EdgeInsets adjustedContentInset() const;
    // The scrolling range of the content offset.
    Gfx::Point minimumContentOffset() const;
    Gfx::Point maximumContentOffset() const;

    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool value) { m_alwaysBounceVertical = value; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setPagingEnabled(bool enabled) { m_pagingEnabled = enabled; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);
    void setShowsHorizontalScrollIndicator(bool shows) { m_showsHorizontalIndicator = shows; }
    void setShowsVerticalScrollIndicator(bool shows) { m_showsVerticalIndicator = shows; }
    void setScrollsToTop(bool value) { m_scrollsToTop = value; }
    void setDecelerationRate(double rate) { m_decelerationRate = rate; }

    // Moving the content with the finger.
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }

    PanGestureRecognizer& panGestureRecognizer() const { return *m_pan; }

    std::shared_ptr<ScrollViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { m_delegate = std::move(delegate); }

    // Pull-to-refresh header and load-more footer (owned; null removes).
    std::shared_ptr<RefreshComponent> refreshHeader() const { return m_refreshHeader; }
    void setRefreshHeader(const std::shared_ptr<RefreshComponent>& header);
    std::shared_ptr<RefreshComponent> refreshFooter() const { return m_refreshFooter; }
    void setRefreshFooter(const std::shared_ptr<RefreshComponent>& footer);

    // Scrolls the least needed to show the rect (content coordinates).
    void scrollRectToVisible(const Gfx::Rect& rect, bool animated);

    // The own pan begins only when scrolling is enabled and the content can move the way
    // the finger went.
    std::optional<bool> gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

    void layoutSubviews() override;
    void didMoveToWindow() override;

    // Used by the own pan recognizer.
    void panTouchDown();
    void panTouchUp();

protected:
    // Where a drag that ends with `velocity` (points per ms) comes to rest; `proposed` is the
    // projected (or paged) offset. Collection views ask their layout here.
    virtual Gfx::Point targetContentOffsetForDragEnd(Gfx::Point proposed, Gfx::Point velocity);
    // After every change of the content offset (before the delegate hears of it).
    virtual void contentOffsetDidChange() { }
    // False while a drag is the subclass's own (a text view selecting): the pan still begins,
    // so that no scroll view around takes the drag, but the content stays.
    virtual bool dragMovesContent() const { return true; }
    void notifyRefreshComponentsOfInsets();
    // The content offset that places `rect` (content coordinates) so across and down; not
    // clamped to the scrolling range.
    Gfx::Point contentOffsetPlacing(const Gfx::Rect& rect, ScrollPlacement across, ScrollPlacement down) const;
    Gfx::Point clampedOffset(Gfx::Point offset) const;

private:
    enum class MotionKind { None, Deceleration, Animation };

    void handlePan(PanGestureRecognizer& pan);
    void endDrag(Gfx::Point velocity);
    Gfx::Point pagedOffset(Gfx::Point offset, Gfx::Point velocity) const;
    void startMotion(MotionKind kind, Gfx::Point target, double duration);
    void stepMotion();
    void stopMotion();
    void setTrackingMode(bool on);
    // A movement of the finger in the window, as a movement in this view's own directions (a
    // scroll view turned a quarter turn scrolls along its turned axis).
    Gfx::Point windowVectorInContent(Gfx::Point vector) const;
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    void applyContentOffset(Gfx::Point offset);

    std::shared_ptr<PanGestureRecognizer> m_pan;
    std::weak_ptr<ScrollViewDelegate> m_delegate;
    std::shared_ptr<RefreshComponent> m_refreshHeader;
    std::shared_ptr<RefreshComponent> m_refreshFooter;
    std::shared_ptr<Fnd::Timer> m_motionTimer;
    Gfx::Size m_contentSize;
    Gfx::EdgeInsets m_contentInset;
    Gfx::Point m_dragStartOffset;
    // The offset the drag's translation counts from: where it began, moved by offsets the
    // code sets while it runs.
    Gfx::Point m_dragAnchor;
    Gfx::Point m_dragTranslation;
    Gfx::Point m_motionFrom;
    Gfx::Point m_motionTo;
    double m_motionStart { 0 };
    double m_motionDuration { 0 };
    MotionKind m_motion { MotionKind::None };
    double m_decelerationRate { DecelerationRateNormal };
    bool m_bounces { true };
    bool m_alwaysBounceVertical { false };
    bool m_alwaysBounceHorizontal { false };
    bool m_pagingEnabled { false };
    bool m_scrollEnabled { true };
    bool m_showsHorizontalIndicator { true };
    bool m_showsVerticalIndicator { true };
    bool m_scrollsToTop { true };
    bool m_tracking { false };
    bool m_dragging { false };
    bool m_decelerating { false };
    bool m_inTrackingMode { false };
};

}
