/*
 * Adds the gradient and title once the base class has set the frame they are sized from.
 */
#include "screenparts/views/QJGradientButton.h"

#include "screenparts/views/AccentGradient.h"

void QJGradientButton::initWithFrame(const Gfx::Rect& frame)
{
    UI::Button::initWithFrame(frame);
    auto parts = AccentGradient::addTo(*this);
    gradient = std::move(parts.gradient);
    titleLab = std::move(parts.titleLab);
}
