#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// The choice of the game type for a rebate application. The page itself is still to be built; the router opens it.
class ChooseApplyGameTypeVC : public BaseVC {
public:
    static const char* staticClassName() { return "ChooseApplyGameTypeVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || BaseVC::isKindOfClassNamed(name);
    }
    static std::shared_ptr<ChooseApplyGameTypeVC> make() { return makeController<ChooseApplyGameTypeVC>(); }
};
