#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <memory>
#include <string_view>

// A game collection page. The page itself is still to be built; the router opens it.
class GameCollectVC : public BaseVC {
public:
    static const char* staticClassName() { return "GameCollectVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || BaseVC::isKindOfClassNamed(name);
    }
    static std::shared_ptr<GameCollectVC> make() { return makeController<GameCollectVC>(); }

    Fnd::Str game_list_id;
};
