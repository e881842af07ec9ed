#pragma once

#include "core/screens/BaseVC.h"

// The account-trade market "角色转移". The page itself is still to be built; the recommend page opens it.
class TradeVC : public BaseVC {
public:
    UI_OBJECT(TradeVC, BaseVC)
};
