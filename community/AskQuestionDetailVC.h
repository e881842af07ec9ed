#pragma once

#include "core/screens/BaseVC.h"

#include <cstdint>

// One question with its answers. The page itself is still to be built; the question lists,
// the write-question screen and the message centre open it.
class AskQuestionDetailVC : public BaseVC {
public:
    UI_OBJECT(AskQuestionDetailVC, BaseVC)

    void setQid(std::int32_t value) { qid = value; }

    std::int32_t qid { 0 };
};
