/*
 * Lays out the account-and-password form and carries the login through to the end of the flow.
 * viewDidLoad builds the rows from top to bottom, each placed from the frame of the one above,
 * between the shared top and foot of LoginFlowScreen. userLogin checks the form, sends the request
 * and, on success, tells the opener before it dismisses the flow; a refused login leaves the form
 * open. The drop-down of remembered names answers through chooseAccount, and the other buttons
 * push further screens.
 */
#include "account/LoginVC.h"

#include "kernel/base/LoginVCDelegate.h"
#include "account/MobileRegisterVC.h"
#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/session/UserHelper.h"
#include "account/form/AccountFormLayout.h"
#include "screenparts/session/AccountFormRows.h"
#include "account/login/MoreAccountView.h"
#include "account/password/ForgetPsdVC.h"
#include "screenparts/session/RegistrationTexts.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text16.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"


namespace {

std::string loginScreenLiteral(const char* text)
{
    return ZMChineseConvert::languageAutoConvert(text);
}

}

void LoginVC::viewDidLoad()
{
    view()->setBackgroundColor(Gfx::Color::whiteColor());
    initSubView();
}

void LoginVC::initSubView()
{
    auto& screen = UI::Screen::main();
    const double width = screen.width();
    const auto blue = Gfx::Color::rgb(AccountFormRows::actionBlue);
    // The buttons belong to views this screen owns, so their handlers get a weak reference; a
    // strong one would form a cycle.
    std::weak_ptr<LoginVC> weak = sharedAs<LoginVC>();

    auto logo = addFormTop({ (width - 217) / 2, 90, 217, 37 });

    auto title = AccountFormLayout::addUnderlinedTitle(
        *mainScroll, loginScreenLiteral("账号密码登录"), { 20, logo->frame().maxY() + 20, width - 20, 34 });

    view1 = AccountFormLayout::place(*mainScroll,
        AccountFormRows::createView(RegistrationTexts::login(1), UI::Image::named("bt_login_user")),
        { 20, title->frame().maxY() + 20, width - 40, 50 });
    const double rowWidth = view1->frame().width();
    const double rowHeight = view1->frame().height();

    // The field starts at 45, right of the icon, and is 95 narrower than the row, which leaves 50
    // at the right end for the arrow. On a 375-wide screen the row is 335 and the field runs from
    // 45 to 285.
    accText = AccountFormLayout::addField(
        *view1, { 45, 0, rowWidth - 95, rowHeight }, screen.fit(16), UI::KeyboardType::Default, RegistrationTexts::login(2));

    // Any remembered name is accepted here, whereas the mobile screen takes only digits.
    if (auto newest = newestRememberedName()) {
        accText->setText(*newest);
        addDropDownArrow();
    }

    auto passwordRow = AccountFormLayout::place(*mainScroll,
        AccountFormRows::createView(RegistrationTexts::login(3), UI::Image::named("bt_login_lock")),
        { 20, view1->frame().maxY() + 10, width - 40, 50 });

    // The frame of accText fits here because both rows have the same size and each frame is
    // relative to its own row.
    psdText = AccountFormLayout::addField(
        *passwordRow, accText->frame(), screen.fit(16), UI::KeyboardType::ASCIICapable, RegistrationTexts::login(4));
    psdText->setSecureTextEntry(true);

    // A 20 by 20 button whose right edge stays 8 inside the row, centred in height: a row 50 high
    // gives y = 15.
    showBtn = AccountFormRows::createEyeButton({ passwordRow->frame().width() - 28, passwordRow->frame().height() / 2 - 10, 20, 20 });
    AccountFormLayout::wire(*showBtn, weak, &LoginVC::showPsd);
    passwordRow->addSubview(showBtn);

    loginBtn = AccountFormLayout::makePillButton(
        { 20, passwordRow->frame().maxY() + 40, width - 40, 50 }, RegistrationTexts::login(5), screen.fit(19));
    AccountFormLayout::wire(*loginBtn, weak, &LoginVC::userLogin);
    mainScroll->addSubview(loginBtn);
    const double belowLogin = loginBtn->frame().maxY() + 10;

    auto codeLogin = UI::Button::make({ width / 2 - 130, belowLogin, 130, 30 });
    codeLogin->setTitle(loginScreenLiteral("验证码登录"));
    codeLogin->setTitleColor(blue);
    codeLogin->titleLabel()->setFont(Gfx::Font::boldSystem(screen.fit(15)));
    AccountFormLayout::wire(*codeLogin, weak, &LoginVC::to_reg);
    mainScroll->addSubview(codeLogin);

    // Centres the 20-high line on the 30-high buttons, so it starts 5 below their top. It stands
    // at width / 2, where the two buttons meet.
    mainScroll->addSubview(AccountFormRows::separator({ width / 2, belowLogin + 15 - 10, 1, 20 }));

    auto forget = UI::Button::make({ width / 2, belowLogin, 130, 30 });
    forget->setTitle(RegistrationTexts::login(7));
    forget->setTitleColor(Gfx::Color::rgb(0x6A6A6A));
    forget->titleLabel()->setFont(Gfx::Font::system(screen.fit(15)));
    AccountFormLayout::wire(*forget, weak, &LoginVC::to_forget);
    mainScroll->addSubview(forget);

    // Creates tickBtn, which userLogin needs through checkForm.
    addFormFoot();
}

