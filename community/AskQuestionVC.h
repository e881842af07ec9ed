#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <memory>

// The question form of a game. The page itself is still to be built; the detail page opens it.
class AskQuestionVC : public BaseVC {
public:
    UI_OBJECT(AskQuestionVC, BaseVC)

    void setGameid(const Fnd::Str& value) { gameid = value; }

    Fnd::Str gameid;
};
