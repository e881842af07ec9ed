#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// The customer-service centre. The page itself is still to be built; the router opens it.
class ServiceVC : public BaseVC {
public:
    static const char* staticClassName() { return "ServiceVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || BaseVC::isKindOfClassNamed(name);
    }
    static std::shared_ptr<ServiceVC> make() { return makeController<ServiceVC>(); }
};
