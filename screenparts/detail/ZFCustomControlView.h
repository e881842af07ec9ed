#pragma once

#include "screenparts/detail/ZFNetTipView.h"
#include "platform/services/VideoControlLayer.h"
#include "platform/services/VideoSlider.h"
#include "platform/ui/KeyResponder.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace Fnd {
class CancellableBlock;
class Timer;
}

namespace Svc {
class VideoPlayerController;
}

namespace UI {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
}

// The control layer of the detail page's video preview, put on the video component with
// `VideoPlayerController::setControlView`: the title bar and the bottom bar (times, slider,
// full screen) that show for 2.5 s after a tap, a play button and a spinner, and while the
// bars are hidden a remaining-time pill with a small equaliser and a mute button. Off Wi-Fi a
// warning covers the video once per layer (so once per page). In full screen it lies on the
// window, where Escape presses its back button.
class ZFCustomControlView : public UI::View,
                            public UI::KeyResponder,
                            public Svc::VideoControlLayer,
                            public Svc::VideoSliderDelegate,
                            public ZFNetTipViewDelegate {
public:
    UI_OBJECT(ZFCustomControlView, UI::View)
    void initWithFrame(const Gfx::Rect& frame) override;
    void layoutSubviews() override;
    void dealloc() override;

    static constexpr double autoHiddenTimeInterval = 2.5;
    static constexpr double autoFadeTimeInterval = 0.2;
    static constexpr double equaliserInterval = 0.2;

    // Whole seconds: "00:ss" below a minute, "mm:ss" below an hour, else "hh:mm:ss".
    static std::string timeText(double seconds);
    // Whether a screen of that mode (pixels) is a notched one.
    static bool isNotchedScreenMode(double pixelWidth, double pixelHeight);

    // Takes the cover picture now in coverImageView, resets the controls, sets the title and
    // the full-screen mode, and gives the cover to the player's own cover.
    void showTitle(const Fnd::Str& title, const Fnd::Str& coverURL, int fullScreenMode);
    void resetControlView();
    void playOrPause();
    void playBtnSelectedState(bool selected);
    void showControlViewWithAnimated(bool animated);
    void hideControlViewWithAnimated(bool animated);
    void autoFadeOutControlView();
    void cancelAutoFadeOutControlView();

    // Set: the back button runs only this (the page leaves full screen itself).
    std::function<void()> backBtnClickCallback;

    // The equaliser's source of bar steps, 1 to 9 (random unless a test sets it).
    std::function<int()> randomSource;

    std::shared_ptr<Svc::VideoPlayerController> player() const { return m_player.lock(); }
    std::shared_ptr<UI::View> topToolView;
    std::shared_ptr<UI::Button> backBtn;
    std::shared_ptr<UI::Label> titleLabel;
    std::shared_ptr<UI::View> bottomToolView;
    std::shared_ptr<UI::Label> currentTimeLabel;
    std::shared_ptr<UI::Label> totalTimeLabel;
    std::shared_ptr<Svc::VideoSlider> slider;
    std::shared_ptr<UI::Button> fullScreenBtn;
    std::shared_ptr<UI::Button> playOrPauseBtn;
    std::shared_ptr<UI::ActivityIndicatorView> activity;
    std::shared_ptr<UI::ImageView> coverImageView;
    std::shared_ptr<UI::View> customStateView;
    std::shared_ptr<UI::View> m_line01, m_line02, m_line03, m_line04;
    std::shared_ptr<UI::Label> residueTimeLabel;
    std::shared_ptr<UI::Button> voiceStateBtn;
    std::shared_ptr<ZFNetTipView> netView;
    bool isShow { false };
    bool controlViewAppeared { false };
    const std::shared_ptr<Fnd::CancellableBlock>& afterBlock() const { return m_afterBlock; }

    // Escape in full screen: the back button's actions; other keys are not taken.
    bool pressKey(UI::KeyInput key) override;

    // The component's reports.
    void videoPlayerAttached(Svc::VideoPlayerController& controller) override;
    void videoWillPlay() override;
    void videoPlayStateChanged(Svc::VideoPlayerManager::PlayState state) override;
    void videoLoadStateChanged(Svc::VideoPlayerManager::LoadState state) override;
    void videoTimeChanged(double current, double total) override;
    void videoBufferChanged(double bufferProgress) override;
    void videoOrientationWillChange(bool fullScreen) override;
    void videoOrientationDidChange(bool fullScreen) override;
    void videoLockStateChanged(bool locked) override;
    bool videoGestureShouldBegin(Gesture gesture, Gfx::Point point) override;
    void videoSingleTapped() override;
    void videoDoubleTapped() override;
    void videoPinched(double scale) override;

    // The slider's reports.
    void sliderTouchBegan(float value) override;
    void sliderValueChanged(float value) override;
    void sliderTouchEnded(float value) override;
    void sliderTapped(float value) override;

    // The warning's answers.
    void netKeepPlay() override;
    void netCancelPlay() override;

private:
    void showControlView();
    void hideControlView();
    void placeBars(bool onScreen);
    void tickEqualiser();
    void updateMuteIcon();
    std::shared_ptr<Svc::VideoPlayerManager> manager() const;

    std::weak_ptr<Svc::VideoPlayerController> m_player;
    std::shared_ptr<Fnd::CancellableBlock> m_afterBlock;
    std::shared_ptr<Fnd::Timer> m_animateTimer;
};
