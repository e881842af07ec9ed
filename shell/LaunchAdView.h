#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace UI {
class Button;
class ImageView;
class Label;
}

// The full-screen image ad over the launch: waits up to waitDuration seconds for show();
// shows the image (scaled to fill) with a skip button for `duration` seconds, then removes
// itself. Times run on the run loop's clock.
class LaunchAdView : public UI::View {
public:
    UI_OBJECT(LaunchAdView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    // Gives up (removes itself) when no ad is shown within the time; 0 gives up now.
    void setWaitDataDuration(double seconds);
    // Shows the picture of the URL; `cached` adds the "已预载" label.
    void showImageAd(const Fnd::Str& imageUrl, const Fnd::Str& openUrl, double duration, bool cached);
    bool isShowingAd() const { return m_showing; }
    const Fnd::Str& openUrl() const { return m_openUrl; }

    std::function<void(const Fnd::Str& openUrl)> onTap;
    std::function<void()> onFinish;

    void finish();

private:
    // The skip button, and the "已预载" label when `cached`.
    void addControls(bool cached);

    std::shared_ptr<UI::ImageView> m_imageView;
    std::shared_ptr<UI::Button> m_skipButton;
    Fnd::Str m_openUrl;
    bool m_showing { false };
    bool m_finished { false };
    unsigned m_generation { 0 };
    // Counts showImageAd calls: only the last one's controls are added.
    unsigned m_shown { 0 };
};
