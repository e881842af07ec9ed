#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// One trial-play task. The page itself is still to be built; the router opens it.
class TrailPlayDetailVC : public BaseVC {
public:
    static const char* staticClassName() { return "TrailPlayDetailVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || BaseVC::isKindOfClassNamed(name);
    }
    static std::shared_ptr<TrailPlayDetailVC> make() { return makeController<TrailPlayDetailVC>(); }

    // The trial's id.
    int tid { 0 };
};
