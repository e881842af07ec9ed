#include "screenparts/install/VipDownloadFlow.h"

#include "api/facades/UserApi.h"
#include "api/request/GIKeychain.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/install/BindUDIDView.h"
#include "screenparts/install/DownloadTipView.h"
#include "screenparts/install/InstallLink.h"
#include "screenparts/install/InstallTexts.h"
#include "screenparts/install/VipDownloadManager.h"
#include "platform/foundation/Format.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

namespace {

using Flow = VipDownloadFlow;

const char* const cashierWaitingLine = "配置安全支付收银台-尊享版，请耐心等待...";

void showTip(const Flow::Carrier& carrier, std::vector<Fnd::Str> lines)
{
    if (!carrier.container)
        return;
    carrier.container->addSubview(DownloadTipView::make(carrier.container->bounds(), std::move(lines),
        Fnd::Str(InstallTexts::home(176)), "bt_mine_check"));
}

void setButtonTitle(const Flow::Carrier& carrier, const Fnd::Str& title)
{
    if (carrier.variant == Flow::Variant::Game && carrier.downBtn)
        carrier.downBtn->setTitle(title);
}

void install(const Flow::Carrier& carrier, const std::string& link)
{
    InstallLink::loadHidden(link, carrier.webHost, "member download");
}

void askBeforeInstall(const Flow::Carrier& carrier, const std::string& link)
{
    bool converted = carrier.okQuestion == Flow::OkQuestion::Converted;
    auto text = [converted](const std::string& literal) {
        return Fnd::Str(converted ? InstallTexts::converted(Fnd::Str(literal)) : literal);
    };
    auto question = UI::AlertController::make(Fnd::Str(InstallTexts::recharge(22)), text("将为您下载安装最新微信收银插件，可以吗？"),
        UI::AlertControllerStyle::Alert);
    question->addAction(UI::AlertAction::make(text("不可以"), UI::AlertActionStyle::Cancel));
    std::weak_ptr<UI::View> webHost = carrier.webHost;
    question->addAction(UI::AlertAction::make(text("朕准了"), UI::AlertActionStyle::Default, [webHost, link](UI::AlertAction&) {
        InstallLink::loadHidden(link, webHost.lock(), "member download");
    }));
    auto presenter = carrier.presenter ? carrier.presenter : ToolClass::getCurrentVC();
    if (presenter)
        presenter->presentViewController(question, true);
}

}

Flow::Carrier VipDownloadFlow::screenCarrier(BaseVC& screen, Variant variant, const Fnd::Str& gameid)
{
    Carrier carrier;
    carrier.variant = variant;
    carrier.gameid = gameid;
    if (auto navigation = screen.navigationController())
        carrier.container = navigation->view();
    carrier.webHost = screen.view();
    carrier.presenter = screen.sharedAs<UI::ViewController>();
    std::weak_ptr<BaseVC> weak = screen.sharedAs<BaseVC>();
    carrier.login = [weak] {
        if (auto self = weak.lock())
            self->to_login();
    };
    return carrier;
}

Fnd::Str VipDownloadFlow::deviceUdid()
{
    Fnd::Json item = GIKeychain::getKeychainDataForKey(GIKeychain::udidItemKey);
    if (item.isMissing())
        return Fnd::Str("");
    Fnd::Json udid = item["udid"];
    if (udid.isMissing() || udid.isNull())
        return Fnd::Str();
    return Fnd::Str(ToolClass::dataChangeString(udid));
}

std::vector<Fnd::Str> VipDownloadFlow::waitingLines(Variant variant, int queueCount)
{
    if (queueCount == 0)
        return { Fnd::Str(InstallTexts::gameDetail(8)) };
    if (variant == Variant::Cashier)
        return { Fnd::Str(cashierWaitingLine), Fnd::Str(Fnd::format("* 您前面还有%d人，预计%d分钟", queueCount, queueCount * 3)) };
    return { Fnd::Str(InstallTexts::gameDetail(10)),
        Fnd::Str(Fnd::format("%@%d%@%d分钟", Fnd::Str(InstallTexts::gameDetail(11)), queueCount,
            Fnd::Str(InstallTexts::gameDetail(12)), queueCount * 3)) };
}

std::vector<Fnd::Str> VipDownloadFlow::preparationLines(Variant variant)
{
    if (variant == Variant::Cashier)
        return { Fnd::Str(cashierWaitingLine), Fnd::Str("* 您前面还有1人，预计3分钟") };
    return { Fnd::Str(InstallTexts::gameDetail(10)),
        Fnd::Str(Fnd::format("%@1%@3%@", Fnd::Str(InstallTexts::gameDetail(11)), Fnd::Str(InstallTexts::gameDetail(12)),
            Fnd::Str(InstallTexts::gameDetail(13)))) };
}

void VipDownloadFlow::getDownloadInfo1(Carrier carrier)
{
    Fnd::Str udid = deviceUdid();
    if (carrier.queues)
        VipDownloadManager::getInstance().saveGameId(carrier.gameid);
    if (!TempData::getuserdata())
        return;
    auto shared = std::make_shared<Carrier>(std::move(carrier));
    std::function<void()> login = shared->login;
    std::function<void()> failure = shared->failure;
    UserApi::getGameDownloadInfo(shared->gameid, udid,
        [shared](const Fnd::Json& reply) { handleReply(*shared, reply); },
        [login](const Fnd::Json&) {
            if (login)
                login();
        },
        [failure](const auto&) {
            if (failure)
                failure();
        });
}

void VipDownloadFlow::handleReply(const Carrier& carrier, const Fnd::Json& reply)
{
    const std::string state = ToolClass::dataChangeString(reply["state"]);
    const Fnd::Json& data = reply["data"];
    if (state == "waiting") {
        int count = data["queue_count"].intValue();
        if (carrier.variant == Variant::Game)
            setButtonTitle(carrier, Fnd::Str(InstallTexts::gameDetail(count != 0 ? 9 : 7)));
        showTip(carrier, waitingLines(carrier.variant, count));
    } else if (state == "preparation") {
        setButtonTitle(carrier, Fnd::Str(InstallTexts::gameDetail(9)));
        showTip(carrier, preparationLines(carrier.variant));
    } else if (state == "ok") {
        if (carrier.queues)
            VipDownloadManager::getInstance().removeGameId(carrier.gameid);
        const std::string link = ToolClass::dataChangeString(data["down_url"]);
        if (carrier.variant == Variant::Game) {
            setButtonTitle(carrier, carrier.okTitle);
            install(carrier, link);
        } else if (carrier.okQuestion == OkQuestion::None) {
            install(carrier, link);
        } else {
            askBeforeInstall(carrier, link);
        }
    } else if (state == "deficiency") {
        if (carrier.container)
            carrier.container->addSubview(BindUDIDView::make(carrier.container->bounds()));
    } else {
        setButtonTitle(carrier, Fnd::Str(InstallTexts::gameDetail(7)));
        Fnd::Str toast = carrier.otherToast.isNil() ? Fnd::Str(ToolClass::dataChangeString(reply["msg"])) : carrier.otherToast;
        ToolClass::showMessage(Fnd::Str(InstallTexts::converted(toast)));
    }
    if (carrier.afterReply)
        carrier.afterReply();
}
