/*
 * Draws one page of the video feed and runs it: a looping video in a band, drifting viewer
 * comments above it, a card with the game's details and coupons below, and like, comment and share
 * buttons at the side. setURL builds the views and the player and has to run first, because
 * setModel, updateURL and the tap handling use them. setModel then fills the page for a game, and
 * updateURL swaps the video. Button taps pass the current m_gameModel to the weakly held delegate,
 * except the download pill, which acts by itself.
 */
#include "video/ShortVideoView.h"

#include "screenparts/session/UserHelper.h"
#include "kernel/models/GameModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/util/ToolClass.h"
#include "kernel/util/VideoHost.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RandomSource.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text16.h"
#include "platform/foundation/Timer.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"
#include "video/DanmakuClock.h"
#include "video/FDanmakuModel.h"
#include "video/FDanmakuView.h"
#include "video/ShortVideoViewDelegate.h"

#include <cmath>

namespace {

// Feed entry that shows nothing. It uses up a turn in danmakeAuto, which leaves a gap between real
// comments.
constexpr const char* danmakuBlank = "           ";
// Has to stay the same text as ShortVideoVC::danmakuShowStateNotification, or a notification
// posted under that constant no longer reaches the pages.
constexpr const char* danmakuShowStateNotification = "videoDanmakeShowStateNotification";

double videoFit(double value) { return UI::Screen::fitted(value); }

Gfx::Color videoWhite() { return Gfx::Color::rgb(0xFFFFFF); }

std::shared_ptr<UI::Label> videoLabel(const Gfx::Rect& frame, const Gfx::Font& font)
{
    auto label = UI::Label::make(frame);
    label->setFont(font);
    label->setTextColor(videoWhite());
    return label;
}

}

ShortVideoView::~ShortVideoView()
{
    // m_timer is null when setURL never ran. Otherwise the repeating timer is stopped here instead
    // of at its next tick, where its weak pointer would find the page gone.
    if (m_timer)
        m_timer->invalidate();
}

void ShortVideoView::setURL(const Fnd::Str& url, const std::shared_ptr<UI::ViewController>& controller)
{
    const double W = bounds().width(), H = bounds().height();
    setBackgroundColor(Gfx::Color::rgb(0x000000));
    m_controller = controller;

    m_player = Svc::VideoPlayer::make();
    m_player->setUrl(url);
    // The band the player draws into, stretched to fill it.
    auto band = UI::ImageView::make(Gfx::Rect { 0, H - videoFit(225) - videoFit(212), W, videoFit(212) });
    band->setContentMode(Gfx::ContentMode::ScaleToFill);
    m_player->showFramesIn(band);
    m_playLayer = band;
    // The band ignores touches, so a tap on the picture lands on the page and reaches
    // touchesBegan.
    m_playLayer->setUserInteractionEnabled(false);
    addSubview(m_playLayer);

    auto top = UI::Button::make(Gfx::Rect { 0, 0, W, H - videoFit(437) });
    top->setBackgroundColor(Gfx::Color::rgb(0x000000));
    addSubview(top);

    // Later subviews lie over earlier ones: the still picture covers the band and the play icon
    // covers the still. firstPic() also copies the frame of m_playLayer, so the band has to exist
    // by now.
    buildCard();
    addSubview(like());
    addSubview(comment());
    addSubview(share());
    addSubview(firstPic());
    addSubview(playOrStop());

    m_progress = UI::ProgressView::make(Gfx::Rect { 0, H - 1, W, 12 });
    m_progress->setProgressTintColor(Gfx::Color::white(0.8));
    m_progress->setTrackTintColor(Gfx::Color::white(0.4));
    m_progress->setProgress(0, true);
    addSubview(m_progress);

    // The danmaku lanes, from below the navigation bar's height to the band.
    const double sb = UI::Screen::main().statusBarHeight();
    auto lanes = FDanmakuView::make(Gfx::Rect { 0, sb + 44, W, H - videoFit(225) - videoFit(212) - (sb + 44) });
    lanes->setBackgroundColor(Gfx::Color::rgb(0x000000));
    // The lanes ask the page for their label views and their time, through danmakuViewWithModel
    // and currentTime.
    lanes->delegate = std::static_pointer_cast<ShortVideoView>(sharedView());
    m_danmakuView = lanes;
    addSubview(lanes);
    // Observer and timer are set up once, even if setURL runs again. A second observer would flip
    // the lanes twice for one notification and so cancel it out, and a second timer would feed
    // comments at double the pace.
    if (!m_timer) {
        auto weakSelf = std::weak_ptr<ShortVideoView>(sharedAs<ShortVideoView>());
        Fnd::NotificationCenter::defaultCenter().addObserver(weakSelf, danmakuShowStateNotification, nullptr,
            [raw = this](const Fnd::Notification&) { raw->videoDanmakeShowState(); });
        m_timer = Fnd::Timer::make(feedInterval, true, [weakSelf](Fnd::Timer& timer) {
            if (auto self = weakSelf.lock())
                self->danmakeAuto();
            else
                timer.invalidate();
        });
        Fnd::RunLoop::main().addTimer(m_timer, Fnd::RunLoopMode::Default);
        m_danmakeIndex = 0;
        m_danmakeArray.clear();
    }
    // This observer moves the progress bar and loops the video but leaves the still picture alone.
    // The one that hides the still is added by the first updateURL.
    observeTime(false);
}

