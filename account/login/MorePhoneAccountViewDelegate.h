#pragma once

#include "platform/foundation/Str.h"

// Told the name picked in the remembered-numbers drop-down. Optional: the default does nothing.
class MorePhoneAccountViewDelegate {
public:
    virtual ~MorePhoneAccountViewDelegate() = default;
    virtual void chooseAccount(const Fnd::Str&) { }
};
