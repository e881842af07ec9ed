/*
 * Builds and drives the shared pieces of the account forms through static functions that keep no
 * state of their own. The tick button's selected flag is the only record of consent: setTick
 * writes it, tickClick flips it and checkAgreement reads it. Builders return views for the caller
 * to place, except addAgreementLine, which also adds its controls to the parent. The remaining
 * functions open agreement pages or customer service, and close the login flow.
 */
#include "screenparts/session/AccountFormRows.h"

#include "api/facades/UserApi.h"
#include "api/request/ApiFunc.h"
#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/web/QJWebVC.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text16.h"
#include "platform/render/AttributedText.h"
#include "platform/render/Font.h"
#include "platform/render/TextStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace {

Gfx::Color accountFormColor(std::uint32_t rgb)
{
    return Gfx::Color::rgb(rgb);
}

// A link of the agreement line: the converted text in system 13, `blue` in the action blue
// and everything else in the link grey.
std::shared_ptr<UI::Button> accountFormLinkButton(const Gfx::Rect& frame, const char* text, Gfx::TextRange blue, double fontSize)
{
    auto button = UI::Button::make(frame);
    Fnd::Str converted = ZMChineseConvert::languageAutoConvert(text);
    // Grey covers the whole text first; the blue added afterwards replaces it only inside its
    // range. That range counts characters of the converted text, so it fits only while conversion
    // keeps their number and order.
    auto title = ToolClass::labelColor(
        converted, accountFormColor(AccountFormRows::linkGrey), Fnd::Text16::length(converted), 0);
    Gfx::TextAttributes blueColour;
    blueColour.color = accountFormColor(AccountFormRows::actionBlue);
    title.addAttributes(blue, blueColour);
    Gfx::TextAttributes font;
    font.font = Gfx::Font::system(fontSize);
    title.addAttributes({ 0, title.length() }, font);
    button->setAttributedTitle(title);
    button->titleLabel()->setFont(Gfx::Font::system(fontSize));
    return button;
}

// An empty action is not attached, because calling an empty std::function on a tap would throw.
void accountFormWire(UI::Button& button, std::function<void()> action)
{
    if (action)
        button.addAction(std::move(action), UI::ControlEventTouchUpInside);
}

}

std::shared_ptr<UI::View> AccountFormRows::createView(const Fnd::Str& caption, std::string_view imageName, double height, bool scaled)
{
    return createView(caption, UI::Image::named(imageName), height, scaled);
}

// The caption parameter is unnamed because this row does not use it. Unscaled, a height of 50 puts
// the icon at y (50 - 22) / 2 = 14. Scaled, height, icon x and icon side all grow by the same
// factor, so the icon stays centred.
std::shared_ptr<UI::View> AccountFormRows::createView(
    const Fnd::Str&, std::shared_ptr<const Gfx::Image> iconImage, double height, bool scaled)
{
    auto& screen = UI::Screen::main();
    double rowHeight = scaled ? screen.fit(height) : height;
    double iconX = scaled ? screen.fit(12) : 12;
    double iconSide = scaled ? screen.fit(22) : 22;

    auto row = UI::View::make({ 0, 0, screen.width(), rowHeight });
    row->setBackgroundColor(Gfx::Color::whiteColor());
    auto icon = UI::ImageView::make({ iconX, (rowHeight - iconSide) / 2, iconSide, iconSide });
    icon->setImage(std::move(iconImage));
    row->addSubview(icon);
    // The line is 0.5 high but starts 1 above the bottom edge, so half a point of white remains
    // beneath it.
    row->addSubview(separator({ 0, rowHeight - 1, screen.width(), 0.5 }));
    return row;
}

// The width is the full screen's and the height a fixed 40; the label width comes from the style,
// which leaves the rest of the row free for the caller's field.
std::shared_ptr<UI::View> AccountFormRows::createView(const Fnd::Str& caption, const CaptionRowStyle& style)
{
    auto row = UI::View::make({ 0, 0, UI::Screen::main().width(), 40 });
    row->setBackgroundColor(style.background);
    row->layer().setCornerRadius(3);
    auto label = UI::Label::make({ 5, 0, style.labelWidth, 40 });
    label->setText(caption);
    label->setFont(Gfx::Font::system(13));
    label->setTextColor(accountFormColor(textColor));
    label->setTextAlignment(style.alignment == CaptionAlignment::Right ? Gfx::TextAlignment::Right : Gfx::TextAlignment::Center);
    row->addSubview(label);
    return row;
}

std::shared_ptr<UI::View> AccountFormRows::separator(const Gfx::Rect& frame)
{
    auto line = UI::View::make(frame);
    line->setBackgroundColor(accountFormColor(separatorColor));
    return line;
}

// Starts with the closed-eye image, so the field beside it must start with secure entry on for the
// two to agree. No action is attached here.
std::shared_ptr<UI::Button> AccountFormRows::createEyeButton(const Gfx::Rect& frame)
{
    auto eye = UI::Button::make(frame);
    eye->setImage(UI::Image::named("bt_login_eye"));
    return eye;
}

void AccountFormRows::showPsd(UI::TextField& field, UI::Button& eye)
{
    // Read before the flip, so it means "shown from now on": a secure field gives true, secure
    // entry goes off and the open eye appears.
    bool shown = field.isSecureTextEntry();
    field.setSecureTextEntry(!shown);
    eye.setImage(shown ? UI::Image::named("bt_login_eye_open") : UI::Image::named("bt_login_eye"));
}

