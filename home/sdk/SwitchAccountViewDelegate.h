#pragma once

#include "platform/foundation/Json.h"

// The receiver of a finished account switch. The callback is optional: the default does
// nothing, as a delegate that does not implement it.
class SwitchAccountViewDelegate {
public:
    virtual ~SwitchAccountViewDelegate() = default;
    // Gets the game's hand-over dictionary.
    virtual void reloginSuccess(const Fnd::Json& /* dict */) { }
};
