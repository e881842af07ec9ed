/*
 * Lays playback controls over a video and keeps them in step with the player, which is held weakly
 * and reached through player() and manager(). Reports from the player and the slider come in as
 * callbacks that update labels, spinner and slider, while taps go out as play, pause, seek, mute
 * and full-screen calls. controlViewAppeared records whether the bars are wanted and changes at
 * once; isShow follows when showControlView or hideControlView runs and is what layout reads. The
 * selected state of playOrPauseBtn stands for playing, and slider->isdragging holds back time
 * reports during a drag or seek. Before a player is attached the controls still work on their own,
 * but no command goes out.
 */
#include "screenparts/detail/ZFCustomControlView.h"

#include "platform/foundation/CancellableBlock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Timer.h"
#include "platform/services/VideoPlayerController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace {

// A design value (a 375-point-wide screen) on this screen.
double zfDesign(double value) { return value * UI::Screen::main().width() / 375; }

std::shared_ptr<UI::Label> zfControlLabel(double size)
{
    auto label = UI::Label::make();
    label->setTextColor(Gfx::Color::whiteColor());
    label->setFont(Gfx::Font::system(size));
    label->setTextAlignment(Gfx::TextAlignment::Center);
    return label;
}

// A bar showing the component's shadow picture, stretched.
std::shared_ptr<UI::View> zfBar(std::shared_ptr<const Gfx::Image> shadow)
{
    auto bar = UI::ImageView::make();
    bar->setImage(std::move(shadow));
    bar->setContentMode(Gfx::ContentMode::ScaleToFill);
    // Switched on explicitly because the bars hold the buttons and the slider, and touches must
    // get through the picture to reach them.
    bar->setUserInteractionEnabled(true);
    return bar;
}

}

// Fractions are cut off, not rounded, and the leading field has at least two digits: 59.9 gives
// "00:59", 75 gives "01:15" and 3661 gives "01:01:01".
std::string ZFCustomControlView::timeText(double seconds)
{
    // NaN, infinity and negative times all count as 0, so a duration that is not known yet reads
    // "00:00" and the cast never sees a value that is not finite.
    long long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds) : 0;
    char text[32];
    if (whole < 60)
        std::snprintf(text, sizeof text, "00:%02lld", whole);
    else if (whole < 3600)
        std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole % 3600 / 60, whole % 60);
    return text;
}

bool ZFCustomControlView::isNotchedScreenMode(double pixelWidth, double pixelHeight)
{
    // The height-to-width ratio is cut to two decimals and compared as an integer: 1125 x 2436
    // gives 216.5, so 216 and true; 1080 x 1920 gives 177 and false. The width test comes first to
    // keep the division away from zero. The sizes must be in portrait order, as a landscape pair
    // gives a ratio below 1.
    return pixelWidth > 0 && static_cast<long long>(pixelHeight / pixelWidth * 100) == 216;
}

