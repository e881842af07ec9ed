// Where the recommend page's taps lead, the voucher claim and the dormant video set-up.
#include "home/CommendGameVC.h"

#include "activities/Give648VC.h"
#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "catalogue/GameTypeClassifyVC.h"
#include "catalogue/ReserveGameVC.h"
#include "catalogue/SearchVC.h"
#include "channels/ZKLimitTimeVC.h"
#include "kernel/models/GameModel.h"
#include "kernel/models/GoodsModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "discover/GameCollectNewGameVC.h"
#include "discover/GameStrategyVC.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/VideoPlainControlView.h"
#include "platform/services/VideoPlayerController.h"
#include "platform/services/VideoPlayerManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "rebate/ApplyGameVC.h"
#include "tasks/ZRTaskCenterVC.h"
#include "trade/TradeGoodsDetailVC.h"
#include "trade/TradeVC.h"
#include "trial/TrailPlayDetailVC.h"
#include "trial/TrailPlayVC.h"
#include "kernel/models/TrialModel.h"
#include "vip/VipSystemVC.h"
#include "welfare/GoodVoucherVC.h"

// Screens built in this file reach the navigation stack through here. Without a navigation
// controller the call does nothing, so the tap has no effect and the caller is not told.
void CommendGameVC::pushScreen(const std::shared_ptr<UI::ViewController>& screen)
{
    if (auto navigation = navigationController())
        navigation->pushViewController(screen, true);
}

// Returns true when user data is stored; otherwise it calls to_login and returns false. The
// callers then drop the tap: the wanted screen is not remembered here, so the user has to tap
// again after logging in.
bool CommendGameVC::loggedIn()
{
    if (TempData::getuserdata())
        return true;
    to_login();
    return false;
}

// Entries run from 1 to 9 and other numbers do nothing. Entries 3, 5, 7 and 9 pass through
// loggedIn first, while 1, 2, 4, 6 and 8 push their screen without that check.
void CommendGameVC::menuTapped(int entry)
{
    switch (entry) {
    case 1: to_reserve(); break;
    case 2: toNewHelpMoreGame(); break;
    case 3: to_vipSystemVC(); break;
    case 4: to_ZKLimitTimeVC(); break;
    case 5: to_goodVoucherVC(); break;
    case 6: to_tradeVC(); break;
    case 7: to_taskCenter(); break;
    case 8: to_give648(); break;
    case 9: to_ApplyGame(); break;
    default: break;
    }
}

void CommendGameVC::to_reserve() { pushScreen(ReserveGameVC::make()); }

void CommendGameVC::toNewHelpMoreGame()
{
    auto screen = GameCollectNewGameVC::make();
    screen->setGameArray(m_newHelpArray);
    // As delegate, this page can be called back through gameCollectNewGameVCGetCouponSuccess,
    // which fetches its data again. Games and delegate are both set before the push, so the screen
    // has them when it appears.
    screen->delegate = weakAs<CommendGameVC>();
    pushScreen(screen);
}

void CommendGameVC::to_vipSystemVC()
{
    if (loggedIn())
        pushScreen(VipSystemVC::make());
}

void CommendGameVC::to_ZKLimitTimeVC() { pushScreen(ZKLimitTimeVC::make()); }

void CommendGameVC::to_goodVoucherVC()
{
    if (loggedIn())
        pushScreen(GoodVoucherVC::make());
}

void CommendGameVC::to_tradeVC() { pushScreen(TradeVC::make()); }

void CommendGameVC::to_taskCenter()
{
    if (loggedIn())
        pushScreen(ZRTaskCenterVC::make());
}

void CommendGameVC::to_give648() { pushScreen(Give648VC::make()); }

void CommendGameVC::to_ApplyGame()
{
    if (loggedIn())
        pushScreen(ApplyGameVC::make());
}

