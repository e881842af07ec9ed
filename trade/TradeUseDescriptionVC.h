#pragma once

#include "kernel/base/BaseVC.h"

// "使用说明": how to use a bought sub-account, a heading and four numbered steps on a card.
// The same for every listing and user; it sends no request.
class TradeUseDescriptionVC : public BaseVC {
public:
    UI_OBJECT(TradeUseDescriptionVC, BaseVC)

    void viewDidLoad() override;
    void initSubview();
};
