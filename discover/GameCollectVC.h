#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <memory>
#include <string_view>

// A game collection page. The page itself is still to be built; the router opens it.
class GameCollectVC : public BaseVC {
public:
    UI_OBJECT(GameCollectVC, BaseVC)

    Fnd::Str game_list_id;
    void setGame_list_id(const Fnd::Str& id) { game_list_id = id; }
};
