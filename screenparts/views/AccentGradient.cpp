/*
 * Puts a gradient layer and then a label into a host view and returns both, so that the host can
 * keep them and set the title later.
 */
#include "screenparts/views/AccentGradient.h"

#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

AccentGradient AccentGradient::addTo(UI::View& host)
{
    AccentGradient parts;
    parts.gradient = UI::GradientLayer::make();
    parts.gradient->setFrame(host.bounds());
    parts.gradient->setColors({ Gfx::Color::rgb(0x00D4FF), Gfx::Color::rgb(0x0086FF) });
    parts.gradient->setStartPoint({ 0, 0 });
    parts.gradient->setEndPoint({ 1, 1 });
    // Added before the label, so the title draws above the gradient.
    host.layer().addSublayer(parts.gradient);

    // Like the gradient, it takes the bounds of this moment.
    parts.titleLab = UI::Label::make(host.bounds());
    parts.titleLab->setFont(Gfx::Font::system(12));
    parts.titleLab->setTextAlignment(Gfx::TextAlignment::Center);
    parts.titleLab->setTextColor(Gfx::Color::whiteColor());
    host.addSubview(parts.titleLab);
    return parts;
}
