/*
 * Repeats the consequences of a cancellation and sends the request once the user confirms.
 * CancelAccountPasswordVC creates the screen and sets the password and the error block before
 * pushing it. From here there are three ways on: success ends the session and pushes the finish
 * screen, a refusal goes back one screen and runs the error block, and the cancel button drops the
 * whole flow.
 */
#include "account/cancel/CancelAccountConfirmVC.h"

#include "screenparts/session/UserHelper.h"
#include "account/cancel/CancelAccountFinishVC.h"
#include "account/cancel/CancelAccountPage.h"
#include "account/realname/AccountNoteLabel.h"
#include "api/facades/UserApi.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

void CancelAccountConfirmVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    auto [T, x, width] = CancelAccountPage::setUp(*this, "注销");
    auto& screen = UI::Screen::main();
    auto grey = Gfx::Color::rgb(0x666666);

    auto warning = AccountNoteLabel::make(
        "为防止失误操作，请再次确认是否注销账号并确认注销 后的影响。再次善意提醒：注销Zentho游戏账号为不可恢复的操作，"
        "注销账号后你将无法再使用本账号或找回你 所有的游戏小号以及平台内的活动记录。包括但不限于：",
        Gfx::Font::boldSystem(screen.fit(14)), Gfx::Color::rgb(0x222222), x, T + screen.fit(15), width);
    view()->addSubview(warning);
    // From here on each item is placed from the bottom of the one above, so a change in a text's
    // height moves everything below it.
    auto first = AccountNoteLabel::make(
        "1.Zentho游戏账号的个人资料和历史信息（包括但不限于头像、用 户名、发布内容、浏览记录、收藏等）都将无法找回。",
        Gfx::Font::system(screen.fit(12)), grey, x, warning->frame().maxY() + screen.fit(15), width);
    view()->addSubview(first);
    auto second = AccountNoteLabel::make(
        "2.你已开通且在有效期限内的增值服务（包含会员等）将无法继 续使用，你曾经获得的充值余额、平台币、游戏道具、停服补偿 "
        "积分、订单、代金券、活动奖品及其他卡券等虚拟权益视为你自 行放弃，将无法继续使用。你理解并同意，我们无法协助你重新恢复前述服务。",
        Gfx::Font::system(screen.fit(12)), grey, x, first->frame().maxY() + screen.fit(8), width);
    view()->addSubview(second);

    std::weak_ptr<CancelAccountConfirmVC> weak = sharedAs<CancelAccountConfirmVC>();
    // Turns a member function into a tap handler. The handler carries its own copies of the weak
    // pointer and the member, so it outlives viewDidLoad, and it does nothing once the screen is
    // gone.
    auto action = [weak](void (CancelAccountConfirmVC::*member)()) {
        return [weak, member] {
            if (auto target = weak.lock())
                ((*target).*member)();
        };
    };

    auto confirm = UI::Button::make({ x, second->frame().maxY() + screen.fit(44), width, 50 });
    confirm->setTitle(ZMChineseConvert::languageAutoConvert("确认"));
    confirm->setTitleColor(Gfx::Color::whiteColor());
    confirm->titleLabel()->setFont(Gfx::Font::system(screen.fit(15)));
    confirm->layer().setCornerRadius(8);
    confirm->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    confirm->addTarget(weak, action(&CancelAccountConfirmVC::submit), UI::ControlEventTouchUpInside);
    view()->addSubview(confirm);

    auto cancel = UI::Button::make({ x, confirm->frame().maxY() + screen.fit(20), width, 50 });
    cancel->setTitle(ZMChineseConvert::languageAutoConvert("取消"));
    cancel->setTitleColor(Gfx::Color::rgb(0x888888));
    cancel->titleLabel()->setFont(Gfx::Font::system(screen.fit(15)));
    cancel->layer().setCornerRadius(8);
    cancel->layer().setBorderWidth(0.5);
    cancel->layer().setBorderColor(Gfx::Color::rgb(0x888888));
    cancel->setBackgroundColor(Gfx::Color::clear());
    cancel->addTarget(weak, action(&CancelAccountConfirmVC::cancelClick), UI::ControlEventTouchUpInside);
    view()->addSubview(cancel);
}

void CancelAccountConfirmVC::submit()
{
    // Held by the callbacks: after the pop in the refusal branch this may be what still keeps the
    // screen, and m_passworkErr is read after that.
    auto self = sharedAs<CancelAccountConfirmVC>();
    UserApi::userCancelAccount(
        m_passwordStr,
        [self](const Fnd::Json& reply) {
            // Any state other than "ok" counts as a refusal.
            if (reply["state"].str() == "ok") {
                self->cancelled();
                return;
            }
            // Uncovers the password screen first; its field is then emptied by the block below.
            if (auto navigation = self->navigationController())
                navigation->popViewController(true);
            ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(reply["msg"].str()));
            // The block is optional, and calling an empty std::function would throw.
            if (self->m_passworkErr)
                self->m_passworkErr();
        },
        [self](const Fnd::Json&) { self->to_login(); }, [](const HTTPError&) { });
}

void CancelAccountConfirmVC::cancelled()
{
    // The session ends before the finish screen shows: the stored row keeps its name with
    // autologin 0 and no credential, nobody is current, and "loginOut" is posted.
    UserHelper::endSession();
    // The password and confirm screens stay on the stack under the finish screen, which is why
    // that one leaves by popping to the root.
    if (auto navigation = navigationController())
        navigation->pushViewController(CancelAccountFinishVC::make(), true);
}

// Skips the password screen as well, and leaves m_passworkErr alone.
void CancelAccountConfirmVC::cancelClick()
{
    if (auto navigation = navigationController())
        navigation->popToRootViewController(true);
}
