#pragma once

#include "core/screens/BaseVC.h"

#include <cstdint>
#include <memory>

// A player's home page. The page itself is still to be built; the comment rows open it.
class UserHomepageVC : public BaseVC {
public:
    UI_OBJECT(UserHomepageVC, BaseVC)

    void setUser_id(std::int32_t value) { user_id = value; }

    std::int32_t user_id { 0 };
};