// --- The player.

std::shared_ptr<UI::ImageView> ShortVideoView::firstPic()
{
    if (!m_firstPic) {
        m_firstPic = UI::ImageView::make(m_playLayer ? m_playLayer->frame() : Gfx::Rect {});
        m_firstPic->setImage(UI::Image::named("bt_place_horizon"));
        m_firstPic->setHidden(true);
    }
    return m_firstPic;
}

std::shared_ptr<UI::ImageView> ShortVideoView::playOrStop()
{
    if (!m_playOrStop) {
        const double W = bounds().width(), H = bounds().height();
        // Centred on the band: the band starts 437 above the bottom and is 212 high, so its middle
        // is 106 further down, and half of the 80-point icon is 40.
        m_playOrStop = UI::ImageView::make(Gfx::Rect {
            W / 2 - videoFit(40), H - videoFit(437) + videoFit(106) - videoFit(40), videoFit(80), videoFit(80) });
        m_playOrStop->setImage(UI::Image::named("new_allPlay_44x44_"));
        m_playOrStop->setContentMode(Gfx::ContentMode::ScaleAspectFit);
        m_playOrStop->setHidden(true);
    }
    return m_playOrStop;
}

// Gives the played fraction, or 0 while the duration is zero, negative, NaN or infinite. Writing
// the test as !(duration > 0) is what catches NaN. Rounding to float lets a position a hair short
// of the end count as finished: 59.9999999 of 60 becomes exactly 1, which timeTick compares
// against, while the double would stay below it.
double ShortVideoView::progressOf(double current, double duration)
{
    if (!(duration > 0) || !std::isfinite(duration) || !std::isfinite(current))
        return 0;
    return static_cast<float>(current / duration);
}

// Asks the player for 20 ticks a second. The callback holds the page weakly, so the player, which
// the page owns, does not keep the page alive in turn.
void ShortVideoView::observeTime(bool uncover)
{
    std::weak_ptr<ShortVideoView> weakSelf = sharedAs<ShortVideoView>();
    m_player->addPeriodicTimeObserver(1.0 / 20, [weakSelf, uncover](double seconds) {
        if (auto self = weakSelf.lock())
            self->timeTick(seconds, uncover);
    });
}

void ShortVideoView::timeTick(double seconds, bool uncover)
{
    // A reported time means the player has an item to show, so the still picture can go.
    if (uncover && !firstPic()->isHidden())
        firstPic()->setHidden(true);
    const double p = progressOf(seconds, m_player->duration());
    m_progress->setProgress(p, true);
    // A finished video loops from its first second.
    if (p == 1) {
        // play() waits for the seek to complete, so playback resumes from the new position. The
        // weak pointer makes a late completion do nothing once the player is gone.
        std::weak_ptr<Svc::VideoPlayer> weakPlayer = m_player;
        m_player->seek(1, [weakPlayer](bool) {
            if (auto player = weakPlayer.lock())
                player->play();
        });
    }
}

// Loads the still picture on a later turn of the main loop and reads m_gameModel only then. If the
// page is given another game in between, the picture requested is that of the newer game.
void ShortVideoView::loadFirstPic()
{
    if (!m_gameModel)
        return;
    std::weak_ptr<ShortVideoView> weakSelf = sharedAs<ShortVideoView>();
    Fnd::RunLoop::main().dispatchAsync([weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->m_gameModel)
            self->firstPic()->setImageWithURL(
                VideoHost::frameURL(self->m_gameModel->gameid), UI::Image::named("video_temp_pic"));
    });
}

