#include "account/password/ForgetPsdVC.h"

#include "account/form/AccountFormRows.h"
#include "account/form/CodeCountdown.h"
#include "account/register/RegistrationTexts.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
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

    auto& screen = UI::Screen::main();
    const double width = screen.width();
    std::weak_ptr<ForgetPsdVC> weak = std::static_pointer_cast<ForgetPsdVC>(shared_from_this());
    auto action = [weak](void (ForgetPsdVC::*member)()) {
        return [weak, member] {
            if (auto target = weak.lock())
                ((*target).*member)();
        };
    };

    mainScroll = UI::ScrollView::make(view()->bounds());
    mainScroll->setContentInset({ screen.statusBarHeight() + 44, 0, 0, 0 });
    // At rest at the top of its inset: the content starts under the bars.
    mainScroll->setContentOffset({ 0, -(screen.statusBarHeight() + 44) });
    view()->addSubview(mainScroll);

    const double rowWidth = width - 70;
    auto makeRow = [&](std::size_t caption, double y) {
        auto row = createView(Fnd::Str(RegistrationTexts::login(caption)));
        row->setFrame({ 35, y, rowWidth, 40 });
        mainScroll->addSubview(row);
        return row;
    };
    auto makeField = [&](const std::shared_ptr<UI::View>& row, double fieldWidth, UI::KeyboardType keyboard, std::size_t placeholder) {
        auto field = UI::TextField::make({ 50, 0, fieldWidth, 40 });
        field->setFont(Gfx::Font::system(13));
        field->setTextColor(ToolClass::colorWithHex(AccountFormRows::textColor));
        field->setKeyboardType(keyboard);
        field->setPlaceholder(Fnd::Str(RegistrationTexts::login(placeholder)));
        row->addSubview(field);
        return field;
    };

    const double mobileRowY = 15;
    auto mobileRow = makeRow(10, mobileRowY);
    accText = makeField(mobileRow, rowWidth - 60, UI::KeyboardType::NumberPad, 30);

    const double codeRowY = mobileRowY + 40 + 10;
    auto codeRow = makeRow(12, codeRowY);
    codeText = makeField(codeRow, rowWidth - 110, UI::KeyboardType::NumberPad, 14);
    codeBtn = UI::Button::make({ rowWidth - 90, 7, 80, 26 });
    codeBtn->titleLabel()->setFont(Gfx::Font::system(12));
    CodeCountdown::applyLook(*codeBtn, CodeCountdown::Look::BlueBox, Fnd::Str(RegistrationTexts::login(13)));
    codeBtn->addTarget(weak, action(&ForgetPsdVC::getCode), UI::ControlEventTouchUpInside);
    codeRow->addSubview(codeBtn);

    const double psdRowY = codeRowY + 40 + 10;
    auto psdRow = makeRow(31, psdRowY);
    psdText = makeField(psdRow, rowWidth - 75, UI::KeyboardType::ASCIICapable, 32);
    psdText->setSecureTextEntry(true);
    showBtn = AccountFormRows::createEyeButton({ rowWidth - 25, 10, 20, 20 });
    showBtn->addTarget(weak, action(&ForgetPsdVC::showPsd), UI::ControlEventTouchUpInside);
    psdRow->addSubview(showBtn);

    const double buttonY = psdRowY + 40 + 15;
    auto confirm = UI::Button::make({ 35, buttonY, width - 70, 44 });
    confirm->setBackgroundImage(UI::Image::named("qj_mine_btn"));
    confirm->titleLabel()->setFont(Gfx::Font::system(15));
    confirm->setTitle(Fnd::Str(RegistrationTexts::login(33)));
    confirm->setTitleColor(Gfx::Color::whiteColor());
    confirm->layer().setCornerRadius(3);
    confirm->addTarget(weak, action(&ForgetPsdVC::finish), UI::ControlEventTouchUpInside);
    mainScroll->addSubview(confirm);

    auto serviceLabel = UI::Label::make({ 35, buttonY + 44 + 15, 170, 20 });
    serviceLabel->setText(Fnd::Str(RegistrationTexts::login(34)));
    serviceLabel->setFont(Gfx::Font::system(12));
    serviceLabel->setTextColor(ToolClass::colorWithHex(0x3478F6));
    mainScroll->addSubview(serviceLabel);
    auto arrow = UI::ImageView::make({ 150, 2, 16, 16 });
    arrow->setImage(UI::Image::named("bt_login_right"));
    serviceLabel->addSubview(arrow);
    auto serviceBtn = UI::Button::make(serviceLabel->frame());
    serviceBtn->setBackgroundColor(Gfx::Color::clear());
    serviceBtn->addTarget(weak, action(&ForgetPsdVC::to_service), UI::ControlEventTouchUpInside);
    mainScroll->addSubview(serviceBtn);
}

void ForgetPsdVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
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
    accText->resignFirstResponder();
    codeText->resignFirstResponder();
    psdText->resignFirstResponder();
    CodeCountdown::getCode(std::static_pointer_cast<ForgetPsdVC>(shared_from_this()), RegistrationTexts::typed(*accText), forgetPsdCodeOptions());
}

void ForgetPsdVC::timerEvent() { CodeCountdown::timerEvent(*this, forgetPsdCodeOptions()); }

void ForgetPsdVC::finish()
{
    Fnd::Str mobile = RegistrationTexts::typed(*accText);
    if (!Fnd::isValidText(mobile) || Fnd::Text16::length(mobile.utf8()) <= 10) {
        ToolClass::showMessage(Fnd::Str(RegistrationTexts::login(30)));
        return;
    }
    if (codeText->text().isEmpty()) {
        ToolClass::showMessage(Fnd::Str(RegistrationTexts::login(14)));
        return;
    }
    std::size_t length = Fnd::Text16::length(psdText->text().utf8());
    if (length < 6 || length > 18) {
        ToolClass::showMessage(Fnd::Str(RegistrationTexts::login(16)));
        return;
    }

    auto self = std::static_pointer_cast<ForgetPsdVC>(shared_from_this());
    UserApi::getBackPsdByMobile(
        mobile, RegistrationTexts::typed(*codeText), RegistrationTexts::typed(*psdText),
        [self](const Fnd::Json& reply) {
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
