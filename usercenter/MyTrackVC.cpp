/*
 * Supplies the title, table frame and request for a list screen whose other work is done by its
 * base class.
 */
#include "usercenter/MyTrackVC.h"

#include "api/facades/CommunityApi.h"
#include "screenparts/views/DetailTexts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

void MyTrackVC::viewDidLoad()
{
    MyGameListVC::viewDidLoad();
    setTitle(Fnd::Str(DetailTexts::userCenter(435)));
    gameAry.clear();
    auto& screen = UI::Screen::main();
    const double top = screen.statusBarHeight() + 44;
    makeGameTable(Gfx::Rect { 0, top, screen.width(), screen.height() - top });
    // The table must exist before this first request, and user_id must be set before the view
    // loads, because request reads it.
    getMyGameList();
}

void MyTrackVC::loginSuccess() { refreshFirstPage(); }

void MyTrackVC::loginFail()
{
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

void MyTrackVC::request(std::int32_t page, Reply success, Reply login, Failure failure)
{
    CommunityApi::getMyTrackList(user_id, page, std::move(success), std::move(login), std::move(failure));
}