void ShortVideoView::updateURL(const Fnd::Str& url)
{
    loadFirstPic();
    // A game without a playable address keeps the current item: its first frame shows.
    if (isValidText(url))
        m_player->replaceItem(url);
    // Observers add up, so the uncovering one is attached on the first call only, however many
    // videos the page goes through.
    if (!m_uncoverObserved) {
        m_uncoverObserved = true;
        observeTime(true);
    }
}

// Records the wish to play without touching the player or the icon. videoAutoPlay acts on it, and
// touchPlayOrStop uses it to choose between pausing and playing.
void ShortVideoView::setIsPlay(bool play) { m_isPlay = play; }

// Starts playback one tap interval later. m_isPlay is read when the timer fires, so clearing it
// during the wait, by a tap or by setIsPlay(false), calls the start off.
void ShortVideoView::delayVideoAutoPlay()
{
    std::weak_ptr<ShortVideoView> weakSelf = sharedAs<ShortVideoView>();
    auto timer = Fnd::Timer::make(tapInterval, false, [weakSelf](Fnd::Timer&) {
        if (auto self = weakSelf.lock())
            self->videoAutoPlay();
    });
    Fnd::RunLoop::main().addTimer(timer, Fnd::RunLoopMode::Default);
}

// Unlike a play tap, this does not tell the host, so a start made by code raises no videoPlay
// message.
void ShortVideoView::videoAutoPlay()
{
    if (!m_isPlay)
        return;
    m_player->play();
    playOrStop()->setHidden(true);
}

// --- Taps.

void ShortVideoView::touchesBegan(const UI::TouchSet& touches, UI::Event*)
{
    if (touches.empty())
        return;
    const double now = UI::Layer::currentMediaTime();
    auto& loop = Fnd::RunLoop::main();
    // The first tap cannot know whether a second will follow, so its action waits one tapInterval.
    // A tap within that time, or exactly at its end, cancels the waiting action and throws a heart
    // instead.
    if (now - m_lastTouch > tapInterval) {
        std::weak_ptr<ShortVideoView> weakSelf = sharedAs<ShortVideoView>();
        loop.performAfterDelay(shared_from_this(), "oneTapAction", tapInterval, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->oneTapAction();
        });
    } else {
        // The name and the object have to match those given to performAfterDelay, or the waiting
        // single tap would still toggle playback after the heart.
        loop.cancelPerform(this, "oneTapAction");
        const auto& touch = touches.front();
        auto origin = touch->view();
        doubleTapAction(touch->locationInView(origin ? origin.get() : this));
    }
    // Updated on double taps too, so a quick series goes on making hearts. With taps at 0, 0.6 and
    // 1.2 intervals, the third is measured from the second (0.6) and counts as another double tap.
    m_lastTouch = now;
}

void ShortVideoView::oneTapAction() { touchPlayOrStop(); }

// Toggles on m_isPlay, not on the player's own state, so both have to be changed together. Only
// the change to playing is reported to the host; a pause stays within the page.
void ShortVideoView::touchPlayOrStop()
{
    if (m_isPlay) {
        m_isPlay = false;
        m_player->pause();
        playOrStop()->setHidden(false);
        return;
    }
    m_isPlay = true;
    m_player->play();
    playOrStop()->setHidden(true);
    firstPic()->setHidden(true);
    send([](ShortVideoViewDelegate& host) { host.videoPlay(true); });
}

// Shows a heart centred on the point, which grows from 60 to 80, fades to half and drifts up and
// to the left before it is removed. It does not send a like.
void ShortVideoView::doubleTapAction(Gfx::Point point)
{
    const int xi = static_cast<int>(point.x), yi = static_cast<int>(point.y);
    auto heart = UI::ImageView::make(Gfx::Rect { point.x - 30, point.y - 30, 60, 60 });
    heart->setImage(UI::Image::named("aixin"));
    addSubview(heart);
    // The remainder of 0 to 49 less 50 gives -50 to -1. For a tap at (200, 300) and a remainder of
    // 20, d is -30 and the heart ends with its corner at (170, 200).
    const int d = static_cast<int>(Fnd::RandomSource::current().next() % 50) - 50;
    std::weak_ptr<UI::View> weakHeart = heart;
    UI::View::animate(
        0.5, 0.1, UI::AnimationOptions {},
        [&] {
            heart->setFrame({ static_cast<double>(xi + d), static_cast<double>(yi - 100), 80, 80 });
            heart->setAlpha(0.5);
        },
        [weakHeart](bool) {
            if (auto flown = weakHeart.lock())
                flown->removeFromSuperview();
        });
}

