/*
 * Registers an account from a mobile number, an SMS code and a password. viewDidLoad builds the
 * form; getCode requests the code, and userReg checks the input, sends it and leaves the ending to
 * RegistrationSuccess. The tick and the register button change together, whether the user taps
 * here or the other registration screen mirrors its tick. is_cn_ip decides which way to_userLogin
 * goes: at "1" this screen pushes the user-name screen and receives its ticks, otherwise it pops
 * and reports its own ticks to its opener.
 */
#include "account/register/RegisterVC.h"

#include "account/form/AccountFormLayout.h"
#include "screenparts/session/AccountFormRows.h"
#include "screenparts/session/CodeCountdown.h"
#include "account/register/RegisterDelegate.h"
#include "account/register/RegistrationForm.h"
#include "account/register/RegistrationSuccess.h"
#include "screenparts/session/RegistrationTexts.h"
#include "account/register/UsernameRegisterVC.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/startup/AppDelegate.h"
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

// One set of options for getCode and timerEvent, built on first use; both must pass the same one
// for the count-down to match its request.
const CodeCountdown::Options& registerCodeOptions()
{
    static const CodeCountdown::Options options { RegisterVC::staticClassName(), "1" };
    return options;
}

}

void RegisterVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    tickClause = 1;

    auto& screen = UI::Screen::main();
    const double width = screen.width();
    auto self = sharedAs<RegisterVC>();
    std::weak_ptr<RegisterVC> weak = self;

    mainScroll = RegistrationForm::addScrollWithTitle(*this, 9);

    const double rowWidth = width - 40;
    const double phoneRowY = RegistrationForm::titleBottom + 20;
    auto phoneRow = RegistrationForm::addRow(*mainScroll, 10, "bt_login_phone", phoneRowY);
    phoneText = RegistrationForm::addField(*phoneRow, rowWidth - 100, 16, UI::KeyboardType::NumberPad, 11);

    // Rows are 50 high with gaps of 10, so they start at 84, 144 and 204, and the register button,
    // 30 below the last, at 284.
    const double codeRowY = phoneRowY + 50 + 10;
    auto codeRow = RegistrationForm::addRow(*mainScroll, 12, "qoa_mine_code", codeRowY);
    codeText = RegistrationForm::addField(*codeRow, rowWidth - 145, 16, UI::KeyboardType::NumberPad, 14);
    // Half the row height less half the button height, 25 - 15 = 10, centres the 30 high button in
    // its row; the eye button below uses 25 - 10 for its height of 20.
    codeBtn = AccountFormLayout::addCodeButton(
        *codeRow, { rowWidth - 90, 25 - 15, 84, 30 }, 13, CodeCountdown::Look::Outlined, Fnd::Str(RegistrationTexts::login(13)));
    AccountFormLayout::wire(*codeBtn, weak, &RegisterVC::getCode);
    codeRow->addSubview(AccountFormRows::separator({ rowWidth - 100, 10, 0.5, 20 }));

    const double psdRowY = codeRowY + 50 + 10;
    auto psdRow = RegistrationForm::addRow(*mainScroll, 15, "bt_login_lock", psdRowY);
    psdText = RegistrationForm::addField(*psdRow, rowWidth - 100, 16, UI::KeyboardType::ASCIICapable, 16);
    // The password starts masked (the eye shows it).
    psdText->setSecureTextEntry(true);
    showBtn = AccountFormRows::createEyeButton({ rowWidth - 25, 25 - 10, 20, 20 });
    AccountFormLayout::wire(*showBtn, weak, &RegisterVC::showPsd);
    psdRow->addSubview(showBtn);

    const double regY = psdRowY + 50 + 30;
    regBtn = RegistrationForm::addRegisterButton(*mainScroll, regY);
    AccountFormLayout::wire(*regBtn, weak, &RegisterVC::userReg);

    // The agreement line gets the screen itself instead of one member function per button. Its
    // tick is kept because userReg, the mirror and to_userLogin read or set it.
    auto line = RegistrationForm::addAgreementLine(*mainScroll, regY + 50 + 15, self);
    tickBtn = line.tickBtn;

    const double regBottom = regY + 50;
    // Centres the 90 high switch button in the space between the register button and the visible
    // bottom. With a scroll view 667 high and a status bar of 20: 667 - 20 - 44 - 334 leaves 269,
    // half is 134.5, and 334 + 134.5 - 45 gives 423.5.
    const double switchY = regBottom + (mainScroll->frame().height() - screen.statusBarHeight() - 44 - regBottom) / 2 - 45;
    switchBtn = UI::Button::make({ (width - 140) / 2, switchY, 140, 90 });
    auto switchImage = UI::ImageView::make({ (140 - 50) / 2.0, 0, 50, 50 });
    switchImage->setImage(UI::Image::named("bt_login_user1"));
    switchBtn->addSubview(switchImage);
    auto switchLabel = UI::Label::make({ 0, 50 + 5, 140, 20 });
    switchLabel->setText(Fnd::Str(RegistrationTexts::login(20)));
    switchLabel->setTextColor(ToolClass::colorWithHex(AccountFormRows::actionBlue));
    switchLabel->setFont(Gfx::Font::system(14));
    switchLabel->setTextAlignment(Gfx::TextAlignment::Center);
    switchBtn->addSubview(switchLabel);
    AccountFormLayout::wire(*switchBtn, weak, &RegisterVC::to_userLogin);
    mainScroll->addSubview(switchBtn);
}

