/*
 * Declares a screen controller that owns its web view through a shared pointer and lends it out by
 * const reference through web().
 */
#pragma once

#include "core/screens/BaseVC.h"

#include <memory>

namespace UI {
// A forward declaration is enough here, since the header only holds a pointer.
class WebView;
}

// The user agreement: the resource "agreement.html" shown in a web view below the bar.
class ServiceClauseVC : public BaseVC {
public:
    static const char* staticClassName() { return "ServiceClauseVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || BaseVC::isKindOfClassNamed(name);
    }
    static std::shared_ptr<ServiceClauseVC> make() { return makeController<ServiceClauseVC>(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const std::shared_ptr<UI::WebView>& web() const { return m_web; }

private:
    // Starts out null, so a caller of web() must allow for that.
    std::shared_ptr<UI::WebView> m_web;
};
