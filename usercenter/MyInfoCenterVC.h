#pragma once

#include "core/screens/BaseVC.h"

#include <cstdint>

// The user's own lists (gifts, games, ...), opened on the list `showType` names (1: my gifts).
// The screen itself is still to be built; the gift tab and the gift screens open it.
class MyInfoCenterVC : public BaseVC {
public:
    UI_OBJECT(MyInfoCenterVC, BaseVC)

    void setShowType(std::int32_t type) { showType = type; }

    std::int32_t showType { 0 };
};
