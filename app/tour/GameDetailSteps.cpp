#include "app/tour/GameDetailSteps.h"

#include "screenparts/session/UserHelper.h"
#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "kernel/models/GameModel.h"
#include "gamedetail/BTGameDetailVC.h"
#include "gamedetail/H5GameDetailVC.h"
#include "gamedetail/H5PlayyingVC.h"
#include "screenparts/detail/ZFCustomControlView.h"
#include "gamedetail/ZKGameDetailVC.h"
#include "gamedetail/gifts/GiftDetailVC.h"
#include "kernel/models/GiftModel.h"
#include "gamedetail/gifts/GiftView.h"
#include "gamedetail/gifts/TaohaoSuccessView.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ZenthoApp {

namespace {

    // Real seconds the web engine may take to start and show the game.
    constexpr double tourWebDeadline = 30;

    // Real time until the web view has shown a few more pictures (the engine draws as the page
    // changes); true at once without the engine.
    bool tourWebPictures(UI::WebView& webView, int pictures)
    {
        if (!webView.engine())
            return true;
        std::uint64_t target = webView.engineFrames() + static_cast<std::uint64_t>(pictures);
        return Fnd::RunLoop::main().runUntil([&] { return webView.engineFrames() >= target; }, tourWebDeadline);
    }

    // The sample H5 game "方块消消乐" in the player, opened as a game list's download button
    // opens it: with the web engine, once the game has loaded and drawn.
    std::shared_ptr<H5PlayyingVC> tourOpenH5Player(TourRunner& tour)
    {
        if (!tourHome(tour))
            return nullptr;
        // The sandbox's H5 host stands beside its API host, on the same port.
        Fnd::Url api = Fnd::Url::parse(Fnd::Config::shared().text("api.endpoint"));
        if (!api.isValid() || !api.host().starts_with("api."))
            return nullptr;
        std::string root = "https://h5." + api.host().substr(4) + (api.port() ? ":" + std::to_string(*api.port()) : "");
        auto game = GameModel::modelWithDict(Fnd::Json::object());
        game->game_type = 3;
        game->gamename = "方块消消乐";
        game->game_download_url = Fnd::Str(root + "/play/301/index.html");
        UserHelper::directDownload(game);
        if (!tour.settle())
            return nullptr;
        auto player = tourTop<H5PlayyingVC>(tour);
        if (!player)
            return nullptr;
        auto webView = player->webView();
        if (webView->engine()
            && !Fnd::RunLoop::main().runUntil(
                [&] { return !webView->isLoading() && webView->title() == "方块消消乐"; }, tourWebDeadline))
            return nullptr;
        if (webView->title() != "方块消消乐" || !tourWebPictures(*webView, 3))
            return nullptr;
        return player;
    }

    bool tourH5Player(TourRunner& tour)
    {
        return tourOpenH5Player(tour) != nullptr;
    }

    // The game's Alipay button: the page makes its order, the player pays it through the Alipay
    // stand-in and gives the game the result, which the game shows.
    bool tourH5PlayerPaid(TourRunner& tour)
    {
        auto player = tourOpenH5Player(tour);
        if (!player)
            return false;
        auto webView = player->webView();
        if (!webView->engine())
            return false;
        webView->evaluateJavaScript("document.getElementById('ali-pay').click()");
        auto answered = [&] {
            const auto& scripts = webView->evaluatedScripts();
            return std::any_of(scripts.begin(), scripts.end(), [](const std::string& script) { return script.starts_with("backtogame("); });
        };
        // The order goes over the network in real time; the stand-in answers on the tour's clock.
        for (int round = 0; round < 10 && !answered(); ++round) {
            Fnd::RunLoop::main().runUntil(answered, 3);
            if (!tour.settle())
                return false;
        }
        return answered() && tourWebPictures(*webView, 3);
    }

    // The game detail page's video preview (星河战纪) with its controls shown.
    bool tourVideoPreview(TourRunner& tour)
    {
        auto page = tourGameDetail(tour, "101", 0);
        if (!page)
            return false;
        page->setupPlayer();
        auto controls = page->controlView;
        if (!controls || !tour.settle())
            return false;
        controls->videoTimeChanged(70, 75);
        controls->showControlViewWithAnimated(false);
        // Held for the picture: the bars would hide 2.5 s later.
        controls->cancelAutoFadeOutControlView();
        return controls->isShow;
    }

