/*
 * Shows a server-supplied picture in a dimmed view and passes taps on it to the owner. make stores
 * the data and then builds the subviews from it, so later changes to data do not alter the layout.
 * A tap reports through imageTipClick and leaves the view up, while the close button records the
 * day and removes it.
 */
#include "screenparts/tips/ImageTipView.h"

#include "kernel/util/ToolClass.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

std::shared_ptr<ImageTipView> ImageTipView::make(const Gfx::Rect& frame, const Fnd::Json& dict)
{
    auto view = UI::alloc<ImageTipView>();
    view->initWithFrame(frame);
    // Must be set before build, which reads pop_force and pic from it.
    view->data = dict;
    view->setBackgroundColor(Gfx::Color::black().withAlpha(0.4));
    view->build();
    return view;
}

void ImageTipView::build()
{
    auto& screen = UI::Screen::main();
    double width = screen.width();
    double height = screen.height();
    bool forced = data["pop_force"].intValue() == 2;
    // The picture keeps a 3:4 shape with 20 points at each side. The extra 100 in the forced case
    // is the 60-point gap plus the 40-point button, so both are centred together. On a 340 by 700
    // screen the picture is 300 by 400 with its top at 150; when forced, the top is 100 and the
    // button spans 560 to 600.
    double pictureHeight = (width - 40) * 4 / 3;
    double top = forced ? (height - pictureHeight - 100) / 2 : (height - pictureHeight) / 2;
    // The view holds its buttons, so their actions keep only a weak reference; a strong one would
    // form a cycle.
    std::weak_ptr<ImageTipView> weak = sharedAs<ImageTipView>();

    tipImg = UI::ImageView::make({ 20, top, width - 40, pictureHeight });
    tipImg->setBackgroundColor(Gfx::Color::whiteColor());
    tipImg->setContentMode(Gfx::ContentMode::ScaleToFill);
    tipImg->setImageWithURL(data["pic"].isText() ? data["pic"].text() : std::string());
    addSubview(tipImg);
    auto pictureButton = UI::Button::buttonWithType(UI::ButtonType::Custom);
    pictureButton->setFrame(tipImg->frame());
    pictureButton->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->tipClick();
    }, UI::ControlEventTouchUpInside);
    addSubview(pictureButton);

    if (forced) {
        closeButton = UI::Button::buttonWithType(UI::ButtonType::Custom);
        closeButton->setFrame({ (width - 40) / 2, tipImg->frame().maxY() + 60, 40, 40 });
        closeButton->setImage(UI::Image::named("xm_close"));
        closeButton->addTarget(weak, [weak] {
            if (auto self = weak.lock())
                self->close();
        }, UI::ControlEventTouchUpInside);
        addSubview(closeButton);
    }
}

void ImageTipView::tipClick()
{
    // Keeps the view alive through the callback, since the owner may remove it there.
    auto self = sharedAs<ImageTipView>();
    if (imageTipClick)
        imageTipClick(data);
}

void ImageTipView::close()
{
    std::string today = ToolClass::getDateFromTimestamp(ToolClass::getCurrentTime(), "yyyy-MM-dd");
    // Each closing overwrites the last, so only the latest day is kept; tapping the picture writes
    // nothing.
    Fnd::UserDefaults::standard().setString(beforeDateKey, today);
    removeFromSuperview();
}
