#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/CollectionViewCell.h"

#include <memory>

class GameModel;
class HomeVideoListViewCellDelegate;

namespace Fnd {
class Notification;
class Timer;
}

namespace Svc {
class VideoPlayer;
}

namespace UI {
class Button;
class ImageView;
class Label;
class ViewController;
}

// One card of the home video strip (280 × 182 design points): the game's video under its
// first-frame picture, then icon, name, discount badge and genre. The card plays when the
// strip's "HomeVideoListViewPlayStateChangeNotification" names its home and index, and stops
// (the picture back) on any other notification of its home; a tap toggles play after 0.25 s,
// resuming only the strip's current card; its video loops from the first second. A game
// without a usable video address shows its picture and never plays.
class HomeVideoListViewCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(HomeVideoListViewCell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;
    void dealloc() override;

    // Fills the card; the discount badge by `discountText` (without one the name is 185 wide).
    void setGameData(const std::shared_ptr<GameModel>& game);
    // Keeps the controller and prepares the player for the address (empty: no video).
    HomeVideoListViewCell& setURL(const Fnd::Str& url, const std::shared_ptr<UI::ViewController>& controller);

    // The badge text of a game: flash → "<flash_discount>折", a discount below 10 →
    // "<discount>折", else nil (hidden); nil for `hide_discount_label` 1.
    static Fnd::Str discountText(const GameModel& game);

    void videoPlayStateChange(const Fnd::Notification& note);
    void videoPlay();
    void videoPause();
    void touchesBegan(const UI::TouchSet& touches, UI::Event* event) override;
    void oneTapAction();
    void touchPlayOrStop();
    void toGameDetailVC();
    // One tick of the 1/20-s progress clock: the end of the video seeks to 1 s and plays on.
    void progressTick();

    std::shared_ptr<UI::ImageView> playOrStop();

    std::shared_ptr<Svc::VideoPlayer> avplayer;
    bool isPlay { false };
    std::weak_ptr<UI::ViewController> controller;
    Fnd::Str homeIndexStr;
    Fnd::Str videoIndexStr;
    std::weak_ptr<HomeVideoListViewCellDelegate> delegate;

    std::shared_ptr<UI::View> m_bgView;
    std::shared_ptr<UI::View> m_playerView;
    std::shared_ptr<UI::ImageView> m_headImg;
    std::shared_ptr<UI::ImageView> m_gameIcon;
    std::shared_ptr<UI::Label> m_nameLab;
    std::shared_ptr<UI::Label> m_discountLab;
    std::shared_ptr<UI::Label> m_typeLab;
    std::shared_ptr<GameModel> m_gameData;
    Fnd::Str m_curPageStr;
    double CurrentTime { 0 };

private:
    std::shared_ptr<UI::ImageView> m_playOrStop;
    std::shared_ptr<Fnd::Timer> m_progressTimer;
    std::shared_ptr<int> m_observerOwner { std::make_shared<int>(0) };
};
