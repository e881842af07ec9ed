/*
 * Asks for the password and hands it to the confirm screen; no request is sent from here. submit
 * checks the form of the entry, then creates CancelAccountConfirmVC, gives it the password and a
 * block that empties this field, and pushes it. This screen stays underneath, so a refused
 * cancellation returns to it with the field cleared for another try.
 */
#include "account/cancel/CancelAccountPasswordVC.h"

#include "account/cancel/CancelAccountConfirmVC.h"
#include "account/cancel/CancelAccountPage.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

void CancelAccountPasswordVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    auto [T, x, width] = CancelAccountPage::setUp(*this, "注销");
    auto& screen = UI::Screen::main();

    auto label = UI::Label::make({ x, T + screen.fit(15), width, screen.fit(20) });
    label->setNumberOfLines(0);
    label->setFont(Gfx::Font::boldSystem(screen.fit(14)));
    label->setTextColor(Gfx::Color::rgb(0x222222));
    label->setText(ZMChineseConvert::languageAutoConvert("请输入密码验证身份："));
    view()->addSubview(label);

    auto box = UI::View::make({ x, label->frame().maxY() + screen.fit(20), width, screen.fit(50) });
    box->setBackgroundColor(Gfx::Color::whiteColor());
    box->layer().setCornerRadius(8);
    // Cuts the field, which fills the whole box, to the rounded corners.
    box->setClipsToBounds(true);
    view()->addSubview(box);

    passwordText = UI::TextField::make(box->bounds());
    passwordText->setPlaceholder(ZMChineseConvert::languageAutoConvert("在此输入密码"));
    passwordText->setFont(Gfx::Font::system(screen.fit(13)));
    passwordText->setTextColor(Gfx::Color::rgb(0x333333));
    passwordText->setBackgroundColor(Gfx::Color::clear());
    passwordText->setTextAlignment(Gfx::TextAlignment::Center);
    // Passwords are masked on every screen.
    passwordText->setSecureTextEntry(true);
    box->addSubview(passwordText);

    // Measured from the box, which is itself measured from the label, so the column moves together
    // if either height changes.
    auto confirm = UI::Button::make({ x, box->frame().maxY() + screen.fit(58), width, 50 });
    confirm->setTitle(ZMChineseConvert::languageAutoConvert("确认"));
    confirm->setTitleColor(Gfx::Color::whiteColor());
    confirm->titleLabel()->setFont(Gfx::Font::system(15));
    confirm->layer().setCornerRadius(8);
    confirm->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    std::weak_ptr<CancelAccountPasswordVC> weak = sharedAs<CancelAccountPasswordVC>();
    confirm->addTarget(
        weak,
        [weak] {
            if (auto self = weak.lock())
                self->submit();
        },
        UI::ControlEventTouchUpInside);
    view()->addSubview(confirm);
}

void CancelAccountPasswordVC::submit()
{
    Fnd::Str password = passwordText ? passwordText->text() : Fnd::Str();
    auto length = Fnd::Text16::length(password.utf8());
    // Both limits are allowed: 6 and 18 pass, 5 and 19 are refused. Whether the password is right
    // is settled later, by the reply to the confirm screen's request.
    if (!Fnd::isValidText(password) || length < 6 || length > 18) {
        auto& table = LanguageManage::shared().loginTextData;
        // Entry 16 exists once the table holds at least 17 texts; with no table, or a shorter one,
        // the built-in text is shown.
        ToolClass::showMessage(table && table->size() > 16 ? (*table)[16] : std::string("请输入6-18位登录密码"));
        return;
    }
    auto confirm = CancelAccountConfirmVC::make();
    // Set before the push, since the confirm screen's submit sends whatever it holds at that
    // moment.
    confirm->setPasswordStr(password);
    std::weak_ptr<CancelAccountPasswordVC> weak = sharedAs<CancelAccountPasswordVC>();
    // Runs after the confirm screen has been popped. The weak pointer makes it do nothing if this
    // screen is gone too; passwordText exists by then, because submit is reached from a button
    // made after it.
    confirm->setPassworkErr([weak] {
        if (auto self = weak.lock())
            self->passwordText->setText("");
    });
    if (auto navigation = navigationController())
        navigation->pushViewController(confirm, true);
}
