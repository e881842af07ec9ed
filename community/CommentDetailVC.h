#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <cstdint>

// One comment with its replies; `is_move` 1 scrolls to the replies once they have loaded.
// The screen itself is still to be built; the comment rows open it.
class CommentDetailVC : public BaseVC {
public:
    UI_OBJECT(CommentDetailVC, BaseVC)

    void setCid(const Fnd::Str& value) { cid = value; }
    void setIs_move(std::int32_t value) { is_move = value; }

    Fnd::Str cid;
    std::int32_t is_move { 0 };
};
