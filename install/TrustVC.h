#pragma once

#include "kernel/base/BaseVC.h"

#include <memory>
#include <string>

namespace UI {
class Button;
class View;
class WebView;
}

// The trust guide page: the repair host's guide ("install.repairServer" +
// "/index.php/Index/ios_yanzhen") in a web view and, in a grey bar at the bottom, the red
// "点我去信任" button, which runs the trust action. Shows the navigation bar.
class TrustVC : public BaseVC {
public:
    UI_OBJECT(TrustVC, BaseVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    static std::string guideLink();
    void to_xr();

    std::shared_ptr<UI::WebView> webView;
    std::shared_ptr<UI::View> bottomBar;
    std::shared_ptr<UI::Button> trustBtn;
};
