/*
 * Builds the password reset form, requests the SMS code and sends the new password with that code.
 * viewDidLoad creates the fields and buttons that the other methods use without a null check, so
 * it has to run first. Sending the code and counting down are left to CodeCountdown, which works
 * on this screen with one shared set of options. finish checks the input locally, then lets the
 * server decide, and leaves the screen only on an "ok" reply.
 */
#include "account/password/ForgetPsdVC.h"

#include "account/form/AccountFormLayout.h"
#include "screenparts/session/AccountFormRows.h"
#include "screenparts/session/CodeCountdown.h"
#include "screenparts/session/RegistrationTexts.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text16.h"
#include "platform/foundation/Timer.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

namespace {

// getCode and timerEvent must work with the same options, so both take them from here; they are
// built on the first call and then kept.
const CodeCountdown::Options& forgetPsdCodeOptions()
{
    static const CodeCountdown::Options options { ForgetPsdVC::staticClassName(), "2",
        CodeCountdown::fullWidthTitleFormat, CodeCountdown::Colours::Yellow };
    return options;
}

}

void ForgetPsdVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(RegistrationTexts::login(7)));
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));

    const double width = UI::Screen::main().width();
    std::weak_ptr<ForgetPsdVC> weak = sharedAs<ForgetPsdVC>();

    mainScroll = AccountFormLayout::addScrollUnderBars(*view());

    // A margin of 35 on each side: a screen 375 wide gives rows of 305.
    const double rowWidth = width - 70;
    auto makeRow = [&](std::size_t caption, double y) {
        return AccountFormLayout::place(*mainScroll, createView(Fnd::Str(RegistrationTexts::login(caption))), { 35, y, rowWidth, 40 });
    };
    // The field starts at 50, clear of the 40-wide caption, and its width is chosen by what else
    // stands in the row.
    auto makeField = [&](const std::shared_ptr<UI::View>& row, double fieldWidth, UI::KeyboardType keyboard, std::size_t placeholder) {
        auto field = AccountFormLayout::addField(
            *row, { 50, 0, fieldWidth, 40 }, 13, keyboard, Fnd::Str(RegistrationTexts::login(placeholder)));
        field->setTextColor(ToolClass::colorWithHex(AccountFormRows::textColor));
        return field;
    };

    // Each position is derived from the row above, 40 high with a gap of 10: the rows lie at 15,
    // 65 and 115, the confirm button at 170 and the service line at 229.
    const double mobileRowY = 15;
    auto mobileRow = makeRow(10, mobileRowY);
    accText = makeField(mobileRow, rowWidth - 60, UI::KeyboardType::NumberPad, 30);

    const double codeRowY = mobileRowY + 40 + 10;
    auto codeRow = makeRow(12, codeRowY);
    codeText = makeField(codeRow, rowWidth - 110, UI::KeyboardType::NumberPad, 14);
    // At y 7 and 26 high, the button is centred in the 40-high row.
    codeBtn = AccountFormLayout::addCodeButton(
        *codeRow, { rowWidth - 90, 7, 80, 26 }, 12, CodeCountdown::Look::BlueBox, Fnd::Str(RegistrationTexts::login(13)));
    AccountFormLayout::wire(*codeBtn, weak, &ForgetPsdVC::getCode);

    const double psdRowY = codeRowY + 40 + 10;
    auto psdRow = makeRow(31, psdRowY);
    // In a row of 305 the field is 230 wide and ends at 280, exactly where the eye button begins.
    psdText = makeField(psdRow, rowWidth - 75, UI::KeyboardType::ASCIICapable, 32);
    psdText->setSecureTextEntry(true);
    showBtn = AccountFormRows::createEyeButton({ rowWidth - 25, 10, 20, 20 });
    AccountFormLayout::wire(*showBtn, weak, &ForgetPsdVC::showPsd);
    psdRow->addSubview(showBtn);

    const double buttonY = psdRowY + 40 + 15;
    // If the picture is not found, makeConfirmButton falls back to the plain blue background.
    auto confirm = AccountFormLayout::makeConfirmButton(
        { 35, buttonY, width - 70, 44 }, Fnd::Str(RegistrationTexts::login(33)), UI::Image::named("qj_mine_btn"));
    AccountFormLayout::wire(*confirm, weak, &ForgetPsdVC::finish);
    mainScroll->addSubview(confirm);

    auto serviceLabel = UI::Label::make({ 35, buttonY + 44 + 15, 170, 20 });
    serviceLabel->setText(Fnd::Str(RegistrationTexts::login(34)));
    serviceLabel->setFont(Gfx::Font::system(12));
    serviceLabel->setTextColor(ToolClass::colorWithHex(0x3478F6));
    mainScroll->addSubview(serviceLabel);
    auto arrow = UI::ImageView::make({ 150, 2, 16, 16 });
    arrow->setImage(UI::Image::named("bt_login_right"));
    serviceLabel->addSubview(arrow);
    // The clear button takes the label's frame and is added after it, so the whole line, arrow
    // included, can be tapped.
    auto serviceBtn = UI::Button::make(serviceLabel->frame());
    serviceBtn->setBackgroundColor(Gfx::Color::clear());
    AccountFormLayout::wire(*serviceBtn, weak, &ForgetPsdVC::to_service);
    mainScroll->addSubview(serviceBtn);
}

void ForgetPsdVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // Shows the bar on every appearance, because a screen visited before may have hidden it and
    // the form's inset counts on it.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

std::shared_ptr<UI::View> ForgetPsdVC::createView(const Fnd::Str& caption)
{
    return AccountFormRows::createView(caption,
        AccountFormRows::CaptionRowStyle { Gfx::Color::whiteColor(), 40, AccountFormRows::CaptionAlignment::Right });
}

void ForgetPsdVC::showPsd() { AccountFormRows::showPsd(*psdText, *showBtn); }

void ForgetPsdVC::to_service() { AccountFormRows::to_service(*this); }

void ForgetPsdVC::getCode()
{
    // Whichever field is being edited gives up the keyboard, so it does not cover messages or the
    // countdown.
    accText->resignFirstResponder();
    codeText->resignFirstResponder();
    psdText->resignFirstResponder();
    CodeCountdown::getCode(sharedAs<ForgetPsdVC>(), accText->text(), forgetPsdCodeOptions());
}

void ForgetPsdVC::timerEvent() { CodeCountdown::timerEvent(*this, forgetPsdCodeOptions()); }

// The checks run in the order of the rows and stop at the first failure, so the user sees one
// message at a time and nothing is sent. The first two messages reuse the placeholder text of
// their field.
void ForgetPsdVC::finish()
{
    Fnd::Str mobile = accText->text();
    // At least 11 UTF-16 units are required: 10 are refused, 11 pass. There is no upper limit or
    // digit check here; the server has the last word.
    if (!Fnd::isValidText(mobile) || Fnd::Text16::length(mobile.utf8()) <= 10) {
        ToolClass::showMessage(Fnd::Str(RegistrationTexts::login(30)));
        return;
    }
    if (codeText->text().isEmpty()) {
        ToolClass::showMessage(Fnd::Str(RegistrationTexts::login(14)));
        return;
    }
    // The length is counted in UTF-16 units, not bytes, and both limits are allowed: 6 and 18
    // pass, 5 and 19 are refused.
    std::size_t length = Fnd::Text16::length(psdText->text().utf8());
    if (length < 6 || length > 18) {
        ToolClass::showMessage(Fnd::Str(RegistrationTexts::login(16)));
        return;
    }

    // The callback holds the screen strongly so that it can still reach the navigation controller
    // when the reply arrives.
    auto self = sharedAs<ForgetPsdVC>();
    UserApi::getBackPsdByMobile(
        mobile, codeText->text(), psdText->text(),
        [self](const Fnd::Json& reply) {
            // A refusal, such as for a wrong code, shows the server's message and keeps the form
            // with its input for another try.
            if (!RegistrationTexts::isOk(reply)) {
                RegistrationTexts::showMsg(reply);
                return;
            }
            ToolClass::showMessage(Fnd::Str(RegistrationTexts::login(35)));
            if (auto navigation = self->navigationController())
                navigation->popViewController(true);
        },
        [](const HTTPError&) { Fnd::log("ForgetPsdVC: the password reset request failed"); });
}
