#pragma once

#include "platform/render/Color.h"
#include "platform/render/Geometry.h"
#include "platform/ui/AnimationValue.h"
#include "platform/ui/Object.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Gfx {
class Painter;
}

namespace UI {

class Animation;
class View;

// The visual model of a view, or a plain layer added to a view's layer (gradient, shape).
// Geometry is position (the centre in the superlayer), bounds and transform around the
// centre. Sublayers hold both plain layers and the layers of subviews, in drawing order.
// Timing: a layer's local time is (parent time − beginTime) × speed + timeOffset, the root's
// parent time being the clock's media time.
class Layer : public Object {
public:
    // Corners, combinable (the kit's masked corners).
    enum Corner : unsigned {
        MinXMinY = 1, // top left
        MaxXMinY = 2, // top right
        MinXMaxY = 4, // bottom left
        MaxXMaxY = 8, // bottom right
        AllCorners = 15,
    };

    UI_OBJECT(Layer, Object, "CALayer")

    Layer() = default;
    void dealloc() override;

    // The view whose layer this is; null for a plain layer.
    View* view() const { return m_view; }

    // Geometry (model values).
    Gfx::Point position() const { return m_position; }
    void setPosition(Gfx::Point position);
    Gfx::Rect bounds() const { return m_bounds; }
    void setBounds(const Gfx::Rect& bounds);
    Gfx::AffineTransform transform() const { return m_transform; }
    void setTransform(const Gfx::AffineTransform& transform);
    // The bounding box of the transformed bounds in the superlayer.
    Gfx::Rect frame() const;
    void setFrame(const Gfx::Rect& frame);

    // Appearance.
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    Gfx::Color backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const Gfx::Color& color);
    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool masks);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    unsigned maskedCorners() const { return m_maskedCorners; }
    void setMaskedCorners(unsigned corners);
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width);
    Gfx::Color borderColor() const { return m_borderColor; }
    void setBorderColor(const Gfx::Color& color);
    Gfx::Color shadowColor() const { return m_shadowColor; }
    void setShadowColor(const Gfx::Color& color);
    double shadowOpacity() const { return m_shadowOpacity; }
    void setShadowOpacity(double opacity);
    Gfx::Size shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(Gfx::Size offset);
    double shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(double radius);

    // Tree.
    Layer* superlayer() const { return m_superlayer; }
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return m_sublayers; }
    void addSublayer(const std::shared_ptr<Layer>& layer);
    void insertSublayer(const std::shared_ptr<Layer>& layer, size_t index);
    void removeFromSuperlayer();

    // Timing.
    double speed() const { return m_speed; }
    void setSpeed(double speed);
    double timeOffset() const { return m_timeOffset; }
    void setTimeOffset(double offset);
    double beginTime() const { return m_beginTime; }
    void setBeginTime(double time);
    // Converts a time of `from` (null: media time) into this layer's time.
    double convertTime(double time, const Layer* from) const;
    // This layer's time now.
    double localTime() const;
    // The clock's media time.
    static double currentMediaTime();

    // Animations by key. Adding copies the animation (its begin time set to now when 0) and
    // replaces (stops unfinished) any under the same key.
    void addAnimation(const std::shared_ptr<Animation>& animation, const std::string& key);
    std::shared_ptr<Animation> animationForKey(const std::string& key) const;
    void removeAnimationForKey(const std::string& key);
    void removeAllAnimations();
    bool hasAnimations() const { return !m_animations.empty(); }

    // The value of a key path as drawn now: the model value, or the animation's value while
    // one runs. Key paths: "position", "bounds", "transform", "opacity", "backgroundColor";
    // "transform.rotation.z" sets the angle of the model transform, "transform.scale" scales it.
    Gfx::Point presentationPosition() const;
    Gfx::Rect presentationBounds() const;
    Gfx::AffineTransform presentationTransform() const;
    double presentationOpacity() const;
    Gfx::Color presentationBackgroundColor() const;
    // The frame as drawn now (position and bounds of the presentation, the model transform).
    Gfx::Rect presentationFrame() const;

    // Ambient animations (endless feeds) run and complete as any other but do not count as a
    // transition in progress, so settling the loop does not wait for them.
    void setAmbientAnimations(bool ambient) { m_ambientAnimations = ambient; }
    bool hasAmbientAnimations() const { return m_ambientAnimations; }

    // Called by the animator: reports the starts that are due, then stops animations whose
    // end has passed; true when any remain.
    bool finishElapsedAnimations();
    // The media time at which the earliest running animation starts (when it reports its
    // start) or ends (infinity if none or paused).
    double nextAnimationEndInMediaTime() const;

    // Contents: plain layers draw here (in their bounds coordinates).
    virtual void drawContents(Gfx::Painter&) { }

    // Asks the owning window to draw again.
    void setNeedsDisplay();

private:
    friend class View;

    std::optional<AnimationValue> animatedValue(const std::string& key) const;
    void stopAnimation(const std::shared_ptr<Animation>& animation, bool finished);
    void startDueAnimations(double now);
    void timingChanged();
    double effectiveSpeed() const;

    View* m_view { nullptr };
    Layer* m_superlayer { nullptr };
    std::vector<std::shared_ptr<Layer>> m_sublayers;

    Gfx::Point m_position;
    Gfx::Rect m_bounds;
    Gfx::AffineTransform m_transform;
    double m_opacity { 1 };
    bool m_hidden { false };
    Gfx::Color m_backgroundColor { Gfx::Color::clear() };
    bool m_masksToBounds { false };
    double m_cornerRadius { 0 };
    unsigned m_maskedCorners { AllCorners };
    double m_borderWidth { 0 };
    Gfx::Color m_borderColor { Gfx::Color::black() };
    Gfx::Color m_shadowColor { Gfx::Color::black() };
    double m_shadowOpacity { 0 };
    Gfx::Size m_shadowOffset { 0, -3 };
    double m_shadowRadius { 3 };

    double m_speed { 1 };
    double m_timeOffset { 0 };
    double m_beginTime { 0 };

    // Insertion order is kept for animationKeys().
    std::vector<std::pair<std::string, std::shared_ptr<Animation>>> m_animations;
    bool m_ambientAnimations { false };
};

}
