#pragma once

#include "core/screens/BaseVC.h"

#include <cstdint>

// The rebate application records "申请记录". The page itself is still to be built.
class ApplyRecordVC : public BaseVC {
public:
    UI_OBJECT(ApplyRecordVC, BaseVC)

    void setGame_type(std::int32_t type) { game_type = type; }
    std::int32_t game_type { 0 };
};
