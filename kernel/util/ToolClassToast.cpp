#include "kernel/util/ToolClass.h"

#include "platform/render/TextLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace {

// One toast box on the key window, top edge at `top`; fades out over `fade` seconds after
// `delay`, then leaves the window whether or not the fade finished.
void showToolClassToast(const Fnd::Str& text, double top, double delay, double fade)
{
    auto& screen = UI::Screen::main();
    auto window = screen.keyWindow();
    if (!window)
        return;

    auto box = UI::View::make();
    box->setBackgroundColor(Gfx::Color::black());
    box->setAlpha(1);
    box->layer().setCornerRadius(5);
    box->setClipsToBounds(true);
    window->addSubview(box);

    // Measured in the 17-point face; drawn in the bold 15-point system font.
    Gfx::Size size = Gfx::TextLayout::measure(text.utf8(), Gfx::Font::named("HelveticaNeue", 17), { 300, 9000 });

    auto label = UI::Label::make({ 10, 5, size.width, size.height });
    label->setNumberOfLines(0);
    label->setText(text);
    label->setTextColor(Gfx::Color::whiteColor());
    label->setTextAlignment(Gfx::TextAlignment::Center);
    label->setBackgroundColor(Gfx::Color::clear());
    label->setFont(Gfx::Font::boldSystem(15));
    box->addSubview(label);

    box->setFrame({ (screen.width() - size.width - 20) / 2, top, size.width + 20, size.height + 10 });

    UI::View::animate(fade, delay, {}, [box] { box->setAlpha(0); }, [box](bool) { box->removeFromSuperview(); });
}

}

void ToolClass::showMessage(const Fnd::Str& text)
{
    showToolClassToast(text, UI::Screen::main().height() / 3, 0, 4);
}

void ToolClass::showDelayMessage(const Fnd::Str& text, double delay)
{
    showToolClassToast(text, UI::Screen::main().height() / 2.1, delay, 3);
}
