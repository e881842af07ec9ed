#pragma once

#include "core/screens/BaseVC.h"

// "使用说明": how to use a bought sub-account. The page itself is still to be built.
class TradeUseDescriptionVC : public BaseVC {
public:
    UI_OBJECT(TradeUseDescriptionVC, BaseVC)
};