void ZFCustomControlView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    // The handlers below capture this weak pointer: the view owns its buttons, and a strong
    // capture would make a cycle that keeps both alive.
    std::weak_ptr<ZFCustomControlView> weak = sharedAs<ZFCustomControlView>();
    auto button = [&](std::shared_ptr<const Gfx::Image> image, void (ZFCustomControlView::*action)()) {
        auto made = UI::Button::make();
        made->setImage(std::move(image));
        // Buttons made with a null action get their own handler afterwards, because they do more
        // than call one method.
        if (action)
            made->addTarget(weak, [weak, action] {
                if (auto self = weak.lock())
                    ((*self).*action)();
            }, UI::ControlEventTouchUpInside);
        return made;
    };

    // Held for the page; the player's own cover shows it.
    coverImageView = UI::ImageView::make();

    topToolView = zfBar(UI::Image::named("video_top_shadow"));
    addSubview(topToolView);
    backBtn = button(UI::Image::named("video_back_full"), nullptr);
    backBtn->addTarget(weak, [weak] {
        auto self = weak.lock();
        if (self && self->backBtnClickCallback) {
            // Runs a copy, so the function stays valid even if the callback replaces or clears
            // backBtnClickCallback while it is running.
            auto callback = self->backBtnClickCallback;
            callback();
            return;
        }
        // With no callback set, the button leaves full screen itself, and does nothing when there
        // is no player or it is not in full screen.
        auto player = self ? self->player() : nullptr;
        if (!player || !player->isFullScreen())
            return;
        player->enterFullScreen(false, true);
        self->backBtn->setHidden(true);
    }, UI::ControlEventTouchUpInside);
    // Starts hidden, since there is nothing to go back from until full screen;
    // videoOrientationDidChange shows and hides it from then on.
    backBtn->setHidden(true);
    topToolView->addSubview(backBtn);
    titleLabel = UI::Label::make();
    titleLabel->setTextColor(Gfx::Color::whiteColor());
    titleLabel->setFont(Gfx::Font::system(15));
    topToolView->addSubview(titleLabel);

    bottomToolView = zfBar(UI::Image::named("video_bottom_shadow"));
    addSubview(bottomToolView);
    currentTimeLabel = zfControlLabel(14);
    bottomToolView->addSubview(currentTimeLabel);
    slider = Svc::VideoSlider::make();
    slider->sliderHeight = 2;
    slider->minimumTrackTintColor = Gfx::Color::whiteColor();
    slider->bufferTrackTintColor = Gfx::Color::whiteColor().withAlpha(0.5);
    slider->maximumTrackTintColor = Gfx::Color::rgb(0x808080, 0.8);
    // Drags and taps on the slider come back through sliderTouchBegan, sliderValueChanged,
    // sliderTouchEnded and sliderTapped.
    slider->setDelegate(std::static_pointer_cast<Svc::VideoSliderDelegate>(sharedAs<ZFCustomControlView>()));
    bottomToolView->addSubview(slider);
    totalTimeLabel = zfControlLabel(14);
    bottomToolView->addSubview(totalTimeLabel);
    fullScreenBtn = button(UI::Image::named("video_fullscreen"), nullptr);
    fullScreenBtn->addTarget(weak, [weak] {
        auto self = weak.lock();
        auto player = self ? self->player() : nullptr;
        if (!player)
            return;
        // Asked before the switch, so it uses the old state: going into full screen the answer is
        // false and the back button appears, coming out it is true and the button goes.
        self->backBtn->setHidden(player->isFullScreen());
        player->enterFullScreen(!player->isFullScreen(), true);
    }, UI::ControlEventTouchUpInside);
    bottomToolView->addSubview(fullScreenBtn);

    playOrPauseBtn = button(UI::Image::named("video_play"), &ZFCustomControlView::playOrPause);
    // The selected state shows the pause picture, so selected means playing and a tap then pauses.
    // The alpha rules elsewhere rest on the same meaning.
    playOrPauseBtn->setImage(UI::Image::named("video_pause"), UI::ControlStateSelected);
    addSubview(playOrPauseBtn);
    activity = UI::ActivityIndicatorView::make();
    addSubview(activity);

    customStateView = UI::View::make();
    customStateView->setBackgroundColor(Gfx::Color::black().withAlpha(0.5));
    customStateView->layer().setCornerRadius(5);
    addSubview(customStateView);
    // Iterates over the addresses of the members so that the new views are stored in the members
    // themselves, not in copies.
    for (auto* line : { &m_line01, &m_line02, &m_line03, &m_line04 }) {
        *line = UI::View::make();
        (*line)->setBackgroundColor(Gfx::Color::whiteColor());
        customStateView->addSubview(*line);
    }
    residueTimeLabel = UI::Label::make();
    residueTimeLabel->setTextColor(Gfx::Color::whiteColor());
    residueTimeLabel->setTextAlignment(Gfx::TextAlignment::Center);
    residueTimeLabel->setBackgroundColor(Gfx::Color::clear());
    customStateView->addSubview(residueTimeLabel);
    voiceStateBtn = button(UI::Image::named("video_volume"), nullptr);
    voiceStateBtn->addTarget(weak, [weak] {
        auto self = weak.lock();
        auto manager = self ? self->manager() : nullptr;
        if (!manager)
            return;
        manager->setMuted(!manager->isMuted());
        self->updateMuteIcon();
    }, UI::ControlEventTouchUpInside);
    addSubview(voiceStateBtn);

    std::random_device seed;
    // The generator is held by a shared pointer because std::function copies its callable: every
    // copy then draws from one sequence instead of repeating it from a copied state.
    auto engine = std::make_shared<std::mt19937>(seed());
    randomSource = [engine] { return std::uniform_int_distribution<int>(1, 9)(*engine); };

    // The warning decides once, for this layer: off Wi-Fi (and once the monitor knows) it stays.
    netView = ZFNetTipView::make();
    netView->delegate = std::static_pointer_cast<ZFNetTipViewDelegate>(sharedAs<ZFCustomControlView>());
    std::string status = Svc::VideoPlayerController::networkStatusText();
    netView->setHidden(status.find("WiFi") != std::string::npos || status.find("Unknown") != std::string::npos);
    // Added after the other subviews, so it lies over the bars and buttons; layoutSubviews gives
    // it the full bounds.
    addSubview(netView);

    // The timer repeats for the life of the layer, also while the bars hide the equaliser. Its
    // weak capture keeps it from holding the layer alive, and dealloc stops it.
    m_animateTimer = Fnd::Timer::scheduled(equaliserInterval, true, [weak] {
        if (auto self = weak.lock())
            self->tickEqualiser();
    });

    // Reset comes first: it marks the play button as playing and makes the bottom bar opaque.
    // Hiding then takes both bars away and derives the button's alpha from that state; the other
    // way round the bottom bar would stay opaque.
    resetControlView();
    hideControlView();
}

