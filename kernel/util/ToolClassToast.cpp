#include "kernel/util/ToolClass.h"

#include "platform/render/TextLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <vector>

namespace {

// The toasts on screen, and the view they keep clear of (see keepToastsClearOf).
std::vector<std::weak_ptr<UI::View>> shownToasts;
std::weak_ptr<UI::View> toastClearArea;

// Moves the box out of the clear area when it meets it: just above it, or just below it when
// the status bar leaves no room above.
void keepToastClear(UI::View& box)
{
    auto area = toastClearArea.lock();
    if (!area || !area->window() || area->window() != box.window() || area->isHidden())
        return;
    const Gfx::Rect clear = area->convertRectTo(area->bounds(), nullptr);
    Gfx::Rect frame = box.frame();
    if (!frame.intersects(clear))
        return;
    constexpr double gap = 8;
    const double above = clear.minY() - gap - frame.height();
    frame.origin.y = above >= UI::Screen::main().statusBarHeight() ? above : clear.maxY() + gap;
    box.setFrame(frame);
}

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
    keepToastClear(*box);
    std::erase_if(shownToasts, [](const std::weak_ptr<UI::View>& shown) { return shown.expired(); });
    shownToasts.push_back(box);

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

void ToolClass::keepToastsClearOf(const std::shared_ptr<UI::View>& area)
{
    toastClearArea = area;
    for (const auto& shown : shownToasts)
        if (auto box = shown.lock(); box && box->superview())
            keepToastClear(*box);
}
