/*
 * Builds one video card, fills it from a game and starts or stops its clip. `initWithFrame` lays
 * out the views and subscribes to the strip's notification, so it must run before `setGameData`
 * and `setURL`, which write into those views. `setURL` makes the player on the first usable
 * address and hands it new ones later. From then on the notification acts through `videoPlay` and
 * `videoPause`, and taps through `touchPlayOrStop`; both routes share `isPlay`. The card only
 * reads `homeIndexStr` and `videoIndexStr`, so they have to be set from outside before a
 * notification can match.
 */
#include "channels/HomeVideoListViewCell.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "kernel/util/VideoHost.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text16.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Url.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "channels/HomeVideoListView.h"
#include "channels/HomeVideoListViewCellDelegate.h"

UI_REGISTER_CLASS(HomeVideoListViewCell)

namespace {

// Design points to the screen's; the 60-point play icon, the border and the shadow's offset and
// radius stay unscaled.
double cardFit(double value) { return UI::Screen::fitted(value); }

// `setURL` asks this of the new address, `videoPlay` and `touchPlayOrStop` of the one the player
// holds. Nil is ruled out before the text is read.
bool usableVideoURL(const Fnd::Str& url) { return !url.isNil() && !url.isEmpty() && Fnd::Url::parse(url.utf8()).isValid(); }

}

void HomeVideoListViewCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::clear());
    auto* content = contentView().get();
    // The 15 margin and the 280 width add up to the layout's step of 295, so neighbouring cards
    // stand 15 apart.
    const Gfx::Rect card { cardFit(15), 0, cardFit(280), cardFit(182) };

    // The shadow needs a view of its own: `m_bgView` clips to its bounds, which would cut off a
    // shadow drawn outside them.
    auto shadow = UI::View::make(card);
    shadow->setBackgroundColor(Gfx::Color::whiteColor());
    shadow->layer().setCornerRadius(cardFit(10));
    shadow->layer().setShadowColor(Gfx::Color::black());
    shadow->layer().setShadowOffset({ 1, 2 });
    shadow->layer().setShadowRadius(2);
    shadow->layer().setShadowOpacity(0.2);
    content->addSubview(shadow);

    m_bgView = UI::View::make(card);
    m_bgView->setBackgroundColor(Gfx::Color::whiteColor());
    m_bgView->layer().setCornerRadius(cardFit(10));
    m_bgView->setClipsToBounds(true);
    m_bgView->layer().setBorderWidth(1);
    m_bgView->layer().setBorderColor(Gfx::Color::rgb(0xFAFAFA));
    content->addSubview(m_bgView);

    const double cardWidth = card.width();
    m_headImg = UI::ImageView::make(Gfx::Rect { 0, 0, cardWidth, cardFit(122) });
    m_headImg->setImage(UI::Image::named("bt_place_horizon"));
    const double pictureBottom = m_headImg->frame().maxY();

    // The part under the picture is 182 - 122 = 60 high, so the 50-high icon keeps 5 above and
    // below.
    m_gameIcon = UI::ImageView::make(Gfx::Rect { cardFit(5), pictureBottom + cardFit(5), cardFit(50), cardFit(50) });
    m_gameIcon->setImage(UI::Image::named("bt_place_head"));
    m_bgView->addSubview(m_gameIcon);
    const double iconRight = m_gameIcon->frame().maxX();

    m_nameLab = UI::Label::make({ iconRight + cardFit(5), pictureBottom + cardFit(8), cardFit(120), cardFit(22) });
    m_nameLab->setFont(Gfx::Font::boldSystem(cardFit(16)));
    m_nameLab->setTextColor(Gfx::Color::rgb(0x222222));
    m_bgView->addSubview(m_nameLab);

    m_discountLab = UI::Label::make({ iconRight + cardFit(92), pictureBottom + cardFit(8), cardFit(48), cardFit(22) });
    m_discountLab->setFont(Gfx::Font::system(cardFit(14)));
    m_discountLab->setTextColor(Gfx::Color::whiteColor());
    m_discountLab->setTextAlignment(Gfx::TextAlignment::Center);
    m_discountLab->setBackgroundColor(Gfx::Color::rgb(0xFE3602));
    m_discountLab->layer().setCornerRadius(cardFit(22) / 2);
    m_discountLab->setClipsToBounds(true);
    m_bgView->addSubview(m_discountLab);

    m_typeLab = UI::Label::make({ iconRight + cardFit(5), pictureBottom + cardFit(35), cardFit(140), cardFit(16) });
    m_typeLab->setFont(Gfx::Font::system(cardFit(12)));
    m_typeLab->setTextColor(Gfx::Color::rgb(0x666666));
    m_typeLab->setNumberOfLines(0);
    m_bgView->addSubview(m_typeLab);

    auto arrow = UI::ImageView::make(Gfx::Rect { cardWidth - cardFit(20), pictureBottom + cardFit(23.5), cardFit(16), cardFit(16) });
    arrow->setImage(UI::Image::named("bt_right"));
    m_bgView->addSubview(arrow);

    // Added after the icon, labels and arrow, so it lies over them and takes the taps of the whole
    // lower part; the picture area stays free for `touchesBegan`.
    auto detail = UI::Button::make({ 0, pictureBottom, cardWidth, card.height() - m_headImg->frame().height() });
    detail->setBackgroundColor(Gfx::Color::clear());
    std::weak_ptr<HomeVideoListViewCell> weak = sharedAs<HomeVideoListViewCell>();
    detail->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->toGameDetailVC();
    }, UI::ControlEventTouchUpInside);
    m_bgView->addSubview(detail);

    Fnd::NotificationCenter::defaultCenter().addObserver(m_observerOwner, HomeVideoListView::playStateChangeNotification,
        nullptr, [weak](const Fnd::Notification& note) {
            if (auto self = weak.lock())
                self->videoPlayStateChange(note);
        });
}

