/*
 * Makes the pieces of the install pop-ups. Apart from dim(), which colours the pop-up itself, each
 * helper creates its view, styles it and adds it to the parent. Views stack in the order of the
 * calls, so a cover button has to be added before the card that should lie above it.
 */
#include "screenparts/install/InstallPopUp.h"

#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

void InstallPopUp::dim(UI::View& popUp)
{
    // The alpha is in the colour and not on the view, since a view's own alpha would fade the card
    // as well.
    popUp.setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
}

void InstallPopUp::coverButton(UI::View& popUp, Action action)
{
    auto& screen = UI::Screen::main();
    auto cover = UI::Button::make({ 0, 0, screen.width(), screen.height() });
    cover->addAction(std::move(action), UI::ControlEventTouchUpInside);
    popUp.addSubview(cover);
}

// The card ends at 40 + cardHeight inside the container, whatever the height of the frame. To move
// or animate the × together with the card, take the card's superview, as InstallToolView does.
std::shared_ptr<UI::View> InstallPopUp::closableCard(UI::View& popUp, const Gfx::Rect& frame, double cardHeight, Action close)
{
    const double w = frame.width();
    auto container = UI::View::make(frame);
    popUp.addSubview(container);
    auto closeBtn = UI::Button::make({ w - 50, 0, 30, 30 });
    closeBtn->setBackgroundImage(UI::Image::named("xm_close"));
    closeBtn->setAccessibilityIdentifier("close");
    closeBtn->addAction(std::move(close), UI::ControlEventTouchUpInside);
    container->addSubview(closeBtn);
    // Starts at the foot of the × and ends at the top of the card; w - 35 is the middle of the
    // 30-point button placed at w - 50.
    line(*container, { w - 35, 30, 0.5, 10 });
    auto card = UI::View::make({ 0, 40, w, cardHeight });
    card->setBackgroundColor(Gfx::Color::whiteColor());
    card->layer().setCornerRadius(10);
    card->setClipsToBounds(true);
    container->addSubview(card);
    return card;
}

std::shared_ptr<UI::Label> InstallPopUp::label(UI::View& parent, const Gfx::Rect& frame, const Gfx::Font& font,
    std::uint32_t colour, const std::string& text)
{
    auto label = UI::Label::make(frame);
    label->setFont(font);
    label->setTextColor(ToolClass::colorWithHex(colour));
    label->setText(Fnd::Str(text));
    parent.addSubview(label);
    return label;
}

std::shared_ptr<UI::View> InstallPopUp::line(UI::View& parent, const Gfx::Rect& frame)
{
    auto line = UI::View::make(frame);
    line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    parent.addSubview(line);
    return line;
}

// Font and colours are a starting point; a caller can restyle the returned button, as
// InstallToolView does with the font and corners.
std::shared_ptr<UI::Button> InstallPopUp::button(UI::View& parent, const Gfx::Rect& frame, const std::string& title,
    std::uint32_t background, Action action)
{
    auto button = UI::Button::make(frame);
    button->setTitle(Fnd::Str(title));
    button->setTitleColor(Gfx::Color::whiteColor());
    button->titleLabel()->setFont(Gfx::Font::system(15));
    button->setBackgroundColor(ToolClass::colorWithHex(background));
    button->addAction(std::move(action), UI::ControlEventTouchUpInside);
    parent.addSubview(button);
    return button;
}
