#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <cstdint>
#include <memory>

class ApplyModel;

// The rebate application form: a new application for a game row, or (`verifyInfo` 1) applying
// again in place of application `apply_id`. The page itself is still to be built.
class ApplyPrizeVC : public BaseVC {
public:
    UI_OBJECT(ApplyPrizeVC, BaseVC)

    void setApplyModel(std::shared_ptr<ApplyModel> model) { applyModel = std::move(model); }
    void setVerifyInfo(std::int32_t value) { verifyInfo = value; }
    void setApply_id(Fnd::Str id) { apply_id = std::move(id); }

    std::shared_ptr<ApplyModel> applyModel;
    std::int32_t verifyInfo { 0 };
    Fnd::Str apply_id;
};
