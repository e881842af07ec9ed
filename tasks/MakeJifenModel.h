#pragma once

#include "platform/foundation/Str.h"

#include <cstdint>

// One earn-points task as a plain record: id and type as text, state, counters and reward.
// Not filled from replies; nothing in the client makes one today.
class MakeJifenModel {
public:
    Fnd::Str tid;
    Fnd::Str task_type;
    Fnd::Str task_name;
    Fnd::Str task_icon; // a picture of the app's resources
    std::int32_t status { 0 };
    std::int32_t task_count { 0 };
    std::int32_t finished_count { 0 };
    std::int32_t reward_intergral { 0 };
};
