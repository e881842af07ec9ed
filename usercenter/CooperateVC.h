#pragma once

#include "kernel/base/BaseVC.h"

#include <memory>
#include <string>

namespace UI {
class WebView;
}

// "商务合作": the platform's business-cooperation page in a web view below the navigation bar.
class CooperateVC : public BaseVC {
public:
    UI_OBJECT(CooperateVC, BaseVC)

    static constexpr const char* cooperatePath = "/index.php/Gf/cooperate";
    // The page's address on the web host.
    static std::string cooperateURL();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<UI::WebView> webView;
};