void HomeVideoListViewCell::dealloc()
{
    // The observer was registered under `m_observerOwner`, not under the cell, so it has to be
    // removed by that same pointer.
    Fnd::NotificationCenter::defaultCenter().removeObserver(m_observerOwner.get());
    if (m_progressTimer)
        m_progressTimer->invalidate();
    UI::CollectionViewCell::dealloc();
}

std::shared_ptr<UI::ImageView> HomeVideoListViewCell::playOrStop()
{
    // Made on first use and then shared. It reads the picture's frame to centre itself, so
    // `m_headImg` must exist: a 280 × 122 picture puts the icon at 110, 31.
    if (!m_playOrStop) {
        const Gfx::Rect picture = m_headImg->frame();
        m_playOrStop = UI::ImageView::make(Gfx::Rect { picture.width() / 2 - 30, picture.height() / 2 - 30, 60, 60 });
        m_playOrStop->setContentMode(Gfx::ContentMode::ScaleAspectFit);
        m_playOrStop->setImage(UI::Image::named("video_play"));
    }
    return m_playOrStop;
}

Fnd::Str HomeVideoListViewCell::discountText(const GameModel& game)
{
    // The order decides: hiding beats a flash sale, and a flash sale beats the plain discount.
    // Without a flash sale "9.5" gives "9.5折", while "10" gives no badge.
    if (game.hide_discount_label == 1)
        return Fnd::Str();
    if (game.is_flash == 1)
        return Fnd::Str(Fnd::format("%@折", game.flash_discount));
    const Fnd::Str& discount = game.discount;
    if (!discount.isNil() && !discount.isEmpty() && discount.utf8() != "(null)" && ToolClass::floatValue(discount.utf8()) < 10)
        return Fnd::Str(Fnd::format("%@折", discount));
    return Fnd::Str();
}

