/*
 * Builds the form that changes the logged-in user's login password and sends the change with an
 * SMS code. viewDidLoad lays out the number, code and password rows and wires the two buttons to
 * getCode and finish. The number is read from TempData when the form is built, when a code is
 * asked for and when the change is sent, so the masked text in accText never serves as data. An
 * accepted change clears the stored user, posts "loginOut", tells the delegate and pops, in that
 * order.
 */
#include "account/password/ModifyLoginPsdVC.h"

#include "account/form/AccountFormLayout.h"
#include "screenparts/session/AccountFormRows.h"
#include "screenparts/session/CodeCountdown.h"
#include "account/password/ModifyLoginPsdVCDelegate.h"
#include "screenparts/session/RegistrationTexts.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

namespace {

// Shared by getCode and timerEvent so that the request and the ticks of its count-down work with
// the same options. The static is built on the first call and lives until the program ends, which
// keeps the returned reference valid.
const CodeCountdown::Options& modifyPsdCodeOptions()
{
    static const CodeCountdown::Options options { ModifyLoginPsdVC::staticClassName(), "2" };
    return options;
}

// The logged-in user's stored number; nil when nobody is logged in.
Fnd::Str modifyPsdStoredMobile()
{
    auto user = TempData::getuserdata();
    return user ? user->mobile : Fnd::Str();
}

}

void ModifyLoginPsdVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(RegistrationTexts::login(36)));

    const double width = UI::Screen::main().width();
    // The screen owns the scroll view and its buttons, so the wiring gets a weak pointer; a strong
    // one kept by a button would form a cycle.
    std::weak_ptr<ModifyLoginPsdVC> weak = sharedAs<ModifyLoginPsdVC>();

    mainScroll = AccountFormLayout::addScrollUnderBars(*view());

    // Rows stand 35 in from both sides: a 375 wide screen gives rows 305 wide.
    const double rowWidth = width - 70;
    auto makeRow = [&](std::size_t caption, double y) {
        return AccountFormLayout::place(*mainScroll, createView(Fnd::Str(RegistrationTexts::login(caption))), { 35, y, rowWidth, 40 });
    };
    // The field starts at 80, clear of the 70 wide caption, so a width of rowWidth - 85 ends it 5
    // short of the row's right edge.
    auto makeField = [&](const std::shared_ptr<UI::View>& row, double fieldWidth) {
        auto field = UI::TextField::make({ 80, 0, fieldWidth, 40 });
        field->setFont(Gfx::Font::system(13));
        row->addSubview(field);
        return field;
    };

    const double numberRowY = 25;
    auto numberRow = makeRow(37, numberRowY);
    accText = makeField(numberRow, rowWidth - 85);
    accText->setEnabled(false);
    accText->setText(Fnd::Str(ToolClass::getjiamiphonenum(Fnd::Json(modifyPsdStoredMobile()))));

    // Each row starts 40 (row height) plus 15 (gap) below the last: 25, 80, 135. The confirm
    // button then stands at 135 + 40 + 30 = 205.
    const double codeRowY = numberRowY + 40 + 15;
    auto codeRow = makeRow(38, codeRowY);
    codeText = makeField(codeRow, rowWidth - 140);
    codeText->setKeyboardType(UI::KeyboardType::NumberPad);
    codeText->setPlaceholder(Fnd::Str(RegistrationTexts::login(14)));
    codeBtn = AccountFormLayout::addCodeButton(
        *codeRow, { rowWidth - 90, 0, 90, 40 }, 13, CodeCountdown::Look::RedTitle, Fnd::Str(RegistrationTexts::login(23)));
    AccountFormLayout::wire(*codeBtn, weak, &ModifyLoginPsdVC::getCode);
    codeRow->addSubview(AccountFormRows::separator({ rowWidth - 100, 10, 0.5, 20 }));

    const double psdRowY = codeRowY + 40 + 15;
    auto psdRow = makeRow(39, psdRowY);
    psdText = makeField(psdRow, rowWidth - 85);
    psdText->setSecureTextEntry(true);
    psdText->setKeyboardType(UI::KeyboardType::ASCIICapable);
    psdText->setPlaceholder(Fnd::Str(RegistrationTexts::login(40)));

    auto confirm = AccountFormLayout::makeConfirmButton({ 35, psdRowY + 40 + 30, width - 70, 44 }, Fnd::Str(RegistrationTexts::login(41)));
    AccountFormLayout::wire(*confirm, weak, &ModifyLoginPsdVC::finish);
    mainScroll->addSubview(confirm);
}

std::shared_ptr<UI::View> ModifyLoginPsdVC::createView(const Fnd::Str& caption)
{
    return AccountFormRows::createView(caption,
        AccountFormRows::CaptionRowStyle { ToolClass::colorWithHex(0xF2F2F2), 70, AccountFormRows::CaptionAlignment::Centre });
}

// Asks for the code with the stored number, the same one finish sends, so code and change refer to
// one account.
void ModifyLoginPsdVC::getCode()
{
    CodeCountdown::getCode(sharedAs<ModifyLoginPsdVC>(), modifyPsdStoredMobile(), modifyPsdCodeOptions());
}

void ModifyLoginPsdVC::timerEvent() { CodeCountdown::timerEvent(*this, modifyPsdCodeOptions()); }

void ModifyLoginPsdVC::finish()
{
    auto self = sharedAs<ModifyLoginPsdVC>();
    // The callbacks hold the screen strongly, so it and its fields outlive the request even if the
    // user leaves before the reply.
    UserApi::modifyPsdByCode(
        codeText->text(), psdText->text(), modifyPsdStoredMobile(),
        [self](const Fnd::Json& reply) {
            // A refused change shows the reply's message and leaves the user logged in with the
            // form still open for another try.
            if (!RegistrationTexts::isOk(reply)) {
                RegistrationTexts::showMsg(reply);
                return;
            }
            ToolClass::showMessage(Fnd::Str(RegistrationTexts::login(42)));
            // Cleared before the notification, so observers of "loginOut" that read TempData find
            // no user.
            TempData::setuserdata(nullptr);
            Fnd::NotificationCenter::defaultCenter().post("loginOut");
            // The delegate is held weakly; an opener that is gone is skipped and the screen still
            // pops.
            if (auto opener = self->delegete.lock())
                opener->modifyLoginPsdSuccess();
            // Looked up after the delegate's call, since the opener may have changed the
            // navigation by then.
            if (auto navigation = self->navigationController())
                navigation->popViewController(true);
        },
        [self](const Fnd::Json&) { self->to_login(); },
        [](const HTTPError&) { Fnd::log("ModifyLoginPsdVC: the password change request failed"); });
}