// Runs the message at once if the host still exists and drops it otherwise. Callers may therefore
// capture locals and this.
void ShortVideoView::send(const std::function<void(ShortVideoViewDelegate&)>& message)
{
    if (auto host = delegate.lock())
        message(*host);
}

// --- The card and the column.

void ShortVideoView::buildCard()
{
    const double W = bounds().width(), H = bounds().height();
    auto card = UI::Button::make(Gfx::Rect { 0, H - videoFit(225), W, videoFit(225) });
    card->setBackgroundColor(Gfx::Color::rgb(0x000000));
    // The model is read at the moment of the tap, not when the card is built, so a page that has
    // since been given another game reports that one. The coupon, comment and share actions do the
    // same.
    card->addAction(
        [raw = this] {
            raw->send([raw](ShortVideoViewDelegate& host) { host.game_tosGameDetailVC(raw->m_gameModel); });
        },
        UI::ControlEventTouchUpInside);
    m_card = card;

    m_headImg = UI::ImageView::make(Gfx::Rect { videoFit(15), videoFit(28), videoFit(65), videoFit(65) });
    m_headImg->layer().setCornerRadius(videoFit(15));
    m_headImg->setClipsToBounds(true);
    m_headImg->setImage(UI::Image::named("bt_place_head"));
    card->addSubview(m_headImg);
    const double textX = m_headImg->frame().maxX() + videoFit(5);
    m_nameLab = videoLabel({ textX, videoFit(28), videoFit(190), videoFit(22) }, Gfx::Font::boldSystem(videoFit(16)));
    card->addSubview(m_nameLab);
    m_genreLab = videoLabel({ textX, m_nameLab->frame().maxY() + videoFit(2), videoFit(70), videoFit(16) },
        Gfx::Font::system(videoFit(12)));
    card->addSubview(m_genreLab);
    m_tipLab = videoLabel({ textX, m_genreLab->frame().maxY() + videoFit(8), videoFit(190), videoFit(16) },
        Gfx::Font::system(videoFit(12)));
    card->addSubview(m_tipLab);

    buildCouponTile(card, 0);
    buildCouponTile(card, 1);
    // Starts at the right edge of the second tile (125 + 100 = 225). showCoupons moves it when
    // there is only one coupon.
    m_couponArrowBtn = UI::Button::make(Gfx::Rect { videoFit(225), videoFit(103), videoFit(50), videoFit(58) });
    auto arrow = UI::ImageView::make(Gfx::Rect { videoFit(15), videoFit(19), videoFit(20), videoFit(20) });
    arrow->setImage(UI::Image::named("bt_right_white"));
    m_couponArrowBtn->addSubview(arrow);
    m_couponArrowBtn->addAction(
        [raw = this] { raw->send([raw](ShortVideoViewDelegate& host) { host.toCouponArrow(raw->m_gameModel); }); },
        UI::ControlEventTouchUpInside);
    card->addSubview(m_couponArrowBtn);

    auto pill = UI::View::make(Gfx::Rect { videoFit(15), videoFit(171), videoFit(280), videoFit(39) });
    pill->layer().setCornerRadius(videoFit(39) / 2);
    pill->setClipsToBounds(true);
    auto gradient = UI::GradientLayer::make();
    gradient->setFrame({ 0, 0, pill->frame().width(), pill->frame().height() });
    gradient->setColors({ Gfx::Color::rgb(0x288DFF), Gfx::Color::rgb(0x0054FF) });
    gradient->setStartPoint({ 0, 0.5 });
    gradient->setEndPoint({ 1, 0.5 });
    pill->layer().addSublayer(gradient);
    m_downLab = videoLabel({ 0, 0, pill->frame().width(), pill->frame().height() }, Gfx::Font::system(videoFit(16)));
    m_downLab->setTextAlignment(Gfx::TextAlignment::Center);
    m_downLab->setText(DetailTexts::converted("立即下载"));
    pill->addSubview(m_downLab);
    // A clear button over the whole pill takes the tap, so it goes to downClick and not to the
    // card's button, which opens the game's detail.
    auto down = UI::Button::make(Gfx::Rect { 0, 0, pill->frame().width(), pill->frame().height() });
    down->addAction([raw = this] { raw->downClick(); }, UI::ControlEventTouchUpInside);
    pill->addSubview(down);
    card->addSubview(pill);

    // Three empty, hidden slots, placed and filled by showLabels. Their number is the limit on how
    // many labels a game can show.
    for (int tag = 1; tag <= 3; ++tag) {
        auto slot = UI::Label::make(Gfx::Rect {});
        slot->setTag(tag);
        slot->setHidden(true);
        card->addSubview(slot);
        m_labelSlots.push_back(slot);
    }
    addSubview(card);
}