void HomeVideoListViewCell::setGameData(const std::shared_ptr<GameModel>& game)
{
    m_gameData = game;
    if (!game)
        return;
    m_headImg->setImageWithURL(VideoHost::frameURL(game->gameid), UI::Image::named("bt_place_horizon"));
    m_gameIcon->setImageWithURL(game->gameicon.utf8(), UI::Image::named("bt_place_head"));
    m_typeLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(game->genre_str)));
    m_nameLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(game->gamename)));

    // Name and badge share 185 design points, so with a badge 48 wide the name is measured against
    // 137. Font and limit are already fitted, so the result is used unscaled.
    const double nameWidth = ToolClass::getSpaceLabelHeight(
        Fnd::Json(game->gamename), Gfx::Font::system(cardFit(14)), cardFit(185) - m_discountLab->frame().width(), 0.5, 0).width;
    const Gfx::Rect name = m_nameLab->frame();
    const Fnd::Str badge = discountText(*game);
    // Without a badge (hidden by the game too) the name takes its width.
    if (badge.isNil()) {
        m_discountLab->setHidden(true);
        // A reused card may still have the narrower frame of a game with a badge, so the full one
        // is set again.
        m_nameLab->setFrame({ m_gameIcon->frame().maxX() + cardFit(5), m_headImg->frame().maxY() + cardFit(8), cardFit(185), cardFit(22) });
        return;
    }
    m_discountLab->setHidden(false);
    const auto length = Fnd::Text16::length(badge.utf8());
    // The length is in UTF-16 units, not bytes: "9.5折" has 4, so 1 and 3 are passed with the
    // smaller font.
    m_discountLab->setAttributedText(
        ToolClass::labelFont(badge, Gfx::Font::system(cardFit(8)), 1, static_cast<std::int32_t>(length - 1)));
    m_nameLab->setFrame({ name.x(), name.y(), nameWidth, name.height() });
    // The badge follows the name's new right edge, so the name's frame has to be set first.
    const Gfx::Rect tag = m_discountLab->frame();
    m_discountLab->setFrame({ m_nameLab->frame().maxX() + cardFit(5), tag.y(), tag.width(), tag.height() });
}

HomeVideoListViewCell& HomeVideoListViewCell::setURL(const Fnd::Str& url, const std::shared_ptr<UI::ViewController>& owner)
{
    controller = owner;
    if (!usableVideoURL(url)) {
        // No video: the picture only; a playing card of another game stops.
        if (avplayer)
            avplayer->stop();
        isPlay = false;
        m_headImg->setHidden(false);
        playOrStop()->setHidden(false);
        return *this;
    }
    if (!avplayer) {
        avplayer = Svc::VideoPlayer::make();
        avplayer->setUrl(url);
        auto pictures = UI::ImageView::make(Gfx::Rect { 0, 0, m_headImg->frame().width(), m_headImg->frame().height() });
        pictures->setContentMode(Gfx::ContentMode::ScaleAspectFit);
        avplayer->showFramesIn(pictures);
        m_playerView = pictures;
        m_playerView->setBackgroundColor(Gfx::Color::black());
        m_playerView->setUserInteractionEnabled(false);
        // Stacking matters: the player goes to the very bottom, then the picture and the play icon
        // are put on top. Hiding those two is what uncovers the video.
        m_bgView->insertSubview(m_playerView, 0);
        m_bgView->addSubview(m_headImg);
        m_bgView->addSubview(playOrStop());
        std::weak_ptr<HomeVideoListViewCell> weak = sharedAs<HomeVideoListViewCell>();
        // The cell owns the timer, so a strong capture would close a cycle and the cell would
        // never be freed. The common mode keeps the ticks coming while the strip is being
        // scrolled.
        m_progressTimer = Fnd::Timer::make(1.0 / 20, true, [weak](Fnd::Timer&) {
            if (auto self = weak.lock())
                self->progressTick();
        });
        Fnd::RunLoop::main().addTimer(m_progressTimer, Fnd::RunLoopMode::Common);
    } else if (avplayer->url() != url) {
        // Only a changed address reaches the player; setting the same one again leaves it alone.
        avplayer->setUrl(url);
    }
    return *this;
}

