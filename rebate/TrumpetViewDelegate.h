#pragma once

#include "platform/foundation/Json.h"

// Told the game sub-account the player picked in the sub-account chooser.
class TrumpetViewDelegate {
public:
    virtual ~TrumpetViewDelegate() = default;
    virtual void chooseTrumpet(const Fnd::Json& entry) = 0;
};
