#pragma once

#include "usercenter/MyGameListVC.h"

// "我的足迹": the games a user opened ("community_game_track" for `user_id`, "0" when the
// opener set none), in the game rows of my games; nothing can be removed here. An empty page
// keeps the load-more footer and shows no empty-list view.
class MyTrackVC : public MyGameListVC {
public:
    UI_OBJECT(MyTrackVC, MyGameListVC)

    void setUser_id(std::int32_t userId) { user_id = userId; }

    void viewDidLoad() override;
    void loginSuccess() override;
    void loginFail() override;

    std::int32_t user_id { 0 };

protected:
    void request(std::int32_t page, Reply success, Reply login, Failure failure) override;
    bool emptyViewForEmptyList() const override { return false; }
};