// Builds tile 0 or 1 and keeps its amount, condition and status labels in the fields for that
// slot, where fillTile finds them. The slot number also goes to the host with a claim.
void ShortVideoView::buildCouponTile(const std::shared_ptr<UI::View>& card, int slot)
{
    auto tile
        = UI::View::make(Gfx::Rect { videoFit(slot == 0 ? 15 : 125), videoFit(103), videoFit(100), videoFit(58) });
    const double w = tile->frame().width();
    auto picture = UI::ImageView::make(Gfx::Rect { 0, 0, w, videoFit(58) });
    picture->setImage(UI::Image::named("shortVideoCoupon"));
    tile->addSubview(picture);
    auto amount
        = videoLabel({ -videoFit(3), videoFit(1), 0.68 * w, videoFit(38) }, Gfx::Font::boldSystem(videoFit(25)));
    amount->setTextAlignment(Gfx::TextAlignment::Center);
    auto condition = videoLabel({ 0, videoFit(35), 0.69 * w, videoFit(20) }, Gfx::Font::system(videoFit(9)));
    condition->setTextAlignment(Gfx::TextAlignment::Center);
    auto status = videoLabel({ 0.75 * w, videoFit(9), videoFit(18), videoFit(40) }, Gfx::Font::system(videoFit(12)));
    status->setTextAlignment(Gfx::TextAlignment::Center);
    // No line limit: two characters at size 12 need about 24 points and the label is 18 wide, so
    // the text wraps into a vertical column.
    status->setNumberOfLines(0);
    status->setText("领取");
    tile->addSubview(amount);
    tile->addSubview(condition);
    tile->addSubview(status);
    auto button = UI::Button::make(Gfx::Rect { 0, 0, w, videoFit(58) });
    button->setTag(slot == 0 ? 1001 : 1002);
    button->addAction(
        [raw = this, slot] {
            raw->send([raw, slot](ShortVideoViewDelegate& host) { host.getCoupon(slot, raw->m_gameModel); });
        },
        UI::ControlEventTouchUpInside);
    tile->addSubview(button);
    card->addSubview(tile);
    (slot == 0 ? m_couponView1 : m_couponView2) = tile;
    (slot == 0 ? m_lab12 : m_lab22) = amount;
    (slot == 0 ? m_lab13 : m_lab23) = condition;
    (slot == 0 ? m_lab14 : m_lab24) = status;
}

std::shared_ptr<UI::Button> ShortVideoView::columnButton(
    double y, const char* icon, std::shared_ptr<UI::Label>& text, double fontSize, const std::function<void()>& action)
{
    const double W = bounds().width();
    auto button = UI::Button::make(Gfx::Rect { W - videoFit(60), y, videoFit(60), videoFit(60) });
    auto image
        = UI::ImageView::make(Gfx::Rect { button->frame().width() / 2 - videoFit(15), 0, videoFit(30), videoFit(30) });
    image->setImage(UI::Image::named(icon));
    button->addSubview(image);
    // Only the like button's picture is kept, because showLikes swaps it. The match is by icon
    // name, so renaming the icon in like() without changing it here would leave m_likeImg null
    // when showLikes uses it.
    if (std::string_view(icon) == "shortVideoImg_z2")
        m_likeImg = image;
    // text refers to the caller's field, which is how m_likeLab, m_commentLab and m_shareLab get
    // their labels.
    text = videoLabel({ 0, image->frame().maxY() + videoFit(2), button->frame().width(), videoFit(24) },
        Gfx::Font::system(videoFit(fontSize)));
    text->setTextAlignment(Gfx::TextAlignment::Center);
    button->addSubview(text);
    button->addAction(action, UI::ControlEventTouchUpInside);
    return button;
}

std::shared_ptr<UI::Button> ShortVideoView::like()
{
    if (!m_like)
        m_like = columnButton(
            bounds().height() - videoFit(218), "shortVideoImg_z2", m_likeLab, 17, [raw = this] { raw->likeClick(); });
    return m_like;
}

