/*
 * Plays one game's video in forced landscape full screen and leaves again by the control view's
 * back button. `viewDidLoad` builds the player over the key window, feeds it the game's URL and
 * title and enters full screen; `backClick` undoes this. The appear and disappear methods hide and
 * restore the navigation bar and tell the player whether the screen is on show. The answers to the
 * system about rotation and the status bar come from the player's state, with false until there is
 * a player.
 */
#include "video/PlayFullVideoVC.h"

#include "kernel/models/GameModel.h"
#include "kernel/startup/AppDelegate.h"
#include "screenparts/detail/ZFCustomControlView.h"
#include "platform/services/VideoPlayerController.h"
#include "platform/services/VideoPlayerManager.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

constexpr unsigned landscape = AppDelegate::OrientationLandscapeLeft | AppDelegate::OrientationLandscapeRight;
// The landscape full-screen mode of the component.
constexpr int landscapeFullScreenMode = 1;

}

const std::shared_ptr<ZFCustomControlView>& PlayFullVideoVC::controlView()
{
    if (!m_controlView)
        m_controlView = ZFCustomControlView::make();
    return m_controlView;
}

void PlayFullVideoVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(Gfx::Color::black());
    // This screen owns the control view, which owns the callback; a strong capture would close a
    // cycle and neither would be freed.
    std::weak_ptr<PlayFullVideoVC> weak = sharedAs<PlayFullVideoVC>();
    controlView()->backBtnClickCallback = [weak] {
        if (auto self = weak.lock())
            self->backClick();
    };
    auto manager = Svc::VideoPlayerManager::make();
    player = Svc::VideoPlayerController::make(manager, UI::Screen::main().keyWindow());
    // A missing game gives a nil URL here and a nil title below, so the screen still opens with
    // its back button wired.
    player->setAssetURL(gameModel ? gameModel->video_url : Fnd::Str());
    player->currentPlayerManager()->setMuted(true);
    // Attached first, so that the title's full-screen mode reaches the player.
    player->setControlView(controlView());
    controlView()->showTitle(gameModel ? gameModel->gamename : Fnd::Str(), Fnd::Str(), landscapeFullScreenMode);
    // The orientations are set before entering full screen, so that the change is made under the
    // landscape limit.
    player->setSupportedFullScreenOrientations(landscape);
    player->enterFullScreen(true, false);
}

void PlayFullVideoVC::backClick()
{
    // The player is null until `viewDidLoad` has run; the pop goes ahead without it.
    if (player) {
        player->enterFullScreen(false, false);
        player->stop();
    }
    if (auto navigation = navigationController())
        navigation->popViewController(false);
}

void PlayFullVideoVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
    if (player)
        player->setViewControllerDisappear(false);
}

void PlayFullVideoVC::viewWillDisappear(bool animated)
{
    BaseVC::viewWillDisappear(animated);
    // The bar is shown again here because it belongs to the navigation controller, which the next
    // screen shares.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
    if (player)
        player->setViewControllerDisappear(true);
}

unsigned PlayFullVideoVC::supportedInterfaceOrientations() const { return landscape; }

unsigned PlayFullVideoVC::preferredInterfaceOrientationForPresentation() const { return AppDelegate::OrientationLandscapeRight; }

bool PlayFullVideoVC::shouldAutorotate() const { return player && player->shouldAutorotate(); }

bool PlayFullVideoVC::prefersStatusBarHidden() const { return player && player->isStatusBarHidden(); }

bool PlayFullVideoVC::prefersLightStatusBar() const { return player && player->isFullScreen(); }
