#pragma once

#include "platform/foundation/Str.h"
#include "platform/services/VideoPlayerManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Fnd {
class Timer;
}

namespace UI {
class GestureRecognizer;
class View;
}

namespace Svc {

// The video player component's controller: it puts its manager's view into a container view
// with the control view over it, passes the manager's reports on (to the control view and
// to the blocks below), decides auto-play by the network (the reachability stand-in) and
// keeps the full-screen flag, an optional playlist and whether its page is on screen. The
// container takes touches while a player is in it, whatever view it is (an image view turns
// them off), so the taps and the control view's buttons arrive; it gets its own setting back
// when its last player goes.
class VideoPlayerController : public std::enable_shared_from_this<VideoPlayerController> {
public:
    static std::shared_ptr<VideoPlayerController> make(
        std::shared_ptr<VideoPlayerManager> manager, const std::shared_ptr<UI::View>& containerView);
    ~VideoPlayerController();
    VideoPlayerController(const VideoPlayerController&) = delete;
    VideoPlayerController& operator=(const VideoPlayerController&) = delete;

    const std::shared_ptr<VideoPlayerManager>& currentPlayerManager() const { return m_manager; }
    std::shared_ptr<UI::View> containerView() const { return m_container.lock(); }

    // A view that also derives from VideoControlLayer; it is laid over the video.
    void setControlView(const std::shared_ptr<UI::View>& view);
    std::shared_ptr<UI::View> controlView() const { return m_controlView; }
    // Fits the video and control views to where they are shown again (after its frame
    // changed; the window's turns are followed by the controller itself).
    void layoutPlayerViews();
    // Where the video and the control view are: the key window while full screen, else the
    // container.
    std::shared_ptr<UI::View> playerHost() const;

    // The network status as the component names it: "WiFi", "WWAN", "NotReachable", "Unknown".
    static std::string networkStatusText();

    bool shouldAutoPlay() const { return m_shouldAutoPlay; }
    void setShouldAutoPlay(bool value) { m_shouldAutoPlay = value; }
    // Whether auto-play also starts on a mobile network (NO at start).
    bool autoPlayOnMobileNetwork() const { return m_autoPlayOnMobileNetwork; }
    void setAutoPlayOnMobileNetwork(bool value) { m_autoPlayOnMobileNetwork = value; }
    // Whether the application resigning active pauses the video (YES at start).
    void setPauseWhenAppResignActive(bool value) { m_pauseWhenAppResignActive = value; }

    // Sets the manager's address; plays when auto-play applies (shouldAutoPlay, and Wi-Fi or
    // autoPlayOnMobileNetwork).
    void setAssetURL(const Fnd::Str& url);
    // A playlist: setAssetURLs then playTheIndex / playTheNext.
    void setAssetURLs(std::vector<Fnd::Str> urls) { m_assetURLs = std::move(urls); }
    int currentPlayIndex() const { return m_currentPlayIndex; }
    void playTheIndex(int index);
    // The next address of the playlist; nothing without one or at its end.
    void playTheNext();
    // Whether the current address is the last of a playlist (NO without one).
    bool isLastAssetURL() const;
    // Stops and lets go of the clip (the decoder's memory is freed).
    void stop();

    bool isFullScreen() const { return m_fullScreen; }
    // Full screen: the video and the control view leave the container for the top of the key
    // window and fill it, and the window is asked again for its orientation (a page that
    // allows landscape only while its player is full screen turns it); leaving puts them back
    // in the container, as they were. Tells the control layer the orientation turns (will
    // and did change) around the flag.
    void enterFullScreen(bool fullScreen, bool animated);
    // The small floating window (the component shows none: always NO).
    bool isSmallFloatViewShow() const { return false; }
    // The orientation handler's full-screen mode (0 automatic, 1 landscape, 2 portrait).
    int fullScreenMode() const { return m_fullScreenMode; }
    void setFullScreenMode(int mode) { m_fullScreenMode = mode; }
    // The orientations full screen turns between (a mask of the application's orientation
    // bits; 0: every one the application allows).
    unsigned supportedFullScreenOrientations() const { return m_fullScreenOrientations; }
    void setSupportedFullScreenOrientations(unsigned mask) { m_fullScreenOrientations = mask; }
    // The component turns the screen itself: the system never rotates its page.
    bool shouldAutorotate() const { return false; }
    bool isStatusBarHidden() const { return m_statusBarHidden; }
    void setStatusBarHidden(bool hidden) { m_statusBarHidden = hidden; }

    // The page holding the player went off screen (pauses) or came back.
    void setViewControllerDisappear(bool disappeared);

    // Reports, after the control view has heard of them.
    std::function<void(VideoPlayerManager::PlayState)> playerPlayStateChanged;
    std::function<void(VideoPlayerManager::LoadState)> playerLoadStateChanged;
    std::function<void(double current, double total)> playerPlayTimeChanged;
    std::function<void()> playerDidToEnd;

private:
    VideoPlayerController(std::shared_ptr<VideoPlayerManager> manager, const std::shared_ptr<UI::View>& containerView);
    void attach();
    void addGestures();
    void cancelPendingSingleTap();
    // Puts the video, the control view and the taps where they are shown now.
    void placePlayerViews();
    bool autoPlayApplies() const;

    std::shared_ptr<VideoPlayerManager> m_manager;
    std::weak_ptr<UI::View> m_container;
    std::shared_ptr<UI::View> m_controlView;
    std::vector<Fnd::Str> m_assetURLs;
    int m_currentPlayIndex { -1 };
    bool m_shouldAutoPlay { true };
    bool m_autoPlayOnMobileNetwork { false };
    bool m_pauseWhenAppResignActive { true };
    bool m_fullScreen { false };
    int m_fullScreenMode { 0 };
    unsigned m_fullScreenOrientations { 0 };
    bool m_statusBarHidden { false };
    // The delegates of the tap recognizers on the container (recognizers hold them weakly).
    std::shared_ptr<void> m_singleGate;
    std::shared_ptr<void> m_doubleGate;
    // The single and double taps on the container.
    std::vector<std::shared_ptr<UI::GestureRecognizer>> m_tapRecognizers;
    // A single tap waiting to see whether a second one makes it a double tap.
    std::shared_ptr<Fnd::Timer> m_pendingSingleTap;
    // The view the taps are on (the container, or the key window while full screen).
    std::weak_ptr<UI::View> m_tapHost;
    // The key window while full screen.
    std::weak_ptr<UI::View> m_fullScreenHost;
    std::shared_ptr<int> m_observerOwner { std::make_shared<int>(0) };
};

}
