#include "account/bind/BindMobVC.h"

#include "account/UserHelper.h"
#include "account/bind/BindMobVCDelegate.h"
#include "account/form/AccountFormRows.h"
#include "account/form/CodeCountdown.h"
#include "account/register/RegistrationTexts.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "core/models/UserModel.h"
#include "core/startup/TempData.h"
#include "core/util/ToolClass.h"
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

template<class Screen>
auto bindMobAction(const std::weak_ptr<Screen>& weak, void (Screen::*member)())
{
    return [weak, member] {
        if (auto target = weak.lock())
            ((*target).*member)();
    };
}

}

void BindMobVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);

    auto& screen = UI::Screen::main();
    mainScroll = UI::ScrollView::make(view()->bounds());
    mainScroll->setContentInset({ screen.statusBarHeight() + 44, 0, 0, 0 });
    // At rest at the top of its inset: the content starts under the bars.
    mainScroll->setContentOffset({ 0, -(screen.statusBarHeight() + 44) });
    view()->addSubview(mainScroll);

    if (flag == "1") {
        setTitle(Fnd::Str(RegistrationTexts::bind(0)));
        addBindView();
    } else {
        setTitle(Fnd::Str(RegistrationTexts::bind(1)));
        addUnbindView();
    }
}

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
    row->setFrame({ 0, 0, UI::Screen::main().width() - 70, 40 });
    return row;
}

void BindMobVC::addBindView()
{
    const double width = UI::Screen::main().width();
    const double rowWidth = width - 70;
    std::weak_ptr<BindMobVC> weak = std::static_pointer_cast<BindMobVC>(shared_from_this());

    auto numberRow = createView(Fnd::Str(RegistrationTexts::bind(2)));
    numberRow->setFrame({ 35, 20, rowWidth, 40 });
    mainScroll->addSubview(numberRow);
    mobText = UI::TextField::make({ 60, 0, rowWidth - 75, 40 });
    mobText->setFont(Gfx::Font::system(13));
    mobText->setKeyboardType(UI::KeyboardType::NumberPad);
    mobText->setPlaceholder(Fnd::Str(RegistrationTexts::bind(3)));
    numberRow->addSubview(mobText);

    const double codeRowY = 20 + 40 + 15;
    auto codeRow = createView(Fnd::Str(RegistrationTexts::bind(4)));
    codeRow->setFrame({ 35, codeRowY, rowWidth, 40 });
    mainScroll->addSubview(codeRow);
    codeText = UI::TextField::make({ 60, 0, rowWidth - 110, 40 });
    codeText->setFont(Gfx::Font::system(13));
    codeText->setKeyboardType(UI::KeyboardType::NumberPad);
    codeText->setPlaceholder(Fnd::Str(RegistrationTexts::bind(5)));
    codeRow->addSubview(codeText);
    codeBtn = UI::Button::make({ rowWidth - 90, 0, 90, 40 });
    codeBtn->titleLabel()->setFont(Gfx::Font::system(13));
    CodeCountdown::applyLook(*codeBtn, CodeCountdown::Look::BlueTitle, Fnd::Str(RegistrationTexts::bind(6)));
    codeBtn->addTarget(weak, bindMobAction(weak, &BindMobVC::getCodeByMob), UI::ControlEventTouchUpInside);
    codeRow->addSubview(codeBtn);
    codeRow->addSubview(AccountFormRows::separator({ rowWidth - 100, 10, 0.5, 20 }));

    auto bindBtn = UI::Button::make({ 35, codeRowY + 40 + 20, width - 70, 44 });
    bindBtn->setBackgroundColor(ToolClass::colorWithHex(AccountFormRows::actionBlue));
    bindBtn->titleLabel()->setFont(Gfx::Font::system(15));
    bindBtn->setTitle(Fnd::Str(RegistrationTexts::bind(0)));
    bindBtn->setTitleColor(Gfx::Color::whiteColor());
    bindBtn->layer().setCornerRadius(3);
    bindBtn->addTarget(weak, bindMobAction(weak, &BindMobVC::bindMob), UI::ControlEventTouchUpInside);
    mainScroll->addSubview(bindBtn);
}

