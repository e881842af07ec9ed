#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// The list of guide articles and news. The page itself is still to be built; the router opens it.
class GameStrategyVC : public BaseVC {
public:
    static const char* staticClassName() { return "GameStrategyVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || BaseVC::isKindOfClassNamed(name);
    }
    static std::shared_ptr<GameStrategyVC> make() { return makeController<GameStrategyVC>(); }
};
