#include "account/register/RegisterVC.h"

#include "account/form/AccountFormRows.h"
#include "account/form/CodeCountdown.h"
#include "account/register/RegisterDelegate.h"
#include "account/register/RegistrationSuccess.h"
#include "account/register/RegistrationTexts.h"
#include "account/register/UsernameRegisterVC.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "core/startup/AppDelegate.h"
#include "core/util/ToolClass.h"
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
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));

    auto& screen = UI::Screen::main();
    const double width = screen.width();
    auto self = std::static_pointer_cast<RegisterVC>(shared_from_this());
    std::weak_ptr<RegisterVC> weak = self;
    auto action = [weak](void (RegisterVC::*member)()) {
        return [weak, member] {
            if (auto target = weak.lock())
                ((*target).*member)();
        };
    };

    mainScroll = UI::ScrollView::make(view()->bounds());
    mainScroll->setContentInset({ screen.statusBarHeight() + 44, 0, 0, 0 });
    // At rest at the top of its inset: the content starts under the bars.
    mainScroll->setContentOffset({ 0, -(screen.statusBarHeight() + 44) });
    mainScroll->setBackgroundColor(Gfx::Color::whiteColor());
    view()->addSubview(mainScroll);

    std::string title = RegistrationTexts::login(9);
    auto titleLabel = UI::Label::make({ 20, 30, width - 20, 34 });
    titleLabel->setText(Fnd::Str(title));
    titleLabel->setTextColor(Gfx::Color::black());
    titleLabel->setFont(Gfx::Font::boldSystem(screen.fit(25)));
    mainScroll->addSubview(titleLabel);

    const double titleBottom = 30 + 34;
    auto underline = UI::View::make({ 20, titleBottom, width / 375.0 * double(Fnd::Text16::length(title)) * 25, 3 });
    underline->setBackgroundColor(ToolClass::colorWithHex(AccountFormRows::actionBlue));
    mainScroll->addSubview(underline);

    const double rowWidth = width - 40;
    auto makeRow = [&](std::size_t caption, const char* icon, double y) {
        auto row = AccountFormRows::createView(Fnd::Str(RegistrationTexts::login(caption)), icon, 50, false);
        row->setFrame({ 20, y, rowWidth, 50 });
        mainScroll->addSubview(row);
        return row;
    };
    auto makeField = [&](const std::shared_ptr<UI::View>& row, double fieldWidth, UI::KeyboardType keyboard, std::size_t placeholder) {
        auto field = UI::TextField::make({ 45, 0, fieldWidth, 50 });
        field->setFont(Gfx::Font::system(screen.fit(16)));
        field->setKeyboardType(keyboard);
        field->setPlaceholder(Fnd::Str(RegistrationTexts::login(placeholder)));
        row->addSubview(field);
        return field;
    };

    const double phoneRowY = titleBottom + 20;
    auto phoneRow = makeRow(10, "bt_login_phone", phoneRowY);
    phoneText = makeField(phoneRow, rowWidth - 100, UI::KeyboardType::NumberPad, 11);

    const double codeRowY = phoneRowY + 50 + 10;
    auto codeRow = makeRow(12, "qoa_mine_code", codeRowY);
    codeText = makeField(codeRow, rowWidth - 145, UI::KeyboardType::NumberPad, 14);
    codeBtn = UI::Button::make({ rowWidth - 90, 25 - 15, 84, 30 });
    codeBtn->titleLabel()->setFont(Gfx::Font::system(13));
    CodeCountdown::applyLook(*codeBtn, CodeCountdown::Look::Outlined, Fnd::Str(RegistrationTexts::login(13)));
    codeBtn->addTarget(weak, action(&RegisterVC::getCode), UI::ControlEventTouchUpInside);
    codeRow->addSubview(codeBtn);
    codeRow->addSubview(AccountFormRows::separator({ rowWidth - 100, 10, 0.5, 20 }));

    const double psdRowY = codeRowY + 50 + 10;
    auto psdRow = makeRow(15, "bt_login_lock", psdRowY);
    psdText = makeField(psdRow, rowWidth - 100, UI::KeyboardType::ASCIICapable, 16);
    // The password starts masked (the eye shows it).
    psdText->setSecureTextEntry(true);
    showBtn = AccountFormRows::createEyeButton({ rowWidth - 25, 25 - 10, 20, 20 });
    showBtn->addTarget(weak, action(&RegisterVC::showPsd), UI::ControlEventTouchUpInside);
    psdRow->addSubview(showBtn);

    const double regY = psdRowY + 50 + 30;
    regBtn = UI::Button::make({ 20, regY, width - 40, 50 });
    regBtn->setBackgroundColor(ToolClass::colorWithHex(AccountFormRows::actionBlue));
    regBtn->titleLabel()->setFont(Gfx::Font::system(screen.fit(19)));
    regBtn->setTitle(Fnd::Str(RegistrationTexts::login(19)));
    regBtn->setTitleColor(Gfx::Color::whiteColor());
    regBtn->layer().setCornerRadius(25);
    regBtn->addTarget(weak, action(&RegisterVC::userReg), UI::ControlEventTouchUpInside);
    mainScroll->addSubview(regBtn);

    auto line = AccountFormRows::addAgreementLine(*mainScroll, { 16, regY + 50 + 15 }, false, self);
    tickBtn = line.tickBtn;

    const double regBottom = regY + 50;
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
    switchBtn->addTarget(weak, action(&RegisterVC::to_userLogin), UI::ControlEventTouchUpInside);
    mainScroll->addSubview(switchBtn);
}

void RegisterVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void RegisterVC::usernameRegisterSuccess()
{
    if (auto opener = delegate.lock())
        opener->registerSuccess();
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

void RegisterVC::to_userLogin()
{
    if (AppDelegate::shared().is_cn_ip != "1") {
        if (auto navigation = navigationController())
            navigation->popViewController(true);
        return;
    }
    auto self = std::static_pointer_cast<RegisterVC>(shared_from_this());
    auto other = UsernameRegisterVC::make();
    other->delegate = self;
    other->tickClause = !tickBtn->isSelected();
    if (auto navigation = navigationController())
        navigation->pushViewController(other, true);
    std::weak_ptr<RegisterVC> weak = self;
    other->tickClauseClick = [weak](bool cleared) {
        if (auto target = weak.lock())
            target->setTickFromMirror(cleared);
    };
}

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
    CodeCountdown::getCode(std::static_pointer_cast<RegisterVC>(shared_from_this()), RegistrationTexts::typed(*phoneText), registerCodeOptions());
}

void RegisterVC::timerEvent() { CodeCountdown::timerEvent(*this, registerCodeOptions()); }

void RegisterVC::tickClick()
{
    bool selected = AccountFormRows::tickClick(*tickBtn);
    AccountFormRows::setMainButtonEnabled(*regBtn, selected);
    if (AppDelegate::shared().is_cn_ip != "1" && tickClauseClick)
        tickClauseClick(!selected);
}

void RegisterVC::userReg()
{
    if (!Fnd::isValidText(RegistrationTexts::typed(*phoneText)) || Fnd::Text16::length(phoneText->text().utf8()) <= 10) {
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

    auto self = std::static_pointer_cast<RegisterVC>(shared_from_this());
    Fnd::Str mobile = RegistrationTexts::typed(*phoneText);
    UserApi::userRegisterByMobile(
        RegistrationTexts::typed(*psdText), mobile, RegistrationTexts::typed(*codeText),
        [self, mobile](const Fnd::Json& reply) {
            if (!RegistrationTexts::isOk(reply)) {
                RegistrationTexts::showMsg(reply);
                return;
            }
            std::weak_ptr<RegisterDelegate> opener = self->delegate;
            RegistrationSuccess::finish(*self, reply["data"], mobile, Fnd::Str(), [opener] {
                if (auto target = opener.lock())
                    target->registerSuccess();
            });
        },
        [](const HTTPError&) { Fnd::log("RegisterVC: the registration request failed"); });
}

void RegisterVC::showPsd() { AccountFormRows::showPsd(*psdText, *showBtn); }

void RegisterVC::to_tk() { AccountFormRows::openAgreement(*this, AccountFormRows::userAgreementPath); }

void RegisterVC::to_tk_agreement_privacy() { AccountFormRows::openAgreement(*this, AccountFormRows::privacyAgreementPath); }

void RegisterVC::to_GameServiceAgreement() { AccountFormRows::openAgreement(*this, AccountFormRows::serviceAgreementPath); }
