#pragma once

#include "platform/foundation/Json.h"

// Told when a game row's own apply button is tapped, with the row's dictionary.
class ApplyGameCellDelegate {
public:
    virtual ~ApplyGameCellDelegate() = default;
    virtual void applyGameCell_applyPrize(const Fnd::Json& gameDic) = 0;
};
