#pragma once

#include "core/screens/BaseVC.h"

#include <cstdint>

// A user's own comments. The page itself is still to be built; the user's homepage opens it.
class MyCommentVC : public BaseVC {
public:
    UI_OBJECT(MyCommentVC, BaseVC)

    void setUid(std::int32_t value) { uid = value; }

    std::int32_t uid { 0 };
};
