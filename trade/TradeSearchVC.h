#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <functional>

// Trade search: picks a game for the market's filter. The page itself is still to be built.
class TradeSearchVC : public BaseVC {
public:
    UI_OBJECT(TradeSearchVC, BaseVC)

    // Handed the picked game's name and id.
    void setChooseGameClick(std::function<void(Fnd::Str name, Fnd::Str gameid)> click) { chooseGameClick = std::move(click); }
    std::function<void(Fnd::Str name, Fnd::Str gameid)> chooseGameClick;
};