// Runs on every appearance, also when a pushed screen is popped, so a bar hidden by another screen
// comes back.
void RegisterVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

// Passes the success on to this screen's own opener before popping, so the news reaches the screen
// that began the registration.
void RegisterVC::usernameRegisterSuccess()
{
    if (auto opener = delegate.lock())
        opener->registerSuccess();
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

void RegisterVC::to_userLogin()
{
    // Any value but "1" means the user-name screen lies below this one, so going back is enough;
    // pushing would stack a second copy.
    if (AppDelegate::shared().is_cn_ip != "1") {
        if (auto navigation = navigationController())
            navigation->popViewController(true);
        return;
    }
    auto self = sharedAs<RegisterVC>();
    auto other = UsernameRegisterVC::make();
    other->delegate = self;
    other->tickClause = !tickBtn->isSelected();
    if (auto navigation = navigationController())
        navigation->pushViewController(other, true);
    std::weak_ptr<RegisterVC> weak = self;
    // The block is stored in the pushed screen and holds this one weakly, so it neither keeps this
    // screen alive nor runs on it after it is gone. Being set after the push is early enough, as
    // it runs on a tap of the tick.
    other->tickClauseClick = [weak](bool cleared) {
        if (auto target = weak.lock())
            target->setTickFromMirror(cleared);
    };
}

// Sets the tick to a given state instead of toggling it and does not call tickClauseClick, so a
// mirrored change is not sent back to where it came from.
void RegisterVC::setTickFromMirror(bool cleared)
{
    AccountFormRows::setTick(*tickBtn, !cleared);
    AccountFormRows::setMainButtonEnabled(*regBtn, !cleared);
}

void RegisterVC::getCode()
{
    phoneText->resignFirstResponder();
    codeText->resignFirstResponder();
    psdText->resignFirstResponder();
    CodeCountdown::getCode(sharedAs<RegisterVC>(), phoneText->text(), registerCodeOptions());
}

void RegisterVC::timerEvent() { CodeCountdown::timerEvent(*this, registerCodeOptions()); }

// The toggled state drives the register button directly. The callback takes the opposite sense: a
// tick just selected is reported as false, meaning not cleared.
void RegisterVC::tickClick()
{
    bool selected = AccountFormRows::tickClick(*tickBtn);
    AccountFormRows::setMainButtonEnabled(*regBtn, selected);
    if (AppDelegate::shared().is_cn_ip != "1" && tickClauseClick)
        tickClauseClick(!selected);
}

// Checks run from the top field down and stop at the first failure, so the user sees one message
// at a time.
void RegisterVC::userReg()
{
    // Ten characters are refused and eleven pass; the digits themselves are not examined here.
    if (!Fnd::isValidText(phoneText->text()) || Fnd::Text16::length(phoneText->text().utf8()) <= 10) {
        ToolClass::showMessage(Fnd::Str(RegistrationTexts::login(11)));
        return;
    }
    if (codeText->text().isEmpty()) {
        ToolClass::showMessage(Fnd::Str(RegistrationTexts::login(14)));
        return;
    }
    if (psdText->text().isEmpty()) {
        ToolClass::showMessage(Fnd::Str(RegistrationTexts::login(16)));
        return;
    }
    if (!AccountFormRows::checkAgreement(*tickBtn))
        return;
    phoneText->resignFirstResponder();
    codeText->resignFirstResponder();
    psdText->resignFirstResponder();

    auto self = sharedAs<RegisterVC>();
    // Copied now, so the name remembered after login is the number that was sent, even if the
    // field is edited while the request runs.
    Fnd::Str mobile = phoneText->text();
    UserApi::userRegisterByMobile(
        psdText->text(), mobile, codeText->text(),
        [self, mobile](const Fnd::Json& reply) {
            if (!RegistrationTexts::isOk(reply)) {
                RegistrationTexts::showMsg(reply);
                return;
            }
            // Passed on as a weak pointer, so an opener destroyed before the reply is skipped
            // instead of being kept alive by the request.
            std::weak_ptr<RegisterDelegate> opener = self->delegate;
            // The row name is empty because this form has no user name to give; the mobile number
            // goes in as the typed name.
            bool started = RegistrationSuccess::finish(*self, reply["data"], mobile, Fnd::Str(), [opener] {
                if (auto target = opener.lock())
                    target->registerSuccess();
            });
            // An accepted reply can still start no session. Nothing was popped or reported then,
            // so the reply's message is shown on the open form.
            if (!started)
                RegistrationTexts::showMsg(reply);
        },
        [](const HTTPError&) { Fnd::log("RegisterVC: the registration request failed"); });
}

void RegisterVC::showPsd() { AccountFormRows::showPsd(*psdText, *showBtn); }

void RegisterVC::to_tk() { AccountFormRows::openAgreement(*this, AccountFormRows::userAgreementPath); }

void RegisterVC::to_tk_agreement_privacy() { AccountFormRows::openAgreement(*this, AccountFormRows::privacyAgreementPath); }

void RegisterVC::to_GameServiceAgreement() { AccountFormRows::openAgreement(*this, AccountFormRows::serviceAgreementPath); }
