#pragma once

#include "platform/foundation/Json.h"

#include <memory>

namespace UI {
class Label;
class View;
}

// The reward texts of a transfer level as the application form and the application detail show
// them: "转游奖励" with the reward, "奖励发放" with how it is paid, "奖励要求" with the
// requirement in red (when the caller says it shows), then "注意事项" with the three fixed notes.
// Headings 100 × 20 at x 15, bold 15 pt; bodies 13 pt, 0x999999, W − 30 wide, measured.
class TransferRewardBlock {
public:
    TransferRewardBlock() = delete;

    struct Heights {
        double c { 0 }; // the reward body
        double p { 0 }; // the pay-out body
        double e { 10 }; // the requirement block and its gaps (r + 50), or 10 without one
        std::shared_ptr<UI::Label> requirementLab; // null without the requirement block
        std::shared_ptr<UI::Label> noticeHead;
    };

    static constexpr const char* notes[] = {
        "1.该奖励与游戏内折扣、回馈、活动不冲突，可叠加",
        "2.提交申请后，转游点数将无法退还！",
        "3.先创建游戏角色，再来提交转游信息，请确保角色信息完全正确（获得奖励前请勿修改角色名）",
    };

    // Lays the block into `parent` with its first heading at y `top`.
    static Heights build(UI::View& parent, double top, const Fnd::Json& rewardContent, const Fnd::Json& rewardProvide,
        bool showRequirement, const Fnd::Json& exMore);
};
