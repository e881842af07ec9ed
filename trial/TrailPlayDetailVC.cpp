#include "trial/TrailPlayDetailVC.h"

#include "api/request/ApiFunc.h"
#include "core/models/GameModel.h"
#include "core/startup/TempData.h"
#include "core/util/ToolClass.h"
#include "install/DownView.h"
#include "install/InstallLink.h"
#include "install/InstallTexts.h"
#include "install/VipDownloadFlow.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

void TrailPlayDetailVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    downBtn = UI::Button::make({ 15, H - 60, W - 30, 44 });
    downBtn->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    downBtn->setTitleColor(Gfx::Color::whiteColor());
    downBtn->setTitle(Fnd::Str(InstallTexts::gameDetail(14)));
    std::weak_ptr<TrailPlayDetailVC> weak = sharedAs<TrailPlayDetailVC>();
    downBtn->addAction([weak] {
        if (auto self = weak.lock())
            self->downGame();
    }, UI::ControlEventTouchUpInside);
    view()->addSubview(downBtn);
}

void TrailPlayDetailVC::downGame()
{
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    auto game = GameModel::modelWithDict(gameDict);
    const std::string appType = ApiFunc::getAppType();
    if (game->client_type == 1 || game->is_ios_lost != 0 || (appType != "200" && appType != "201"))
        return;
    if (ApiFunc::isAppTypeVip()) {
        getDownloadInfo1();
        return;
    }
    if (!game->game_download_error.isNil() && !game->game_download_error.isEmpty()) {
        ToolClass::showMessage(game->game_download_error);
        return;
    }
    auto navigation = navigationController();
    if (!InstallLink::loadHidden(game->game_download_url.utf8(), view(), "trial task"))
        return;
    if (navigation)
        navigation->view()->addSubview(DownView::make(navigation->view()->bounds(), game));
}

void TrailPlayDetailVC::getDownloadInfo1()
{
    auto carrier = VipDownloadFlow::screenCarrier(*this, VipDownloadFlow::Variant::Game,
        Fnd::Str(ToolClass::dataChangeString(gameDict["gameid"])));
    carrier.queues = false;
    carrier.downBtn = downBtn;
    carrier.okTitle = Fnd::Str(InstallTexts::gameDetail(14));
    VipDownloadFlow::getDownloadInfo1(std::move(carrier));
}
