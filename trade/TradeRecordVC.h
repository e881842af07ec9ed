#pragma once

#include "core/screens/BaseVC.h"

// The user's trade records "账号记录". The page itself is still to be built.
class TradeRecordVC : public BaseVC {
public:
    UI_OBJECT(TradeRecordVC, BaseVC)
};
