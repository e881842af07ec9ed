/*
 * Keeps a tree of views and a matching tree of layers in step, and answers layout, hit-testing,
 * coordinate and responder questions from them. Geometry and appearance live in the layer; the
 * animatable setters change it, then report the old and new values to the animator. Insertions end
 * in insertSubviewAt, the counterpart of removeFromSuperview: both call the "will" hooks, change
 * the links, layers and window pointers, then call the "did" hooks. setWindowRecursive passes the
 * window pointer down the tree, and layout and redraw requests reach the window through it.
 */
#include "platform/ui/View.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

namespace UI {

std::shared_ptr<View> View::make(const Gfx::Rect& frame) { return makeView<View>(frame); }

View::View()
    : m_layer(alloc<Layer>())
{
    // A plain back pointer that does not own the view; dealloc clears it, because the layer is
    // shared and may outlive the view.
    m_layer->m_view = this;
}

View::~View() = default;

void View::dealloc()
{
    // Subviews that outlive this view leave its window.
    for (auto& subview : m_subviews) {
        // Only the links are cut here: the subviews get no move hooks, unlike in
        // removeFromSuperview.
        subview->m_superview.reset();
        if (subview->m_window)
            subview->setWindowRecursive(nullptr);
    }
    m_layer->removeFromSuperlayer();
    m_layer->m_view = nullptr;
    Responder::dealloc();
}

void View::initWithFrame(const Gfx::Rect& frame)
{
    m_layer->setFrame(frame);
}

// --- Geometry and appearance. Animatable setters record the change inside an animation block.

void View::recordAnimation(const char* key, AnimationValue from, AnimationValue to)
{
    auto* animator = Animator::current();
    if (animator && animator->isRecording())
        animator->record(*m_layer, key, from, to);
}

Gfx::Rect View::frame() const { return m_layer->frame(); }

void View::setFrame(const Gfx::Rect& frame)
{
    // Two kinds of old value are needed. The presentation values, read before the layer changes,
    // are where an animation starts; the model size decides about layout, so moving a view without
    // resizing it asks for none.
    Gfx::Size oldSize = m_layer->bounds().size;
    Gfx::Point oldPosition = m_layer->presentationPosition();
    Gfx::Rect oldBounds = m_layer->presentationBounds();
    m_layer->setFrame(frame);
    recordAnimation("position", oldPosition, m_layer->position());
    recordAnimation("bounds", oldBounds, m_layer->bounds());
    if (oldSize != m_layer->bounds().size)
        setNeedsLayout();
}

Gfx::Rect View::bounds() const { return m_layer->bounds(); }

void View::setBounds(const Gfx::Rect& bounds)
{
    Gfx::Rect oldBounds = m_layer->presentationBounds();
    // The whole rectangle is compared, origin included, so shifting the bounds origin asks for
    // layout even at the same size. The model value is used because the one on screen may differ
    // during an animation.
    Gfx::Rect modelBounds = m_layer->bounds();
    m_layer->setBounds(bounds);
    recordAnimation("bounds", oldBounds, bounds);
    if (modelBounds != bounds)
        setNeedsLayout();
}

Gfx::Point View::center() const { return m_layer->position(); }

void View::setCenter(Gfx::Point center)
{
    Gfx::Point old = m_layer->presentationPosition();
    m_layer->setPosition(center);
    recordAnimation("position", old, center);
}

Gfx::AffineTransform View::transform() const { return m_layer->transform(); }

void View::setTransform(const Gfx::AffineTransform& transform)
{
    Gfx::AffineTransform old = m_layer->presentationTransform();
    m_layer->setTransform(transform);
    recordAnimation("transform", old, transform);
}

double View::alpha() const { return m_layer->opacity(); }

void View::setAlpha(double alpha)
{
    double old = m_layer->presentationOpacity();
    m_layer->setOpacity(alpha);
    // The end value is read back from the layer, so the animation ends at what the layer holds,
    // not at the raw argument.
    recordAnimation("opacity", old, m_layer->opacity());
}

bool View::isHidden() const { return m_layer->isHidden(); }
void View::setHidden(bool hidden) { m_layer->setHidden(hidden); }

Gfx::Color View::backgroundColor() const { return m_layer->backgroundColor(); }

void View::setBackgroundColor(const Gfx::Color& color)
{
    Gfx::Color old = m_layer->presentationBackgroundColor();
    m_layer->setBackgroundColor(color);
    recordAnimation("backgroundColor", old, color);
}

bool View::clipsToBounds() const { return m_layer->masksToBounds(); }
void View::setClipsToBounds(bool clips) { m_layer->setMasksToBounds(clips); }

void View::setContentMode(Gfx::ContentMode mode)
{
    m_contentMode = mode;
    setNeedsDisplay();
}

void View::setTintColor(const Gfx::Color& color)
{
    m_tintColor = color;
    setNeedsDisplay();
}

// --- Hierarchy

void View::addSubview(const std::shared_ptr<View>& view) { insertSubview(view, m_subviews.size()); }

void View::insertSubview(const std::shared_ptr<View>& view, size_t index)
{
    // A view placed under its own descendant would form a loop of owning references and make every
    // walk up the superviews endless. Null is ignored without a log line.
    if (!view || view.get() == this || isDescendantOfView(view.get())) {
        if (view)
            Fnd::log("View: a view cannot be added to itself or its own subview");
        return;
    }
    insertSubviewAt(view, index);
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling)
{
    auto it = std::find(m_subviews.begin(), m_subviews.end(), sibling);
    if (it == m_subviews.end())
        return addSubview(view);
    // This index still counts the view itself if it is already a subview here; insertSubviewAt
    // corrects for that.
    insertSubview(view, it - m_subviews.begin() + 1);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling)
{
    auto it = std::find(m_subviews.begin(), m_subviews.end(), sibling);
    if (it == m_subviews.end())
        return addSubview(view);
    insertSubview(view, it - m_subviews.begin());
}

void View::insertSubviewAt(const std::shared_ptr<View>& view, size_t index)
{
    // Erasing the view from its old superview's list may drop the last other reference, so this
    // one holds it until the move is complete.
    auto keep = view;
    auto oldSuperview = view->superview();
    Window* newWindow = m_window; // a window's own window is itself
    bool windowChanges = view->m_window != newWindow;

    // A view that only changes its place among the same siblings gets no superview hooks, and no
    // window hooks as its window stays the same.
    if (oldSuperview.get() != this)
        view->willMoveToSuperview(this);
    if (windowChanges)
        view->willMoveToWindowRecursive(newWindow);

    if (oldSuperview.get() == this) {
        auto it = std::find(m_subviews.begin(), m_subviews.end(), view);
        size_t old = it - m_subviews.begin();
        m_subviews.erase(it);
        // Taking the view out moves later siblings down by one. With subviews [A, B, C], putting A
        // above C asks for index 3; A was at 0, so it becomes 2 and the result is [B, C, A].
        if (old < index)
            --index;
    } else if (oldSuperview) {
        oldSuperview->willRemoveSubview(view.get());
        std::erase(oldSuperview->m_subviews, view);
        oldSuperview->setNeedsDisplay();
    }
    // An index past the end means on top.
    index = std::min(index, m_subviews.size());
    m_subviews.insert(m_subviews.begin() + index, view);
    view->m_superview = weakView();

    // Layer order: before the next subview's layer, else on top of everything.
    if (index + 1 < m_subviews.size()) {
        // The subview index cannot serve as the layer index, since the sublayers may include
        // layers that belong to no view. The position is therefore looked up from the next
        // subview's layer.
        auto& nextLayer = m_subviews[index + 1]->m_layer;
        auto& sublayers = m_layer->m_sublayers;
        auto layerIt = std::find(sublayers.begin(), sublayers.end(), nextLayer);
        size_t layerIndex = layerIt - sublayers.begin();
        if (view->m_layer->m_superlayer == m_layer.get()) {
            auto selfIt = std::find(sublayers.begin(), sublayers.end(), view->m_layer);
            // The index is counted as if the view's own layer were already out of the list. With
            // sublayers [A, B, C], moving A to just before C finds C at 2 and A at 0, so 1 is
            // passed.
            if (size_t(selfIt - sublayers.begin()) < layerIndex)
                --layerIndex;
        }
        m_layer->insertSublayer(view->m_layer, layerIndex);
    } else {
        m_layer->addSublayer(view->m_layer);
    }

    if (windowChanges) {
        // The pointers of the whole subtree are set before the first didMoveToWindow runs, so a
        // hook finds its superview, subviews and window already in their new state.
        view->setWindowRecursive(newWindow);
        view->didMoveToWindowRecursive();
    }
    if (oldSuperview.get() != this) {
        view->didMoveToSuperview();
        didAddSubview(view.get());
    }
    setNeedsLayout();
    setNeedsDisplay();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view)
{
    auto it = std::find(m_subviews.begin(), m_subviews.end(), view);
    if (it == m_subviews.end())
        return;
    m_subviews.erase(it);
    m_subviews.push_back(view);
    // Both orders must change together: m_subviews decides which view is hit first, the sublayers
    // which is drawn on top.
    m_layer->addSublayer(view->m_layer);
    setNeedsDisplay();
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view)
{
    auto it = std::find(m_subviews.begin(), m_subviews.end(), view);
    if (it == m_subviews.end())
        return;
    m_subviews.erase(it);
    m_subviews.insert(m_subviews.begin(), view);
    // Index 0 is below every other sublayer, including those that belong to no view.
    m_layer->insertSublayer(view->m_layer, 0);
    setNeedsDisplay();
}

void View::removeFromSuperview()
{
    auto superview = m_superview.lock();
    if (!superview)
        return;
    // The superview's list may hold the only reference to this view; without this one, the erase
    // below could destroy it in the middle of the method.
    auto self = sharedView();
    superview->willRemoveSubview(this);
    willMoveToSuperview(nullptr);
    // Remembered now, because setWindowRecursive clears m_window before the last check.
    bool leavesWindow = m_window != nullptr;
    if (leavesWindow)
        willMoveToWindowRecursive(nullptr);
    std::erase(superview->m_subviews, self);
    m_layer->removeFromSuperlayer();
    m_superview.reset();
    if (leavesWindow) {
        setWindowRecursive(nullptr);
        didMoveToWindowRecursive();
    }
    didMoveToSuperview();
    superview->setNeedsLayout();
    superview->setNeedsDisplay();
}

bool View::isDescendantOfView(const View* view) const
{
    if (!view)
        return false;
    // The walk starts at this view, so a view counts as its own descendant. insertSubview and
    // endEditing rely on that.
    for (const View* v = this; v; v = v->m_superview.lock().get()) {
        if (v == view)
            return true;
    }
    return false;
}

std::shared_ptr<View> View::viewWithTag(std::int64_t tag)
{
    if (m_tag == tag)
        return sharedView();
    for (auto& subview : m_subviews) {
        if (auto found = subview->viewWithTag(tag))
            return found;
    }
    return nullptr;
}

void View::willMoveToWindowRecursive(Window* window)
{
    willMoveToWindow(window);
    for (auto& subview : m_subviews)
        subview->willMoveToWindowRecursive(window);
}

void View::setWindowRecursive(Window* window)
{
    // This must come before m_window is overwritten: isFirstResponder and the resigning both need
    // the old window.
    if (!window && m_window) {
        // Leaving the window: the first responder resigns and animations end unfinished.
        if (isFirstResponder())
            m_window->setFirstResponder(nullptr);
        m_layer->removeAllAnimations();
        for (auto& sublayer : m_layer->sublayers()) {
            // Layers of subviews are skipped here, as the recursion below reaches them through
            // their own views.
            if (!sublayer->view())
                sublayer->removeAllAnimations();
        }
    }
    m_window = window;
    for (auto& subview : m_subviews)
        subview->setWindowRecursive(window);
}

void View::didMoveToWindowRecursive()
{
    didMoveToWindow();
    // A copy, because a didMoveToWindow hook may add or remove subviews during the walk.
    auto subviews = m_subviews;
    for (auto& subview : subviews)
        subview->didMoveToWindowRecursive();
}

void View::willMoveToSuperview(View*) { }
void View::didMoveToSuperview() { }
void View::willMoveToWindow(Window*) { }
void View::didMoveToWindow() { }
void View::didAddSubview(View*) { }
void View::willRemoveSubview(View*) { }

// --- Layout

void View::setNeedsLayout()
{
    // Outside a window only the mark is kept. Inserting the view later marks its new superview,
    // which asks for the pass if it is in a window.
    m_needsLayout = true;
    if (m_window)
        m_window->scheduleLayoutPass();
}

void View::layoutIfNeeded() { layoutIfNeededFrom(0); }

void View::layoutIfNeededFrom(size_t firstSubview)
{
    if (m_needsLayout) {
        // Cleared before the call, so that a setNeedsLayout made inside layoutSubviews survives
        // for the next pass.
        m_needsLayout = false;
        layoutSubviews();
    }
    auto subviews = m_subviews;
    // Subviews are visited even when this view was not marked, because setNeedsLayout does not
    // mark the superviews of the view it is called on.
    for (size_t i = firstSubview; i < subviews.size(); ++i)
        subviews[i]->layoutIfNeeded();
}

void View::layoutSubviews() { }

// The default ignores the proposed size and answers the current one, so sizeToFit changes
// something only where a subclass overrides this.
Gfx::Size View::sizeThatFits(Gfx::Size) const { return bounds().size; }

void View::sizeToFit()
{
    Gfx::Size size = sizeThatFits(bounds().size);
    Gfx::Rect f = frame();
    setFrame({ f.x(), f.y(), size.width, size.height });
}

// --- Drawing

void View::draw(Gfx::Painter&, const Gfx::Rect&) { }

void View::setNeedsDisplay()
{
    if (m_window)
        m_window->markNeedsRedraw();
}

void View::setNeedsDisplayInRect(const Gfx::Rect& rect)
{
    if (m_window)
        m_window->markNeedsRedraw(convertRectTo(rect, nullptr));
}

// --- Hit-testing and conversion

std::shared_ptr<View> View::hitTest(Gfx::Point point, Event* event)
{
    // Opacity and geometry are model values here, so a view being animated is hit at its final
    // place and not where it is drawn.
    if (isHidden() || alpha() < 0.01 || !m_userInteractionEnabled)
        return nullptr;
    // This ends the search for the whole subtree: a subview reaching outside these bounds is not
    // hit there, even when clipping is off.
    if (!pointInside(point, event))
        return nullptr;
    auto subviews = m_subviews;
    // Last to first, since later subviews lie on top.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        auto& subview = *it;
        // transformToSuperview maps upwards, so its inverse takes the point down into the
        // subview's bounds coordinates.
        Gfx::Point local = subview->transformToSuperview().inverted().apply(point);
        if (auto hit = subview->hitTest(local, event))
            return hit;
    }
    return sharedView();
}

