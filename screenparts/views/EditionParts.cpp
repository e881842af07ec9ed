/*
 * Makes scaled and converted interface pieces and presents screens modally. Sizes pass through s()
 * only where a function does so itself: orangeButton scales its radius, offset and font, while
 * frames are used as the caller gives them. orangeButton combines button, text and
 * horizontalGradient, and the order in which it adds views decides what covers what.
 */
#include "screenparts/views/EditionParts.h"

#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Config.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

// On a 414 wide screen s(15) is 16.56; at 375 the value is unchanged.
double EditionParts::s(double value) { return value * UI::Screen::main().width() / 375; }

Fnd::Str EditionParts::text(const std::string& literal)
{
    return Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(literal)));
}

std::shared_ptr<UI::Label> EditionParts::label(const Gfx::Rect& frame, const std::string& text, const Gfx::Font& font,
    std::uint32_t color, Gfx::TextAlignment alignment)
{
    auto made = UI::Label::make(frame);
    made->setText(EditionParts::text(text));
    made->setFont(font);
    made->setTextColor(ToolClass::colorWithHex(color));
    made->setTextAlignment(alignment);
    return made;
}

std::shared_ptr<UI::Button> EditionParts::button(
    const Gfx::Rect& frame, std::weak_ptr<const void> owner, std::function<void()> action)
{
    auto made = UI::Button::make(frame);
    made->addTarget(std::move(owner), std::move(action), UI::ControlEventTouchUpInside);
    return made;
}

std::shared_ptr<UI::Button> EditionParts::orangeButton(UI::View& host, const Gfx::Rect& frame, const std::string& title,
    std::weak_ptr<const void> owner, std::function<void()> action)
{
    // Added before the box, so only the lower edge that sticks out by s(3) is seen.
    auto strip = UI::View::make(frame.offsetBy(0, s(3)));
    strip->setBackgroundColor(ToolClass::colorWithHex(0xBC4020));
    strip->layer().setCornerRadius(s(7));
    strip->setClipsToBounds(true);
    host.addSubview(strip);
    auto box = UI::View::make(frame);
    box->layer().setCornerRadius(s(7));
    box->setClipsToBounds(true);
    // The gradient sits inside the clipped box, which rounds its corners too.
    horizontalGradient(*box, 0xFFAC6D, 0xFF5D16);
    host.addSubview(box);
    // Uses the box's bounds, not the frame, since the button is placed inside the box.
    auto made = button(box->bounds(), std::move(owner), std::move(action));
    made->setTitle(text(title));
    made->setTitleColor(Gfx::Color::whiteColor());
    made->titleLabel()->setFont(Gfx::Font::boldSystem(s(15)));
    box->addSubview(made);
    // Only the inner button is returned; hiding it leaves the box and the strip on show.
    return made;
}

std::shared_ptr<UI::GradientLayer> EditionParts::horizontalGradient(UI::View& host, std::uint32_t left, std::uint32_t right)
{
    auto gradient = UI::GradientLayer::make();
    gradient->setFrame(host.bounds());
    gradient->setColors({ ToolClass::colorWithHex(left), ToolClass::colorWithHex(right) });
    gradient->setStartPoint({ 0, 0.5 });
    gradient->setEndPoint({ 1, 0.5 });
    // Index 0 puts it below sublayers that already exist, so it may be called after the content
    // was added. A second call would go below the first gradient.
    host.layer().insertSublayer(gradient, 0);
    return gradient;
}

void EditionParts::zoomIn(UI::Layer& layer)
{
    auto zoom = UI::Animation::make("transform.scale");
    zoom->fromValue = 0.5;
    zoom->toValue = 1.0;
    zoom->duration = 0.25;
    zoom->repeatCount = 0;
    // The animation stays attached to the layer after it ends, under the key used below.
    zoom->removedOnCompletion = false;
    layer.addAnimation(zoom, "zoom");
}

std::string EditionParts::appIconName() { return Fnd::Config::shared().text("app.iconName", "AppIcon60x60"); }

void EditionParts::presentFullScreen(const std::shared_ptr<BaseVC>& screen)
{
    if (!screen)
        return;
    // Set before the screen is wrapped and presented, so the flag is in place when the screen
    // comes up.
    screen->backFlag = "1";
    auto navigation = BaseNavVC::make(screen);
    navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
    // With no screen on show there is nothing to present from, and the new controller is simply
    // released.
    if (auto presenter = ToolClass::getCurrentVC())
        presenter->presentViewController(navigation, true);
}