void LoginVC::userLogin()
{
    if (!checkForm(*accText, Fnd::isValidText(accText->text()), RegistrationTexts::login(2), *psdText, RegistrationTexts::login(4)))
        return;

    // The callbacks run after this method has returned: self keeps the screen alive until then,
    // and the copied name is the one that was sent, even if the field is edited meanwhile.
    auto self = sharedAs<LoginVC>();
    Fnd::Str typedName = accText->text();
    UserApi::loginWithUsername(typedName, psdText->text(),
        [self, typedName](const Fnd::Json& reply) {
            // loginSucceeded runs only when the state is "ok", and its own failure takes the same
            // path as a refused login.
            if (ToolClass::dataChangeString(reply["state"]) == "ok" && UserHelper::loginSucceeded(reply["data"], typedName)) {
                self->tellOpener(true);
                TempData::setcontrollerdata();
                UserHelper::getVIPShow();
                AccountFormRows::dismissLoginFlow(*self);
                return;
            }
            // The screen stays open after this, so one visit can report loginFail several times
            // before a loginSuccess.
            self->tellOpener(false);
            // A missing or non-text message becomes an empty string, so text() is read only from a
            // text value.
            const auto& msg = reply["msg"];
            ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(msg.isText() ? Fnd::Str(msg.text()) : Fnd::Str()));
        },
        [](const HTTPError& error) { Fnd::log(Fnd::format("error %@", error.message)); });
}

void LoginVC::moreAccount()
{
    endEditing(*accText, *psdText);
    // The list opens at the lower edge of the name row; the cast drops any fraction of that
    // position.
    auto dropDown = MoreAccountView::make(view()->bounds(), static_cast<int>(view1->frame().maxY()));
    dropDown->delegate = sharedAs<LoginVC>();
    view()->addSubview(dropDown);
}

void LoginVC::chooseAccount(const Fnd::Str& account)
{
    // Replaces only the name; a password already typed stays in its field.
    accText->setText(account);
}

void LoginVC::showPsd()
{
    AccountFormRows::showPsd(*psdText, *showBtn);
}

void LoginVC::to_reg()
{
    auto screen = MobileRegisterVC::make();
    screen->delegate = std::static_pointer_cast<MobileRegisterDelegate>(sharedAs<LoginVC>());
    if (auto navigation = navigationController())
        navigation->pushViewController(screen, true);
}

void LoginVC::to_forget()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(ForgetPsdVC::make(), true);
}

void LoginVC::registerSuccess()
{
    // One override serves both bases that declare registerSuccess. The qualified call is needed,
    // since a plain one would call this method again without end.
    LoginFlowScreen::registerSuccess();
}

void LoginVC::tellOpener(bool succeeded)
{
    // The opener is held weakly; once it is gone the result is dropped.
    if (auto opener = delegate.lock())
        succeeded ? opener->loginSuccess() : opener->loginFail();
}

OPEN_SCREEN_WITH(login, LoginVC, [](const Fnd::Str& flag) -> std::shared_ptr<UI::ViewController> {
    auto screen = LoginVC::make();
    // Set before the screen is handed over, because back() passes flag on to decide how the flow
    // closes.
    screen->flag = flag;
    return screen;
})
