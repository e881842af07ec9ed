#pragma once

#include "platform/ui/GestureRecognizer.h"

#include <vector>

namespace UI {

// A continuous drag. It begins when the touches have moved `minimumDistance` points (10 by
// default) from where they went down, reports Changed on every move and Ended on lift.
// Translation and velocity are in points (per second for velocity) in any view's
// coordinates; setTranslation moves the reference point.
class PanGestureRecognizer : public GestureRecognizer {
public:
    UI_OBJECT_IDENTITY(PanGestureRecognizer, GestureRecognizer, "UIPanGestureRecognizer")

    static std::shared_ptr<PanGestureRecognizer> make(Action action = {});

    void setMinimumDistance(double distance) { m_minimumDistance = distance; }

    // Movement since touch-down (or since setTranslation) in the view's coordinates; null
    // view: window coordinates.
    Gfx::Point translationInView(const View* view) const;
    void setTranslation(Gfx::Point translation, const View* view);
    // Points per second in the view's coordinates, from the last 0.1 s of movement.
    Gfx::Point velocityInView(const View* view) const;

    void touchesBegan(const TouchSet& touches, Event* event) override;
    void touchesMoved(const TouchSet& touches, Event* event) override;
    void touchesEnded(const TouchSet& touches, Event* event) override;
    void touchesCancelled(const TouchSet& touches, Event* event) override;
    void reset() override;

protected:
    // Whether the gesture may start at touch-down (the edge pan checks the edge here).
    virtual bool acceptsStartLocation(Gfx::Point /*locationInWindow*/) const { return true; }

private:
    struct Sample {
        double time;
        Gfx::Point location;
    };
    void addSample(double time);

    std::vector<Sample> m_samples;
    Gfx::Point m_origin;
    int m_minimumTouches { 1 };
    int m_maximumTouches { 1 << 20 };
    double m_minimumDistance { 10 };
    bool m_tracking { false };
};

// A pan that starts only at an edge of the screen (the navigation controller's swipe back).
class ScreenEdgePanGestureRecognizer : public PanGestureRecognizer {
public:
    enum Edge : unsigned { EdgeTop = 1, EdgeLeft = 2, EdgeBottom = 4, EdgeRight = 8 };

    UI_OBJECT_IDENTITY(ScreenEdgePanGestureRecognizer, PanGestureRecognizer, "UIScreenEdgePanGestureRecognizer")

    static std::shared_ptr<ScreenEdgePanGestureRecognizer> make(Action action = {});

    unsigned edges() const { return m_edges; }
    void setEdges(unsigned edges) { m_edges = edges; }

protected:
    bool acceptsStartLocation(Gfx::Point locationInWindow) const override;

private:
    unsigned m_edges { EdgeLeft };
    // How far from the edge a touch may start, in points.
    double m_edgeWidth { 20 };
};

}
