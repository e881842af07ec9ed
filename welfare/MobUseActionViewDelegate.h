#pragma once

#include <memory>

class CardModel;

// The host of the voucher use sheet: its "游戏详情" button hands it the voucher.
class MobUseActionViewDelegate {
public:
    virtual ~MobUseActionViewDelegate() = default;
    virtual void to_game(const std::shared_ptr<CardModel>& card) = 0;
};
