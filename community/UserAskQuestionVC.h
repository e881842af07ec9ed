#pragma once

#include "core/screens/BaseVC.h"

// The user's questions-and-answers page. The page itself is still to be built.
class UserAskQuestionVC : public BaseVC {
public:
    UI_OBJECT(UserAskQuestionVC, BaseVC)
};
