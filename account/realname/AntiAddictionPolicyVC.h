#pragma once

#include "kernel/base/BaseVC.h"

#include <memory>
#include <string_view>

// The minor-protection policy: nine fixed labels on the page's view (no scrolling).
// Made with make() and pushed; takes no properties.
class AntiAddictionPolicyVC : public BaseVC {
public:
    UI_OBJECT(AntiAddictionPolicyVC, BaseVC)

    void viewDidLoad() override;
};
