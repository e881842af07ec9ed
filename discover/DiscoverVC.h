#pragma once

#include "core/screens/BaseVC.h"

#include <memory>

// Root screen of the Discover tab.
class DiscoverVC : public BaseVC {
public:
    static const char* staticClassName() { return "DiscoverVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || BaseVC::isKindOfClassNamed(name);
    }
    static std::shared_ptr<DiscoverVC> make() { return makeController<DiscoverVC>(); }
};
