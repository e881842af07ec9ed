/*
 * Joins a video manager, a container view and an optional control layer into one player on screen.
 * The manager's reports come in through callbacks set in attach and go first to the control layer,
 * then to the owner's blocks. The views and the tap recognizers live in one host, which playerHost
 * picks from the full-screen flag, and placePlayerViews moves them when that flag changes.
 * Callbacks, timers and gestures hold the controller weakly, so it must be owned by a shared
 * pointer before attach runs. The record of containers in use is shared by all controllers.
 */
#include "platform/services/VideoPlayerController.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/Timer.h"
#include "platform/services/VideoControlLayer.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace Svc {

namespace {

// A cross cast: the view and the layer are unrelated bases of the control view. Gives null for no
// view and for a view that is not a control layer, so callers test the result.
VideoControlLayer* videoControlLayerOf(const std::shared_ptr<UI::View>& view)
{
    return dynamic_cast<VideoControlLayer*>(view.get());
}

// The containers players play in: each takes touches while a player is in it (an image view
// turns them off), and gets its own setting back when the last of its players leaves it.
struct VideoContainerHold {
    std::weak_ptr<UI::View> container;
    // The container's setting from before its first player came, not the one in force while it is
    // held.
    bool userInteractionEnabled { false };
    int players { 0 };
};

// One list for all controllers, because several players can share a container. No lock guards it,
// so it must be used from one thread.
std::vector<VideoContainerHold>& videoContainerHolds()
{
    static std::vector<VideoContainerHold> holds;
    return holds;
}

// Only the first player saves the container's setting. For an image view with touches off, the
// first hold saves false and turns them on; a second hold only raises the count to 2, since
// reading the setting again would save true. The first release leaves touches on, and the second
// puts false back.
void videoHoldContainer(const std::shared_ptr<UI::View>& container)
{
    auto& holds = videoContainerHolds();
    // A container that dies before its players is never released, as their destructors can no
    // longer lock it, so its entry is cleared here.
    std::erase_if(holds, [](const VideoContainerHold& hold) { return hold.container.expired(); });
    for (auto& hold : holds) {
        if (hold.container.lock() == container) {
            ++hold.players;
            return;
        }
    }
    holds.push_back({ container, container->isUserInteractionEnabled(), 1 });
    container->setUserInteractionEnabled(true);
}

void videoReleaseContainer(const std::shared_ptr<UI::View>& container)
{
    auto& holds = videoContainerHolds();
    for (auto it = holds.begin(); it != holds.end(); ++it) {
        if (it->container.lock() != container)
            continue;
        if (--it->players == 0) {
            container->setUserInteractionEnabled(it->userInteractionEnabled);
            holds.erase(it);
        }
        return;
    }
}

}

std::shared_ptr<VideoPlayerController> VideoPlayerController::make(
    std::shared_ptr<VideoPlayerManager> manager, const std::shared_ptr<UI::View>& containerView)
{
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<VideoPlayerController> controller(new VideoPlayerController(std::move(manager), containerView));
    // Kept out of the constructor because weak_from_this is empty until a shared pointer owns the
    // object.
    controller->attach();
    return controller;
}

VideoPlayerController::VideoPlayerController(
    std::shared_ptr<VideoPlayerManager> manager, const std::shared_ptr<UI::View>& containerView)
    : m_manager(std::move(manager))
    , m_container(containerView)
{
}

// The manager may outlive the controller, since others can hold it too, so its callbacks are
// emptied and its view is taken off the screen. The manager must not be null: it is used here and
// in attach without a test.
VideoPlayerController::~VideoPlayerController()
{
    cancelPendingSingleTap();
    m_manager->playStateChanged = {};
    m_manager->loadStateChanged = {};
    m_manager->playTimeChanged = {};
    m_manager->playDidEnd = {};
    m_manager->view()->removeFromSuperview();
    if (m_controlView)
        m_controlView->removeFromSuperview();
    // A container that outlives the player (the key window) keeps no tap of it.
    if (auto host = m_tapHost.lock())
        for (const auto& recognizer : m_tapRecognizers)
            host->removeGestureRecognizer(recognizer);
    if (auto container = m_container.lock())
        videoReleaseContainer(container);
}

