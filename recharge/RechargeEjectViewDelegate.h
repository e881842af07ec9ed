#pragma once

#include "platform/foundation/Str.h"

// Told by the pay-channel sheet when the amount sheet opened from it has made an order.
class RechargeEjectViewDelegate {
public:
    virtual ~RechargeEjectViewDelegate() = default;
    // Open the web cashier at the order's pay address. The default does nothing.
    virtual void toPaydoVC(const Fnd::Str& payURL) { (void)payURL; }
};
