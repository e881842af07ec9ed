/*
 * Shows one of two forms, chosen by flag as the view loads, and turns their buttons into requests.
 * Both forms end in the same code row and confirm button, built by one helper that takes the two
 * actions as member pointers. A tap for a code goes through CodeCountdown, which is handed the
 * screen and the options of the form in use; a tap on confirm ends in sendBond with type 1 or 2.
 * On success sendBond refreshes the user, tells the rest of the app and the opener, then leaves.
 * flag and delegete are the opener's to set, flag before the view loads.
 */
#include "account/bind/BindMobVC.h"

#include "screenparts/session/UserHelper.h"
#include "account/bind/BindMobVCDelegate.h"
#include "account/form/AccountFormLayout.h"
#include "screenparts/session/AccountFormRows.h"
#include "screenparts/session/CodeCountdown.h"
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

// Both views count down on one counter: the screen class's.
const CodeCountdown::Options& bindMobCodeOptions(bool bindView)
{
    // Both option sets are made once and handed out by reference, so they stay valid for callbacks
    // that run later. They differ in the second value alone.
    static const CodeCountdown::Options bind { BindMobVC::staticClassName(), "1" };
    static const CodeCountdown::Options unbind { BindMobVC::staticClassName(), "2" };
    return bindView ? bind : unbind;
}

// The logged-in user's stored number; nil when nobody is logged in.
Fnd::Str bindMobStoredMobile()
{
    auto user = TempData::getuserdata();
    return user ? user->mobile : Fnd::Str();
}

// The code row of both views at y: caption, the code field, the code button running
// `getCode` and the separator before it; then the confirm button 20 below, running `confirm`.
void bindMobAddCodeRowAndConfirm(BindMobVC& screen, double y, const Fnd::Str& caption, CodeCountdown::Look look,
    const Fnd::Str& codeTitle, void (BindMobVC::*getCode)(), const Fnd::Str& confirmTitle, void (BindMobVC::*confirm)())
{
    // The row keeps 35 on either side: a screen 375 wide gives a row of 305.
    const double rowWidth = UI::Screen::main().width() - 70;
    // The screen owns the scroll view that holds these buttons, so their handlers get a weak
    // pointer; a strong one would keep the screen alive in a cycle.
    std::weak_ptr<BindMobVC> weak = screen.sharedAs<BindMobVC>();

    auto codeRow = AccountFormLayout::place(*screen.mainScroll, screen.createView(caption), { 35, y, rowWidth, 40 });
    screen.codeText = AccountFormLayout::addField(
        *codeRow, { 60, 0, rowWidth - 110, 40 }, 13, UI::KeyboardType::NumberPad, Fnd::Str(RegistrationTexts::bind(5)));
    // The button sits flush with the row's right end, and the separator added below stands 10 to
    // its left.
    screen.codeBtn = AccountFormLayout::addCodeButton(*codeRow, { rowWidth - 90, 0, 90, 40 }, 13, look, codeTitle);
    AccountFormLayout::wire(*screen.codeBtn, weak, getCode);
    codeRow->addSubview(AccountFormRows::separator({ rowWidth - 100, 10, 0.5, 20 }));

    auto button = AccountFormLayout::makeConfirmButton({ 35, y + 40 + 20, rowWidth, 44 }, confirmTitle);
    AccountFormLayout::wire(*button, weak, confirm);
    screen.mainScroll->addSubview(button);
}

}

void BindMobVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);

    // Has to come before either form is added, since both place their rows in mainScroll.
    mainScroll = AccountFormLayout::addScrollUnderBars(*view());

    // An unset flag also leads to the unbind form. timerEvent makes the same test on every step,
    // so flag must not change once the form is up.
    if (flag == "1") {
        setTitle(Fnd::Str(RegistrationTexts::bind(0)));
        addBindView();
    } else {
        setTitle(Fnd::Str(RegistrationTexts::bind(1)));
        addUnbindView();
    }
}

// Shows the bar on each appearance and not just at loading, because another screen on the same
// stack may have hidden it meanwhile, as CancelAccountFinishVC does.
void BindMobVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

std::shared_ptr<UI::View> BindMobVC::createView(const Fnd::Str& caption)
{
    auto row = AccountFormRows::createView(caption,
        AccountFormRows::CaptionRowStyle { ToolClass::colorWithHex(0xF2F2F2), 50, AccountFormRows::CaptionAlignment::Right });
    // The origin is a placeholder, as AccountFormLayout::place is given the final frame. The size
    // repeats the callers' rowWidth by 40, so change them together.
    row->setFrame({ 0, 0, UI::Screen::main().width() - 70, 40 });
    return row;
}

void BindMobVC::addBindView()
{
    const double rowWidth = UI::Screen::main().width() - 70;

    auto numberRow = AccountFormLayout::place(*mainScroll, createView(Fnd::Str(RegistrationTexts::bind(2))), { 35, 20, rowWidth, 40 });
    mobText = AccountFormLayout::addField(
        *numberRow, { 60, 0, rowWidth - 75, 40 }, 13, UI::KeyboardType::NumberPad, Fnd::Str(RegistrationTexts::bind(3)));

    // The number row starts at 20 and is 40 high; with a gap of 15 the code row lands at 75 and
    // the confirm button at 75 + 40 + 20 = 135.
    bindMobAddCodeRowAndConfirm(*this, 20 + 40 + 15, Fnd::Str(RegistrationTexts::bind(4)), CodeCountdown::Look::BlueTitle,
        Fnd::Str(RegistrationTexts::bind(6)), &BindMobVC::getCodeByMob, Fnd::Str(RegistrationTexts::bind(0)), &BindMobVC::bindMob);
}