std::shared_ptr<UI::Button> ShortVideoView::comment()
{
    if (!m_comment)
        m_comment = columnButton(bounds().height() - videoFit(146), "shortVideoImg_p_w", m_commentLab, 17,
            [raw = this] { raw->send([raw](ShortVideoViewDelegate& host) { host.videoComment(raw->m_gameModel); }); });
    return m_comment;
}

std::shared_ptr<UI::Button> ShortVideoView::share()
{
    if (!m_share) {
        m_share = columnButton(bounds().height() - videoFit(75), "shortVideoImg_zf", m_shareLab, 16, [raw = this] {
            raw->send(
                [raw](ShortVideoViewDelegate& host) { host.videoShare(raw->m_gameModel, raw->m_headImg->image()); });
        });
        m_shareLab->setText(DetailTexts::converted("分享"));
    }
    return m_share;
}

void ShortVideoView::likeClick()
{
    // The tag serves as a lock: once a like is sent, further taps are ignored until setModel or
    // updateDate sets it back to 0. This relies on likeLock being above 10.
    if (!m_gameModel || like()->tag() > 10)
        return;
    like()->setTag(likeLock);
    // Asks for the opposite of the present state: 1 when the game is not yet a favourite, 0 when
    // it is.
    const std::int32_t type = m_gameModel->is_favorite != 1 ? 1 : 0;
    send([this, type](ShortVideoViewDelegate& host) { host.videoLike(m_gameModel, type); });
}

void ShortVideoView::downClick()
{
    if (!m_gameModel)
        return;
    const GameModel& game = *m_gameModel;
    // A direct download needs all three: is_ios_lost is 0, there is no download error text, and
    // there is a download address. If one fails, the tap opens the game's detail page instead.
    if (game.is_ios_lost == 0 && !isValidText(game.game_download_error) && isValidText(game.game_download_url)) {
        UserHelper::directDownload(m_gameModel);
        return;
    }
    JumpToAppointVC::home_to_btGameDetail(game.gameid, "");
}

// --- Showing a game.

void ShortVideoView::setModel(const std::shared_ptr<GameModel>& game)
{
    if (!game)
        return;
    // Has to be set before loadFirstPic and showCoupons, which read the field and not the
    // argument. A null game has already returned, leaving the page as it was.
    m_gameModel = game;
    like()->setTag(0);
    // m_danmakeIndex is not reset here. danmakeAuto wraps it when it lies past the new feed: at 12
    // with 9 entries it restarts at 0, while at 3 it carries on from the fourth entry.
    m_danmakeArray = danmakuFeed(game->comment_list);
    showLikes(*game);
    m_headImg->setImageWithURL(game->gameicon.utf8(), UI::Image::named("bt_place_head"));
    loadFirstPic();
    m_nameLab->setText(DetailTexts::converted(game->gamename));
    m_genreLab->setText(DetailTexts::converted(game->genre_str));
    m_tipLab->setText(DetailTexts::converted(game->game_summary));
    if (game->game_type == 1 || game->game_type == 2) {
        m_downLab->setText(DetailTexts::converted("立即下载"));
        // The tip starts at the same point as the row of label slots; for type 1 it is hidden and
        // the row is left to the labels.
        m_tipLab->setHidden(game->game_type == 1);
    } else {
        m_downLab->setText(DetailTexts::converted("开始玩"));
        m_tipLab->setHidden(false);
    }
    showCoupons();
    showLabels(*game);
}

// Refreshes counts, like icon and coupons after a change, without replacing m_gameModel or
// restarting the comments. The like button is unlocked even when game is null, and the coupons
// come from the model already held.
void ShortVideoView::updateDate(const std::shared_ptr<GameModel>& game)
{
    like()->setTag(0);
    if (game)
        showLikes(*game);
    showCoupons();
}

void ShortVideoView::showLikes(const GameModel& game)
{
    m_likeImg->setImage(UI::Image::named(game.is_favorite == 1 ? "shortVideoImg_z1" : "shortVideoImg_z2"));
    m_likeLab->setText(Fnd::format("%d", game.favorite_count));
    m_commentLab->setText(Fnd::format("%d", game.comment_count));
}