void VideoPlayerController::attach()
{
    std::weak_ptr<VideoPlayerController> weak = weak_from_this();
    // The controller owns the manager that stores these callbacks, so a strong capture would keep
    // both alive for good. The layer is looked up at each report, so a control view set or changed
    // after attach still hears of them.
    m_manager->playStateChanged = [weak](VideoPlayerManager::PlayState state) {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto* layer = videoControlLayerOf(self->m_controlView))
            layer->videoPlayStateChanged(state);
        if (self->playerPlayStateChanged)
            self->playerPlayStateChanged(state);
    };
    m_manager->loadStateChanged = [weak](VideoPlayerManager::LoadState state) {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto* layer = videoControlLayerOf(self->m_controlView))
            layer->videoLoadStateChanged(state);
        if (self->playerLoadStateChanged)
            self->playerLoadStateChanged(state);
    };
    m_manager->playTimeChanged = [weak](double current, double total) {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto* layer = videoControlLayerOf(self->m_controlView)) {
            layer->videoTimeChanged(current, total);
            // The buffer progress is passed on along with the time, so the layer hears of it when
            // a time report arrives.
            layer->videoBufferChanged(self->m_manager->bufferProgress());
        }
        if (self->playerPlayTimeChanged)
            self->playerPlayTimeChanged(current, total);
    };
    m_manager->playDidEnd = [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto* layer = videoControlLayerOf(self->m_controlView))
            layer->videoDidEnd();
        if (self->playerDidToEnd)
            self->playerDidToEnd();
    };
    // The flag is read when the notification arrives, so changing it later takes effect. Nothing
    // here starts the video again when the application becomes active.
    Fnd::NotificationCenter::defaultCenter().addObserver(m_observerOwner, Fnd::Application::willResignActiveNotification,
        nullptr, [weak](const Fnd::Notification&) {
            if (auto self = weak.lock(); self && self->m_pauseWhenAppResignActive)
                self->m_manager->pause();
        });
    // The frames are set by hand from the host's size, so they have to be set again after a turn.
    Fnd::NotificationCenter::defaultCenter().addObserver(
        m_observerOwner, UI::InterfaceOrientation::didChangeNotification, nullptr, [weak](const Fnd::Notification&) {
            if (auto self = weak.lock())
                self->layoutPlayerViews();
        });
    // When the container is already gone, nothing is held or shown, and addGestures below returns
    // without making the taps.
    if (auto container = m_container.lock()) {
        videoHoldContainer(container);
        container->addSubview(m_manager->view());
    }
    layoutPlayerViews();
    addGestures();
}

std::shared_ptr<UI::View> VideoPlayerController::playerHost() const
{
    // The window pointer is not cleared on leaving full screen, so the flag has to be tested as
    // well. With full screen on but no key window, the container stays the host.
    if (auto window = m_fullScreenHost.lock(); window && m_fullScreen)
        return window;
    return m_container.lock();
}

// Moves only what is not already in the host. The video goes in before the control view, so that
// after a move the control view lies on top and its buttons can be reached.
void VideoPlayerController::placePlayerViews()
{
    auto host = playerHost();
    if (!host)
        return;
    if (m_manager->view()->superview() != host)
        host->addSubview(m_manager->view());
    if (m_controlView && m_controlView->superview() != host)
        host->addSubview(m_controlView);
    // The recognizers follow the views; left on the container, they would miss taps made in the
    // full-screen window. The same objects move, so their gates and handlers stay as they were.
    if (auto tapHost = m_tapHost.lock(); tapHost != host) {
        for (const auto& recognizer : m_tapRecognizers) {
            if (tapHost)
                tapHost->removeGestureRecognizer(recognizer);
            host->addGestureRecognizer(recognizer);
        }
        m_tapHost = host;
    }
    layoutPlayerViews();
}

