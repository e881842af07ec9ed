#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/Color.h"
#include "platform/render/ContentMode.h"
#include "platform/render/Geometry.h"
#include "platform/ui/AnimationValue.h"
#include "platform/ui/Responder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Gfx {
class Painter;
}

namespace UI {

class GestureRecognizer;
class Layer;
class Window;

// Options of View::animate.
struct AnimationOptions {
    AnimationCurve curve { AnimationCurve::EaseInOut };
    // Start from the value on screen (the kit's "begin from current state"); always true here,
    // kept so callers can state it.
    bool beginFromCurrentState { false };
    bool allowUserInteraction { false };
};

// A rectangle on screen that draws itself and holds subviews. Made by `View::make(frame)`
// (or UI::alloc<T>() then initWithFrame for subclasses). A view owns its subviews and its
// layer; its superview is weak. Geometry and appearance live in the layer; the view forwards.
//
// Hooks for subclasses and controllers: initWithFrame, layoutSubviews, draw, sizeThatFits,
// hitTest/pointInside, the move notifications, setViewController (a controller's root view
// answers nextResponder with the controller).
class View : public Responder {
public:
    UI_OBJECT_IDENTITY(View, Responder, "UIView")

    static std::shared_ptr<View> make(const Gfx::Rect& frame = {});
    // Makes any view class: alloc, then initWithFrame.
    template<class T>
    static std::shared_ptr<T> makeView(const Gfx::Rect& frame = {})
    {
        auto view = alloc<T>();
        view->initWithFrame(frame);
        return view;
    }
    // UI_OBJECT's make() of views takes a frame.
    using MakeArgument = Gfx::Rect;
    template<class T>
    static std::shared_ptr<T> makeObject(const Gfx::Rect& frame) { return makeView<T>(frame); }

    View();
    ~View() override;
    void dealloc() override;

    // The init step: sets the frame. Subclasses build their subviews here, base first.
    virtual void initWithFrame(const Gfx::Rect& frame);

    std::shared_ptr<View> sharedView() { return sharedAs<View>(); }
    std::weak_ptr<View> weakView() { return sharedView(); }

    Layer& layer() const { return *m_layer; }

    // Geometry (model values; during an animation they read the final value).
    Gfx::Rect frame() const;
    void setFrame(const Gfx::Rect& frame);
    Gfx::Rect bounds() const;
    void setBounds(const Gfx::Rect& bounds);
    Gfx::Point center() const;
    void setCenter(Gfx::Point center);
    Gfx::AffineTransform transform() const;
    void setTransform(const Gfx::AffineTransform& transform);

    // Appearance.
    double alpha() const;
    void setAlpha(double alpha);
    bool isHidden() const;
    void setHidden(bool hidden);
    Gfx::Color backgroundColor() const;
    void setBackgroundColor(const Gfx::Color& color);
    bool clipsToBounds() const;
    void setClipsToBounds(bool clips);
    Gfx::ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(Gfx::ContentMode mode);
    Gfx::Color tintColor() const { return m_tintColor; }
    void setTintColor(const Gfx::Color& color);

    // Identity and interaction.
    std::int64_t tag() const { return m_tag; }
    void setTag(std::int64_t tag) { m_tag = tag; }
    const Fnd::Str& accessibilityIdentifier() const { return m_accessibilityIdentifier; }
    void setAccessibilityIdentifier(Fnd::Str identifier) { m_accessibilityIdentifier = std::move(identifier); }
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled) { m_userInteractionEnabled = enabled; }