// Stops the repeating timer and the pending hide before the base class tears the view down, so
// neither is left scheduled for a layer that is gone.
void ZFCustomControlView::dealloc()
{
    if (m_animateTimer)
        m_animateTimer->invalidate();
    cancelAutoFadeOutControlView();
    UI::View::dealloc();
}

// Looked up on each use, not stored, so it follows the player's current manager; null before a
// player is attached or after it has gone.
std::shared_ptr<Svc::VideoPlayerManager> ZFCustomControlView::manager() const
{
    auto controller = player();
    return controller ? controller->currentPlayerManager() : nullptr;
}

// Works in two passes for the bars: first their heights and contents, which depend on notch,
// orientation and full screen, then placeBars for their vertical position. The title and bottom
// bars use fixed points, while the pill and the mute button scale with the screen width through
// zfDesign.
void ZFCustomControlView::layoutSubviews()
{
    UI::View::layoutSubviews();
    Gfx::Size size = bounds().size;
    auto& device = Fnd::DeviceProfile::current();
    bool notched = isNotchedScreenMode(device.screenModeWidth(), device.screenModeHeight());
    bool landscape = size.width > size.height;
    auto controller = player();
    bool fullScreen = controller && controller->isFullScreen();

    coverImageView->setFrame({ 0, 0, size.width, size.height });
    activity->setFrame({ (size.width - 80) / 2, (size.height - 80) / 2, 80, 80 });

    double topHeight = notched && fullScreen ? 80 : 40;
    // Keeps the current y, because only the height is decided here; placeBars below sets y from
    // the new height.
    topToolView->setFrame({ 0, topToolView->frame().origin.y, size.width, topHeight });
    double backLeft = notched && landscape ? 44 : 15;
    // Landscape on a notched screen or on system version 13 and later gives 10; otherwise a
    // notched screen gives 40 and the rest 20.
    double backTop = landscape && (notched || device.systemMajorVersion() >= 13) ? 10 : (notched ? 40 : 20);
    backBtn->setFrame({ backLeft, backTop, 40, 40 });
    double titleLeft = backBtn->frame().maxX() + 5;
    // The title takes what is left of the row: at width 375 with the button at 15, it starts at 15
    // + 40 + 5 = 60 and is 375 - 15 - 60 = 300 wide. The lower limit of 0 avoids a negative width
    // in a very narrow view.
    titleLabel->setFrame({ titleLeft, backBtn->frame().origin.y + 5, std::max(0.0, size.width - 15 - titleLeft), 30 });

    double bottomHeight = notched && fullScreen ? 100 : 40;
    bottomToolView->setFrame({ 0, bottomToolView->frame().origin.y, size.width, bottomHeight });
    double side = notched && fullScreen ? 44 : 15;
    double fullSide = notched && fullScreen ? 44 : 9;
    currentTimeLabel->setFrame({ side, (bottomHeight - 28) / 2, 62, 28 });
    // The centre line of the time label, to which the rest of the row is aligned by subtracting
    // half of each height.
    double middle = currentTimeLabel->frame().origin.y + 14;
    fullScreenBtn->setFrame({ size.width - fullSide - 28, middle - 14, 28, 28 });
    totalTimeLabel->setFrame({ fullScreenBtn->frame().origin.x - 4 - 62, middle - 14, 62, 28 });
    double sliderLeft = currentTimeLabel->frame().maxX() + 4;
    // The slider fills the gap between the two time labels. At width 375 without the notch
    // margins, the current time ends at 77, the full-screen button starts at 338 and the total
    // time at 272, so the slider runs from 81 for 272 - 4 - 81 = 187 points.
    slider->setFrame({ sliderLeft, middle - 15, std::max(0.0, totalTimeLabel->frame().origin.x - 4 - sliderLeft), 30 });
    playOrPauseBtn->setFrame({ (size.width - 44) / 2, (size.height - 44) / 2, 44, 44 });
    // Must follow the two height changes above, since a hidden top bar is moved up by its own
    // height and a shown bottom bar is measured from the lower edge.
    placeBars(isShow);
    // Same rule as in showControlView and hideControlView: with the bars up the play button shows,
    // with them away it shows only while paused.
    if (isShow)
        playOrPauseBtn->setAlpha(1);
    else
        playOrPauseBtn->setAlpha(playOrPauseBtn->isSelected() ? 0 : 1);

    customStateView->setFrame({ zfDesign(15), size.height - zfDesign(24) - zfDesign(8), zfDesign(65), zfDesign(24) });
    residueTimeLabel->setFrame({ zfDesign(21), 0, zfDesign(44), zfDesign(24) });
    // Set only when it differs, so repeated layout passes do not hand the label the same font
    // again.
    if (Gfx::Font timeFont = Gfx::Font::boldSystem(zfDesign(11)); residueTimeLabel->font() != timeFont)
        residueTimeLabel->setFont(timeFont);
    double x = zfDesign(10);
    for (auto* line : { &m_line01, &m_line02, &m_line03, &m_line04 }) {
        Gfx::Rect now = (*line)->frame();
        // A width of 0 marks a bar that has not been laid out yet and gets the resting position.
        // Later passes keep y and height, which belong to tickEqualiser, so a layout does not make
        // the bars jump.
        bool placed = now.size.width > 0;
        (*line)->setFrame({ x, placed ? now.origin.y : zfDesign(7), zfDesign(2), placed ? now.size.height : zfDesign(10) });
        // The gap is one unscaled point: on a 375-point screen the bars start at 10, 13, 16 and
        // 19.
        x += zfDesign(2) + 1;
    }
    voiceStateBtn->setFrame({ size.width - zfDesign(18) - zfDesign(15), size.height - zfDesign(21) - zfDesign(8),
        zfDesign(18), zfDesign(18) });
    netView->setFrame({ 0, 0, size.width, size.height });
}

