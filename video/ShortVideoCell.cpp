/*
 * Binds one game to a full-page video view and lets notifications decide whether that page plays.
 * The factory registers for the tab's play-state notification and builds the page with a
 * placeholder clip; `setGameModel` then gives it a row index and the game's URL. A notification
 * whose index matches the row starts or resumes the page, and others pause it and unload its clip.
 * Actions coming back from the page go on to the cell's weakly held delegate, if there is one.
 */
#include "video/ShortVideoCell.h"

#include "kernel/models/GameModel.h"
#include "kernel/util/VideoHost.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "video/ShortVideoCellDelegate.h"
#include "video/ShortVideoView.h"

#include <cstdlib>

namespace {

// The page height: the screen less the tab bar.
double shortVideoPageHeight()
{
    // A status bar higher than 20 points marks a screen whose tab bar takes 83 points instead of
    // 49. A screen 812 high with a 44-point status bar leaves 729; one 667 high with 20 leaves
    // 618.
    auto& screen = UI::Screen::main();
    return screen.height() - (screen.statusBarHeight() > 20 ? 83 : 49);
}

}

std::shared_ptr<ShortVideoCell> ShortVideoCell::make(
    const std::string& identifier, const std::shared_ptr<UI::ViewController>& controller)
{
    auto cell = UI::TableViewCell::makeCell<ShortVideoCell>(UI::TableViewCellStyle::Default, identifier);
    cell->contentView()->setBackgroundColor(Gfx::Color::black());
    std::weak_ptr<ShortVideoCell> weakCell = cell;
    Fnd::NotificationCenter::defaultCenter().addObserver(weakCell, playStateNotification, nullptr,
        [raw = cell.get()](const Fnd::Notification& notification) { raw->videoPlayState(notification); });
    // The other methods use `m_videoV` unchecked, so a cell has to be built through `make`, which
    // creates it here.
    cell->initSubview(controller);
    return cell;
}

void ShortVideoCell::initSubview(const std::shared_ptr<UI::ViewController>& controller)
{
    m_controller = controller;
    m_videoV = ShortVideoView::make(Gfx::Rect { 0, 0, UI::Screen::main().width(), shortVideoPageHeight() });
    m_videoV->delegate = std::static_pointer_cast<ShortVideoCell>(sharedView());
    // The placeholder stands in until `setGameModel` or `videoPlay` hands over the row's own URL.
    m_videoV->setURL(VideoHost::placeholderVideoURL(), controller);
    m_videoV->playOrStop()->setHidden(false);
    contentView()->addSubview(m_videoV);
}

void ShortVideoCell::setGameModel(const std::shared_ptr<GameModel>& game, int index, int)
{
    m_indexNum = index;
    m_gameModel = game;
    m_videoV->setModel(game);
    // A page that is already playing keeps its clip when the row is bound again, and nothing is
    // laid over it. An idle page gets the new URL and shows its first picture.
    if (m_videoV->isPlay()) {
        m_videoV->playOrStop()->setHidden(true);
        m_videoV->firstPic()->setHidden(true);
        return;
    }
    m_videoV->updateURL(game ? game->video_url : Fnd::Str());
    m_videoV->firstPic()->setHidden(false);
}

void ShortVideoCell::updateDate(const std::shared_ptr<GameModel>& game)
{
    m_gameModel = game;
    m_videoV->updateDate(game);
}

void ShortVideoCell::videoPlayState(const Fnd::Notification& notification)
{
    const std::string state = notification.userInfo["playState"].text();
    // Text that is no number reads as 0, so a missing index counts as the first row. For "play"
    // with "3", row 3 plays and the other bound rows fall through to `videoPause`, which is how
    // the former page stops.
    const int index = std::atoi(notification.userInfo["playIndex"].text().c_str());
    if (state == "play" && index == m_indexNum)
        videoPlay();
    else if (state == "compelPlay" && index == m_indexNum)
        compelPlay();
    else
        videoPause();
}

void ShortVideoCell::videoPlay()
{
    m_videoV->setIsPlay(true);
    // The URL is given again because `videoPause` unloads the clip.
    m_videoV->updateURL(m_gameModel ? m_gameModel->video_url : Fnd::Str());
    m_videoV->delayVideoAutoPlay();
    m_videoV->playOrStop()->setHidden(true);
}

void ShortVideoCell::compelPlay()
{
    // Plays at once, without the delay and without handing over a URL; the player goes on with the
    // one it last got.
    m_videoV->avplayer()->play();
    m_videoV->setIsPlay(true);
    m_videoV->playOrStop()->setHidden(true);
    m_videoV->firstPic()->setHidden(true);
}

void ShortVideoCell::videoPause()
{
    // Button and picture come back just when a playing page stops. A page already paused skips
    // this and merely unloads, so repeated pauses do no harm.
    if (m_videoV->isPlay()) {
        m_videoV->avplayer()->pause();
        m_videoV->setIsPlay(false);
        m_videoV->playOrStop()->setHidden(false);
        m_videoV->firstPic()->setHidden(false);
    }
    // Off show (another page, or the tab or the application gone): the clip is let go of, and
    // loaded again from where it was when the page plays.
    m_videoV->avplayer()->unload();
}

// The page's argument is dropped for the row's own game, which `updateDate` keeps current; the
// coupon, like and share actions do the same.
void ShortVideoCell::game_tosGameDetailVC(const std::shared_ptr<GameModel>&)
{
    if (auto host = delegate.lock())
        host->game_tosGameDetailVC(m_gameModel);
}

void ShortVideoCell::getCoupon(std::int32_t slot, const std::shared_ptr<GameModel>&)
{
    if (auto host = delegate.lock())
        host->getCoupon(slot, m_gameModel);
}

void ShortVideoCell::toCouponArrow(const std::shared_ptr<GameModel>&)
{
    if (auto host = delegate.lock())
        host->toCouponArrow(m_gameModel);
}

void ShortVideoCell::videoLike(const std::shared_ptr<GameModel>&, std::int32_t type)
{
    if (auto host = delegate.lock())
        host->videoLike(m_gameModel, type);
}

// Unlike its neighbours, this passes on the game it was given.
void ShortVideoCell::videoComment(const std::shared_ptr<GameModel>& game)
{
    if (auto host = delegate.lock())
        host->videoComment(game);
}

void ShortVideoCell::videoShare(const std::shared_ptr<GameModel>&, const std::shared_ptr<const Gfx::Image>& image)
{
    if (auto host = delegate.lock())
        host->videoShare(m_gameModel, image);
}

// Reports the page's play state to the delegate; it does not start the clip as the overload
// without arguments does.
void ShortVideoCell::videoPlay(bool play)
{
    if (auto host = delegate.lock())
        host->videoPlay(play);
}