void BindMobVC::addUnbindView()
{
    const double width = UI::Screen::main().width();
    const double rowWidth = width - 70;
    std::weak_ptr<BindMobVC> weak = std::static_pointer_cast<BindMobVC>(shared_from_this());

    auto notice = UI::Label::make({ 35, 0, rowWidth, 60 });
    notice->setText(Fnd::Str(RegistrationTexts::bind(8)));
    notice->setFont(Gfx::Font::system(13));
    notice->setTextColor(ToolClass::colorWithHex(0xFF0000));
    notice->setNumberOfLines(0);
    mainScroll->addSubview(notice);

    const double numberRowY = 60 + 20;
    auto numberRow = createView(Fnd::Str(RegistrationTexts::bind(2)));
    numberRow->setFrame({ 35, numberRowY, rowWidth, 40 });
    mainScroll->addSubview(numberRow);
    mobText = UI::TextField::make({ 60, 0, rowWidth - 60, 40 });
    mobText->setFont(Gfx::Font::system(13));
    mobText->setEnabled(false);
    mobText->setText(Fnd::Str(ToolClass::getjiamiphonenum(Fnd::Json(bindMobStoredMobile()))));
    numberRow->addSubview(mobText);

    const double codeRowY = numberRowY + 40 + 15;
    auto codeRow = createView(Fnd::Str(RegistrationTexts::login(12)));
    codeRow->setFrame({ 35, codeRowY, rowWidth, 40 });
    mainScroll->addSubview(codeRow);
    codeText = UI::TextField::make({ 60, 0, rowWidth - 110, 40 });
    codeText->setFont(Gfx::Font::system(13));
    codeText->setKeyboardType(UI::KeyboardType::NumberPad);
    codeText->setPlaceholder(Fnd::Str(RegistrationTexts::bind(5)));
    codeRow->addSubview(codeText);
    codeBtn = UI::Button::make({ rowWidth - 90, 0, 90, 40 });
    codeBtn->titleLabel()->setFont(Gfx::Font::system(13));
    CodeCountdown::applyLook(*codeBtn, CodeCountdown::Look::RedTitle, Fnd::Str(RegistrationTexts::login(23)));
    codeBtn->addTarget(weak, bindMobAction(weak, &BindMobVC::getCodeByUsername), UI::ControlEventTouchUpInside);
    codeRow->addSubview(codeBtn);
    codeRow->addSubview(AccountFormRows::separator({ rowWidth - 100, 10, 0.5, 20 }));

    const double buttonY = codeRowY + 40 + 20;
    auto confirm = UI::Button::make({ 35, buttonY, width - 70, 44 });
    confirm->setBackgroundColor(ToolClass::colorWithHex(AccountFormRows::actionBlue));
    confirm->titleLabel()->setFont(Gfx::Font::system(15));
    confirm->setTitle(Fnd::Str(RegistrationTexts::bind(11)));
    confirm->setTitleColor(Gfx::Color::whiteColor());
    confirm->layer().setCornerRadius(3);
    confirm->addTarget(weak, bindMobAction(weak, &BindMobVC::changeBind), UI::ControlEventTouchUpInside);
    mainScroll->addSubview(confirm);

    auto service = UI::Button::make({ 10, buttonY + 44 + 10, width - 20, 20 });
    service->titleLabel()->setFont(Gfx::Font::system(12));
    service->setTitle(Fnd::Str(RegistrationTexts::login(43)));
    service->setTitleColor(ToolClass::colorWithHex(AccountFormRows::textColor));
    service->addTarget(weak, bindMobAction(weak, &BindMobVC::to_service), UI::ControlEventTouchUpInside);
    mainScroll->addSubview(service);
}

void BindMobVC::getCodeByMob()
{
    mobText->resignFirstResponder();
    codeText->resignFirstResponder();
    CodeCountdown::getCode(std::static_pointer_cast<BindMobVC>(shared_from_this()), RegistrationTexts::typed(*mobText), bindMobCodeOptions(true));
}

void BindMobVC::getCodeByUsername()
{
    mobText->resignFirstResponder();
    codeText->resignFirstResponder();
    CodeCountdown::getCode(std::static_pointer_cast<BindMobVC>(shared_from_this()), bindMobStoredMobile(), bindMobCodeOptions(false));
}

void BindMobVC::timerEvent() { CodeCountdown::timerEvent(*this, bindMobCodeOptions(flag == "1")); }

void BindMobVC::bindMob() { sendBond(RegistrationTexts::typed(*mobText), 1); }

void BindMobVC::changeBind() { sendBond(bindMobStoredMobile(), 2); }

void BindMobVC::sendBond(const Fnd::Str& mobile, int type)
{
    auto self = std::static_pointer_cast<BindMobVC>(shared_from_this());
    UserApi::bondMobile(
        RegistrationTexts::typed(*codeText), mobile, type,
        [self, type](const Fnd::Json& reply) {
            if (!RegistrationTexts::isOk(reply)) {
                RegistrationTexts::showMsg(reply);
                return;
            }
            ToolClass::showMessage(Fnd::Str(RegistrationTexts::bind(type == 1 ? 14 : 15)));
            UserHelper::getUserInfo();
            Fnd::NotificationCenter::defaultCenter().post("login");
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
