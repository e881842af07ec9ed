/*
 * Opens the screens behind the user page's buttons, mostly through push, which hands them to
 * ToolClass::pushVC. Entries that need a user check first and go to login instead of opening the
 * screen. Two different sources serve as that check, userModel and TempData::getuserdata(), so one
 * can let a tap through while the other would not. The language switch stores its choice and then
 * has the app shell reset the language.
 */
#include "usercenter/UserCenterVC.h"

#include "account/VerifyRealNameVC.h"
#include "activities/ActVC.h"
#include "activities/InviteVC.h"
#include "activities/ShareVC.h"
#include "screenparts/activities/ZRView.h"
#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/UserModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "discover/GameStrategyVC.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tasks/ZRTaskCenterVC.h"
#include "usercenter/SettingVC.h"
#include "usercenter/UserCenterParts.h"
#include "vip/VipSystemVC.h"
#include "welfare/GoodVoucherVC.h"
#include "welfare/IntegralTurntableVC.h"
#include "welfare/MyCouponVC.h"
#include "welfare/PointShopVC.h"

using UserCenterParts::convert;
using UserCenterParts::userCenterText;

void UserCenterVC::push(const std::shared_ptr<UI::ViewController>& screen) { ToolClass::pushVC(screen); }

// ---- Entries (gate U: userModel; gate T: TempData's user)

void UserCenterVC::to_set() { push(SettingVC::make()); }

void UserCenterVC::to_vipVC()
{
    if (!TempData::getuserdata())
        return to_login();
    push(VipSystemVC::make());
}

// Stores today's date under "nowDate1" and drops the tip before opening the shop. The reset makes
// later visits skip the removal.
void UserCenterVC::to_point()
{
    Fnd::UserDefaults::standard().setString("nowDate1",
        Fnd::Str(ToolClass::getDateFromTimestamp(ToolClass::getCurrentTime(), Fnd::Str("yyyy-MM-dd"))));
    if (pointTipLab) {
        pointTipLab->removeFromSuperview();
        pointTipLab.reset();
    }
    push(PointShopVC::make());
}

void UserCenterVC::to_myCouponVC()
{
    if (!userModel)
        return to_login();
    push(MyCouponVC::make());
}

void UserCenterVC::to_taskCenter()
{
    if (!TempData::getuserdata())
        return to_login();
    push(ZRTaskCenterVC::make());
}

void UserCenterVC::to_invite()
{
    if (!userModel)
        return to_login();
    push(ShareVC::make());
}

void UserCenterVC::to_act()
{
    auto act = ActVC::make();
    // Reads the dot at the moment of the tap; the null test covers a page whose service grid has
    // not been built, and then passes false.
    act->setIsRedPoint(m_actRedPoint && m_actRedPoint->isHidden());
    push(act);
}

void UserCenterVC::to_gameStrategy()
{
    if (!TempData::getuserdata())
        return to_login();
    // Pushes on the page's own navigation controller, not through ToolClass; outside a navigation
    // stack the tap does nothing.
    if (auto navigation = navigationController())
        navigation->pushViewController(GameStrategyVC::make(), true);
}

void UserCenterVC::to_verify()
{
    if (!userModel)
        return to_login();
    auto verify = VerifyRealNameVC::make();
    // Set before the push, so the screen has the value when it appears.
    verify->IsAgainVerify = false;
    push(verify);
}

void UserCenterVC::to_integralTurntableVC()
{
    if (!TempData::getuserdata())
        return to_login();
    push(IntegralTurntableVC::make());
}

// The stored festival data decides the target: page_type names the kind of page and param goes
// along unchanged. No user is required here.
void UserCenterVC::festivalClick()
{
    const Fnd::Json festival = TempData::getFestivalData();
    JumpToAppointVC::jumpToAppointVC(Fnd::Str(ToolClass::dataChangeString(festival["page_type"])), festival["param"], Fnd::Str(""));
}

void UserCenterVC::to_btGuide()
{
    if (!TempData::getuserdata())
        return to_login();
    if (auto navigation = navigationController())
        navigation->pushViewController(GoodVoucherVC::make(), true);
}

// ---- Language switch

void UserCenterVC::changeLanguageClick()
{
    // Read once when the alert opens and copied into the action, so the question shown and the
    // value stored agree: from traditional the choice is "zh-Hans", otherwise "zh-Hant".
    const bool traditional = LanguageManage::usesTraditionalCharacters();
    auto alert = UI::AlertController::make(Fnd::Str(userCenterText(327)),
        Fnd::Str(convert(traditional ? "切换成简体中文，需要重启APP生效" : "切换成繁体中文，需要重启APP生效")), UI::AlertControllerStyle::Alert);
    // Has no handler, so cancelling leaves the stored language alone.
    alert->addAction(UI::AlertAction::make(Fnd::Str(userCenterText(46)), UI::AlertActionStyle::Cancel));
    alert->addAction(UI::AlertAction::make(Fnd::Str(userCenterText(47)), UI::AlertActionStyle::Default, [traditional](UI::AlertAction&) {
        // Stored before the shell resets, so the new value is in place by then. Without a shell it
        // is still saved.
        Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, Fnd::Str(traditional ? "zh-Hans" : "zh-Hant"));
        if (auto* shell = AppDelegate::shared().shell())
            shell->resetLanguageManage();
    }));
    presentViewController(alert, true);
}

// ---- Invitation share panel

void UserCenterVC::maskClick() { sharePanel.hide(); }
