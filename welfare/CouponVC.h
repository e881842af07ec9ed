#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <memory>

// The vouchers of one game. The page itself is still to be built; the detail page opens it.
class CouponVC : public BaseVC {
public:
    UI_OBJECT(CouponVC, BaseVC)

    void setGameid(const Fnd::Str& value) { gameid = value; }

    Fnd::Str gameid;
};
