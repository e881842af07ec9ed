#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <memory>
#include <string_view>

// The discount-zone collection page. The page itself is still to be built; the router opens it.
class GameCollectDiscountZoneVC : public BaseVC {
public:
    static const char* staticClassName() { return "GameCollectDiscountZoneVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || BaseVC::isKindOfClassNamed(name);
    }
    static std::shared_ptr<GameCollectDiscountZoneVC> make() { return makeController<GameCollectDiscountZoneVC>(); }

    Fnd::Str game_list_id;
};
