#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

// A game's questions and answers. The screen itself is still to be built; the detail page's
// ask buttons open it.
class AskQuestionVC : public BaseVC {
public:
    UI_OBJECT(AskQuestionVC, BaseVC)

    void setGameid(const Fnd::Str& value) { gameid = value; }

    Fnd::Str gameid;
};