void CommendGameVC::recommendGenreClick(const UI::Button& sender)
{
    // A tile's tag is genreTileTag plus its position, so genreTileTag + 2 gives index 2. Both
    // bounds are tested while the index is still signed; a tag below the base or past the current
    // list is ignored.
    int index = sender.tag() - genreTileTag;
    if (index < 0 || index >= static_cast<int>(m_recommendAry.size()))
        return;
    auto screen = GameTypeClassifyVC::make();
    screen->input = 1;
    screen->classifyIndex = Fnd::Str(ToolClass::dataChangeString(m_recommendAry[static_cast<std::size_t>(index)]["genre_id"]));
    screen->isShowFullScreen = true;
    pushScreen(screen);
}

void CommendGameVC::festivalClick()
{
    Fnd::Json festival = TempData::getFestivalData();
    // A null or missing page_type becomes an empty string without going through dataChangeString.
    // The jump is still made, and param is handed over as it came.
    Fnd::Str type = festival["page_type"].isNullOrMissing() ? Fnd::Str() : Fnd::Str(ToolClass::dataChangeString(festival["page_type"]));
    JumpToAppointVC::jumpToAppointVC(type, festival["param"], "");
}

void CommendGameVC::toMoreGame(const Fnd::Str& genreId)
{
    auto screen = GameTypeClassifyVC::make();
    screen->input = 1;
    screen->classifyIndex = genreId;
    pushScreen(screen);
}

void CommendGameVC::toGameStrategyVC()
{
    if (loggedIn())
        pushScreen(GameStrategyVC::make());
}

void CommendGameVC::game_toGameDetailVC(const std::shared_ptr<GameModel>& game)
{
    if (!game)
        return;
    auto screen = BTGameDetailVC::make();
    screen->gameid = game->gameid;
    pushScreen(screen);
}

// The record picks the destination here: page_type and param go to the router, where
// game_toGameDetailVC would open the detail page for gameid. A null record is ignored in both.
void CommendGameVC::game_toActJump(const std::shared_ptr<GameModel>& game)
{
    if (game)
        JumpToAppointVC::jumpToAppointVC(game->page_type, game->param, "");
}

void CommendGameVC::game_toTradeDetailVC(const std::shared_ptr<GoodsModel>& goods)
{
    if (!goods)
        return;
    auto screen = TradeGoodsDetailVC::make();
    screen->gid = goods->gid;
    screen->goods_pic = goods->goods_pic;
    pushScreen(screen);
    // The screen stores this handler, so it holds the page weakly and does not keep it alive.
    // Setting it after the push works because the local pointer still refers to the pushed object.
    // When a purchase is reported, the page fetches its data again.
    std::weak_ptr<CommendGameVC> weak = sharedAs<CommendGameVC>();
    screen->buySuccess = [weak] {
        if (auto self = weak.lock())
            self->getAllData();
    };
}

// Serves two collection views, told apart by address. The bounds test is part of each condition,
// so an index past the end of its list reaches the final else and nothing opens. A trade item
// selected this way leads to its game's page, not to the listing as in game_toTradeDetailVC.
void CommendGameVC::didSelectItemAtIndexPath(UI::CollectionView& view, const UI::IndexPath& indexPath)
{
    auto index = static_cast<std::size_t>(indexPath.item());
    Fnd::Str gameid;
    if (&view == willPlayCollectView.get() && index < willPlayGameAry.size())
        gameid = willPlayGameAry[index]->gameid;
    else if (&view == m_tradeCollectView.get() && index < m_tradeArray.size())
        gameid = m_tradeArray[index]->gameid;
    else
        return;
    auto screen = BTGameDetailVC::make();
    screen->gameid = gameid;
    pushScreen(screen);
}

void CommendGameVC::trailPlayList() { pushScreen(TrailPlayVC::make()); }

void CommendGameVC::trailPlayDetail(const std::shared_ptr<TrialModel>& trial)
{
    if (!trial)
        return;
    auto screen = TrailPlayDetailVC::make();
    screen->tid = trial->tid;
    pushScreen(screen);
}

void CommendGameVC::gameCollectNewGameVCGetCouponSuccess() { getAllData(); }