// Changes only the position: hidden bars sit just outside the view, the top one at minus its
// height (-40 for a 40-point bar) and the bottom one at the view's height. Called inside an
// animation, this is what makes them slide.
void ZFCustomControlView::placeBars(bool onScreen)
{
    Gfx::Size size = bounds().size;
    Gfx::Rect top = topToolView->frame();
    Gfx::Rect bottom = bottomToolView->frame();
    topToolView->setFrame({ 0, onScreen ? 0 : -top.size.height, top.size.width, top.size.height });
    bottomToolView->setFrame(
        { 0, onScreen ? size.height - bottom.size.height : size.height, bottom.size.width, bottom.size.height });
}

void ZFCustomControlView::tickEqualiser()
{
    for (auto* line : { &m_line01, &m_line02, &m_line03, &m_line04 }) {
        // Clamped because randomSource is a public member that can return anything; with no source
        // set, 5 is used. The limit of 9 keeps each bar at least one design unit high.
        int step = std::clamp(randomSource ? randomSource() : 5, 1, 9);
        // Top and height change by opposite amounts, so the lower edge stays at 17 design units:
        // step 3 gives top 10 and height 7, step 9 gives top 16 and height 1.
        Gfx::Rect now = (*line)->frame();
        (*line)->setFrame({ now.origin.x, zfDesign(7 + step), now.size.width, zfDesign(10 - step) });
    }
}

