#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// The minor-protection policy: nine fixed labels on the page's view (no scrolling).
// Made with make() and pushed; takes no properties.
class AntiAddictionPolicyVC : public BaseVC {
public:
    static const char* staticClassName() { return "AntiAddictionPolicyVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || BaseVC::isKindOfClassNamed(name);
    }
    static std::shared_ptr<AntiAddictionPolicyVC> make() { return makeController<AntiAddictionPolicyVC>(); }

    void viewDidLoad() override;
};
