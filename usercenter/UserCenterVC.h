#pragma once

#include "core/screens/BaseVC.h"

#include <memory>

// Root screen of the Me tab.
class UserCenterVC : public BaseVC {
public:
    static const char* staticClassName() { return "UserCenterVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || BaseVC::isKindOfClassNamed(name);
    }
    static std::shared_ptr<UserCenterVC> make() { return makeController<UserCenterVC>(); }
};
