/*
 * Turns the taps on the user pages' entries into new screens, which go to the page's own push. A
 * gated entry first checks for a user and, without one, calls openLogin and stops; the wanted
 * screen is not opened afterwards from here. to_service differs by presenting its screen modally,
 * and share by waiting for a server reply before it shows its panel, so it holds the page only
 * weakly in between.
 */
#include "usercenter/MyPageRoutes.h"

#include "activities/InviteVC.h"
#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "catalogue/GameTypeClassifyVC.h"
#include "community/UserHomepageVC.h"
#include "kernel/base/BaseNavVC.h"
#include "screenparts/web/QJWebVC.h"
#include "kernel/startup/TempData.h"
#include "messages/MessageVC.h"
#include "messages/ServiceVC.h"
#include "payment/OrderVC.h"
#include "rebate/ChooseApplyGameTypeVC.h"
#include "rebate/MoveGameVC.h"
#include "recharge/RechargeVC.h"
#include "trade/RecycleVC.h"
#include "trial/TrailPlayVC.h"
#include "usercenter/MyInfoCenterVC.h"
#include "platform/ui/ViewController.h"
#include "usercenter/UserCenterParts.h"

// Read afresh at each call, so a login or logout since the page was made counts at the next tap.
bool MyPageRoutes::hasCurrentUser() { return TempData::getuserdata() != nullptr; }

void MyPageRoutes::to_myGame()
{
    if (!hasPageUser())
        return openLogin();
    auto games = MyInfoCenterVC::make();
    // Set before the push, because MyInfoCenterVC picks its opening tab from this value in
    // viewDidLoad.
    games->setShowType(0);
    push(games);
}

void MyPageRoutes::to_turn()
{
    if (!hasPageUser())
        return openLogin();
    push(MoveGameVC::make());
}

void MyPageRoutes::to_applyPrize()
{
    if (!hasPageUser())
        return openLogin();
    push(ChooseApplyGameTypeVC::make());
}

void MyPageRoutes::to_person()
{
    if (!hasPageUser())
        return openLogin();
    push(UserHomepageVC::make());
}

void MyPageRoutes::to_goldCharge()
{
    if (!hasCurrentUser())
        return openLogin();
    push(RechargeVC::make());
}

void MyPageRoutes::to_detail()
{
    if (!hasCurrentUser())
        return openLogin();
    push(OrderVC::make());
}

void MyPageRoutes::to_msg()
{
    if (!hasCurrentUser())
        return openLogin();
    push(MessageVC::make());
}

void MyPageRoutes::to_recycle()
{
    if (!hasCurrentUser())
        return openLogin();
    push(RecycleVC::make());
}

void MyPageRoutes::to_classify()
{
    auto classify = GameTypeClassifyVC::make();
    classify->setInput(1);
    push(classify);
}

void MyPageRoutes::to_tryPlay() { push(TrailPlayVC::make()); }

void MyPageRoutes::to_webVC(const Fnd::Str& url)
{
    auto web = QJWebVC::make();
    web->webURL = url;
    push(web);
}

// Opens no screen, only shows a message.
void MyPageRoutes::to_webGame() { ToolClass::showMessage(Fnd::Str(UserCenterParts::userCenterText(357))); }

void MyPageRoutes::to_service()
{
    auto service = ServiceVC::make();
    service->backFlag = Fnd::Str("1");
    auto navigation = BaseNavVC::make(service);
    navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
    // Without a current controller to present from, the tap does nothing.
    if (auto presenter = ToolClass::getCurrentVC())
        presenter->presentViewController(navigation, true);
}

void MyPageRoutes::share()
{
    // Taken at the tap, not at the reply, so the panel goes over the screen the user shared from.
    // It is kept weakly below, and the page's own view stands in if that screen is gone by then.
    auto visible = ToolClass::getTabCurrentVC();
    if (!hasCurrentUser())
        return openLogin();
    const int invitation = TempData::getInvitationData();
    if (invitation == 0)
        return push(InviteVC::make());
    std::weak_ptr<MyPageRoutes> weak = routesSelf();
    std::weak_ptr<UI::ViewController> weakVisible = visible;
    GameApi::getShareData(
        invitation,
        [weak, weakVisible](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            if (!UserCenterParts::isOk(reply))
                return UserCenterParts::toastMsg(reply);
            auto shown = weakVisible.lock();
            // The panel is a member of this object, so its mask handler captures the weak pointer;
            // a strong one would make the object own itself.
            self->sharePanel.show(shown ? *shown->view() : self->pageView(), reply["data"]["invite_info"], [weak] {
                if (auto strong = weak.lock())
                    strong->maskClick();
            });
        },
        [weak](const Fnd::Json&) {
            if (auto self = weak.lock())
                self->openLogin();
        },
        [](const HTTPError&) { });
}
