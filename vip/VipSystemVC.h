#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// The membership centre. The page itself is still to be built; the router opens it.
class VipSystemVC : public BaseVC {
public:
    static const char* staticClassName() { return "VipSystemVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || BaseVC::isKindOfClassNamed(name);
    }
    static std::shared_ptr<VipSystemVC> make() { return makeController<VipSystemVC>(); }
};
