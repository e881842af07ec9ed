#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <cstdint>
#include <functional>

// The detail of one rebate application ("申请详情"). The page itself is still to be built.
class ApplySuccessVC : public BaseVC {
public:
    UI_OBJECT(ApplySuccessVC, BaseVC)

    void setAid(Fnd::Str id) { aid = std::move(id); }
    void setComeType(std::int32_t type) { comeType = type; }
    void setCancelApplyClick(std::function<void()> block) { cancelApplyClick = std::move(block); }

    Fnd::Str aid;
    std::int32_t comeType { 0 }; // 1: opened by the form after a submission
    std::function<void()> cancelApplyClick;
};
