#pragma once

#include "core/screens/BaseVC.h"

// The voucher centre "领券中心". The page itself is still to be built; the recommend page opens it.
class GoodVoucherVC : public BaseVC {
public:
    UI_OBJECT(GoodVoucherVC, BaseVC)
};
