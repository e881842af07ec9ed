/*
 * Decides what a game's download button does and carries it out. directDownload checks login
 * first, then sends H5 games to a full-screen player and other games through a series of refusals
 * to installGame. Both routes need a container taken from the visible screen and quietly show
 * nothing when there is none. Addresses are checked against PlatformHosts before the session is
 * attached or an install link is loaded.
 */
#include "screenparts/session/UserHelper.h"

#include "api/transport/PlatformHosts.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseVC.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/install/DownView.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "screenparts/router/ScreenOpeners.h"

namespace {

// The tab bar controller of the visible screen, else its navigation controller; null when
// it has neither.
std::shared_ptr<UI::ViewController> userHelperDownloadContainer()
{
    auto visible = ToolClass::getCurrentViewController();
    if (!visible)
        return nullptr;
    // The tab bar controller is preferred so that what is shown covers the whole tabbed screen,
    // not just one tab's content.
    if (auto tabBar = visible->tabBarController())
        return tabBar;
    return visible->navigationController();
}

// The piece must not be empty: find would keep matching at the same place and the loop would not
// end.
void userHelperRemoveAll(std::string& text, std::string_view piece)
{
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at))
        text.erase(at, piece.size());
}

std::string userHelperGameDetailText(std::size_t index)
{
    // A missing table or a short one gives an empty text, so callers may pass a fixed index
    // without checking.
    const auto& table = LanguageManage::shared().gameDetailTextData;
    if (!table || index >= table->size())
        return {};
    return (*table)[index];
}

}

std::string UserHelper::h5PlayAddress(const Fnd::Str& downloadUrl, const Fnd::Str& token, int uid)
{
    // The session goes only to the platform's own hosts, over https.
    if (!PlatformHosts::isPlatformURL(downloadUrl.utf8())) {
        Fnd::log("UserHelper: an H5 game off the platform's https hosts opens without the session");
        return downloadUrl.utf8();
    }
    // Appending comes before the removal because the added "&" completes an empty "uid=" at the
    // end of the address. With token ab and uid 7, "game?token=&uid=" grows to
    // "game?token=&uid=&token=ab&uid=7" and shrinks to "game?token=ab&uid=7". Encoding the token
    // keeps a "&" inside it from splitting the query.
    std::string address = Fnd::format("%@&token=%@&uid=%d", downloadUrl, Fnd::Url::percentEncode(token.utf8()), uid);
    userHelperRemoveAll(address, "token=&");
    userHelperRemoveAll(address, "uid=&");
    return address;
}

void UserHelper::directDownload(std::shared_ptr<GameModel> game)
{
    if (!game)
        return;
    auto user = TempData::getuserdata();
    // With unlogin_download_open at "1" the method goes on without a user, so user may be null
    // from here on.
    if (!user && AppDelegate::shared().unlogin_download_open != "1") {
        to_login();
        return;
    }
    if (game->game_type == 3) {
        // Asked again because the player's address needs the token and uid, even where downloads
        // without login are open.
        if (!user) {
            to_login();
            return;
        }
        if (Fnd::isValidText(game->game_download_error)) {
            ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(game->game_download_error)));
            return;
        }
        auto player = MAKE_SCREEN(h5Player, Fnd::Str(h5PlayAddress(game->game_download_url, user->token, user->uid)));
        if (!player)
            return;
        player->backFlag = "1";
        player->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
        if (auto container = userHelperDownloadContainer())
            container->presentViewController(player, true);
        return;
    }
    // The order of the refusals decides which toast appears: client_type first, then is_ios_lost,
    // and the game's own error text only when neither applies.
    if (game->client_type == 1) {
        ToolClass::showMessage(Fnd::Str(userHelperGameDetailText(16)));
        return;
    }
    if (game->is_ios_lost != 0) {
        ToolClass::showMessage(Fnd::Str(userHelperGameDetailText(17)));
        return;
    }
    if (Fnd::isValidText(game->game_download_error)) {
        ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(game->game_download_error)));
        return;
    }
    installGame(std::move(game));
}

void UserHelper::installGame(std::shared_ptr<GameModel> game)
{
    if (!game)
        return;
    auto container = userHelperDownloadContainer();
    if (!container)
        return;
    std::string link = game->game_download_url.utf8();
    // Checked before anything is added to the screen, so a refused link leaves no help pop-up
    // behind.
    if (!PlatformHosts::isAcceptedInstallLink(link)) {
        Fnd::log("UserHelper: refused an install link off the platform's hosts");
        return;
    }
    auto& screen = UI::Screen::main();
    container->view()->addSubview(DownView::make({ 0, 0, screen.width(), screen.height() }, game));
    // Made without a frame, as it only has to load the link; adding it to the container's view
    // keeps it in place after this method returns.
    auto loader = UI::WebView::make();
    loader->loadRequest(link);
    container->view()->addSubview(loader);
}
