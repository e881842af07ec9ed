#pragma once

#include "platform/foundation/Str.h"

// Told the name picked in the remembered-accounts drop-down. Optional: the default does nothing.
class MoreAccountViewDelegate {
public:
    virtual ~MoreAccountViewDelegate() = default;
    virtual void chooseAccount(const Fnd::Str&) { }
};
