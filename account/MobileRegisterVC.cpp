/*
 * Lays out the phone-number and code form, requests the code and logs in with it. viewDidLoad
 * fills m_phoneList from the newest remembered name and stacks the rows, each placed from the
 * frame of the one above. getCode and timerEvent hand the countdown to CodeCountdown with one
 * shared set of options, while userReg checks the form, sends the number and code and ends the
 * flow on success. A change of the tick, made here or on the user-name registration screen,
 * arrives in tickChanged and switches the login button.
 */
#include "account/MobileRegisterVC.h"

#include "account/LoginVC.h"
#include "account/MobileRegisterDelegate.h"
#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/session/UserHelper.h"
#include "account/form/AccountFormLayout.h"
#include "screenparts/session/AccountFormRows.h"
#include "screenparts/session/CodeCountdown.h"
#include "account/login/MorePhoneAccountView.h"
#include "screenparts/session/RegistrationTexts.h"
#include "api/facades/UserApi.h"
#include "kernel/models/UserModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text16.h"
#include "platform/foundation/Timer.h"
#include "platform/render/Font.h"
#include "platform/services/MarketingAnalyticsClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

#include <algorithm>

namespace {

std::string mobileLoginLiteral(const char* text)
{
    return ZMChineseConvert::languageAutoConvert(text);
}

bool mobileLoginAllDigits(const std::string& text)
{
    // The empty test is needed because all_of is true for an empty range. "12345" passes;
    // "player7" does not.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const CodeCountdown::Options& mobileLoginCountdown()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. getCode and timerEvent must use the same options to work on the same countdown.
    static const CodeCountdown::Options options { "MobileRegisterVC", "3", CodeCountdown::fullWidthTitleFormat,
        CodeCountdown::Colours::Plain };
    return options;
}

}

void MobileRegisterVC::viewDidLoad()
{
    view()->setBackgroundColor(Gfx::Color::whiteColor());
    // Emptied before initSubView appends to it, so a second load cannot leave the same number in
    // the list twice.
    m_phoneList.clear();
    initSubView();
}

void MobileRegisterVC::initSubView()
{
    auto& screen = UI::Screen::main();
    const double width = screen.width();
    auto fit = [&screen](double value) { return screen.fit(value); };
    std::weak_ptr<MobileRegisterVC> weak = sharedAs<MobileRegisterVC>();

    // The measures add up to a width of 375: 79 + 217 + 79 centres the logo, and 20 + 335 + 20
    // does the same for the rows below.
    auto logo = addFormTop({ fit(79), fit(90), fit(217), fit(37) });

    auto title = AccountFormLayout::addUnderlinedTitle(
        *mainScroll, mobileLoginLiteral("手机验证码登录"), { fit(20), logo->frame().maxY() + fit(50), fit(355), fit(34) }, fit(3));

    view1 = AccountFormLayout::place(*mainScroll,
        AccountFormRows::createView(RegistrationTexts::login(10), UI::Image::named("bt_login_phone"), 50, true),
        { fit(20), title->frame().maxY() + fit(20), fit(335), fit(50) });
    const double rowWidth = view1->frame().width();
    const double rowHeight = view1->frame().height();

    phoneText = AccountFormLayout::addField(
        *view1, { fit(45), 0, rowWidth - fit(100), fit(50) }, fit(16), UI::KeyboardType::NumberPad, RegistrationTexts::login(11));

    auto newest = newestRememberedName();
    // The remembered names come from the same store as on the account screen, so the newest may be
    // a user name, which does not belong in a number field. Only the newest is looked at: if it is
    // "player7", the field stays empty and no arrow appears, even when an older entry is a number.
    if (newest && mobileLoginAllDigits(*newest)) {
        m_phoneList.push_back(*newest);
        phoneText->setText(*newest);
    }
    if (!m_phoneList.empty())
        addDropDownArrow();

    auto codeRow = AccountFormLayout::place(*mainScroll,
        AccountFormRows::createView(RegistrationTexts::login(12), UI::Image::named("qoa_mine_code"), 50, true),
        { fit(20), view1->frame().maxY() + fit(10), fit(335), fit(50) });

    // In unfitted units the field runs from 45 to 100 short of the row's end, where the separator
    // stands. The code button starts 10 further right and is 84 wide, which leaves 6 at the edge.
    codeText = AccountFormLayout::addField(
        *codeRow, { fit(45), 0, rowWidth - fit(145), fit(50) }, fit(16), UI::KeyboardType::NumberPad, RegistrationTexts::login(14));

    codeRow->addSubview(AccountFormRows::separator({ rowWidth - fit(100), fit(10), fit(0.5), fit(20) }));

    codeBtn = AccountFormLayout::addCodeButton(*codeRow, { rowWidth - fit(90), rowHeight / 2 - fit(15), fit(84), fit(30) }, fit(13),
        CodeCountdown::Look::Outlined, RegistrationTexts::login(13));
    AccountFormLayout::wire(*codeBtn, weak, &MobileRegisterVC::getCode);

    auto hint = UI::Label::make({ fit(21), codeRow->frame().maxY() + fit(12), fit(354), fit(20) });
    hint->setText(mobileLoginLiteral("*未注册用户完成登录后自动注册"));
    hint->setFont(Gfx::Font::system(fit(13)));
    hint->setTextColor(Gfx::Color::rgb(0x555555));
    mainScroll->addSubview(hint);

    regBtn = AccountFormLayout::makePillButton(
        { fit(20), hint->frame().maxY() + fit(20), fit(335), fit(50) }, mobileLoginLiteral("立即登录"), fit(19));
    // Sets the starting state only; afterwards tickChanged switches the button, so regBtn has to
    // exist before the tick from addFormFoot can be pressed.
    AccountFormRows::setMainButtonEnabled(*regBtn, true);
    AccountFormLayout::wire(*regBtn, weak, &MobileRegisterVC::userReg);
    mainScroll->addSubview(regBtn);

    auto accountLogin = UI::Button::make({ width / 2 - fit(65), regBtn->frame().maxY() + fit(10), fit(130), fit(33) });
    accountLogin->setTitle(mobileLoginLiteral("账号密码登录"));
    accountLogin->setTitleColor(Gfx::Color::rgb(AccountFormRows::actionBlue));
    accountLogin->titleLabel()->setFont(Gfx::Font::system(fit(15)));
    AccountFormLayout::wire(*accountLogin, weak, &MobileRegisterVC::to_login);
    mainScroll->addSubview(accountLogin);

    addFormFoot();
}

