#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <memory>

// The invite-friends screen, for a game when one is shared. The page itself is still to be
// built; the per-type detail pages open it.
class InviteVC : public BaseVC {
public:
    UI_OBJECT(InviteVC, BaseVC)

    void setGameid(const Fnd::Str& value) { gameid = value; }

    Fnd::Str gameid;
};
