/*
 * Gives the H5 page's main button its title and its tap, which passes three guards before it
 * collects the game and opens the player.
 */
#include "gamedetail/H5GameDetailVC.h"

#include "kernel/models/GameModel.h"
#include "kernel/startup/TempData.h"
#include "screenparts/detail/DetailPageParts.h"
#include "gamedetail/H5PlayyingVC.h"

Fnd::Str H5GameDetailVC::downTitle(const GameModel&) const
{
    return DetailPageParts::homeText(15, "开始玩");
}

void H5GameDetailVC::downGame()
{
    if (!gameModel)
        return;
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    if (gameModel->game_download_error != "") {
        DetailPageParts::toast(gameModel->game_download_error);
        return;
    }
    collectGame(1);
    // The game's address as the record gives it: the player adds nothing to it.
    auto player = H5PlayyingVC::make();
    // Set before the push: the player loads its address once, in viewDidLoad.
    player->setGameUrl(gameModel->game_download_url);
    pushScreen(player);
}
