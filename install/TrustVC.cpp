/*
 * Builds one screen in which a web page fills the space between the navigation bar and a fixed
 * strip at the bottom, and hands the strip's button on to the trust action. The whole layout is
 * computed once in viewDidLoad from the screen size, and the page starts loading there.
 */
#include "install/TrustVC.h"

#include "api/request/ApiFunc.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/install/InstallTexts.h"
#include "screenparts/install/TrustAction.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"

void TrustVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(InstallTexts::bind(34)));
    view()->setBackgroundColor(Gfx::Color::whiteColor());
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double S = Fnd::DeviceProfile::current().statusBarHeight();
    // A status bar higher than 20 is taken to mean that 34 at the bottom must stay free. With S 44
    // and H 812, the web view runs from 88 to 728 and the bar from 728 to 812; the two heights
    // have to change together or a gap or overlap appears.
    const double B = S > 20 ? 34 : 0;

    webView = UI::WebView::make({ 0, S + 44, W, H - 50 - (S + 44) - B });
    view()->addSubview(webView);
    webView->loadRequest(guideLink());

    bottomBar = UI::View::make({ 0, H - 50 - B, W, S > 20 ? 84.0 : 50.0 });
    bottomBar->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    view()->addSubview(bottomBar);

    trustBtn = UI::Button::make({ (W - 150) / 2, 10, 150, 30 });
    trustBtn->setBackgroundColor(ToolClass::colorWithHex(0xFF0000));
    trustBtn->layer().setCornerRadius(15);
    trustBtn->setClipsToBounds(true);
    trustBtn->setTitle(Fnd::Str(InstallTexts::bind(35)));
    trustBtn->setTitleColor(Gfx::Color::whiteColor());
    trustBtn->titleLabel()->setFont(Gfx::Font::system(14));
    // The screen owns the button and the button owns its action, so a strong capture would keep
    // the screen alive for good.
    std::weak_ptr<TrustVC> weak = sharedAs<TrustVC>();
    trustBtn->addAction([weak] {
        if (auto self = weak.lock())
            self->to_xr();
    }, UI::ControlEventTouchUpInside);
    bottomBar->addSubview(trustBtn);
}

void TrustVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->navigationBar()->setHidden(false);
}

std::string TrustVC::guideLink()
{
    return ApiFunc::urlManage(Fnd::Config::shared().text("install.repairServer") + "/index.php/Index/ios_yanzhen");
}

void TrustVC::to_xr()
{
    TrustAction::open();
}
