/*
 * Sets up an image button whose tap handler is routed to a replaceable callback, and keeps its
 * image at a fixed size on layout.
 */
#include "catalogue/ClassifyButton.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

void ClassifyButton::initWithFrame(const Gfx::Rect& frame)
{
    UI::Button::initWithFrame(frame);
    setImage(UI::Image::named("qoa_h5_classifyGame"), UI::ControlStateNormal);
    setImage(UI::Image::named("qoa_h5_classifyGame"), UI::ControlStateHighlighted);
    setBackgroundColor(Gfx::Color::whiteColor());
    shadowView = UI::ImageView::make(Gfx::Rect { 0, 0, 3, frame.height() });
    shadowView->setImage(UI::Image::named("qoa_h5_shadow"));
    addSubview(shadowView);
    std::weak_ptr<ClassifyButton> weak = sharedAs<ClassifyButton>();
    addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->arrowClick();
    }, UI::ControlEventTouchUpInside);
}

Gfx::Rect ClassifyButton::imageRectForContentRect(const Gfx::Rect& contentRect) const
{
    // Content 90 wide puts the image at x 30.
    return Gfx::Rect { (contentRect.width() - 30) / 2, 5, 30, 30 };
}

void ClassifyButton::layoutSubviews()
{
    // The base layout goes first so that the image frame set after it is the one that stays.
    UI::Button::layoutSubviews();
    imageView()->setFrame(imageRectForContentRect(bounds().inset(contentEdgeInsets())));
}

void ClassifyButton::arrowClick()
{
    if (arrowBtnClick)
        arrowBtnClick();
}