void VideoPlayerController::addGestures()
{
    auto container = m_container.lock();
    if (!container)
        return;
    std::weak_ptr<VideoPlayerController> weak = weak_from_this();
    // A recognizer whose gesture the control layer lets start.
    class Gate : public UI::GestureRecognizerDelegate {
    public:
        // Each recognizer gets its own gate, so the layer can be asked about the right gesture. As
        // a class local to a member function, it may read the controller's private members.
        Gate(std::weak_ptr<VideoPlayerController> controller, VideoControlLayer::Gesture gesture)
            : m_controller(std::move(controller))
            , m_gesture(gesture)
        {
        }
        // The single and the double tap both see a second tap: the double one takes it.
        std::optional<bool> gestureRecognizerShouldRecognizeSimultaneously(
            UI::GestureRecognizer& recognizer, UI::GestureRecognizer& other) override
        {
            auto controller = m_controller.lock();
            if (!controller)
                return std::nullopt;
            auto& taps = controller->m_tapRecognizers;
            auto isTap = [&](UI::GestureRecognizer& candidate) {
                return std::any_of(taps.begin(), taps.end(), [&](const auto& tap) { return tap.get() == &candidate; });
            };
            // True only when both recognizers are this controller's own taps; paired with a
            // foreign one, the answer is false.
            return isTap(recognizer) && isTap(other);
        }
        std::optional<bool> gestureRecognizerShouldBegin(UI::GestureRecognizer& recognizer) override
        {
            auto controller = m_controller.lock();
            if (!controller || !controller->m_controlView)
                return true;
            // The layer decides by the touch's place in its own coordinates, for example to keep
            // taps off its buttons. A control view that is not a layer lets the tap begin.
            auto* layer = videoControlLayerOf(controller->m_controlView);
            return !layer
                || layer->videoGestureShouldBegin(m_gesture, recognizer.locationInView(controller->m_controlView.get()));
        }

    private:
        std::weak_ptr<VideoPlayerController> m_controller;
        VideoControlLayer::Gesture m_gesture;
    };
    // A single tap counts once no second tap can follow it; a double tap takes its place.
    auto single = UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer& tap) {
        auto self = weak.lock();
        if (!self || tap.state() != UI::GestureRecognizer::Recognized)
            return;
        // A newer tap replaces the waiting one, so a quick run of taps gives at most one
        // videoSingleTapped, timed from the last of them.
        self->cancelPendingSingleTap();
        self->m_pendingSingleTap = Fnd::Timer::scheduled(UI::GestureArena::tapInterval, false, [weak] {
            auto self = weak.lock();
            if (!self)
                return;
            // Let go before the layer is told, so that no fired timer is left looking like a
            // waiting tap.
            self->m_pendingSingleTap.reset();
            if (auto* layer = videoControlLayerOf(self->m_controlView))
                layer->videoSingleTapped();
        });
    });
    auto twice = UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer& tap) {
        auto self = weak.lock();
        if (!self || tap.state() != UI::GestureRecognizer::Recognized)
            return;
        // Drops the wait started by a single tap, so that the layer does not hear of a single tap
        // as well.
        self->cancelPendingSingleTap();
        if (auto* layer = videoControlLayerOf(self->m_controlView))
            layer->videoDoubleTapped();
    });
    twice->setNumberOfTapsRequired(2);
    auto singleGate = std::make_shared<Gate>(weak, VideoControlLayer::Gesture::SingleTap);
    auto doubleGate = std::make_shared<Gate>(weak, VideoControlLayer::Gesture::DoubleTap);
    single->setDelegate(singleGate);
    twice->setDelegate(doubleGate);
    m_singleGate = singleGate;
    m_doubleGate = doubleGate;
    container->addGestureRecognizer(single);
    container->addGestureRecognizer(twice);
    // The gates look here to know the controller's own taps, and placePlayerViews and the
    // destructor use the list to move or remove them.
    m_tapRecognizers = { single, twice };
    m_tapHost = container;
}

void VideoPlayerController::cancelPendingSingleTap()
{
    if (m_pendingSingleTap)
        m_pendingSingleTap->invalidate();
    m_pendingSingleTap.reset();
}

// Setting the same view again does nothing, so its layer is not attached twice; null just takes
// the old view away. videoPlayerAttached comes last, when the view is in its host, has its frame
// and is what controlView returns.
void VideoPlayerController::setControlView(const std::shared_ptr<UI::View>& view)
{
    if (m_controlView == view)
        return;
    if (m_controlView)
        m_controlView->removeFromSuperview();
    m_controlView = view;
    if (!view)
        return;
    if (auto host = playerHost())
        host->addSubview(view);
    layoutPlayerViews();
    if (auto* layer = videoControlLayerOf(view))
        layer->videoPlayerAttached(*this);
}

