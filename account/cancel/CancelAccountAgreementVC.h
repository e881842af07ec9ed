#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

namespace UI {
class ScrollView;
}

// The cancellation agreement: a heading and fourteen paragraphs in a vertical scroll view
// below the navigation bar. Made with make() and pushed; no properties, no request.
class CancelAccountAgreementVC : public BaseVC {
public:
    static const char* staticClassName() { return "CancelAccountAgreementVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || BaseVC::isKindOfClassNamed(name);
    }
    static std::shared_ptr<CancelAccountAgreementVC> make() { return makeController<CancelAccountAgreementVC>(); }

    void viewDidLoad() override;

    std::shared_ptr<UI::ScrollView> scrollView;
};
