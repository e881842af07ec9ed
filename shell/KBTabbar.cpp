/*
 * Puts a large button at the top centre of a tab bar and a background image behind the bar's
 * content. Layout runs after the base class has placed its items, and hit testing asks the button
 * first.
 */
#include "shell/KBTabbar.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace {

bool kbTabbarIsTallNotchScreen()
{
    auto& device = Fnd::DeviceProfile::current();
    double w = std::round(device.screenWidth() * device.screenScale());
    double h = std::round(device.screenHeight() * device.screenScale());
    // Compared in pixels, so 375 by 812 points at scale 3 matches the first pair.
    return (w == 1125 && h == 2436) || (w == 828 && h == 1792);
}

}

void KBTabbar::initWithFrame(const Gfx::Rect& frame)
{
    UI::TabBar::initWithFrame(frame);
    centerBtn = UI::Button::make({ 0, 0, centerButtonSize, centerButtonSize });
    centerBtn->setImage(UI::Image::named("center_default"));
    addSubview(centerBtn);
    backgroundImageView = UI::ImageView::make({ 0, -12, UI::Screen::main().width(), 61 });
    insertSubview(backgroundImageView, 0);
}

void KBTabbar::layoutSubviews()
{
    UI::TabBar::layoutSubviews();
    if (!centerBtn)
        return;
    auto size = bounds().size;
    double factor = kbTabbarIsTallNotchScreen() ? 0.05 : 0.1;
    // In a bar 49 high, factor 0.1 puts the centre at 4.9, so the button spans -27.1 to 36.9.
    centerBtn->setCenter({ size.width / 2, size.height * factor });
}

std::shared_ptr<UI::View> KBTabbar::hitTest(Gfx::Point point, UI::Event* event)
{
    if (!isHidden() && centerBtn) {
        auto frame = centerBtn->frame();
        // A negative y can match here, above the bar.
        if (frame.contains(point))
            return centerBtn;
    }
    return UI::TabBar::hitTest(point, event);
}
