/*
 * Builds the header text of a tip card and switches the back swipe of the navigation controller on
 * show. Nothing is remembered between calls, so whoever turns the swipe off has to turn it on
 * again.
 */
#include "screenparts/tips/TipCard.h"

#include "kernel/util/ToolClass.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"

Gfx::AttributedText TipCard::pictureTitle(const std::string& imageName, const Gfx::Rect& pictureBounds, const std::string& title)
{
    Gfx::TextAttachment picture;
    picture.image = imageName.empty() ? nullptr : UI::Image::named(imageName);
    picture.bounds = pictureBounds;
    Gfx::AttributedText text = Gfx::AttributedText::attachment(picture);
    Gfx::TextAttributes attributes;
    attributes.font = Gfx::Font::system(16);
    attributes.color = Gfx::Color::whiteColor();
    text.append(title, attributes);
    return text;
}

void TipCard::setSwipeBackOfCurrentScreen(bool enabled)
{
    auto current = ToolClass::getCurrentVC();
    auto navigation = std::dynamic_pointer_cast<UI::NavigationController>(current);
    // A plain screen is asked for the controller around it. With no current screen, or one outside
    // a navigation stack, nothing is switched.
    if (!navigation && current)
        navigation = current->navigationController();
    if (navigation && navigation->interactivePopGestureRecognizer())
        navigation->interactivePopGestureRecognizer()->setEnabled(enabled);
}
