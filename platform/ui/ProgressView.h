/*
 * Declares a view whose state is a fraction and two colours, which draw turns into a track with a
 * fill over it.
 */
#pragma once

#include "platform/ui/View.h"

namespace UI {

// A horizontal bar showing progress 0..1 (clamped).
class ProgressView : public View {
public:
    UI_OBJECT(ProgressView, View, "UIProgressView")

    double progress() const { return m_progress; }
    void setProgress(double progress, bool animated = false);
    Gfx::Color progressTintColor() const { return m_progressTint; }
    void setProgressTintColor(const Gfx::Color& color);
    void setTrackTintColor(const Gfx::Color& color);

    void draw(Gfx::Painter& painter, const Gfx::Rect& rect) override;

private:
    // Held within 0..1 by setProgress, so the fill is not wider than the bounds.
    double m_progress { 0 };
    Gfx::Color m_progressTint { Gfx::Color::rgb(0x007AFF) };
    Gfx::Color m_trackTint { Gfx::Color::white(0.9) };
};

}
