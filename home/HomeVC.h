#pragma once

#include "core/screens/BaseVC.h"

#include <memory>

// Root screen of the Home tab.
class HomeVC : public BaseVC {
public:
    static const char* staticClassName() { return "HomeVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || BaseVC::isKindOfClassNamed(name);
    }
    static std::shared_ptr<HomeVC> make() { return makeController<HomeVC>(); }

    // Creates the local tables and restores the stored session (UserHelper::restoreSession).
    void viewDidLoad() override;
};
