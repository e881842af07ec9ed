/*
 * Builds the common top and foot of the login forms and runs the steps around them: form checks,
 * agreement pages, user-name registration and closing. A subclass calls addFormTop first, stacks
 * its own rows in mainScroll, then calls addFormFoot, which needs that scroll view. Results reach
 * the subclass through the virtual tellOpener and tickChanged, so nothing here depends on the type
 * of the opener.
 */
#include "account/LoginFlowScreen.h"

#include "account/form/AccountFormLayout.h"
#include "screenparts/session/AccountFormRows.h"
#include "account/register/UsernameRegisterVC.h"
#include "api/store/DBHelper.h"
#include "api/store/DBResultSet.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/util/ToolClass.h"
#include "platform/render/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

void LoginFlowScreen::viewWillAppear(bool)
{
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
}

std::shared_ptr<UI::View> LoginFlowScreen::addFormTop(const Gfx::Rect& logoFrame)
{
    mainScroll = UI::ScrollView::make(view()->bounds());
    mainScroll->setBackgroundColor(Gfx::Color::whiteColor());
    mainScroll->setContentInset({});
    view()->addSubview(mainScroll);

    auto close = AccountFormRows::createCloseButton();
    AccountFormLayout::wire(*close, weakAs<LoginFlowScreen>(), &LoginFlowScreen::back);
    mainScroll->addSubview(close);

    auto logo = UI::ImageView::make(logoFrame);
    logo->setImage(UI::Image::named("bt_login_logo"));
    mainScroll->addSubview(logo);
    // The caller places its title relative to the lower edge of this view.
    return logo;
}

void LoginFlowScreen::addFormFoot()
{
    auto& screen = UI::Screen::main();
    const double scrollHeight = mainScroll->frame().height();
    auto agreement = AccountFormRows::addAgreementLine(
        *mainScroll, { screen.fit(16), scrollHeight - screen.fit(40) }, true, sharedAs<LoginFlowScreen>());
    // checkForm, tickClick and the registration callback dereference tickBtn without a test, so
    // addFormFoot must run before any of them can.
    tickBtn = agreement.tickBtn;

    auto registration = AccountFormLayout::createUsernameRegisterButton(scrollHeight);
    AccountFormLayout::wire(*registration, weakAs<LoginFlowScreen>(), &LoginFlowScreen::to_userLogin);
    mainScroll->addSubview(registration);
}

std::optional<std::string> LoginFlowScreen::newestRememberedName()
{
    DBHelper database;
    auto newest = database.getOneAcc();
    // No row means no remembered name; the screens then leave the field empty and add no arrow.
    if (!newest.next())
        return std::nullopt;
    return newest.stringForColumn("account").utf8();
}

void LoginFlowScreen::addDropDownArrow()
{
    // Reads the width of view1, so the row must already have its final frame.
    moreBtn = AccountFormLayout::createDropDownButton(view1->frame().width());
    AccountFormLayout::wire(*moreBtn, weakAs<LoginFlowScreen>(), &LoginFlowScreen::moreAccount);
    view1->addSubview(moreBtn);
}

bool LoginFlowScreen::checkForm(
    UI::TextField& first, bool firstOk, const Fnd::Str& firstToast, UI::TextField& second, const Fnd::Str& secondToast)
{
    // The caller works out firstOk because the rule differs: the account screen accepts any valid
    // text, the mobile screen wants more than 10 units. The first failure returns, so later checks
    // do not run.
    if (!firstOk) {
        ToolClass::showMessage(firstToast);
        return false;
    }
    if (second.text().isEmpty()) {
        ToolClass::showMessage(secondToast);
        return false;
    }
    if (!AccountFormRows::checkAgreement(*tickBtn))
        return false;
    endEditing(first, second);
    return true;
}

void LoginFlowScreen::endEditing(UI::TextField& first, UI::TextField& second)
{
    first.resignFirstResponder();
    second.resignFirstResponder();
}

void LoginFlowScreen::tickClick()
{
    tickChanged(AccountFormRows::tickClick(*tickBtn));
}

void LoginFlowScreen::to_tk()
{
    AccountFormRows::openAgreement(*this, AccountFormRows::userAgreementPath);
}

void LoginFlowScreen::to_tk_agreement_privacy()
{
    AccountFormRows::openAgreement(*this, AccountFormRows::privacyAgreementPath);
}

void LoginFlowScreen::to_GameServiceAgreement()
{
    AccountFormRows::openAgreement(*this, AccountFormRows::serviceAgreementPath);
}

void LoginFlowScreen::to_userLogin()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    if (AppDelegate::shared().is_cn_ip != "1") {
        // Back to the other login screen when that one pushed this one.
        if (navigation->viewControllers().size() > 1)
            navigation->popViewController(true);
        return;
    }
    auto screen = UsernameRegisterVC::make();
    screen->delegate = std::static_pointer_cast<UsernameRegisterDelegate>(sharedAs<LoginFlowScreen>());
    std::weak_ptr<LoginFlowScreen> weak = sharedAs<LoginFlowScreen>();
    // The argument has the opposite sense of a tick: cleared = false sets the tick and calls
    // tickChanged(true). The hook is called by hand because setTick is given only the button. The
    // weak capture keeps the pushed screen from owning this one.
    screen->tickClauseClick = [weak](bool cleared) {
        if (auto self = weak.lock()) {
            AccountFormRows::setTick(*self->tickBtn, !cleared);
            self->tickChanged(!cleared);
        }
    };
    navigation->pushViewController(screen, true);
}

void LoginFlowScreen::back()
{
    // The strong reference keeps this screen alive for as long as the closing callback is held.
    auto self = sharedAs<LoginFlowScreen>();
    AccountFormRows::closeLoginFlow(*this, flag, [self] { self->tellOpener(false); });
}

void LoginFlowScreen::registerSuccess()
{
    tellOpener(true);
    AccountFormRows::dismissLoginFlow(*this);
}

void LoginFlowScreen::usernameRegisterSuccess()
{
    // Goes through the virtual registerSuccess, so an override in a subclass runs here too.
    registerSuccess();
}