    // The reservation card of a game that grants a voucher, after the reserve button.
    bool tourReservationCard(TourRunner& tour)
    {
        if (!tourCloseGiftPopUps(tour))
            return false;
        auto page = tourGameDetail(tour, "104", 0, "0");
        return page && tour.tap(page->downBtn) && tour.settle() && page->m_SuccessTipView != nullptr;
    }

    // A recharge pack of the sample catalogue (星河战纪's 累充98元礼包) on its own screen, as the
    // gift tab opens it.
    bool tourGiftDetail(TourRunner& tour)
    {
        if (!tourBackToTabs(tour))
            return false;
        auto screen = GiftDetailVC::make();
        screen->setGiftModel(GiftModel::modelWithDict(Fnd::Json::object({ { "cardid", "1102" }, { "cardname", "累充98元礼包" },
            { "cardkucun", "290" }, { "card_type", 2 }, { "need_pay_type", 1 }, { "need_pay_total", "98" },
            { "need_pay_begin", "1709251200" }, { "need_pay_end", "1735660800" }, { "cardcontent", "钻石×3000、传说战舰碎片×10" },
            { "cardusage", "达到要求后联系客服领取" }, { "youxiaoqi", "活动期间有效" } })));
        return tourPush(tour, screen);
    }

    // A shared code drawn ("淘号") from an out-of-stock pack, as the gift list draws it: the
    // sandbox answers "randcard" and the pop-up shows the code.
    bool tourGiftPopUp(TourRunner& tour)
    {
        auto game = GameModel::modelWithDict(Fnd::Json::object({ { "gameid", "101" },
            { "cardlist", Fnd::Json::array({ Fnd::Json::object({ { "cardid", "1008" }, { "cardname", "星舰启航礼包" }, { "cardkucun", "0" },
                               { "card_type", 1 } }) }) } }));
        auto list = GiftView::make({ 0, 0, UI::Screen::main().width() - 32, 0 }, game);
        list->lqClick(1000);
        return tour.settle() && tour.find(TaohaoSuccessView::staticClassName());
    }

}

std::vector<TourStep> GameDetailSteps::player()
{
    return {
        // The H5 game player with a sample game, and the video preview's controls.
        { "h5-player", tourH5Player },
        { "h5-player-paid", tourH5PlayerPaid },
        { "video-preview", tourVideoPreview },
    };
}

std::vector<TourStep> GameDetailSteps::pages()
{
    return {
        { "detail-bt", [](TourRunner& tour) { return tourGameDetail(tour, "101", 0) != nullptr; } },
        { "detail-bt-activity", [](TourRunner& tour) { return tourGameDetail(tour, "101", 1) != nullptr; } },
        { "detail-bt-gifts", [](TourRunner& tour) { return tourGameDetail(tour, "101", 2) != nullptr; } },
        { "detail-discount", [](TourRunner& tour) { return tourGameDetail(tour, "201", 0) != nullptr; } },
        { "detail-discount-activity", [](TourRunner& tour) { return tourGameDetail(tour, "201", 1) != nullptr; } },
        { "detail-discount-gifts", [](TourRunner& tour) { return tourGameDetail(tour, "201", 2) != nullptr; } },
        { "detail-h5", [](TourRunner& tour) { return tourGameDetail(tour, "301", 0) != nullptr; } },
        { "detail-h5-activity", [](TourRunner& tour) { return tourGameDetail(tour, "301", 1) != nullptr; } },
        { "detail-h5-gifts", [](TourRunner& tour) { return tourGameDetail(tour, "301", 2) != nullptr; } },
        { "zk-detail", [](TourRunner& tour) { return tourTypeDetail<ZKGameDetailVC>(tour, "201"); } },
        { "h5-detail-page", [](TourRunner& tour) { return tourTypeDetail<H5GameDetailVC>(tour, "301"); } },
    };
}

std::vector<TourStep> GameDetailSteps::gifts()
{
    return {
        { "gift-detail", tourGiftDetail },
        { "gift-pop-up", tourGiftPopUp },
    };
}

std::vector<TourStep> GameDetailSteps::reservationCard()
{
    return {
        { "reservation-card", tourReservationCard },
    };
}

}
