/*
 * Lays a title, a play / pause button and a time label over a video and keeps them in step with
 * the player's reports. A press goes through the weakly held controller to its manager, and the
 * button's look follows the play state reported back, not the press itself. Until
 * videoPlayerAttached has run, a press does nothing.
 */
#include "platform/services/VideoPlainControlView.h"

#include "platform/services/VideoPlayerController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <cmath>
#include <cstdio>

namespace Svc {

void VideoPlainControlView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    m_titleLabel = UI::Label::make();
    m_titleLabel->setTextColor(Gfx::Color::whiteColor());
    m_titleLabel->setFont(Gfx::Font::system(15));
    addSubview(m_titleLabel);
    m_playButton = UI::Button::make();
    m_playButton->setTitle(Fnd::Str("▶"));
    m_playButton->setTitle(Fnd::Str("‖"), UI::ControlStateSelected);
    // The view owns the button, so an action that held the view strongly would keep both alive for
    // good.
    std::weak_ptr<VideoPlainControlView> weak = sharedAs<VideoPlainControlView>();
    m_playButton->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->playOrPause();
    }, UI::ControlEventTouchUpInside);
    addSubview(m_playButton);
    m_timeLabel = UI::Label::make();
    m_timeLabel->setTextColor(Gfx::Color::whiteColor());
    m_timeLabel->setFont(Gfx::Font::system(12));
    m_timeLabel->setText(Fnd::Str("00:00 / 00:00"));
    addSubview(m_timeLabel);
}

void VideoPlainControlView::layoutSubviews()
{
    UI::View::layoutSubviews();
    Gfx::Size size = bounds().size;
    m_titleLabel->setFrame({ 15, 10, std::max(0.0, size.width - 30), 24 });
    m_playButton->setFrame({ (size.width - 44) / 2, (size.height - 44) / 2, 44, 44 });
    m_timeLabel->setFrame({ 15, size.height - 30, std::max(0.0, size.width - 30), 24 });
}

void VideoPlainControlView::showTitle(const Fnd::Str& title) { m_titleLabel->setText(title); }

std::string VideoPlainControlView::timeText(double seconds)
{
    // The test comes before the cast, since casting NaN or infinity to an integer is undefined;
    // those and negative times count as 0. The fraction is cut, not rounded: 59.9 gives "00:59"
    // and 3725.9 gives "01:02:05".
    long long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds) : 0;
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole % 3600 / 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
    return text;
}

void VideoPlainControlView::videoPlayerAttached(VideoPlayerController& controller)
{
    // Held weakly because the controller owns its control view; a strong pointer back would be a
    // cycle.
    m_controller = controller.weak_from_this();
}

void VideoPlainControlView::videoPlayStateChanged(VideoPlayerManager::PlayState state)
{
    m_playButton->setSelected(state == VideoPlayerManager::PlayState::Playing);
}

void VideoPlainControlView::videoTimeChanged(double current, double total)
{
    m_timeLabel->setText(Fnd::Str(timeText(current) + " / " + timeText(total)));
}

void VideoPlainControlView::playOrPause()
{
    auto controller = m_controller.lock();
    if (!controller)
        return;
    // The manager's own state decides, not the button's selected look, which changes with the next
    // report.
    auto& manager = *controller->currentPlayerManager();
    if (manager.isPlaying())
        manager.pause();
    else
        manager.play();
}

}
