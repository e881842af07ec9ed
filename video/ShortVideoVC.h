#pragma once

#include "core/screens/BaseVC.h"

#include <memory>

// Root screen of the Video tab.
class ShortVideoVC : public BaseVC {
public:
    static const char* staticClassName() { return "ShortVideoVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || BaseVC::isKindOfClassNamed(name);
    }
    static std::shared_ptr<ShortVideoVC> make() { return makeController<ShortVideoVC>(); }
};
