#include "gamedetail/ZKGameDetailVC.h"

#include "api/facades/UserApi.h"
#include "api/request/ApiFunc.h"
#include "api/request/GIKeychain.h"
#include "api/transport/HTTPError.h"
#include "api/transport/PlatformHosts.h"
#include "core/models/GameModel.h"
#include "core/startup/TempData.h"
#include "core/util/ToolClass.h"
#include "gamedetail/DetailPageParts.h"
#include "gamedetail/tabs/DetailTexts.h"
#include "install/BindUDIDView.h"
#include "install/DownloadTipView.h"
#include "install/VipDownloadManager.h"
#include "install/ZRVipDownLoadTipView.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/WebView.h"

Fnd::Str ZKGameDetailVC::downTitle(const GameModel& game) const
{
    if (ApiFunc::isAppTypeVip())
        return DetailPageParts::gameDetailText(7, "立即下载");
    if (game.is_ios_lost != 0)
        return DetailPageParts::gameDetailText(15, "修复中...");
    if (!game.game_downline_time.isNil())
        return Fnd::Str(Fnd::format("%@（%@）", DetailPageParts::gameDetailText(14, "立即下载"), game.game_downline_time));
    return DetailPageParts::gameDetailText(14, "立即下载");
}

std::string ZKGameDetailVC::appTypeAddress(const std::string& link)
{
    auto parts = Fnd::Url::parse(link).components();
    const std::string pair = Fnd::Url::buildQuery({ { "app_type", Fnd::Str(ApiFunc::getAppType()) } });
    parts.query = Fnd::Str(parts.query.isNil() || parts.query.isEmpty() ? pair : parts.query.utf8() + "&" + pair);
    return Fnd::Url::build(parts).absoluteString();
}

void ZKGameDetailVC::downGame()
{
    if (!gameModel)
        return;
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    collectGame(1);
    const GameModel& game = *gameModel;
    if (game.client_type == 1) {
        ToolClass::showMessage(DetailPageParts::gameDetailText(16, "此为安卓游戏，请使用安卓手机下载哦！"));
        return;
    }
    if (game.is_preson_sign != 0) {
        const std::string address = appTypeAddress(game.game_download_url.utf8());
        if (!PlatformHosts::isAcceptedInstallLink(address)) {
            Fnd::log("discount detail: signed install link refused: " + Fnd::Url::parse(address).loggable());
            return;
        }
        auto tip = ZRVipDownLoadTipView::make(view()->frame());
        if (auto tabs = tabBarController())
            tabs->view()->addSubview(tip);
        Fnd::Application::shared().openURL(address);
        return;
    }
    if (game.is_ios_lost != 0) {
        ToolClass::showMessage(DetailPageParts::gameDetailText(17, "打开【Zentho游戏修复工具】查看进度！"));
        return;
    }
    if (game.game_download_error == "") {
        if (auto web = DetailPageParts::installGame(*this, gameModel, view()->bounds()))
            installWebView = web;
        return;
    }
    DetailPageParts::toast(game.game_download_error);
}

void ZKGameDetailVC::getDownloadInfo1()
{
    const Fnd::Json keychain = GIKeychain::getKeychainDataForKey("pdpuQxxadc_cedp_cof");
    const Fnd::Str udid(keychain.isObject() && keychain["udid"].isText() ? keychain["udid"].text() : std::string());
    VipDownloadManager::getInstance().saveGameId(gameid);
    if (!TempData::getuserdata())
        return;
    auto self = sharedAs<ZKGameDetailVC>();
    // The reply holds the page until it has run.
    UserApi::getGameDownloadInfo(
        gameid, udid, [self](const Fnd::Json& reply) { self->handleDownloadInfo(reply); },
        [self](const Fnd::Json&) { self->to_login(); }, [](const HTTPError&) { });
}

void ZKGameDetailVC::showDownloadTip(std::vector<Fnd::Str> lines)
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    navigation->view()->addSubview(
        DownloadTipView::make(navigation->view()->bounds(), std::move(lines), DetailPageParts::homeText(176, "温馨提示"), "bt_mine_check"));
}

void ZKGameDetailVC::handleDownloadInfo(const Fnd::Json& reply)
{
    const std::string state = reply["state"].isText() ? reply["state"].text() : std::string();
    const Fnd::Json& data = reply["data"];
    if (state == "waiting") {
        const int queue = data["queue_count"].intValue();
        if (queue != 0) {
            downBtn->setTitle(DetailPageParts::gameDetailText(9, "配置中..."));
            showDownloadTip({ DetailPageParts::gameDetailText(10, "游戏端配置中，请耐心等待..."),
                Fnd::Str(Fnd::format("%@%d%@%d分钟", DetailPageParts::gameDetailText(11, "* 您前面还有"), queue, DetailPageParts::gameDetailText(12, "人，预计"), 3 * queue)) });
        } else {
            downBtn->setTitle(DetailPageParts::gameDetailText(7, "立即下载"));
            showDownloadTip({ DetailPageParts::gameDetailText(8, "当前排队人数过多，请稍后再来！") });
        }
    } else if (state == "preparation") {
        downBtn->setTitle(DetailPageParts::gameDetailText(9, "配置中..."));
        showDownloadTip({ DetailPageParts::gameDetailText(10, "游戏端配置中，请耐心等待..."),
            Fnd::Str(Fnd::format("%@1%@3%@", DetailPageParts::gameDetailText(11, "* 您前面还有"), DetailPageParts::gameDetailText(12, "人，预计"), DetailPageParts::gameDetailText(13, "分钟"))) });
    } else if (state == "ok") {
        VipDownloadManager::getInstance().removeGameId(gameid);
        downBtn->setTitle(DetailPageParts::gameDetailText(14, "立即下载"));
        const std::string link = data["down_url"].isText() ? data["down_url"].text() : std::string();
        if (!PlatformHosts::isAcceptedInstallLink(link)) {
            Fnd::log("discount detail: signed-package link refused: " + Fnd::Url::parse(link).loggable());
            return;
        }
        installWebView = UI::WebView::make(Gfx::Rect {});
        installWebView->loadRequest(link);
        view()->addSubview(installWebView);
    } else if (state == "deficiency") {
        if (auto navigation = navigationController())
            navigation->view()->addSubview(BindUDIDView::make(navigation->view()->bounds()));
    } else {
        downBtn->setTitle(DetailPageParts::gameDetailText(7, "立即下载"));
        ToolClass::showMessage(Fnd::Str("未知错误"));
    }
}