void ShortVideoView::showCoupons()
{
    // The game's own coupons win, and the shared mall list is used when the game has none. list
    // points into the chosen JSON, so mall has to remain a reference: a copy would be gone after
    // the if statement.
    const Fnd::Json* list = nullptr;
    if (m_gameModel && m_gameModel->coupon_list.isArray() && !m_gameModel->coupon_list.empty())
        list = &m_gameModel->coupon_list;
    else if (const auto& mall = AppDelegate::shared().couponMallData; mall.isArray() && !mall.empty())
        list = &mall;
    if (!list) {
        m_couponView1->setHidden(true);
        m_couponView2->setHidden(true);
        m_couponArrowBtn->setHidden(true);
        return;
    }
    m_couponView1->setHidden(false);
    fillTile(0, (*list)[0]);
    m_couponArrowBtn->setHidden(false);
    Gfx::Rect arrow = m_couponArrowBtn->frame();
    // The arrow follows the last visible tile. Before fitting to the screen, that is x = 115 with
    // one coupon (15 + 100) and 225 with two.
    arrow.origin.x = m_couponView1->frame().maxX();
    if (list->size() >= 2) {
        m_couponView2->setHidden(false);
        fillTile(1, (*list)[1]);
        arrow.origin.x = m_couponView2->frame().maxX();
    } else {
        m_couponView2->setHidden(true);
    }
    m_couponArrowBtn->setFrame(arrow);
}

// The length includes the currency sign, so longer amounts get smaller type: "￥5" has length 2 and
// gets 27, "￥100" has length 4 and gets 22. A bare sign, left by an empty amount, falls to the
// default.
double ShortVideoView::couponAmountFontSize(const Fnd::Str& amountText)
{
    switch (Fnd::Text16::length(amountText.utf8())) {
    case 2:
        return 27;
    case 3:
        return 25;
    case 4:
        return 22;
    case 5:
        return 18;
    case 6:
        return 15;
    default:
        return 16;
    }
}

void ShortVideoView::fillTile(int slot, const Fnd::Json& coupon)
{
    const Fnd::Str amount = Fnd::format("￥%@", ToolClass::dataChangeString(coupon["amount"]));
    auto& amountLabel = slot == 0 ? m_lab12 : m_lab22;
    // The size is in design points, and videoFit(1) is the factor that scales it to the screen.
    amountLabel->setFont(Gfx::Font::boldSystem(couponAmountFontSize(amount) * videoFit(1)));
    amountLabel->setAttributedText(ToolClass::labelFont(amount, Gfx::Font::system(videoFit(12)), 1, 0));
    (slot == 0 ? m_lab13 : m_lab23)->setText(DetailTexts::converted(ToolClass::dataChangeString(coupon["use_cdt_2"])));
    auto& status = slot == 0 ? m_lab14 : m_lab24;
    const std::string state = ToolClass::dataChangeString(coupon["status"]);
    if (state == "1") {
        status->setText(DetailTexts::gameDetail(47));
        status->setFont(Gfx::Font::system(videoFit(12)));
    } else if (state == "-1") {
        status->setText(DetailTexts::home(35));
        status->setFont(Gfx::Font::system(videoFit(10)));
    } else if (state == "10") {
        status->setText(DetailTexts::home(36));
        status->setFont(Gfx::Font::system(videoFit(10)));
    }
}

void ShortVideoView::showLabels(const GameModel& game)
{
    const double screenHeight = UI::Screen::main().height();
    const bool small = screenHeight == 480 || screenHeight == 568;
    const double kern = small ? 0.3 : 0.5;
    const Gfx::Font font = Gfx::Font::system(videoFit(small ? 8 : 10));
    double x = m_headImg->frame().maxX() + videoFit(5);
    const double y = m_genreLab->frame().maxY() + videoFit(8);
    for (std::size_t i = 0; i < m_labelSlots.size(); ++i) {
        auto& slot = m_labelSlots[i];
        // Slots without a label are hidden again, since the game shown before may have used them.
        if (!game.game_labels.isArray() || i >= game.game_labels.size()) {
            slot->setHidden(true);
            continue;
        }
        const Fnd::Json& entry = game.game_labels[i];
        const std::string name = ToolClass::dataChangeString(entry["label_name"]);
        const double tw
            = ToolClass::getSpaceLabelHeight(Fnd::Json(name), font, UI::Screen::main().width(), kern, 0).width;
        slot->setFrame({ x, y, tw + videoFit(6), videoFit(15) });
        slot->setFont(font);
        slot->setTextColor(ToolClass::colorWithHexString(entry["bgcolor"]).value_or(videoWhite()));
        slot->setBackgroundColor(ToolClass::colorFadeWithHexStringX(entry["bgcolor"]).value_or(Gfx::Color::clear()));
        slot->setTextAlignment(Gfx::TextAlignment::Center);
        slot->setText(DetailTexts::converted(name));
        slot->setHidden(false);
        // The slot is 6 wider than its text and the next one starts 8 after the text, leaving a
        // gap of 2. With a fit factor of 1 and a text 30 wide, the first slot starts at 85 and
        // ends at 121, and the second starts at 123.
        x += tw + videoFit(8);
    }
}