bool View::pointInside(Gfx::Point point, Event*) const { return bounds().contains(point); }

Gfx::AffineTransform View::transformToSuperview() const
{
    Gfx::Rect b = m_layer->bounds();
    Gfx::Point position = m_layer->position();
    // Moves the centre of the bounds to the origin, applies the transform around it, then moves it
    // to the position. With bounds (0, 0, 100, 50), position (200, 100) and no transform, the
    // point (10, 10) becomes (-40, -15), then (160, 85).
    return Gfx::AffineTransform::translation(-(b.x() + b.width() / 2), -(b.y() + b.height() / 2))
        .concat(m_layer->transform())
        .concat(Gfx::AffineTransform::translation(position.x, position.y));
}

namespace {

// This view's bounds coordinates -> the coordinates of the root of its tree.
Gfx::AffineTransform viewToRootTransform(const View* view, const View** root)
{
    Gfx::AffineTransform transform;
    const View* current = view;
    for (;;) {
        auto superview = current->superview();
        if (!superview)
            break;
        // Applied only while there is a superview, so the root's own placement is left out and the
        // result is in the root's bounds coordinates.
        transform = transform.concat(current->transformToSuperview());
        current = superview.get();
    }
    if (root)
        *root = current;
    return transform;
}

// The smallest upright rectangle around the four transformed corners. All four are needed because
// a rotation can make any of them the extreme one: a 100 by 50 rectangle turned by 90 degrees
// gives one of 50 by 100.
Gfx::Rect transformedBoundingBox(const Gfx::Rect& rect, const Gfx::AffineTransform& transform)
{
    Gfx::Point corners[4] = { { rect.minX(), rect.minY() }, { rect.maxX(), rect.minY() },
        { rect.minX(), rect.maxY() }, { rect.maxX(), rect.maxY() } };
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (auto corner : corners) {
        auto p = transform.apply(corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return { x0, y0, x1 - x0, y1 - y0 };
}

Gfx::AffineTransform viewToViewTransform(const View* from, const View* to)
{
    const View* fromRoot = nullptr;
    Gfx::AffineTransform up = viewToRootTransform(from, &fromRoot);
    // A null target stops at the root of the source's tree. The source itself must not be null.
    if (!to)
        return up;
    const View* toRoot = nullptr;
    Gfx::AffineTransform toUp = viewToRootTransform(to, &toRoot);
    if (fromRoot != toRoot) {
        // Different trees: meet in the coordinates the roots' frames share (the screen).
        up = up.concat(fromRoot->transformToSuperview());
        toUp = toUp.concat(toRoot->transformToSuperview());
    }
    // Up from the source to the shared coordinates, then down into the target by undoing the
    // target's own way up.
    return up.concat(toUp.inverted());
}

}

Gfx::Point View::convertPointTo(Gfx::Point point, const View* view) const
{
    return viewToViewTransform(this, view).apply(point);
}

Gfx::Point View::convertPointFrom(Gfx::Point point, const View* view) const
{
    // A null source cannot go through viewToViewTransform, so the way from this view to its root
    // is inverted instead.
    if (!view)
        return viewToRootTransform(this, nullptr).inverted().apply(point);
    return viewToViewTransform(view, this).apply(point);
}

Gfx::Rect View::convertRectTo(const Gfx::Rect& rect, const View* view) const
{
    return transformedBoundingBox(rect, viewToViewTransform(this, view));
}

Gfx::Rect View::convertRectFrom(const Gfx::Rect& rect, const View* view) const
{
    if (!view)
        return transformedBoundingBox(rect, viewToRootTransform(this, nullptr).inverted());
    return transformedBoundingBox(rect, viewToViewTransform(view, this));
}

// --- Responder chain

std::shared_ptr<Responder> View::nextResponder() const
{
    if (auto controller = m_viewController.lock())
        return controller;
    return m_superview.lock();
}

bool View::isFirstResponder() const
{
    return m_window && m_window->firstResponder().get() == this;
}

bool View::becomeFirstResponder()
{
    if (!canBecomeFirstResponder() || !m_window)
        return false;
    // Already being first responder counts as success, without asking it to resign and take the
    // role again.
    if (isFirstResponder())
        return true;
    if (auto current = m_window->firstResponder()) {
        // The current responder can refuse at either step, and then it keeps the role.
        if (!current->canResignFirstResponder() || !current->resignFirstResponder())
            return false;
    }
    // Checked again because resigning runs the other responder's code, which may have taken this
    // view out of its window.
    if (!m_window)
        return false;
    m_window->setFirstResponder(sharedView());
    return true;
}

bool View::resignFirstResponder()
{
    if (isFirstResponder())
        m_window->setFirstResponder(nullptr);
    // True as well when this view was not the first responder: there was nothing to give up.
    return true;
}

bool View::endEditing(bool force)
{
    if (!m_window)
        return true;
    auto current = m_window->firstResponder();
    auto* view = dynamic_cast<View*>(current.get());
    // A first responder that is no view, or lies outside this subtree, is left alone and counts as
    // success.
    if (!view || !view->isDescendantOfView(this))
        return true;
    // force skips only this question; the answer of resignFirstResponder is still returned.
    if (!force && !view->canResignFirstResponder())
        return false;
    return view->resignFirstResponder();
}

// --- Gesture recognizers

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer)
{
    if (recognizer && std::find(m_gestureRecognizers.begin(), m_gestureRecognizers.end(), recognizer)
            == m_gestureRecognizers.end()) {
        // A recognizer belongs to one view at a time, so it leaves the previous one before it is
        // attached here. Adding it twice to the same view does nothing.
        if (auto previous = recognizer->view())
            previous->removeGestureRecognizer(recognizer);
        m_gestureRecognizers.push_back(recognizer);
        recognizer->attachToView(weakView());
    }
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer)
{
    // Detached only if it was really in this view's list, so a recognizer attached to another view
    // keeps that view.
    if (std::erase(m_gestureRecognizers, recognizer) && recognizer)
        recognizer->attachToView({});
}

// --- Animations

void View::animate(double duration, double delay, AnimationOptions options, const std::function<void()>& changes,
    std::function<void(bool finished)> completion)
{
    if (auto* animator = Animator::current()) {
        animator->runBlock(duration, delay, options, changes, std::move(completion));
        return;
    }
    // With no animator the changes apply at once, and the completion runs inside this call,
    // reporting finished.
    if (changes)
        changes();
    if (completion)
        completion(true);
}

void View::animate(double duration, const std::function<void()>& changes, std::function<void(bool finished)> completion)
{
    animate(duration, 0, {}, changes, std::move(completion));
}

void View::performWithoutAnimation(const std::function<void()>& changes)
{
    // Without an animator recordAnimation records nothing, so the changes can simply run.
    if (auto* animator = Animator::current())
        animator->runWithoutAnimation(changes);
    else if (changes)
        changes();
}

void View::removeAllAnimations()
{
    m_layer->removeAllAnimations();
}

}
