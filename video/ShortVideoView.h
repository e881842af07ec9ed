#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/View.h"
#include "video/FDanmakuViewProtocol.h"

#include <cstdint>
#include <memory>
#include <vector>

class FDanmakuModel;
class FDanmakuView;
class GameModel;
class ShortVideoViewDelegate;

namespace Fnd {
class RandomSource;
class Timer;
}

namespace Svc {
class VideoPlayer;
}

namespace UI {
class Button;
class ImageView;
class Label;
class ProgressView;
class ViewController;
}

// One page of the Video tab: the game's video in a band above the game card (first-frame
// picture, play icon, progress, the loop from 1 s, tap to play or pause, double tap for a
// heart), the card with its labels, coupon tiles and download pill, the like, comment and share
// column, and the danmaku of the game's comments over the area above the band.
class ShortVideoView : public UI::View, public FDanmakuViewProtocol {
public:
    UI_OBJECT(ShortVideoView, UI::View)

    // Two touches closer than this are a double tap.
    static constexpr double tapInterval = 0.25;
    static constexpr double feedInterval = 2.0;
    static constexpr std::int64_t likeLock = 1000;

    ~ShortVideoView() override;

    // Builds the page on its first video.
    void setURL(const Fnd::Str& url, const std::shared_ptr<UI::ViewController>& controller);
    void setModel(const std::shared_ptr<GameModel>& game);
    // Likes, counts and coupons again; frees the like button.
    void updateDate(const std::shared_ptr<GameModel>& game);
    void updateURL(const Fnd::Str& url);
    void delayVideoAutoPlay();
    void videoAutoPlay();
    bool isPlay() const { return m_isPlay; }
    void setIsPlay(bool play);

    // Taps.
    void touchesBegan(const UI::TouchSet& touches, UI::Event* event) override;
    void oneTapAction();
    void touchPlayOrStop();
    void doubleTapAction(Gfx::Point point);

    // Danmaku.
    void danmakeAuto();
    void videoDanmakeShowState();
    std::shared_ptr<UI::View> danmakuViewWithModel(const FDanmakuModelProtocol& model) override;
    void danmuViewDidClick(const std::shared_ptr<UI::View>& view, Gfx::Point point) override;
    double currentTime() override;

    // The feed list of a game's comments: the texts padded with blanks of 11 spaces.
    static std::vector<Fnd::Str> danmakuFeed(const Fnd::Json& commentList);
    // The record of one feed tick: `second` false for the first of the tick.
    static std::shared_ptr<FDanmakuModel> danmakuRecord(const Fnd::Str& text, bool second, Fnd::RandomSource& random);
    // The bold size of a coupon amount text ("￥" included), before scaling.
    static double couponAmountFontSize(const Fnd::Str& amountText);
    // The progress of a playing video; 0 when the duration is not known.
    static double progressOf(double current, double duration);

    const std::shared_ptr<Svc::VideoPlayer>& avplayer() const { return m_player; }
    const std::shared_ptr<UI::View>& playLayer() const { return m_playLayer; }
    std::shared_ptr<UI::ImageView> firstPic();
    std::shared_ptr<UI::ImageView> playOrStop();
    const std::shared_ptr<UI::ProgressView>& progress() const { return m_progress; }
    std::shared_ptr<UI::Button> like();
    std::shared_ptr<UI::Button> comment();
    std::shared_ptr<UI::Button> share();
    std::shared_ptr<FDanmakuView> danmakuView() const { return m_danmakuView.lock(); }
    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    const std::shared_ptr<UI::View>& couponView(int slot) const { return slot == 0 ? m_couponView1 : m_couponView2; }
    const std::shared_ptr<UI::Label>& couponAmountLabel(int slot) const { return slot == 0 ? m_lab12 : m_lab22; }
    const std::shared_ptr<UI::Label>& couponStatusLabel(int slot) const { return slot == 0 ? m_lab14 : m_lab24; }
    const std::shared_ptr<UI::Button>& couponArrowBtn() const { return m_couponArrowBtn; }
    const std::shared_ptr<UI::Label>& likeLab() const { return m_likeLab; }
    const std::shared_ptr<UI::ImageView>& likeImg() const { return m_likeImg; }
    const std::shared_ptr<UI::Label>& downLab() const { return m_downLab; }
    const std::shared_ptr<UI::Label>& tipLab() const { return m_tipLab; }

    std::weak_ptr<ShortVideoViewDelegate> delegate;

private:
    void buildCard();
    void buildCouponTile(const std::shared_ptr<UI::View>& card, int slot);
    void showLikes(const GameModel& game);
    void showCoupons();
    void fillTile(int slot, const Fnd::Json& coupon);
    void showLabels(const GameModel& game);
    void loadFirstPic();
    void observeTime(bool uncover);
    void timeTick(double seconds, bool uncover);
    void likeClick();
    void downClick();
    void send(const std::function<void(ShortVideoViewDelegate&)>& message);
    std::shared_ptr<UI::Button> columnButton(double y, const char* icon, std::shared_ptr<UI::Label>& text,
        double fontSize, const std::function<void()>& action);

    std::weak_ptr<UI::ViewController> m_controller;
    std::shared_ptr<Svc::VideoPlayer> m_player;
    std::shared_ptr<UI::View> m_playLayer;
    std::shared_ptr<UI::ImageView> m_firstPic;
    std::shared_ptr<UI::ImageView> m_playOrStop;
    std::shared_ptr<UI::ProgressView> m_progress;
    std::shared_ptr<GameModel> m_gameModel;
    bool m_isPlay { false };
    bool m_uncoverObserved { false };
    double m_lastTouch { 0 };

    std::shared_ptr<UI::View> m_card;
    std::shared_ptr<UI::ImageView> m_headImg;
    std::shared_ptr<UI::Label> m_nameLab, m_genreLab, m_tipLab;
    std::shared_ptr<UI::View> m_couponView1, m_couponView2;
    std::shared_ptr<UI::Label> m_lab12, m_lab13, m_lab14, m_lab22, m_lab23, m_lab24;
    std::shared_ptr<UI::Button> m_couponArrowBtn;
    std::shared_ptr<UI::Label> m_downLab;
    std::shared_ptr<UI::Button> m_like, m_comment, m_share;
    std::shared_ptr<UI::ImageView> m_likeImg;
    std::shared_ptr<UI::Label> m_likeLab, m_commentLab, m_shareLab;
    std::vector<std::shared_ptr<UI::Label>> m_labelSlots;

    std::weak_ptr<FDanmakuView> m_danmakuView;
    std::vector<Fnd::Str> m_danmakeArray;
    int m_danmakeIndex { 0 };
    std::shared_ptr<Fnd::Timer> m_timer;
    std::uint64_t m_showObserver { 0 };
};
