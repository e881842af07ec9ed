#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// The suggestion form. The page itself is still to be built; the router opens it.
class AppSuggestVC : public BaseVC {
public:
    static const char* staticClassName() { return "AppSuggestVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || BaseVC::isKindOfClassNamed(name);
    }
    static std::shared_ptr<AppSuggestVC> make() { return makeController<AppSuggestVC>(); }
};