AccountFormRows::AgreementLine AccountFormRows::addAgreementLine(UI::View& parent, Gfx::Point origin, bool scaled, AgreementActions actions)
{
    // Used for the tick and the line height, which stay fixed unless scaled; fit below always
    // scales, and serves the gap and the link widths.
    auto fixedUnlessScaled = [scaled](double value) { return scaled ? UI::Screen::fitted(value) : value; };
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    double height = fixedUnlessScaled(20);
    // The font goes the opposite way to the tick: a scaled line keeps 13 points, while an unscaled
    // one fits 13 to the screen width.
    double fontSize = scaled ? 13 : fit(13);

    AgreementLine line;
    line.tickBtn = UI::Button::make({ origin.x, origin.y, fixedUnlessScaled(20), height });
    setTick(*line.tickBtn, false);
    double x = origin.x + fixedUnlessScaled(20) + fit(4);
    // Ranges are start and length: { 3, 6 } skips the first three characters and colours the next
    // six, leaving the final "、" grey. With origin x 0 on a 375-wide screen, the links start at
    // 24, 158 and 252, and the last ends at 352.
    line.userLink = accountFormLinkButton({ x, origin.y, fit(134), height }, "已同意平台用户协议、", { 3, 6 }, fontSize);
    x += fit(134);
    line.privacyLink = accountFormLinkButton({ x, origin.y, fit(94), height }, "游戏隐私协议、", { 0, 6 }, fontSize);
    x += fit(94);
    line.serviceLink = accountFormLinkButton({ x, origin.y, fit(100), height }, "服务及许可条款", { 0, 7 }, fontSize);

    accountFormWire(*line.tickBtn, std::move(actions.tickClick));
    accountFormWire(*line.userLink, std::move(actions.to_tk));
    accountFormWire(*line.privacyLink, std::move(actions.to_tk_agreement_privacy));
    accountFormWire(*line.serviceLink, std::move(actions.to_GameServiceAgreement));
    // The list holds pointers to the members, so adding the controls copies no shared pointers
    // into it.
    for (auto* control : { &line.tickBtn, &line.userLink, &line.privacyLink, &line.serviceLink })
        parent.addSubview(*control);
    return line;
}

// Changes the tick alone. The returned state lets the caller bring the main button into line
// through setMainButtonEnabled.
bool AccountFormRows::tickClick(UI::Button& tick)
{
    setTick(tick, !tick.isSelected());
    return tick.isSelected();
}

void AccountFormRows::setTick(UI::Button& tick, bool selected)
{
    tick.setSelected(selected);
    // Only the normal image is set: the selected state shows it too.
    tick.setImage(selected ? UI::Image::named("bt_login_tick2") : UI::Image::named("bt_login_tick1"));
}

// Colour and enabled state are set together, so the button cannot look active while it refuses
// taps.
void AccountFormRows::setMainButtonEnabled(UI::Button& button, bool enabled)
{
    button.setBackgroundColor(accountFormColor(enabled ? actionBlue : disabledGrey));
    button.setEnabled(enabled);
}

// Shows the toast only on refusal, so a form can call this as a guard and simply return on false.
bool AccountFormRows::checkAgreement(const UI::Button& tick)
{
    if (tick.isSelected())
        return true;
    ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(agreementToast));
    return false;
}

std::string AccountFormRows::agreementURL(std::string_view path)
{
    return ApiFunc::urlManage(UserApi::webURL(path));
}

void AccountFormRows::openAgreement(UI::ViewController& screen, std::string_view path)
{
    auto web = QJWebVC::make();
    // The address is set before the push, so the web screen already has it when it comes to load
    // its view. Without a navigation controller the new screen is dropped and nothing opens.
    web->webURL = agreementURL(path);
    if (auto navigation = screen.navigationController())
        navigation->pushViewController(web, true);
}

// The 50 by 50 button gives a larger touch area than its 20 by 20 picture. The caller adds the
// button to its view and attaches the action.
std::shared_ptr<UI::Button> AccountFormRows::createCloseButton()
{
    auto button = UI::Button::make({ 0, UI::Screen::main().statusBarHeight(), 50, 50 });
    button->setBackgroundColor(Gfx::Color::clear());
    auto image = UI::ImageView::make({ 15, 12, 20, 20 });
    image->setImage(UI::Image::named("bt_back"));
    button->addSubview(image);
    return button;
}

void AccountFormRows::closeLoginFlow(UI::ViewController& screen, const Fnd::Str& flag, const std::function<void()>& loginFail)
{
    // Stored before the dismissal, so the value is already there when the screen underneath
    // appears again. Any flag other than "1" leaves TempData untouched.
    if (flag == "1")
        TempData::setcontrollerdata(Fnd::Json::object({ { loginFlagKey, Fnd::Json("1") } }));
    dismissLoginFlow(screen);
    // Runs after the dismissal has been requested; an empty callback is skipped.
    if (loginFail)
        loginFail();
}

void AccountFormRows::dismissLoginFlow(UI::ViewController& screen)
{
    screen.dismissViewController(true);
}

void AccountFormRows::to_service(UI::ViewController& screen)
{
    // The service screen is made only when there is a navigation stack to take it, and a null
    // result is not pushed.
    if (auto navigation = screen.navigationController())
        if (auto service = MAKE_SCREEN(serviceCenter))
            navigation->pushViewController(service, true);
}