    // Hierarchy.
    std::shared_ptr<View> superview() const { return m_superview.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return m_subviews; }
    // The window this view is in, or null.
    Window* window() const { return m_window; }
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, size_t index);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);
    void removeFromSuperview();
    bool isDescendantOfView(const View* view) const;
    // Depth first, this view first; null when none has the tag.
    std::shared_ptr<View> viewWithTag(std::int64_t tag);

    // Subclass hooks around hierarchy changes.
    virtual void willMoveToSuperview(View* newSuperview);
    virtual void didMoveToSuperview();
    virtual void willMoveToWindow(Window* newWindow);
    virtual void didMoveToWindow();
    virtual void didAddSubview(View* subview);
    virtual void willRemoveSubview(View* subview);

    // Layout: setNeedsLayout marks the view and asks its window for a pass on the next loop
    // turn; layoutIfNeeded lays out this subtree now (layoutSubviews, then subviews).
    void setNeedsLayout();
    void layoutIfNeeded();
    // The same, but of the subviews only those from index `firstSubview` on.
    void layoutIfNeededFrom(size_t firstSubview);
    bool needsLayout() const { return m_needsLayout; }
    virtual void layoutSubviews();
    virtual Gfx::Size sizeThatFits(Gfx::Size size) const;
    void sizeToFit();

    // Drawing: the view's own content in its bounds coordinates, after the background and
    // the layer's border, before sublayers and subviews.
    virtual void draw(Gfx::Painter& painter, const Gfx::Rect& rect);
    // Whether draw() now paints every pixel of the bounds opaque, so that the background under
    // it never shows and is not filled. False by default.
    virtual bool isOpaqueContent() const { return false; }
    // Marks the view for drawing again; its window's redraw signal fires.
    void setNeedsDisplay();
    // The same for the part `rect` (bounds coordinates) alone.
    void setNeedsDisplayInRect(const Gfx::Rect& rect);

    // Hit-testing in this view's bounds coordinates.
    virtual std::shared_ptr<View> hitTest(Gfx::Point point, Event* event);
    virtual bool pointInside(Gfx::Point point, Event* event) const;

    // Conversion between views; a null view means the window (the root of this tree).
    Gfx::Point convertPointTo(Gfx::Point point, const View* view) const;
    Gfx::Point convertPointFrom(Gfx::Point point, const View* view) const;
    Gfx::Rect convertRectTo(const Gfx::Rect& rect, const View* view) const;
    Gfx::Rect convertRectFrom(const Gfx::Rect& rect, const View* view) const;
    // Maps this view's bounds coordinates into its superview's coordinates.
    Gfx::AffineTransform transformToSuperview() const;

    // Responder chain: the controller of a root view, else the superview.
    std::shared_ptr<Responder> nextResponder() const override;
    // The controller whose root view this is (set by the controller layer; weak).
    void setViewController(std::weak_ptr<Responder> controller) { m_viewController = std::move(controller); }
    std::shared_ptr<Responder> viewController() const { return m_viewController.lock(); }
    bool isFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    // Resigns the first responder inside this subtree (the kit's endEditing).
    bool endEditing(bool force);

    // Gesture recognizers attached to this view (the gesture layer drives them).
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return m_gestureRecognizers; }
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);

    // Animations. The changes set model values at once; every animatable property they change
    // (frame, bounds, center, transform, alpha, backgroundColor) is drawn moving from its
    // value on screen to the new one. completion(finished) runs on a later loop turn; finished
    // is false when an animation was removed early (removeAllAnimations, leaving the window,
    // the app entering the background, a new animation of the same property).
    static void animate(double duration, double delay, AnimationOptions options, const std::function<void()>& changes,
        std::function<void(bool finished)> completion = {});
    static void animate(double duration, const std::function<void()>& changes,
        std::function<void(bool finished)> completion = {});
    // Runs the changes with no animation even inside an animation block.
    static void performWithoutAnimation(const std::function<void()>& changes);
    // Stops every animation of this view's layer (finished = false).
    void removeAllAnimations();

private:
    friend class Window;

    void setWindowRecursive(Window* window);
    void willMoveToWindowRecursive(Window* window);
    void didMoveToWindowRecursive();
    void detachSubview(const std::shared_ptr<View>& view);
    void insertSubviewAt(const std::shared_ptr<View>& view, size_t index);
    void syncSublayerOrder();
    void recordAnimation(const char* key, AnimationValue from, AnimationValue to);

    std::shared_ptr<Layer> m_layer;
    std::weak_ptr<View> m_superview;
    std::vector<std::shared_ptr<View>> m_subviews;
    Window* m_window { nullptr };
    std::weak_ptr<Responder> m_viewController;
    std::vector<std::shared_ptr<GestureRecognizer>> m_gestureRecognizers;

    Gfx::ContentMode m_contentMode { Gfx::ContentMode::ScaleToFill };
    Gfx::Color m_tintColor { Gfx::Color::rgb(0x007AFF) };
    std::int64_t m_tag { 0 };
    Fnd::Str m_accessibilityIdentifier;
    bool m_userInteractionEnabled { true };
    bool m_needsLayout { true };
};

}
