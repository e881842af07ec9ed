#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <memory>
#include <string_view>

// The game detail page, used for games of all three game types; it loads the game by `gameid`. The page itself is still to be built; the router opens it.
class BTGameDetailVC : public BaseVC {
public:
    UI_OBJECT(BTGameDetailVC, BaseVC)

    // The game id; the text "(null)" when a jump carried none.
    Fnd::Str gameid;
};
