/*
 * Covers the screen with a white view that waits for an ad, shows its picture and then removes
 * itself. setWaitDataDuration() bounds the wait and showImageAd() ends it by setting m_showing.
 * The wait running out, the display time running out and the skip button all lead to finish(),
 * which takes effect once. Timers and button actions hold the view weakly, so a pending one does
 * nothing after the view is gone.
 */
#include "shell/LaunchAdView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/render/FontConfig.h"
#include "platform/render/ContentMode.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

void LaunchAdView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::whiteColor());
    m_imageView = UI::ImageView::make(bounds());
    m_imageView->setContentMode(Gfx::ContentMode::ScaleAspectFill);
    m_imageView->setClipsToBounds(true);
    m_imageView->setUserInteractionEnabled(true);
    addSubview(m_imageView);
    auto tapButton = UI::Button::make(bounds());
    std::weak_ptr<LaunchAdView> weakSelf = sharedAs<LaunchAdView>();
    tapButton->addTarget(weakSelf, [weakSelf] {
        auto self = weakSelf.lock();
        // During the wait this button already covers the view, but there is no ad to open, so
        // m_showing holds the tap back.
        if (self && self->m_showing && self->onTap)
            self->onTap(self->m_openUrl);
    }, UI::ControlEventTouchUpInside);
    addSubview(tapButton);
}

void LaunchAdView::setWaitDataDuration(double seconds)
{
    // Each call outdates the timers of earlier calls. With a wait of 2 s as generation 1, a later
    // call with 0 becomes generation 2 and finishes at once; the first timer then finds 1 against
    // 2 and does nothing.
    unsigned generation = ++m_generation;
    std::weak_ptr<LaunchAdView> weakSelf = sharedAs<LaunchAdView>();
    auto giveUp = [weakSelf, generation] {
        auto self = weakSelf.lock();
        if (self && !self->m_showing && self->m_generation == generation)
            self->finish();
    };
    if (seconds <= 0)
        giveUp();
    else
        Fnd::RunLoop::main().dispatchAfter(seconds, giveUp);
}

void LaunchAdView::showImageAd(const Fnd::Str& imageUrl, const Fnd::Str& openUrl, double duration, bool cached)
{
    // Data can arrive after the wait ran out. The view has already left the window by then, so the
    // late ad is dropped.
    if (m_finished)
        return;
    m_showing = true;
    m_openUrl = openUrl;
    if (!imageUrl.isNil())
        m_imageView->setImageWithURL(imageUrl.utf8());
    // The skip button is made when it shows: a start's first frame is this view without it. Its
    // text waits for the fonts made ahead, not this turn.
    unsigned shown = ++m_shown;
    std::weak_ptr<LaunchAdView> weakSelf = sharedAs<LaunchAdView>();
    // The fonts may become ready after the ad was skipped or shown again, so both conditions are
    // checked when the callback runs, not when it is registered.
    Gfx::FontConfig::whenReady([weakSelf, shown, cached] {
        auto self = weakSelf.lock();
        if (self && !self->m_finished && self->m_shown == shown)
            self->addControls(cached);
    });
    // This timer is not cancelled by a skip; the later call to finish() returns at its first
    // check.
    Fnd::RunLoop::main().dispatchAfter(duration, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->finish();
    });
}

void LaunchAdView::addControls(bool cached)
{
    if (m_skipButton)
        m_skipButton->removeFromSuperview();
    // On a view 390 wide the button starts at 314 and ends at 374, 16 from the right edge.
    m_skipButton = UI::Button::make({ frame().width() - 76, 30, 60, 30 });
    m_skipButton->setTitle(Fnd::Str("跳过"));
    m_skipButton->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.5));
    m_skipButton->layer().setCornerRadius(15);
    std::weak_ptr<LaunchAdView> weakSelf = sharedAs<LaunchAdView>();
    m_skipButton->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->finish();
    }, UI::ControlEventTouchUpInside);
    addSubview(m_skipButton);
    if (cached) {
        // At the same width the label spans 250 to 310, leaving a gap of 4 before the skip button.
        auto label = UI::Label::make({ frame().width() - 140, 30, 60, 30 });
        label->setText(Fnd::Str("已预载"));
        label->setTextColor(Gfx::Color::whiteColor());
        label->setFont(Gfx::Font::system(12));
        label->setTextAlignment(Gfx::TextAlignment::Center);
        label->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.5));
        label->layer().setCornerRadius(5);
        label->setClipsToBounds(true);
        addSubview(label);
    }
}

void LaunchAdView::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_showing = false;
    // Holds a reference for the rest of the method, since leaving the superview or running
    // onFinish may release the other owners.
    auto self = sharedAs<LaunchAdView>();
    removeFromSuperview();
    // The ad is gone for good: its full-screen picture need not stay in memory.
    m_imageView->setImage(nullptr);
    if (onFinish)
        onFinish();
}
