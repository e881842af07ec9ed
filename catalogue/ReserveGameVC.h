#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <memory>
#include <string_view>

// The new-game reservation page. The page itself is still to be built; the recommend page opens it.
class ReserveGameVC : public BaseVC {
public:
    UI_OBJECT(ReserveGameVC, BaseVC)

    // "new" opens the first-release tab, "yuyue" the reservation tab.
    Fnd::Str showType;
    void setShowType(const Fnd::Str& type) { showType = type; }
};
