/*
 * Registers an account from a user name and a password typed twice. It is the counterpart of
 * RegisterVC and shares its form pieces, its tick handling and its ending through
 * RegistrationSuccess. userReg checks the fields, the agreement and then the match of the
 * passwords before it sends anything. The is_cn_ip tests run the other way round here: at "1" this
 * screen was pushed, so it pops and reports its ticks; otherwise it pushes RegisterVC and receives
 * them.
 */
#include "account/register/UsernameRegisterVC.h"

#include "account/form/AccountFormLayout.h"
#include "screenparts/session/AccountFormRows.h"
#include "account/register/RegisterVC.h"
#include "account/register/RegistrationForm.h"
#include "account/register/RegistrationSuccess.h"
#include "screenparts/session/RegistrationTexts.h"
#include "account/register/UsernameRegisterDelegate.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text16.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

void UsernameRegisterVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    tickClause = 1;

    auto& screen = UI::Screen::main();
    const double width = screen.width();
    auto self = sharedAs<UsernameRegisterVC>();
    std::weak_ptr<UsernameRegisterVC> weak = self;

    mainScroll = RegistrationForm::addScrollWithTitle(*this, 20);

    const double rowWidth = width - 40;
    auto makeRow = [&](std::size_t caption, const char* icon, double y) { return RegistrationForm::addRow(*mainScroll, caption, icon, y); };
    auto makeField = [&](const std::shared_ptr<UI::View>& row, double fieldWidth, UI::KeyboardType keyboard, std::size_t placeholder) {
        return RegistrationForm::addField(*row, fieldWidth, 15, keyboard, placeholder);
    };
    // Takes the member function as a parameter because each password row has its own eye, which
    // must unmask its own field. The eye is 20 wide and ends 5 short of the row's right edge.
    auto makeEye = [&](const std::shared_ptr<UI::View>& row, void (UsernameRegisterVC::*member)()) {
        auto eye = AccountFormRows::createEyeButton({ rowWidth - 25, 10, 20, 20 });
        AccountFormLayout::wire(*eye, weak, member);
        row->addSubview(eye);
        return eye;
    };

    // The kit has no name-and-phone pad; the default keyboard stands in for it.
    const double userRowY = RegistrationForm::titleBottom + 20;
    auto userRow = makeRow(24, "bt_login_user", userRowY);
    accText = makeField(userRow, rowWidth, UI::KeyboardType::Default, 25);

    // Steps of 60, row plus gap, put the rows at 84, 144 and 204 and the register button at 284,
    // the same places as on the mobile form.
    const double psdRowY = userRowY + 50 + 10;
    auto psdRow = makeRow(3, "bt_login_lock", psdRowY);
    // With rows 335 wide the field runs from 45 to 280, which leaves the eye at 310 free.
    psdText = makeField(psdRow, rowWidth - 100, UI::KeyboardType::ASCIICapable, 16);
    // Passwords start masked (the eye shows them).
    psdText->setSecureTextEntry(true);
    showBtn = makeEye(psdRow, &UsernameRegisterVC::showPsd);

    const double psd1RowY = psdRowY + 50 + 10;
    auto psd1Row = makeRow(26, "bt_login_lock", psd1RowY);
    psdText1 = makeField(psd1Row, rowWidth - 100, UI::KeyboardType::Default, 27);
    psdText1->setSecureTextEntry(true);
    showBtn1 = makeEye(psd1Row, &UsernameRegisterVC::showPsd1);

    const double regY = psd1RowY + 50 + 30;
    regBtn = RegistrationForm::addRegisterButton(*mainScroll, regY);
    AccountFormLayout::wire(*regBtn, weak, &UsernameRegisterVC::userReg);

    // Starts 15 below the 50 high register button, at 284 + 65 = 349.
    auto line = RegistrationForm::addAgreementLine(*mainScroll, regY + 50 + 15, self);
    tickBtn = line.tickBtn;
}

