#include "usercenter/UserCenterVC.h"

#include "account/VerifyRealNameVC.h"
#include "activities/ActVC.h"
#include "activities/InviteVC.h"
#include "activities/ShareVC.h"
#include "activities/ZRView.h"
#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "catalogue/GameTypeClassifyVC.h"
#include "community/UserHomepageVC.h"
#include "core/models/UserModel.h"
#include "core/screens/BaseNavVC.h"
#include "core/screens/JumpToAppointVC.h"
#include "core/screens/QJWebVC.h"
#include "core/startup/AppDelegate.h"
#include "core/startup/TempData.h"
#include "discover/GameStrategyVC.h"
#include "messages/MessageVC.h"
#include "messages/ServiceVC.h"
#include "payment/OrderVC.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "rebate/ChooseApplyGameTypeVC.h"
#include "rebate/MoveGameVC.h"
#include "recharge/RechargeVC.h"
#include "tasks/ZRTaskCenterVC.h"
#include "trade/RecycleVC.h"
#include "trial/TrailPlayVC.h"
#include "usercenter/MyInfoCenterVC.h"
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

void UserCenterVC::to_service()
{
    auto service = ServiceVC::make();
    service->backFlag = Fnd::Str("1");
    auto navigation = BaseNavVC::make(service);
    navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
    if (auto presenter = ToolClass::getCurrentVC())
        presenter->presentViewController(navigation, true);
}

void UserCenterVC::to_person()
{
    if (!userModel)
        return to_login();
    push(UserHomepageVC::make());
}

void UserCenterVC::to_vipVC()
{
    if (!TempData::getuserdata())
        return to_login();
    push(VipSystemVC::make());
}

void UserCenterVC::to_goldCharge()
{
    if (!TempData::getuserdata())
        return to_login();
    push(RechargeVC::make());
}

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

void UserCenterVC::to_myGame()
{
    if (!userModel)
        return to_login();
    auto games = MyInfoCenterVC::make();
    games->setShowType(0);
    push(games);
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

void UserCenterVC::to_msg()
{
    if (!TempData::getuserdata())
        return to_login();
    push(MessageVC::make());
}

void UserCenterVC::to_act()
{
    auto act = ActVC::make();
    act->setIsRedPoint(m_actRedPoint && m_actRedPoint->isHidden());
    push(act);
}

void UserCenterVC::to_gameStrategy()
{
    if (!TempData::getuserdata())
        return to_login();
    if (auto navigation = navigationController())
        navigation->pushViewController(GameStrategyVC::make(), true);
}

void UserCenterVC::to_verify()
{
    if (!userModel)
        return to_login();
    auto verify = VerifyRealNameVC::make();
    verify->IsAgainVerify = false;
    push(verify);
}

void UserCenterVC::to_integralTurntableVC()
{
    if (!TempData::getuserdata())
        return to_login();
    push(IntegralTurntableVC::make());
}

void UserCenterVC::to_detail()
{
    if (!TempData::getuserdata())
        return to_login();
    push(OrderVC::make());
}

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

void UserCenterVC::to_classify()
{
    auto classify = GameTypeClassifyVC::make();
    classify->setInput(1);
    push(classify);
}

void UserCenterVC::to_turn()
{
    if (!userModel)
        return to_login();
    push(MoveGameVC::make());
}

void UserCenterVC::to_applyPrize()
{
    if (!userModel)
        return to_login();
    push(ChooseApplyGameTypeVC::make());
}

void UserCenterVC::to_tryPlay() { push(TrailPlayVC::make()); }

void UserCenterVC::to_recycle()
{
    if (!TempData::getuserdata())
        return to_login();
    push(RecycleVC::make());
}

void UserCenterVC::to_webVC(const Fnd::Str& url)
{
    auto web = QJWebVC::make();
    web->webURL = url;
    push(web);
}

void UserCenterVC::to_webGame() { ToolClass::showMessage(Fnd::Str(userCenterText(357))); }

// ---- Language switch

void UserCenterVC::changeLanguageClick()
{
    const bool traditional = LanguageManage::usesTraditionalCharacters();
    auto alert = UI::AlertController::make(Fnd::Str(userCenterText(327)),
        Fnd::Str(convert(traditional ? "切换成简体中文，需要重启APP生效" : "切换成繁体中文，需要重启APP生效")), UI::AlertControllerStyle::Alert);
    alert->addAction(UI::AlertAction::make(Fnd::Str(userCenterText(46)), UI::AlertActionStyle::Cancel));
    alert->addAction(UI::AlertAction::make(Fnd::Str(userCenterText(47)), UI::AlertActionStyle::Default, [traditional](UI::AlertAction&) {
        Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, Fnd::Str(traditional ? "zh-Hans" : "zh-Hant"));
        if (auto* shell = AppDelegate::shared().shell())
            shell->resetLanguageManage();
    }));
    presentViewController(alert, true);
}

// ---- Invitation share panel

void UserCenterVC::share()
{
    auto visible = ToolClass::getTabCurrentVC();
    if (!TempData::getuserdata())
        return to_login();
    const int invitation = TempData::getInvitationData();
    if (invitation == 0) {
        push(InviteVC::make());
        return;
    }
    std::weak_ptr<UserCenterVC> weak = sharedAs<UserCenterVC>();
    std::weak_ptr<UI::ViewController> weakVisible = visible;
    GameApi::getShareData(
        invitation,
        [weak, weakVisible](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            if (!UserCenterParts::isOk(reply)) {
                UserCenterParts::toastMsg(reply);
                return;
            }
            auto visible = weakVisible.lock();
            UI::View* host = visible ? visible->view().get() : self->view().get();
            const double W = UI::Screen::main().width();
            const double H = UI::Screen::main().height();
            self->mask = UI::View::make(UI::Screen::main().bounds());
            self->mask->setBackgroundColor(Gfx::Color::black().withAlpha(0.4));
            self->mask->setUserInteractionEnabled(true);
            self->mask->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
                if (auto strong = weak.lock())
                    strong->maskClick();
            }));
            host->addSubview(self->mask);
            self->zrView = ZRView::make({ 0, H, W, 300 }, reply["data"]["invite_info"]);
            self->zrView->setUserInteractionEnabled(true);
            host->addSubview(self->zrView);
            auto panel = self->zrView;
            UI::View::animate(0.25, [panel, W, H] { panel->setFrame({ 0, H - 300, W, 300 }); });
        },
        [weak](const Fnd::Json&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void UserCenterVC::maskClick()
{
    if (!zrView || !mask)
        return;
    auto panel = zrView;
    auto dim = mask;
    zrView = nullptr;
    mask = nullptr;
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    UI::View::animate(0.25, [panel, W, H] { panel->setFrame({ 0, H, W, 300 }); }, [panel, dim](bool) {
        UI::View::animate(0.15, [dim] { dim->setAlpha(0); }, [panel, dim](bool) {
            dim->removeFromSuperview();
            panel->removeFromSuperview();
        });
    });
}
