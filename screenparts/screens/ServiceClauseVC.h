#pragma once

#include "kernel/base/BaseVC.h"

#include <memory>

namespace UI {
class WebView;
}

// The user agreement: the resource "agreement.html" shown in a web view below the bar.
class ServiceClauseVC : public BaseVC {
public:
    UI_OBJECT(ServiceClauseVC, BaseVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const std::shared_ptr<UI::WebView>& web() const { return m_web; }

private:
    std::shared_ptr<UI::WebView> m_web;
};