void HomeVideoListViewCell::progressTick()
{
    if (!avplayer)
        return;
    const double duration = avplayer->duration();
    // Nothing loaded yet: no ratio, no loop.
    if (duration <= 0)
        return;
    const float progress = static_cast<float>(avplayer->currentTime() / duration);
    if (progress != 1.0f)
        return;
    avplayer->seek(1);
    std::weak_ptr<HomeVideoListViewCell> weak = sharedAs<HomeVideoListViewCell>();
    // Playing is queued on the main loop, after the seek call has returned. The cell may be gone
    // by then, hence the second look at it and its player.
    Fnd::RunLoop::main().dispatchAsync([weak] {
        if (auto self = weak.lock(); self && self->avplayer)
            self->avplayer->play();
    });
}

void HomeVideoListViewCell::videoPlayStateChange(const Fnd::Notification& note)
{
    const Fnd::Json& info = note.userInfo;
    const std::string playState = ToolClass::dataChangeString(info["playState"]);
    const std::string homeIndex = ToolClass::dataChangeString(info["homeIndex"]);
    const std::string playIndex = ToolClass::dataChangeString(info["playIndex"]);
    m_curPageStr = Fnd::Str(playIndex);
    if (homeIndex != ToolClass::dataChangeString(Fnd::Json(homeIndexStr)))
        return;
    // Indexes are compared as text. A "play" for index 2 starts card "2" and sends card "1" of the
    // same home to `videoPause`, so moving on needs no separate "pause".
    if (playState == "play" && playIndex == videoIndexStr.utf8())
        videoPlay();
    else
        videoPause();
}

void HomeVideoListViewCell::videoPlay()
{
    // A repeated "play" for a card that is already playing ends here, as does one that comes
    // before `setURL` has made a player.
    if (isPlay || !avplayer || !usableVideoURL(avplayer->url()))
        return;
    avplayer->play();
    isPlay = true;
    playOrStop()->setHidden(true);
    m_headImg->setHidden(true);
}

void HomeVideoListViewCell::videoPause()
{
    // Only a playing card is paused and gets its picture back; the unloading below runs for idle
    // cards too, so they hold no clip.
    if (isPlay) {
        if (avplayer)
            avplayer->pause();
        isPlay = false;
        playOrStop()->setHidden(false);
        m_headImg->setHidden(false);
    }
    // Off show (another card, the strip scrolled away, or its screen gone): the clip is let go
    // of, and loaded again from where it was when the card plays.
    if (avplayer)
        avplayer->unload();
}

void HomeVideoListViewCell::touchesBegan(const UI::TouchSet&, UI::Event*)
{
    const double now = Fnd::RunLoop::main().clock().mediaTime();
    // Quick repeated touches count as one. Touches at 10.0, 10.1 and 10.3 s give a single toggle
    // at 10.25, because each touch moves `CurrentTime` and the later gaps are 0.1 and 0.2.
    if (now - CurrentTime > 0.25) {
        std::weak_ptr<HomeVideoListViewCell> weak = sharedAs<HomeVideoListViewCell>();
        Fnd::RunLoop::main().performAfterDelay(shared_from_this(), "oneTapAction", 0.25, [weak] {
            if (auto self = weak.lock())
                self->oneTapAction();
        });
    }
    CurrentTime = now;
}

void HomeVideoListViewCell::oneTapAction() { touchPlayOrStop(); }

void HomeVideoListViewCell::touchPlayOrStop()
{
    if (!avplayer)
        return;
    // Unlike `videoPause`, a tap keeps the clip loaded and the picture hidden, so the halted frame
    // stays in view under the play icon.
    if (isPlay) {
        isPlay = false;
        avplayer->pause();
        playOrStop()->setHidden(false);
        return;
    }
    // `m_curPageStr` is the index from the last notification heard; a card with another index does
    // not start.
    if (m_curPageStr.utf8() != videoIndexStr.utf8() || !usableVideoURL(avplayer->url()))
        return;
    isPlay = true;
    avplayer->play();
    playOrStop()->setHidden(true);
    m_headImg->setHidden(true);
}

void HomeVideoListViewCell::toGameDetailVC()
{
    // The strip is held weakly; once it is gone the tap does nothing.
    if (auto listener = delegate.lock())
        listener->game_toGameDetailVC(m_gameData);
}
