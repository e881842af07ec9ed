#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <memory>
#include <string_view>

// The discount-zone collection page. The page itself is still to be built; the router opens it.
class GameCollectDiscountZoneVC : public BaseVC {
public:
    UI_OBJECT(GameCollectDiscountZoneVC, BaseVC)

    Fnd::Str game_list_id;
};
