#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// The trial-play list page. The page itself is still to be built; the router opens it.
class TrailPlayVC : public BaseVC {
public:
    static const char* staticClassName() { return "TrailPlayVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || BaseVC::isKindOfClassNamed(name);
    }
    static std::shared_ptr<TrailPlayVC> make() { return makeController<TrailPlayVC>(); }
};