void VideoPlayerController::layoutPlayerViews()
{
    auto host = playerHost();
    if (!host)
        return;
    // Starts at 0, 0 because the frames are in the host's own coordinates; where the host lies in
    // its parent does not matter.
    Gfx::Rect bounds { 0, 0, host->bounds().size.width, host->bounds().size.height };
    m_manager->view()->setFrame(bounds);
    m_manager->coverImageView()->setFrame(bounds);
    m_manager->pictureView()->setFrame(bounds);
    if (m_controlView)
        m_controlView->setFrame(bounds);
}

std::string VideoPlayerController::networkStatusText()
{
    switch (Fnd::Reachability::shared().status()) {
    case Fnd::Reachability::ReachableViaWiFi:
        return "WiFi";
    case Fnd::Reachability::ReachableViaWWAN:
        return "WWAN";
    case Fnd::Reachability::NotReachable:
        return "NotReachable";
    case Fnd::Reachability::Unknown:
        break;
    }
    return "Unknown";
}

bool VideoPlayerController::autoPlayApplies() const
{
    if (!m_shouldAutoPlay)
        return false;
    // The mobile flag covers every status but Wi-Fi, Unknown and NotReachable included; with the
    // flag on, the status no longer matters.
    return Fnd::Reachability::shared().status() == Fnd::Reachability::ReachableViaWiFi || m_autoPlayOnMobileNetwork;
}

void VideoPlayerController::setAssetURL(const Fnd::Str& url)
{
    // The manager's own auto-play is turned off before it gets the address, so that the network
    // rule in autoPlayApplies makes the decision. videoWillPlay is sent for each address, even
    // when playing then waits for the user.
    m_manager->setShouldAutoPlay(false);
    if (auto* layer = videoControlLayerOf(m_controlView))
        layer->videoWillPlay();
    m_manager->setAssetURL(url);
    if (autoPlayApplies())
        m_manager->play();
}

void VideoPlayerController::playTheIndex(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_assetURLs.size())
        return;
    // Set before the address, because setAssetURL calls the control layer, which may ask for the
    // index or isLastAssetURL. An index out of range changes nothing, and a direct setAssetURL
    // leaves the index alone.
    m_currentPlayIndex = index;
    setAssetURL(m_assetURLs[static_cast<size_t>(index)]);
}

void VideoPlayerController::playTheNext()
{
    if (m_assetURLs.empty() || isLastAssetURL())
        return;
    // The index starts at -1, so the first call plays address 0. With three addresses, calls go 0,
    // 1, 2 and then do nothing. setAssetURLs keeps the old index, so a new list is begun with
    // playTheIndex.
    playTheIndex(m_currentPlayIndex + 1);
}

bool VideoPlayerController::isLastAssetURL() const
{
    // The test for an empty list matters: its size less one is -1, which equals the starting index
    // and would pass as the last address.
    return !m_assetURLs.empty() && m_currentPlayIndex == static_cast<int>(m_assetURLs.size()) - 1;
}

void VideoPlayerController::stop()
{
    // Stopping comes first because unload keeps the state it finds.
    m_manager->stop();
    m_manager->engine()->unload();
}

// The order matters. The layer hears of the coming turn while the views are still in the old host;
// the flag and the window are then set, since placePlayerViews finds the new host through them.
// The rotation is asked for after the flag has changed, as a page may allow landscape by it, and
// the layer hears of the change once the views have moved. Asking for the mode already in force
// does nothing, so the reports are not repeated.
void VideoPlayerController::enterFullScreen(bool fullScreen, bool)
{
    if (m_fullScreen == fullScreen)
        return;
    if (auto* layer = videoControlLayerOf(m_controlView))
        layer->videoOrientationWillChange(fullScreen);
    m_fullScreen = fullScreen;
    if (fullScreen)
        m_fullScreenHost = UI::Screen::main().keyWindow();
    m_manager->engine()->setFullScreen(fullScreen);
    placePlayerViews();
    UI::ViewController::attemptRotationToDeviceOrientation();
    if (auto* layer = videoControlLayerOf(m_controlView)) {
        layer->videoFullScreenChanged(fullScreen);
        layer->videoOrientationDidChange(fullScreen);
    }
}

// Coming back does not resume the video; the page or the user has to play it again.
void VideoPlayerController::setViewControllerDisappear(bool disappeared)
{
    if (disappeared && m_manager->isPlaying())
        m_manager->pause();
}

}
