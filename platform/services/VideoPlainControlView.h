#pragma once

#include "platform/services/VideoControlLayer.h"
#include "platform/ui/View.h"

#include <memory>

namespace UI {
class Button;
class Label;
}

namespace Svc {

// The plain control layer over a video: the title at the top, a play / pause button in the
// centre (selected while playing) and the time ("00:12 / 01:00") at the bottom.
class VideoPlainControlView : public UI::View, public VideoControlLayer {
public:
    UI_OBJECT(VideoPlainControlView, UI::View)
    void initWithFrame(const Gfx::Rect& frame) override;
    void layoutSubviews() override;

    void showTitle(const Fnd::Str& title);

    const std::shared_ptr<UI::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UI::Button>& playOrPauseButton() const { return m_playButton; }
    const std::shared_ptr<UI::Label>& timeLabel() const { return m_timeLabel; }

    // Whole seconds as "mm:ss", "hh:mm:ss" from an hour on.
    static std::string timeText(double seconds);

    void videoPlayerAttached(VideoPlayerController& controller) override;
    void videoPlayStateChanged(VideoPlayerManager::PlayState state) override;
    void videoTimeChanged(double current, double total) override;

private:
    void playOrPause();

    std::weak_ptr<VideoPlayerController> m_controller;
    std::shared_ptr<UI::Label> m_titleLabel;
    std::shared_ptr<UI::Button> m_playButton;
    std::shared_ptr<UI::Label> m_timeLabel;
};

}