// Answers the mobile screen that this one pushed: the success goes on to this screen's opener
// first, then this screen pops.
void UsernameRegisterVC::registerSuccess()
{
    if (auto opener = delegate.lock())
        opener->usernameRegisterSuccess();
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

void UsernameRegisterVC::to_userLogin()
{
    // At "1" the mobile screen is the one underneath, so the switch goes back to it instead of
    // opening another.
    if (AppDelegate::shared().is_cn_ip == "1") {
        if (auto navigation = navigationController())
            navigation->popViewController(true);
        return;
    }
    auto other = RegisterVC::make();
    // The delegate link lets a registration on the pushed screen come back through
    // registerSuccess.
    other->delegate = sharedAs<UsernameRegisterVC>();
    other->tickClause = !tickBtn->isSelected();
    if (auto navigation = navigationController())
        navigation->pushViewController(other, true);
    std::weak_ptr<UsernameRegisterVC> weak = sharedAs<UsernameRegisterVC>();
    // Runs when the tick on the pushed screen is tapped. It holds this screen weakly, so a
    // callback that outlives it does nothing.
    other->tickClauseClick = [weak](bool cleared) {
        if (auto target = weak.lock())
            target->setTickFromMirror(cleared);
    };
}

// Takes the state as given and leaves tickClauseClick alone; reporting from here would bounce the
// change between the screens.
void UsernameRegisterVC::setTickFromMirror(bool cleared)
{
    AccountFormRows::setTick(*tickBtn, !cleared);
    AccountFormRows::setMainButtonEnabled(*regBtn, !cleared);
}

void UsernameRegisterVC::tickClick()
{
    bool selected = AccountFormRows::tickClick(*tickBtn);
    AccountFormRows::setMainButtonEnabled(*regBtn, selected);
    // Reports only when this is the pushed screen and its opener set a callback. The value is
    // inverted: clearing the tick sends true.
    if (AppDelegate::shared().is_cn_ip == "1" && tickClauseClick)
        tickClauseClick(!selected);
}

// Each failed check shows its message and ends the method, so nothing is sent until all of them
// pass.
void UsernameRegisterVC::userReg()
{
    if (!Fnd::isValidText(accText->text())) {
        ToolClass::showMessage(Fnd::Str(RegistrationTexts::login(25)));
        return;
    }
    if (psdText->text().isEmpty()) {
        ToolClass::showMessage(Fnd::Str(RegistrationTexts::login(16)));
        return;
    }
    if (psdText1->text().isEmpty()) {
        ToolClass::showMessage(Fnd::Str(RegistrationTexts::login(27)));
        return;
    }
    // Stands before the comparison of the passwords, so a missing agreement is dealt with first
    // even when they differ.
    if (!AccountFormRows::checkAgreement(*tickBtn))
        return;
    accText->resignFirstResponder();
    psdText->resignFirstResponder();
    // Compares the exact bytes: "Abc1" and "abc1" do not match, and neither do texts that differ
    // by a trailing space.
    if (psdText->text().utf8() != psdText1->text().utf8()) {
        ToolClass::showMessage(Fnd::Str(RegistrationTexts::login(28)));
        return;
    }

    auto self = sharedAs<UsernameRegisterVC>();
    // A copy taken before the request, so later edits of the field cannot change the name that is
    // stored after login.
    Fnd::Str typedName = accText->text();
    UserApi::userRegister(
        typedName, psdText->text(),
        [self, typedName](const Fnd::Json& reply) {
            if (!RegistrationTexts::isOk(reply)) {
                RegistrationTexts::showMsg(reply);
                return;
            }
            std::weak_ptr<UsernameRegisterDelegate> opener = self->delegate;
            // The typed name serves twice, as the name to remember and as the user row's name,
            // where the mobile form leaves the second one empty. The opener is told from inside
            // finish, and only once the session has started.
            bool started = RegistrationSuccess::finish(*self, reply["data"], typedName, typedName, [opener] {
                if (auto target = opener.lock())
                    target->usernameRegisterSuccess();
            });
            // No session came of an accepted reply, so the form stays open and shows the reply's
            // message.
            if (!started)
                RegistrationTexts::showMsg(reply);
        },
        [](const HTTPError&) { Fnd::log("UsernameRegisterVC: the registration request failed"); });
}

void UsernameRegisterVC::showPsd() { AccountFormRows::showPsd(*psdText, *showBtn); }

// The second eye works on the repeated password alone, so one field can be shown while the other
// stays masked.
void UsernameRegisterVC::showPsd1() { AccountFormRows::showPsd(*psdText1, *showBtn1); }

void UsernameRegisterVC::to_tk() { AccountFormRows::openAgreement(*this, AccountFormRows::userAgreementPath); }

void UsernameRegisterVC::to_tk_agreement_privacy()
{
    AccountFormRows::openAgreement(*this, AccountFormRows::privacyAgreementPath);
}

void UsernameRegisterVC::to_GameServiceAgreement()
{
    AccountFormRows::openAgreement(*this, AccountFormRows::serviceAgreementPath);
}
