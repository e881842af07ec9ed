/*
 * Supplies the shared pieces of the two registration forms at fixed positions. A screen starts
 * with addScrollWithTitle, hangs rows on the returned scroll view and then puts fields into those
 * rows. The row positions are the caller's to work out from titleBottom; wiring the returned
 * controls is also left to the caller.
 */
#include "account/register/RegistrationForm.h"

#include "account/form/AccountFormLayout.h"
#include "screenparts/session/AccountFormRows.h"
#include "screenparts/session/RegistrationTexts.h"
#include "kernel/base/BaseVC.h"
#include "kernel/util/ToolClass.h"
#include "platform/render/AttributedText.h"
#include "platform/render/Color.h"
#include "platform/render/Font.h"
#include "platform/render/TextStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

#include <utility>

std::shared_ptr<UI::ScrollView> RegistrationForm::addScrollWithTitle(BaseVC& screen, std::size_t title)
{
    // Grey shows wherever the white scroll view does not cover the screen's view.
    screen.view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    auto scroll = AccountFormLayout::addScrollUnderBars(*screen.view());
    scroll->setBackgroundColor(Gfx::Color::whiteColor());
    // The title starts at 30 and is 34 high; titleBottom repeats this sum, 64, so a change here
    // needs the same change there or the first row moves out of place.
    AccountFormLayout::addUnderlinedTitle(*scroll, RegistrationTexts::login(title), { 20, 30, UI::Screen::main().width() - 20, 34 });
    return scroll;
}

std::shared_ptr<UI::View> RegistrationForm::addRow(UI::View& parent, std::size_t caption, std::string_view icon, double y)
{
    return AccountFormLayout::place(parent, AccountFormRows::createView(Fnd::Str(RegistrationTexts::login(caption)), icon, 50, false),
        { 20, y, UI::Screen::main().width() - 40, 50 });
}

std::shared_ptr<UI::TextField> RegistrationForm::addField(
    UI::View& row, double width, double fontSize, UI::KeyboardType keyboard, std::size_t placeholder)
{
    // The frame is in plain points, as high as the row, while the font size is scaled to the
    // screen by fit.
    return AccountFormLayout::addField(
        row, { 45, 0, width, 50 }, UI::Screen::main().fit(fontSize), keyboard, Fnd::Str(RegistrationTexts::login(placeholder)));
}

std::shared_ptr<UI::Button> RegistrationForm::addRegisterButton(UI::View& parent, double y)
{
    auto& screen = UI::Screen::main();
    auto button = AccountFormLayout::makePillButton({ 20, y, screen.width() - 40, 50 }, Fnd::Str(RegistrationTexts::login(19)), screen.fit(19));
    parent.addSubview(button);
    return button;
}

