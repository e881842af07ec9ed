#pragma once

#include "platform/foundation/Json.h"

// Told the result of the web cashier: the result dictionary, or Missing when the cashier's
// result was not JSON. "state" "1" paid, "2" nothing to report, "675545345" left with its
// back action; any other value, or none, failed.
class SDKPayDoVCDelegate {
public:
    virtual ~SDKPayDoVCDelegate() = default;
    virtual void payData(const Fnd::Json& result) = 0;
};