// --- Danmaku.

std::vector<Fnd::Str> ShortVideoView::danmakuFeed(const Fnd::Json& commentList)
{
    std::vector<Fnd::Str> feed;
    if (!commentList.isArray() || commentList.empty())
        return feed;
    // Short lists are padded so that few comments do not repeat back to back. Below five comments,
    // each is followed by 5 - n blanks, and the tail adds 5 - n more. One comment gives 1 + 4 + 4
    // = 9 entries, three give 3 * 3 + 2 = 11, and five or more get none.
    const std::size_t n = commentList.size();
    for (const auto& comment : commentList.items()) {
        feed.emplace_back(DetailTexts::converted(ToolClass::dataChangeString(comment["content"])));
        for (std::size_t limit = 1; limit <= 4; ++limit)
            if (n <= limit)
                feed.emplace_back(danmakuBlank);
    }
    const bool tail[] = { n < 5, n <= 3, n <= 2, n <= 1 };
    for (bool blank : tail)
        if (blank)
            feed.emplace_back(danmakuBlank);
    return feed;
}

// Draws a random start and lifetime. The start is 1 to 3, or 2 to 4 for the second record of a
// tick. Longer text lives longer: for a first record of 25 characters and a draw of 4, floor(3 + 4
// + 2.5) gives 9.
std::shared_ptr<FDanmakuModel> ShortVideoView::danmakuRecord(
    const Fnd::Str& text, bool second, Fnd::RandomSource& random)
{
    const double length = static_cast<double>(Fnd::Text16::length(text.utf8()));
    const double begin = (second ? 2 : 1) + random.next() % 3;
    const double live = std::floor(3 + random.next() % (second ? 7 : 8) + 0.1 * length);
    return std::make_shared<FDanmakuModel>(begin, live, text);
}

void ShortVideoView::danmakeAuto()
{
    // The superview owns the lanes and the page holds them weakly. With no lanes or an empty feed,
    // the tick passes and the index stays put.
    auto lanes = m_danmakuView.lock();
    if (m_danmakeArray.empty() || !lanes)
        return;
    auto& random = Fnd::RandomSource::current();
    // Feeds of more than 20 entries go out two at a time. Padding stops at five comments, so such
    // a feed holds real comments only.
    const int records = m_danmakeArray.size() > 20 ? 2 : 1;
    for (int i = 0; i < records; ++i) {
        // Checked for each record, so a pair can take the last entry and then the first.
        if (m_danmakeIndex < 0 || m_danmakeIndex >= static_cast<int>(m_danmakeArray.size()))
            m_danmakeIndex = 0;
        lanes->modelsArr.push_back(
            danmakuRecord(m_danmakeArray[static_cast<std::size_t>(m_danmakeIndex)], i == 1, random));
        ++m_danmakeIndex;
    }
}

void ShortVideoView::videoDanmakeShowState()
{
    if (auto lanes = m_danmakuView.lock())
        lanes->setHidden(!lanes->isHidden());
}

// Makes the label for one drifting comment. A model of another type gives an empty label, and the
// size is fitted last because it depends on the text.
std::shared_ptr<UI::View> ShortVideoView::danmakuViewWithModel(const FDanmakuModelProtocol& model)
{
    auto label = UI::Label::make(Gfx::Rect {});
    if (auto record = dynamic_cast<const FDanmakuModel*>(&model))
        label->setText(record->content);
    label->setTextColor(videoWhite());
    label->sizeToFit();
    return label;
}

void ShortVideoView::danmuViewDidClick(const std::shared_ptr<UI::View>& view, Gfx::Point point)
{
    Fnd::log(std::string(view ? view->className() : "") + " {" + std::to_string(point.x) + ", "
        + std::to_string(point.y) + "}");
}

// The lanes run on DanmakuClock and not on the video's position, so pausing or looping the video
// here does not stop or rewind the comments.
double ShortVideoView::currentTime() { return DanmakuClock::current().advance(); }
