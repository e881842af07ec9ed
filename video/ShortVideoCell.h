#pragma once

#include "platform/ui/TableViewCell.h"
#include "video/ShortVideoViewDelegate.h"

#include <memory>
#include <string>

class GameModel;
class ShortVideoCellDelegate;
class ShortVideoView;

namespace Fnd {
struct Notification;
}

namespace UI {
class ViewController;
}

// A row of the Video tab: one page view for the row's game. Starts, resumes or pauses it on
// the tab's "videoPlayStateNotification" and passes the page's actions on with the row's game.
class ShortVideoCell : public UI::TableViewCell, public ShortVideoViewDelegate {
public:
    UI_OBJECT_IDENTITY(ShortVideoCell, UI::TableViewCell)

    static constexpr const char* playStateNotification = "videoPlayStateNotification";

    // initWithReuseIdentifier:andController:
    static std::shared_ptr<ShortVideoCell> make(
        const std::string& identifier, const std::shared_ptr<UI::ViewController>& controller);

    // Binds a row; the play index has no effect.
    void setGameModel(const std::shared_ptr<GameModel>& game, int index, int playIndex);
    void updateDate(const std::shared_ptr<GameModel>& game);
    void videoPlayState(const Fnd::Notification& notification);
    void videoPlay();
    void compelPlay();
    void videoPause();

    const std::shared_ptr<ShortVideoView>& videoV() const { return m_videoV; }
    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    int indexNum() const { return m_indexNum; }

    std::weak_ptr<ShortVideoCellDelegate> delegate;

    // Passed on to the delegate.
    void game_tosGameDetailVC(const std::shared_ptr<GameModel>&) override;
    void getCoupon(std::int32_t slot, const std::shared_ptr<GameModel>&) override;
    void toCouponArrow(const std::shared_ptr<GameModel>&) override;
    void videoLike(const std::shared_ptr<GameModel>&, std::int32_t type) override;
    void videoComment(const std::shared_ptr<GameModel>&) override;
    void videoShare(const std::shared_ptr<GameModel>&, const std::shared_ptr<const Gfx::Image>&) override;
    void videoPlay(bool play) override;

private:
    void initSubview(const std::shared_ptr<UI::ViewController>& controller);

    std::shared_ptr<ShortVideoView> m_videoV;
    std::shared_ptr<GameModel> m_gameModel;
    std::weak_ptr<UI::ViewController> m_controller;
    int m_indexNum { 0 };
};
