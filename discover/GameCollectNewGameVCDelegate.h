#pragma once

#include <memory>

class GameModel;

// What the "新游免费玩" page tells the page that opened it: a game to open, a voucher claimed.
class GameCollectNewGameVCDelegate {
public:
    virtual ~GameCollectNewGameVCDelegate() = default;
    virtual void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) = 0;
    virtual void gameCollectNewGameVCGetCouponSuccess() = 0;
};
