/*
 * Fills itself with the gradient and title after the base class has set up the frame.
 */
#include "screenparts/views/QJGradientView.h"

#include "screenparts/views/AccentGradient.h"

void QJGradientView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    auto parts = AccentGradient::addTo(*this);
    gradient = std::move(parts.gradient);
    titleLab = std::move(parts.titleLab);
}