// --- Showing and hiding

void ZFCustomControlView::showControlView()
{
    topToolView->setAlpha(1);
    bottomToolView->setAlpha(1);
    isShow = true;
    placeBars(true);
    playOrPauseBtn->setAlpha(1);
    if (auto controller = player())
        controller->setStatusBarHidden(false);
    // The remaining-time pill and the mute button stand in for the bars, so they go whenever the
    // bars come.
    customStateView->setHidden(true);
    voiceStateBtn->setHidden(true);
}

// The counterpart of showControlView. It can run repeatedly without further effect, which matters
// because a leftover delayed hide may fire when the bars are already away.
void ZFCustomControlView::hideControlView()
{
    isShow = false;
    placeBars(false);
    if (auto controller = player())
        controller->setStatusBarHidden(false);
    // While playing, the button goes with the bars; while paused it stays, so that playback can be
    // resumed with one tap.
    playOrPauseBtn->setAlpha(playOrPauseBtn->isSelected() ? 0 : 1);
    topToolView->setAlpha(0);
    bottomToolView->setAlpha(0);
    customStateView->setHidden(false);
    voiceStateBtn->setHidden(false);
}

// The wish is recorded and the countdown restarted before anything is drawn, so a tap during the
// fade already sees the new state. Each call therefore gives the bars a fresh 2.5 s.
void ZFCustomControlView::showControlViewWithAnimated(bool animated)
{
    controlViewAppeared = true;
    autoFadeOutControlView();
    auto self = sharedAs<ZFCustomControlView>();
    if (animated)
        UI::View::animate(autoFadeTimeInterval, [self] { self->showControlView(); });
    else
        showControlView();
}

// Leaves a pending automatic hide scheduled: if it fires it only hides again, and the next show
// cancels it first.
void ZFCustomControlView::hideControlViewWithAnimated(bool animated)
{
    controlViewAppeared = false;
    auto self = sharedAs<ZFCustomControlView>();
    if (animated)
        UI::View::animate(autoFadeTimeInterval, [self] { self->hideControlView(); });
    else
        hideControlView();
}

void ZFCustomControlView::autoFadeOutControlView()
{
    controlViewAppeared = true;
    // Drops the earlier countdown so that only the latest counts: bars shown at 0 s and again at 2
    // s go at 4.5 s, not at 2.5 s.
    cancelAutoFadeOutControlView();
    std::weak_ptr<ZFCustomControlView> weak = sharedAs<ZFCustomControlView>();
    m_afterBlock = Fnd::CancellableBlock::dispatchAfter(autoHiddenTimeInterval, [weak] {
        if (auto self = weak.lock())
            self->hideControlViewWithAnimated(true);
    });
}

