#pragma once

#include "platform/foundation/Json.h"

// Told the server and role entry the player confirmed in the history picker (null when none
// was chosen).
class HistoryViewDelegate {
public:
    virtual ~HistoryViewDelegate() = default;
    virtual void chooseHistoryAcc(const Fnd::Json& entry) = 0;
};
