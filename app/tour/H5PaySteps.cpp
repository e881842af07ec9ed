#include "app/tour/H5PaySteps.h"

#include "screenparts/session/UserHelper.h"
#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "kernel/models/GameModel.h"
#include "gamedetail/H5PlayyingVC.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Url.h"
#include "platform/services/CashierAppStandIn.h"
#include "platform/ui/WebView.h"

#include <algorithm>
#include <string>

namespace ZenthoApp {

namespace {

    // Real seconds the page may take for the order, the payment and the result.
    constexpr double tourWxPayDeadline = 30;

    // The sample game "方块消消乐" in the player, loaded in the web engine; null without it.
    std::shared_ptr<H5PlayyingVC> tourWxPayPlayer(TourRunner& tour)
    {
        if (!tourHome(tour))
            return nullptr;
        Fnd::Url api = Fnd::Url::parse(Fnd::Config::shared().text("api.endpoint"));
        if (!api.isValid() || !api.host().starts_with("api."))
            return nullptr;
        auto game = GameModel::modelWithDict(Fnd::Json::object());
        game->game_type = 3;
        game->gamename = "方块消消乐";
        game->game_download_url = Fnd::Str(
            "https://h5." + api.host().substr(4) + (api.port() ? ":" + std::to_string(*api.port()) : "") + "/play/301/index.html");
        UserHelper::directDownload(game);
        auto player = tour.settle() ? tourTop<H5PlayyingVC>(tour) : nullptr;
        if (!player || !player->webView()->engine())
            return nullptr;
        auto web = player->webView();
        bool loaded = Fnd::RunLoop::main().runUntil(
            [&] { return !web->isNavigating() && web->title() == "方块消消乐"; }, tourWxPayDeadline);
        return loaded ? player : nullptr;
    }

    // The game's WeChat button: the page makes its order, the cashier app (installed for the
    // step) pays it and returns through the client's scheme, and the game shows the result.
    bool tourH5WxPay(TourRunner& tour)
    {
        auto player = tourWxPayPlayer(tour);
        if (!player)
            return false;
        auto& cashierApp = Svc::CashierAppStandIn::shared();
        cashierApp.install();
        auto web = player->webView();
        web->evaluateJavaScript("document.getElementById('wx-pay').click()");
        auto answered = [&] {
            const auto& scripts = web->evaluatedScripts();
            return std::any_of(scripts.begin(), scripts.end(),
                [](const std::string& script) { return script.starts_with("backtogame(") && script.find("\"type\":\"2\"") != std::string::npos; });
        };
        // The order and the payment go over the network in real time; the stand-in answers on
        // the tour's clock.
        for (int round = 0; round < 10 && !answered(); ++round) {
            Fnd::RunLoop::main().runUntil(answered, 3);
            if (!tour.settle())
                break;
        }
        cashierApp.uninstall();
        if (!answered())
            return false;
        // The game's result line drawn.
        std::uint64_t target = web->engineFrames() + 3;
        return Fnd::RunLoop::main().runUntil([&] { return web->engineFrames() >= target; }, tourWxPayDeadline);
    }

}

std::vector<TourStep> H5PaySteps::wxPay()
{
    return {
        { "h5-player-wxpay", tourH5WxPay },
    };
}

}