// Claims a voucher and sorts the outcome over three callbacks: a reply with its own state, a
// second one that leads to the login, and an HTTP error, which is dropped silently. The first two
// hold the page weakly, since it may be gone before the answer arrives.
void CommendGameVC::cell_getCoupon(std::int32_t couponId)
{
    std::weak_ptr<CommendGameVC> weak = sharedAs<CommendGameVC>();
    GameApi::getGameVoucher(couponId,
        [weak](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            // The type is tested before text() is read, so a state that is not text counts as a
            // refusal. On "ok" the page is refreshed before the success notification goes out.
            if (reply["state"].isText() && reply["state"].text() == "ok") {
                self->getAllData();
                Fnd::NotificationCenter::defaultCenter().post("ShowGetCouponSuccessView", nullptr,
                    Fnd::Json::object({ { "state", "0" } }));
                return;
            }
            std::string msg = ToolClass::dataChangeString(reply["msg"]);
            // This refusal sends the user to the "user_cert" destination and returns, so there is
            // neither a message nor a refresh.
            if (msg == "no_idcard") {
                JumpToAppointVC::jumpToAppointVC("user_cert", Fnd::Json::missing(), "");
                return;
            }
            // Only real text is shown: a numeric msg such as 5, an empty one or the literal
            // "(null)" is skipped. The refresh below runs in either case.
            if (reply["msg"].isText() && !msg.empty() && msg != "(null)")
                ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(Fnd::Str(msg)));
            self->getAllData();
        },
        [weak](const Fnd::Json&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

// --- Handlers that nothing on the page calls.

void CommendGameVC::to_hot()
{
    // Together with to_new this switches showType between 1 and 2; another value is left as it is
    // by both.
    if (showType == 2)
        showType = 1;
}

void CommendGameVC::to_new()
{
    if (showType == 1)
        showType = 2;
}

void CommendGameVC::to_game()
{
    auto screen = GameTypeClassifyVC::make();
    screen->classifyShow = 1;
    screen->input = 1;
    pushScreen(screen);
}

void CommendGameVC::to_search()
{
    auto screen = SearchVC::make();
    screen->setSearchType("game");
    pushScreen(screen);
}

void CommendGameVC::to_classify()
{
    auto screen = GameTypeClassifyVC::make();
    screen->input = 1;
    pushScreen(screen);
}

void CommendGameVC::to_insertScreen()
{
    const auto& record = m_insertScreenGameModel[0];
    // A null record still goes to the router, with an empty type and a missing param in place of
    // its fields.
    JumpToAppointVC::jumpToAppointVC(record ? record->page_type : Fnd::Str(), record ? record->param : Fnd::Json::missing(), "");
}

void CommendGameVC::to_exclusiveAct() { to_insertScreen(); }

// --- The video player: set up only when asked; nothing asks today.

void CommendGameVC::setVideo()
{
    // The manager must exist before the controller built on it, and the controller before its
    // settings.
    playerManager = Svc::VideoPlayerManager::make();
    player = Svc::VideoPlayerController::make(playerManager, gameTable);
    player->setControlView(Svc::VideoPlainControlView::make());
    player->setAutoPlayOnMobileNetwork(false);
    player->setShouldAutoPlay(false);
    playerManager->setMuted(true);
    // The player stores the closure below, so capturing a strong pointer would make it own itself
    // and never be freed.
    std::weak_ptr<Svc::VideoPlayerController> weakPlayer = player;
    player->playerDidToEnd = [weakPlayer] {
        if (auto current = weakPlayer.lock())
            current->stop();
    };
}

bool CommendGameVC::shouldAutorotate() const { return false; }

unsigned CommendGameVC::supportedInterfaceOrientations() const
{
    // The null test comes first because player is empty until it has been set up; until then the
    // answer is portrait. In full screen the two landscape bits are combined into one mask.
    if (player && player->isFullScreen())
        return AppDelegate::OrientationLandscapeLeft | AppDelegate::OrientationLandscapeRight;
    return AppDelegate::OrientationPortrait;
}

bool CommendGameVC::prefersLightStatusBar() const { return player && player->isFullScreen(); }

bool CommendGameVC::prefersStatusBarHidden() const { return false; }