void BindMobVC::addUnbindView()
{
    const double width = UI::Screen::main().width();
    const double rowWidth = width - 70;
    std::weak_ptr<BindMobVC> weak = sharedAs<BindMobVC>();

    auto notice = UI::Label::make({ 35, 0, rowWidth, 60 });
    notice->setText(Fnd::Str(RegistrationTexts::bind(8)));
    notice->setFont(Gfx::Font::system(13));
    notice->setTextColor(ToolClass::colorWithHex(0xFF0000));
    // Lets the notice wrap, but its height stays 60 and numberRowY counts on that. A longer text
    // needs both values raised.
    notice->setNumberOfLines(0);
    mainScroll->addSubview(notice);

    const double numberRowY = 60 + 20;
    auto numberRow = AccountFormLayout::place(*mainScroll, createView(Fnd::Str(RegistrationTexts::bind(2))), { 35, numberRowY, rowWidth, 40 });
    mobText = UI::TextField::make({ 60, 0, rowWidth - 60, 40 });
    mobText->setFont(Gfx::Font::system(13));
    // The field shows a masked number, so it can't be edited and must not be read back for a
    // request. getCodeByUsername and changeBind take the stored number instead.
    mobText->setEnabled(false);
    mobText->setText(Fnd::Str(ToolClass::getjiamiphonenum(Fnd::Json(bindMobStoredMobile()))));
    numberRow->addSubview(mobText);

    // 80 + 40 + 15 puts the code row at 135.
    const double codeRowY = numberRowY + 40 + 15;
    bindMobAddCodeRowAndConfirm(*this, codeRowY, Fnd::Str(RegistrationTexts::login(12)), CodeCountdown::Look::RedTitle,
        Fnd::Str(RegistrationTexts::login(23)), &BindMobVC::getCodeByUsername, Fnd::Str(RegistrationTexts::bind(11)),
        &BindMobVC::changeBind);

    // Repeats the helper's sum for the confirm button, 135 + 40 + 20 = 195, because the helper
    // doesn't return the button. The service link then starts at 195 + 44 + 10 = 249; a change to
    // the helper's spacing must be made here too.
    const double buttonY = codeRowY + 40 + 20;
    auto service = UI::Button::make({ 10, buttonY + 44 + 10, width - 20, 20 });
    service->titleLabel()->setFont(Gfx::Font::system(12));
    service->setTitle(Fnd::Str(RegistrationTexts::login(43)));
    service->setTitleColor(ToolClass::colorWithHex(AccountFormRows::textColor));
    AccountFormLayout::wire(*service, weak, &BindMobVC::to_service);
    mainScroll->addSubview(service);
}

void BindMobVC::getCodeByMob()
{
    mobText->resignFirstResponder();
    codeText->resignFirstResponder();
    // The number goes on as typed; this method makes no check of its own.
    CodeCountdown::getCode(sharedAs<BindMobVC>(), mobText->text(), bindMobCodeOptions(true));
}

void BindMobVC::getCodeByUsername()
{
    mobText->resignFirstResponder();
    codeText->resignFirstResponder();
    CodeCountdown::getCode(sharedAs<BindMobVC>(), bindMobStoredMobile(), bindMobCodeOptions(false));
}

void BindMobVC::timerEvent() { CodeCountdown::timerEvent(*this, bindMobCodeOptions(flag == "1")); }

void BindMobVC::bindMob() { sendBond(mobText->text(), 1); }

void BindMobVC::changeBind() { sendBond(bindMobStoredMobile(), 2); }

// Both confirm buttons meet here: type 1 binds the typed number, type 2 unbinds the stored one.
void BindMobVC::sendBond(const Fnd::Str& mobile, int type)
{
    // The callbacks hold the screen strongly, so it still exists when the reply comes, even if the
    // user has left it.
    auto self = sharedAs<BindMobVC>();
    UserApi::bondMobile(
        codeText->text(), mobile, type,
        [self, type](const Fnd::Json& reply) {
            // A refusal shows the reply's message and keeps the form as it is, so the user can
            // correct it and try again.
            if (!RegistrationTexts::isOk(reply)) {
                RegistrationTexts::showMsg(reply);
                return;
            }
            ToolClass::showMessage(Fnd::Str(RegistrationTexts::bind(type == 1 ? 14 : 15)));
            UserHelper::getUserInfo();
            Fnd::NotificationCenter::defaultCenter().post("login");
            // The opener is held weakly and may be gone. It hears of the success before the pop
            // below, while this screen is still on the stack.
            if (auto opener = self->delegete.lock())
                opener->bindSuccess();
            UserHelper::getUserInfo();
            if (auto navigation = self->navigationController())
                navigation->popViewController(true);
        },
        [self](const Fnd::Json&) { self->to_login(); },
        [](const HTTPError&) { Fnd::log("BindMobVC: the binding request failed"); });
}

void BindMobVC::to_service() { AccountFormRows::to_service(*this); }
