/*
 * Factories that make a view, style it and, when a parent is given, add it there, plus helpers
 * that restyle existing views. The composite pieces are built from the simple ones: the
 * end-of-list block uses box, label and picture. No state is kept, and the frames are computed
 * once from the sizes passed in.
 */
#include "screenparts/views/DetailViews.h"

#include "screenparts/views/CheckAllBtn.h"
#include "screenparts/views/DetailTexts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

double DetailViews::screenWidth() { return UI::Screen::main().width(); }

std::shared_ptr<UI::Label> DetailViews::label(UI::View* parent, const Gfx::Rect& frame, const Fnd::Str& text, const Gfx::Font& font,
    std::uint32_t color, Gfx::TextAlignment alignment)
{
    auto label = UI::Label::make(frame);
    label->setFont(font);
    label->setTextColor(Gfx::Color::rgb(color));
    label->setTextAlignment(alignment);
    label->setText(text);
    // Without a parent the caller holds the only reference made here and has to place the label
    // itself.
    if (parent)
        parent->addSubview(label);
    return label;
}

std::shared_ptr<UI::View> DetailViews::box(UI::View* parent, const Gfx::Rect& frame, std::uint32_t color)
{
    auto view = UI::View::make(frame);
    view->setBackgroundColor(Gfx::Color::rgb(color));
    if (parent)
        parent->addSubview(view);
    return view;
}

std::shared_ptr<UI::View> DetailViews::endOfList(UI::View* parent, const Gfx::Rect& frame)
{
    auto view = box(parent, frame, 0xF2F2F2);
    // Centred by hand: in a 375 wide block the label runs from 137.5 to 237.5.
    auto end = label(view.get(), { (frame.width() - 100) / 2, 50, 100, 30 }, DetailTexts::converted(DetailTexts::home(23)),
        Gfx::Font::system(12), 0x999999, Gfx::TextAlignment::Center);
    // The strokes touch the label's edges, here at 107.5 and 237.5. Being 6 high at 62, they share
    // its vertical centre: 62 + 3 = 50 + 15 = 65.
    picture(view.get(), { end->frame().minX() - 30, 62, 30, 6 }, UI::Image::named("qoa_h5_left"));
    picture(view.get(), { end->frame().maxX(), 62, 30, 6 }, UI::Image::named("qoa_h5_right"));
    return view;
}

std::shared_ptr<UI::ScrollView> DetailViews::tabScroll(UI::View& tab, const std::shared_ptr<UI::ScrollViewDelegate>& delegate)
{
    tab.setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
    auto scroll = UI::ScrollView::make(tab.bounds());
    scroll->setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
    scroll->setShowsVerticalScrollIndicator(false);
    scroll->setDelegate(delegate);
    tab.addSubview(scroll);
    return scroll;
}

std::shared_ptr<UI::ImageView> DetailViews::picture(UI::View* parent, const Gfx::Rect& frame, std::shared_ptr<const Gfx::Image> image)
{
    auto view = UI::ImageView::make(frame);
    view->setImage(std::move(image));
    if (parent)
        parent->addSubview(view);
    return view;
}

std::shared_ptr<UI::Button> DetailViews::button(UI::View* parent, const Gfx::Rect& frame, const Fnd::Str& title, const Gfx::Font& font,
    std::uint32_t titleColor, std::function<void()> action)
{
    auto button = UI::Button::make(frame);
    button->setTitle(title);
    button->setTitleColor(Gfx::Color::rgb(titleColor));
    if (auto* titleLabel = button->titleLabel().get())
        titleLabel->setFont(font);
    // The button is its own target, so the action is not tied to the life of a caller's object. An
    // empty function is not registered at all.
    if (action)
        button->addTarget(button, std::move(action), UI::ControlEventTouchUpInside);
    if (parent)
        parent->addSubview(button);
    return button;
}

void DetailViews::round(UI::View& view, double radius)
{
    view.layer().setCornerRadius(radius);
    // The corner radius alone does not cut off subviews; clipping does, and it also hides anything
    // drawn outside the bounds.
    view.setClipsToBounds(true);
}

void DetailViews::border(UI::View& view, double width, std::uint32_t color)
{
    view.layer().setBorderWidth(width);
    view.layer().setBorderColor(Gfx::Color::rgb(color));
}

void DetailViews::setUnfolded(CheckAllBtn& button, bool unfolded, const std::string& foldedTitle)
{
    // Both titles are converted here, so callers pass the folded one unconverted.
    button.setTitle(DetailTexts::converted(unfolded ? DetailTexts::gameDetail(27) : foldedTitle));
    const auto& size = button.frame().size;
    // The transform is reset before the frame is set, because a frame is only meaningful on an
    // untransformed view. The half turn follows last and, as it is about the centre of a square,
    // leaves the arrow in place.
    button.arrImg()->setTransform(Gfx::AffineTransform::identity());
    // For a 100 x 30 button the arrow stands at (55, 7) unfolded and at (80, 7) folded.
    button.arrImg()->setFrame({ size.width / 2 + (unfolded ? 5 : 30), (size.height - 16) / 2, 16, 16 });
    if (unfolded)
        button.arrImg()->setTransform(Gfx::AffineTransform::rotation(3.14159265358979323846));
    button.setSelected(unfolded);
}
