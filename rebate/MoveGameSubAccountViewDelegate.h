#pragma once

#include "platform/foundation/Json.h"

// Told the sub-account entry ("xh_showname", "xh_username") picked in the transfer form's chooser.
class MoveGameSubAccountViewDelegate {
public:
    virtual ~MoveGameSubAccountViewDelegate() = default;
    virtual void chooseSubAccount(const Fnd::Json& entry) = 0;
};
