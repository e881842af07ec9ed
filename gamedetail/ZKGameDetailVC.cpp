/*
 * Supplies the main button of the discount game page: its title from the record and the app type,
 * and the download itself. A tap runs through a chain of checks in downGame, each ending the tap
 * with a message, an opened link or a web view. The member download goes another way, through
 * VipDownloadFlow, with this page described by a carrier.
 */
#include "gamedetail/ZKGameDetailVC.h"

#include "api/request/ApiFunc.h"
#include "api/transport/PlatformHosts.h"
#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/detail/DetailPageParts.h"
#include "screenparts/install/InstallTexts.h"
#include "gamedetail/ZRVipDownLoadTipView.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Button.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/WebView.h"

// The first match wins: the member app type hides both the repair title and the offline time, and
// a game under repair shows no time. With a time of "8:00" the last case but one reads
// "立即下载（8:00）".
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
    // Keeps the link's own query and avoids a stray "&". With app type "5", "x=1" becomes
    // "x=1&app_type=5", and no query becomes "app_type=5".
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
    // Runs ahead of the checks below, so a game that ends in a toast is collected too.
    collectGame(1);
    const GameModel& game = *gameModel;
    if (game.client_type == 1) {
        ToolClass::showMessage(DetailPageParts::gameDetailText(16, "此为安卓游戏，请使用安卓手机下载哦！"));
        return;
    }
    // Tested before the repair flag, so a signed game goes to its link even while that flag is
    // set.
    if (game.is_preson_sign != 0) {
        const std::string address = appTypeAddress(game.game_download_url.utf8());
        // The check is made on the finished address, the same string that is opened below.
        if (!PlatformHosts::isAcceptedInstallLink(address)) {
            Fnd::log("discount detail: signed install link refused: " + Fnd::Url::parse(address).loggable());
            return;
        }
        auto tip = ZRVipDownLoadTipView::make(view()->frame());
        // Placed on the tab controller's view to cover the tab bar, and before the link opens.
        // Without a tab controller the link still opens, just without the tip.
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
        // When no web view comes back, the earlier one is kept.
        if (auto web = DetailPageParts::installGame(*this, gameModel, view()->bounds()))
            installWebView = web;
        return;
    }
    DetailPageParts::toast(game.game_download_error);
}

// Built anew for each call, so it carries the gameid and button of that moment.
VipDownloadFlow::Carrier ZKGameDetailVC::downloadCarrier()
{
    auto carrier = VipDownloadFlow::screenCarrier(*this, VipDownloadFlow::Variant::Game, gameid);
    carrier.downBtn = downBtn;
    carrier.okTitle = Fnd::Str(InstallTexts::gameDetail(14));
    carrier.otherToast = Fnd::Str("未知错误");
    return carrier;
}

void ZKGameDetailVC::getDownloadInfo1()
{
    VipDownloadFlow::getDownloadInfo1(downloadCarrier());
}

void ZKGameDetailVC::handleDownloadInfo(const Fnd::Json& reply)
{
    VipDownloadFlow::handleReply(downloadCarrier(), reply);
}
