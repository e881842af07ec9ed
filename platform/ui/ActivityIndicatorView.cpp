/*
 * Draws twelve spokes of rising opacity and spins them by turning the layer, so the drawing
 * needn't change during the animation. Starting and stopping keep m_animating, the visibility and
 * the layer's animation in step, and didMoveToWindow relies on that flag to bring the rotation
 * back.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include "platform/render/Painter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"

#include <cmath>

namespace UI {

std::shared_ptr<ActivityIndicatorView> ActivityIndicatorView::make(ActivityIndicatorStyle style)
{
    // The style has to be in place before initWithFrame, which derives the default size from it.
    auto view = alloc<ActivityIndicatorView>();
    view->m_style = style;
    view->initWithFrame({});
    return view;
}

void ActivityIndicatorView::initWithFrame(const Gfx::Rect& frame)
{
    // Used only for an empty frame, which keeps its origin and becomes a square of this side.
    double side = m_style == ActivityIndicatorStyle::WhiteLarge ? 37 : 20;
    View::initWithFrame(frame.isEmpty() ? Gfx::Rect { frame.x(), frame.y(), side, side } : frame);
    setStyle(m_style);
    setHidden(m_hidesWhenStopped);
}

void ActivityIndicatorView::setStyle(ActivityIndicatorStyle style)
{
    // Overwrites the colour as well, so a custom colour must be set after the style.
    m_style = style;
    m_color = style == ActivityIndicatorStyle::Gray ? Gfx::Color::white(0.5) : Gfx::Color::whiteColor();
    setNeedsDisplay();
}

void ActivityIndicatorView::setColor(const Gfx::Color& color)
{
    m_color = color;
    setNeedsDisplay();
}

void ActivityIndicatorView::addSpin()
{
    auto spin = Animation::make("transform.rotation.z");
    spin->fromValue = 0.0;
    spin->toValue = 2 * M_PI;
    spin->duration = 1;
    spin->repeatCount = HUGE_VAL;
    layer().addAnimation(spin, "rotationAnimation");
}

void ActivityIndicatorView::startAnimating()
{
    if (m_animating)
        return;
    m_animating = true;
    setHidden(false);
    addSpin();
}

void ActivityIndicatorView::stopAnimating()
{
    if (!m_animating)
        return;
    m_animating = false;
    layer().removeAnimationForKey("rotationAnimation");
    if (m_hidesWhenStopped)
        setHidden(true);
}

void ActivityIndicatorView::didMoveToWindow()
{
    // Leaving a window removes animations; a spinner that is still on starts again.
    if (m_animating && window() && !layer().animationForKey("rotationAnimation"))
        addSpin();
}

void ActivityIndicatorView::draw(Gfx::Painter& painter, const Gfx::Rect&)
{
    Gfx::Rect box = bounds();
    double radius = std::min(box.width(), box.height()) / 2;
    Gfx::Point centre = box.center();
    for (int i = 0; i < 12; ++i) {
        double angle = i * M_PI / 6;
        Gfx::StrokeStyle style;
        style.width = radius / 5;
        style.cap = Gfx::LineCap::Round;
        // Opacity climbs from a quarter at spoke 0 to the full colour at spoke 11; spoke 5 gets
        // 0.25 + 0.75 * 5 / 11, about 0.59.
        style.color = m_color.withAlpha(m_color.a * (0.25 + 0.75 * i / 11.0));
        painter.strokeLine({ centre.x + std::cos(angle) * radius * 0.45, centre.y + std::sin(angle) * radius * 0.45 },
            { centre.x + std::cos(angle) * radius * 0.9, centre.y + std::sin(angle) * radius * 0.9 }, style);
    }
}

}