void MobileRegisterVC::getCode()
{
    endEditing(*phoneText, *codeText);
    // The number goes on as typed; this method makes no check of its own.
    CodeCountdown::getCode(sharedAs<MobileRegisterVC>(), phoneText->text(), mobileLoginCountdown());
}

void MobileRegisterVC::timerEvent()
{
    CodeCountdown::timerEvent(*this, mobileLoginCountdown());
}

void MobileRegisterVC::userReg()
{
    const Fnd::Str& phone = phoneText->text();
    // Only the length counts beyond valid text: 10 units fail, 11 pass. Whether they are digits is
    // not tested here.
    const bool phoneOk = Fnd::isValidText(phone) && Fnd::Text16::length(phone) > 10;
    if (!checkForm(*phoneText, phoneOk, RegistrationTexts::login(11), *codeText, RegistrationTexts::login(14)))
        return;

    auto self = sharedAs<MobileRegisterVC>();
    // Copied because the callback outlives this call, while phone is only a local reference.
    Fnd::Str typedNumber = phone;
    UserApi::mobileCodeAutoLogin(typedNumber, codeText->text(),
        [self, typedNumber](const Fnd::Json& reply) {
            // The user is null both when the state is not "ok" and when loginSucceeded fails, so
            // one test below covers the two cases.
            auto user = ToolClass::dataChangeString(reply["state"]) == "ok"
                ? UserHelper::loginSucceeded(reply["data"], typedNumber)
                : nullptr;
            // The opener is not told of a refused login here, unlike on the account screen; the
            // form stays open for another try.
            if (!user) {
                const auto& msg = reply["msg"];
                ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(msg.isText() ? Fnd::Str(msg.text()) : Fnd::Str()));
                return;
            }
            // Reads the user record while it is known to be non-null, before the opener is called
            // and the flow is dismissed.
            Svc::MarketingAnalyticsClient::shared().trackRegistration(Fnd::format("%d", user->uid), 1, user->username.utf8());
            self->tellOpener(true);
            AccountFormRows::dismissLoginFlow(*self);
        },
        [](const HTTPError&) { });
}

void MobileRegisterVC::moreAccount()
{
    endEditing(*phoneText, *codeText);
    // The drop-down shows the list gathered in initSubView, so it offers the number that was
    // newest when the screen loaded. A choice comes back through chooseAccount.
    auto dropDown = MorePhoneAccountView::make(view()->bounds(), static_cast<int>(view1->frame().maxY()), m_phoneList);
    dropDown->delegate = std::static_pointer_cast<MorePhoneAccountViewDelegate>(sharedAs<MobileRegisterVC>());
    view()->addSubview(dropDown);
}

void MobileRegisterVC::chooseAccount(const Fnd::Str& account)
{
    // A code already typed stays in codeText when the number changes.
    phoneText->setText(account);
}

void MobileRegisterVC::to_login()
{
    // The pushed screen is not the root, so its to_userLogin finds more than one screen on the
    // stack and can pop back to this one.
    if (auto navigation = navigationController())
        navigation->pushViewController(LoginVC::make(), true);
}

void MobileRegisterVC::tellOpener(bool succeeded)
{
    // An opener that has already been destroyed is skipped, since the delegate does not keep it
    // alive.
    if (auto opener = delegate.lock())
        succeeded ? opener->loginSuccess() : opener->loginFail();
}

void MobileRegisterVC::tickChanged(bool ticked)
{
    AccountFormRows::setMainButtonEnabled(*regBtn, ticked);
}

OPEN_SCREEN_WITH(mobileRegister, MobileRegisterVC, [](const Fnd::Str& flag) -> std::shared_ptr<UI::ViewController> {
    auto screen = MobileRegisterVC::make();
    // Only screens made through this opener get a flag; those pushed by LoginVC keep the default
    // value.
    screen->flag = flag;
    return screen;
})