void ZFCustomControlView::cancelAutoFadeOutControlView()
{
    if (m_afterBlock)
        m_afterBlock->cancel();
    // Forgetting the block also lets afterBlock() tell whether a countdown has been set since the
    // last cancel.
    m_afterBlock = nullptr;
}

// --- Controls

void ZFCustomControlView::resetControlView()
{
    bottomToolView->setAlpha(1);
    slider->setValue(0);
    slider->setBufferValue(0);
    currentTimeLabel->setText(Fnd::Str("00:00"));
    totalTimeLabel->setText(Fnd::Str("00:00"));
    residueTimeLabel->setText(Fnd::Str("00:00"));
    setBackgroundColor(Gfx::Color::clear());
    // Puts the button in its playing look without sending a command; the next play state report
    // corrects it if needed.
    playOrPauseBtn->setSelected(true);
    titleLabel->setText(Fnd::Str(""));
    updateMuteIcon();
}

// Reads the mute state back from the manager instead of keeping its own copy; without a manager
// the sound counts as on.
void ZFCustomControlView::updateMuteIcon()
{
    auto engine = manager();
    bool muted = engine && engine->isMuted();
    voiceStateBtn->setImage(muted ? UI::Image::named("game_video_muted") : UI::Image::named("video_volume"));
}

void ZFCustomControlView::showTitle(const Fnd::Str& title, const Fnd::Str& coverURL, int fullScreenMode)
{
    auto placeholder = coverImageView->image();
    resetControlView();
    layoutIfNeeded();
    // Set after the reset, which clears the title. Without a player the title still appears, but
    // the mode and the cover are not passed on.
    titleLabel->setText(title);
    auto controller = player();
    if (!controller)
        return;
    controller->setFullScreenMode(fullScreenMode);
    controller->currentPlayerManager()->coverImageView()->setImageWithURL(coverURL.utf8(), placeholder);
}

void ZFCustomControlView::playOrPause()
{
    // The button flips first and its new state picks the command: selected sends play, unselected
    // sends pause. With no manager only the look changes.
    playOrPauseBtn->setSelected(!playOrPauseBtn->isSelected());
    if (auto engine = manager()) {
        if (playOrPauseBtn->isSelected())
            engine->play();
        else
            engine->pause();
    }
    playOrPauseBtn->setAlpha(playOrPauseBtn->isSelected() ? 0 : 1);
}

// Changes only the look, for callers that start or stop playback themselves; nothing is sent to
// the manager.
void ZFCustomControlView::playBtnSelectedState(bool selected)
{
    playOrPauseBtn->setSelected(selected);
    playOrPauseBtn->setAlpha(selected ? 0 : 1);
}

// --- The component's reports

void ZFCustomControlView::videoPlayerAttached(Svc::VideoPlayerController& controller)
{
    // Held weakly, so the layer does not keep the player alive, and player() turns null once it is
    // gone.
    m_player = controller.weak_from_this();
    updateMuteIcon();
}

void ZFCustomControlView::videoWillPlay() { hideControlViewWithAnimated(false); }

void ZFCustomControlView::videoPlayStateChanged(Svc::VideoPlayerManager::PlayState state)
{
    using PlayState = Svc::VideoPlayerManager::PlayState;
    using LoadState = Svc::VideoPlayerManager::LoadState;
    if (state == PlayState::Playing) {
        playOrPauseBtn->setSelected(true);
        auto engine = manager();
        // The spinner needs both facts, playing and still loading. Play and load states are
        // reported separately, so this method checks the load state and videoLoadStateChanged
        // checks the play state, whichever arrives last.
        if (engine && (engine->loadState() == LoadState::Prepare || engine->loadState() == LoadState::Stalled))
            activity->startAnimating();
    } else if (state == PlayState::Paused) {
        playOrPauseBtn->setSelected(false);
        activity->stopAnimating();
    } else if (state == PlayState::Failed) {
        activity->stopAnimating();
    }
}

