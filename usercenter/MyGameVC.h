#pragma once

#include "usercenter/MyGameListVC.h"

namespace UI {
class GestureRecognizer;
}

// "我的游戏": the games the user collected ("user_game"), under the tip "长按可取消收藏". A
// press of 1 s on a row asks "是否取消收藏"; "是" cancels the favourite and, when the server
// agrees, drops that game (by its id) from the list. The first tab of MyInfoCenterVC.
class MyGameVC : public MyGameListVC {
public:
    UI_OBJECT(MyGameVC, MyGameListVC)

    void viewDidLoad() override;
    void loginSuccess() override;
    bool canBecomeFirstResponder() const override { return true; }

    void cellLongPress(UI::GestureRecognizer& press);
    // "是" of the alert: cancels the favourite of the game.
    void cancelCollect(const Fnd::Str& gameid);

protected:
    void request(std::int32_t page, Reply success, Reply login, Failure failure) override;
    bool emptyViewForEmptyList() const override { return true; }
};
