#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <cstdint>
#include <memory>

// One comment with its replies. The page itself is still to be built; the detail page opens it.
class CommentDetailVC : public BaseVC {
public:
    UI_OBJECT(CommentDetailVC, BaseVC)

    void setCid(const Fnd::Str& value) { cid = value; }
    // Not 0: the page moves to the replies.
    void setIs_move(std::int32_t value) { is_move = value; }

    Fnd::Str cid;
    std::int32_t is_move { 0 };
};