void ZFCustomControlView::videoLoadStateChanged(Svc::VideoPlayerManager::LoadState state)
{
    using LoadState = Svc::VideoPlayerManager::LoadState;
    auto engine = manager();
    if (state == LoadState::Prepare || state == LoadState::Stalled) {
        if (engine && engine->isPlaying())
            activity->startAnimating();
        else
            activity->stopAnimating();
    } else if (state == LoadState::Playable || state == LoadState::PlaythroughOK) {
        if (engine)
            engine->view()->setBackgroundColor(Gfx::Color::black());
        activity->stopAnimating();
    } else {
        activity->stopAnimating();
    }
}

void ZFCustomControlView::videoTimeChanged(double current, double total)
{
    // During a drag or a seek the slider and the texts belong to the user; a playback report would
    // pull the thumb back to the old position.
    if (slider->isdragging)
        return;
    currentTimeLabel->setText(Fnd::Str(timeText(current)));
    residueTimeLabel->setText(Fnd::Str(timeText(total - current)));
    totalTimeLabel->setText(Fnd::Str(timeText(total)));
    // At 30 of 120 s the slider stands at 0.25 and the texts read "00:30", "01:30" left and
    // "02:00". A total of 0 gives 0 instead of a division by zero.
    slider->setValue(total > 0 ? static_cast<float>(current / total) : 0.0f);
}

void ZFCustomControlView::videoBufferChanged(double bufferProgress)
{
    slider->setBufferValue(static_cast<float>(bufferProgress));
}

void ZFCustomControlView::videoOrientationWillChange(bool fullScreen)
{
    auto controller = player();
    // Going from the small floating view to full screen starts without the bars, so their wish and
    // their countdown are dropped before the state is applied below.
    if (controller && controller->isSmallFloatViewShow() && fullScreen) {
        controlViewAppeared = false;
        cancelAutoFadeOutControlView();
    }
    if (controlViewAppeared)
        showControlViewWithAnimated(false);
    else
        hideControlViewWithAnimated(false);
}

void ZFCustomControlView::videoOrientationDidChange(bool fullScreen)
{
    backBtn->setHidden(!fullScreen);
    if (controlViewAppeared)
        showControlViewWithAnimated(false);
    else
        hideControlViewWithAnimated(false);
    // Bar heights and margins depend on full screen: on a notched screen the bars go from 40 to 80
    // and 100 points.
    setNeedsLayout();
}

bool ZFCustomControlView::pressKey(UI::KeyInput key)
{
    auto controller = player();
    if (key != UI::KeyInput::Escape || !controller || !controller->isFullScreen())
        return false;
    // Pressed as a tap would, also while it is away with the bars.
    backBtn->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    return true;
}

// The lock value is not used: locking and unlocking both bring the bars up.
void ZFCustomControlView::videoLockStateChanged(bool) { showControlViewWithAnimated(true); }

bool ZFCustomControlView::videoGestureShouldBegin(Gesture gesture, Gfx::Point point)
{
    auto controller = player();
    // The small floating view takes single taps only, which videoSingleTapped turns into full
    // screen.
    if (controller && controller->isSmallFloatViewShow() && !controller->isFullScreen() && gesture != Gesture::SingleTap)
        return false;
    // The slider lies inside the bottom bar, so its bounds are converted to this view before the
    // test. Touches there are refused, leaving them to the slider.
    Gfx::Rect area = slider->convertRectTo(slider->bounds(), this);
    return !area.contains(point);
}

