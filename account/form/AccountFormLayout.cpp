/*
 * Creates and styles the shared parts of the account forms, leaving positions and most sizes to
 * the calling screen. The functions named add and place attach their view to the given parent,
 * while those named make and create return a view the caller still has to add. No button gets an
 * action here: the screen connects it through wire, which ends in addTouchUpInside. The class
 * holds no state, so the calls are independent of each other.
 */
#include "account/form/AccountFormLayout.h"

#include "screenparts/session/AccountFormRows.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "platform/foundation/Text16.h"
#include "platform/render/Color.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

// The header's wire template calls this so that the header can do with a forward declaration of
// the button class.
void AccountFormLayout::addTouchUpInside(UI::Button& button, std::weak_ptr<const void> target, std::function<void()> action)
{
    button.addTarget(std::move(target), std::move(action), UI::ControlEventTouchUpInside);
}

std::shared_ptr<UI::ScrollView> AccountFormLayout::addScrollUnderBars(UI::View& parent)
{
    // With a status bar of 20 the inset is 64 and the offset -64. The two must match, or the
    // content would first appear under the bars or too low.
    const double barsHeight = UI::Screen::main().statusBarHeight() + 44;
    auto scroll = UI::ScrollView::make(parent.bounds());
    scroll->setContentInset({ barsHeight, 0, 0, 0 });
    // At rest at the top of its inset: the content starts under the bars.
    scroll->setContentOffset({ 0, -barsHeight });
    parent.addSubview(scroll);
    return scroll;
}

std::shared_ptr<UI::Label> AccountFormLayout::addUnderlinedTitle(
    UI::View& parent, const std::string& text, const Gfx::Rect& frame, double underlineHeight)
{
    auto& screen = UI::Screen::main();
    auto title = UI::Label::make(frame);
    title->setText(Fnd::Str(text));
    title->setTextColor(Gfx::Color::black());
    title->setFont(Gfx::Font::boldSystem(screen.fit(25)));
    parent.addSubview(title);

    // The width is counted in UTF-16 units because the text is UTF-8: four Chinese characters are
    // 12 bytes but 4 units, giving 100 at a scale of 1, one 25-point square for each character.
    // Narrow Latin letters get a line longer than the text.
    auto underline = UI::View::make({ frame.x(), frame.maxY(), screen.fit(25) * static_cast<double>(Fnd::Text16::length(text)), underlineHeight });
    underline->setBackgroundColor(Gfx::Color::rgb(AccountFormRows::actionBlue));
    parent.addSubview(underline);
    return title;
}

std::shared_ptr<UI::View> AccountFormLayout::place(UI::View& parent, std::shared_ptr<UI::View> row, const Gfx::Rect& frame)
{
    // The frame is in the parent's coordinates and replaces whatever frame the row was built with.
    row->setFrame(frame);
    parent.addSubview(row);
    return row;
}

std::shared_ptr<UI::TextField> AccountFormLayout::addField(
    UI::View& row, const Gfx::Rect& frame, double fontSize, UI::KeyboardType keyboard, const Fnd::Str& placeholder)
{
    auto field = UI::TextField::make(frame);
    field->setFont(Gfx::Font::system(fontSize));
    field->setKeyboardType(keyboard);
    field->setPlaceholder(placeholder);
    row.addSubview(field);
    return field;
}

std::shared_ptr<UI::Button> AccountFormLayout::makePillButton(const Gfx::Rect& frame, const Fnd::Str& title, double fontSize)
{
    auto button = UI::Button::make(frame);
    button->setBackgroundColor(Gfx::Color::rgb(AccountFormRows::actionBlue));
    button->titleLabel()->setFont(Gfx::Font::system(fontSize));
    button->setTitle(title);
    button->setTitleColor(Gfx::Color::whiteColor());
    // Half the height makes the ends full semicircles: a height of 44 gives a radius of 22.
    button->layer().setCornerRadius(frame.height() / 2);
    return button;
}

std::shared_ptr<UI::Button> AccountFormLayout::makeConfirmButton(
    const Gfx::Rect& frame, const Fnd::Str& title, std::shared_ptr<const Gfx::Image> background)
{
    auto button = UI::Button::make(frame);
    // A null picture is a normal case, both for callers that pass none and for a picture that
    // could not be loaded; the blue keeps the white title readable.
    if (background)
        button->setBackgroundImage(std::move(background));
    else
        button->setBackgroundColor(Gfx::Color::rgb(AccountFormRows::actionBlue));
    button->titleLabel()->setFont(Gfx::Font::system(15));
    button->setTitle(title);
    button->setTitleColor(Gfx::Color::whiteColor());
    button->layer().setCornerRadius(3);
    return button;
}

std::shared_ptr<UI::Button> AccountFormLayout::addCodeButton(
    UI::View& row, const Gfx::Rect& frame, double fontSize, CodeCountdown::Look look, const Fnd::Str& title)
{
    auto button = UI::Button::make(frame);
    button->titleLabel()->setFont(Gfx::Font::system(fontSize));
    // Colours and title are left to CodeCountdown, so the button's look is defined in one place;
    // only the frame and font are set here.
    CodeCountdown::applyLook(*button, look, title);
    row.addSubview(button);
    return button;
}

std::shared_ptr<UI::Button> AccountFormLayout::createDropDownButton(double rowWidth)
{
    auto button = UI::Button::make({ rowWidth - 40, 0, 40, 50 });
    // The arrow is centred in its button: 13 + 14 + 13 is 40 across and 18 + 14 + 18 is 50 down.
    // The caller adds the button to its row and wires it.
    auto arrow = UI::ImageView::make({ 13, 18, 14, 14 });
    arrow->setImage(UI::Image::named("bt_down"));
    button->addSubview(arrow);
    return button;
}

std::shared_ptr<UI::Button> AccountFormLayout::createUsernameRegisterButton(double scrollHeight)
{
    auto& screen = UI::Screen::main();
    // Subtracting 65, half of the 130 width, centres the button. At a scale of 1, a screen 375
    // wide and a scroll view 667 high put it at x 122.5 and y 567, ending 62 above the bottom.
    auto button = UI::Button::make({ screen.width() / 2 - screen.fit(65), scrollHeight - screen.fit(100), screen.fit(130), screen.fit(38) });
    button->setTitle(ZMChineseConvert::languageAutoConvert("用户名注册 >"));
    button->setTitleColor(Gfx::Color::rgb(AccountFormRows::actionBlue));
    button->setBackgroundColor(Gfx::Color::rgb(0xE9E9E9));
    button->titleLabel()->setFont(Gfx::Font::system(screen.fit(15)));
    button->layer().setCornerRadius(screen.fit(38) / 2);
    return button;
}
