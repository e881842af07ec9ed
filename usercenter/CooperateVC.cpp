/*
 * Builds the page's address from a fixed path and loads it into a web view once, when the view
 * loads; each later appearance only brings the navigation bar back.
 */
#include "usercenter/CooperateVC.h"

#include "api/facades/UserApi.h"
#include "api/request/ApiFunc.h"
#include "kernel/texts/LanguageManage.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"

UI_REGISTER_CLASS(CooperateVC)

std::string CooperateVC::cooperateURL() { return ApiFunc::urlManage(UserApi::webURL(cooperatePath)); }

void CooperateVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(textAt(LanguageManage::shared().userCenterTextData, 187)));
    auto& screen = UI::Screen::main();
    // Status bar plus the 44-point navigation bar: with a 20-point status bar the page starts at
    // 64 and takes the rest of the screen's height.
    const double top = screen.statusBarHeight() + 44;
    webView = UI::WebView::make({ 0, top, screen.width(), screen.height() - top });
    view()->addSubview(webView);
    webView->loadRequest(cooperateURL());
}

void CooperateVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}