void ZFCustomControlView::videoSingleTapped()
{
    auto controller = player();
    if (controller && controller->isSmallFloatViewShow() && !controller->isFullScreen()) {
        controller->enterFullScreen(true, true);
        return;
    }
    if (controlViewAppeared) {
        hideControlViewWithAnimated(true);
    } else {
        // Puts the bars at their hidden position without animation first, so that the animated
        // show has a defined start to slide in from.
        hideControlViewWithAnimated(false);
        showControlViewWithAnimated(true);
    }
}

void ZFCustomControlView::videoDoubleTapped() { playOrPause(); }

// A scale above 1, such as 1.2, fills the view and may crop the picture; 1 or less fits the whole
// picture in.
void ZFCustomControlView::videoPinched(double scale)
{
    if (auto engine = manager())
        engine->setScalingMode(
            scale > 1 ? Svc::VideoPlayerManager::ScalingMode::AspectFill : Svc::VideoPlayerManager::ScalingMode::AspectFit);
}

// --- The slider

void ZFCustomControlView::sliderTouchBegan(float) { slider->isdragging = true; }

// Only previews while the finger moves; the seek waits for sliderTouchEnded. With no known
// duration there is nothing to seek in, so the thumb goes back to 0.
void ZFCustomControlView::sliderValueChanged(float value)
{
    auto engine = manager();
    double total = engine ? engine->totalTime() : 0;
    if (total <= 0) {
        slider->setValue(0);
        return;
    }
    slider->isdragging = true;
    // The current time shows the target, while the time left still follows real playback: with 200
    // s in total, the thumb at 0.5 and playback at 50 s, they read "01:40" and "02:30".
    currentTimeLabel->setText(Fnd::Str(timeText(total * value)));
    residueTimeLabel->setText(Fnd::Str(timeText(total - engine->currentTime())));
}

void ZFCustomControlView::sliderTouchEnded(float value)
{
    auto engine = manager();
    double total = engine ? engine->totalTime() : 0;
    if (total <= 0) {
        // No seek will follow, so the flag is cleared here and time reports take effect again.
        slider->isdragging = false;
        return;
    }
    std::weak_ptr<ZFCustomControlView> weak = sharedAs<ZFCustomControlView>();
    // The flag stays set until the seek reports that it finished, so reports from the old position
    // cannot make the thumb jump back.
    engine->seekToTime(total * value, [weak](bool finished) {
        if (auto self = weak.lock(); self && finished)
            self->slider->isdragging = false;
    });
}

// Unlike the end of a drag, a tap also starts playback after the seek: 0.25 of 120 s goes to 30 s
// and plays, even if the video was paused.
void ZFCustomControlView::sliderTapped(float value)
{
    auto engine = manager();
    double total = engine ? engine->totalTime() : 0;
    if (total <= 0) {
        slider->isdragging = false;
        slider->setValue(0);
        return;
    }
    slider->isdragging = true;
    std::weak_ptr<ZFCustomControlView> weak = sharedAs<ZFCustomControlView>();
    engine->seekToTime(total * value, [weak](bool finished) {
        auto self = weak.lock();
        if (!self || !finished)
            return;
        self->slider->isdragging = false;
        // Fetched again, because the seek ends later and the player may be gone or have another
        // manager by then.
        if (auto manager = self->manager())
            manager->play();
    });
}

// --- The warning

void ZFCustomControlView::netKeepPlay()
{
    // The warning has already taken itself off the layer when it calls this; the button state is
    // set along with the command, without waiting for the player's report.
    netView->setHidden(true);
    playOrPauseBtn->setSelected(true);
    if (auto engine = manager())
        engine->play();
    playOrPauseBtn->setAlpha(0);
}

void ZFCustomControlView::netCancelPlay()
{
    netView->setHidden(true);
    playOrPauseBtn->setSelected(false);
    if (auto engine = manager())
        engine->pause();
    // Shown whatever the bars do, so that the video can be started later from the play button.
    playOrPauseBtn->setAlpha(1);
}
