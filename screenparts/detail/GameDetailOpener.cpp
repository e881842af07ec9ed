/*
 * Opens the game of a list row by building its detail screen from the game's id and pushing it;
 * without a navigation controller nothing shows.
 */
#include "screenparts/detail/GameDetailOpener.h"

#include "kernel/base/BaseVC.h"
#include "kernel/models/GameModel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "screenparts/router/ScreenOpeners.h"

void GameDetailOpener::openRow(UI::ViewController& page, const std::vector<std::shared_ptr<GameModel>>& games, std::int64_t row)
{
    // The negative test must precede the cast, which would turn -1 into a huge index.
    if (row < 0 || static_cast<std::size_t>(row) >= games.size() || !games[static_cast<std::size_t>(row)])
        return;
    auto detail = MAKE_SCREEN(gameDetail, games[static_cast<std::size_t>(row)]->gameid);
    if (!detail)
        return;
    if (auto navigation = page.navigationController())
        navigation->pushViewController(detail, true);
}
