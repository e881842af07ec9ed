#pragma once

#include "platform/foundation/Str.h"

// Told the id of a game whose reservation changed on "我的预约" (or on a detail page it opened).
class ReserveMyGameVCDelegate {
public:
    virtual ~ReserveMyGameVCDelegate() = default;
    virtual void cancelReserve(const Fnd::Str& gameid) = 0;
};
