#pragma once

#include "kernel/base/BaseVC.h"

#include <memory>
#include <string_view>

namespace UI {
class ScrollView;
}

// The cancellation agreement: a heading and fourteen paragraphs in a vertical scroll view
// below the navigation bar. Made with make() and pushed; no properties, no request.
class CancelAccountAgreementVC : public BaseVC {
public:
    UI_OBJECT(CancelAccountAgreementVC, BaseVC)

    void viewDidLoad() override;

    std::shared_ptr<UI::ScrollView> scrollView;
};
