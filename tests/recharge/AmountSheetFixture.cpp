/*
 * Builds the window, tab bar and navigation controller that the amount sheet tests run on, with
 * the app's base URL pointed at the sandbox peer. The constructor leaves a settled screen;
 * openSheet then lays a configured sheet over the navigation controller's view, and logIn signs in
 * through UserApi. Tests read the outcome back from the server's recorded requests, the window's
 * toasts, the sheet's labels, and the recording tab bar and opener.
 */
#include "tests/recharge/AmountSheetFixture.h"

#include "api/facades/UserApi.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "screenparts/session/UserHelper.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/AlipayStandIn.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "sandbox/Hosts.h"
#include "tests/support/Toasts.h"

namespace AmountSheetTests {

void RecordingTabBar::addRechargeOrder(const std::string& orderNumber)
{
    orders.push_back(orderNumber);
    // Read at the moment of recording, so a test can tell whether the order was recorded before or
    // after Alipay's payOrder call. Entry i here belongs to entry i of orders.
    alipayCallsAtRecord.push_back(Svc::AlipayStandIn::shared().callCount("payOrder"));
}

AmountSheetFixture::AmountSheetFixture()
{
    peer.trust();
    Fnd::Config::shared().set("net.platformHostSuffixes", Fnd::Json::array({ Sandbox::Hosts::domain }));
    TempData::setAppBaseURL(Fnd::Str(peer.apiURL()));
    window = UI::Window::make();
    UI::GestureArena::install(*window);
    window->makeKeyAndVisible();
    AppDelegate::shared().window = window;
    driver = std::make_unique<TestSupport::Driver>(window);
    tabs = RecordingTabBar::make();
    tabs->setViewControllers({ BaseNavVC::make(BaseVC::make()) });
    UI::setRootViewController(*window, tabs);
    // Code that reaches the tab bar through the shared delegate gets the recording one, so its
    // addRechargeOrder calls land in tabs->orders.
    AppDelegate::shared().kbVC = tabs;
    // The recharge page's own navigation controller, presented full screen over the tabs.
    home = BaseVC::make();
    home->backFlag = Fnd::Str("1");
    navigation = BaseNavVC::make(home);
    navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
    tabs->presentViewController(navigation, false);
    settle();
}

AmountSheetFixture::~AmountSheetFixture()
{
    // The delegate is a shared object that outlives the fixture, so its hold on this test's tab
    // bar is dropped here.
    AppDelegate::shared().kbVC.reset();
    server.stop();
}

std::shared_ptr<RechargeChoseAmountView> AmountSheetFixture::openSheet(
    std::int32_t channel, const std::function<void(RechargeChoseAmountView&)>& configure, const Fnd::Json& defaultIndex)
{
    auto sheet = RechargeChoseAmountView::make(UI::Screen::main().bounds());
    // Eight amounts for each currency, one for each button. The first button's 10, 150 or 5 tells
    // which list the sheet is using.
    sheet->setCnyData(Fnd::Json::array({ 10, 30, 50, 100, 200, 500, 1000, 2000 }));
    sheet->setTwdData(Fnd::Json::array({ 150, 300, 450, 1000, 1500, 3000, 5000, 10000 }));
    sheet->setUsdData(Fnd::Json::array({ 5, 10, 20, 50, 100, 200, 500, 1000 }));
    sheet->setPayType(channel);
    // Runs after the defaults, so a test can replace the amounts. Quick pay, the updateData
    // channel and the delegate are set afterwards and win over what configure sets.
    if (configure)
        configure(*sheet);
    sheet->setIsQuickPay(true);
    sheet->updateData(channel);
    sheet->setDelegate(opener);
    navigation->view()->addSubview(sheet);
    sheet->setDefaultAmountIndex(defaultIndex);
    settle();
    return sheet;
}

void AmountSheetFixture::logIn(const std::string& name, const std::string& password)
{
    UserApi::loginWithUsername(Fnd::Str(name), Fnd::Str(password),
        [name](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str(name)); },
        [](const HTTPError&) { ADD_FAILURE() << "login failed"; });
    settle();
    // A failed assertion leaves only logIn; the calling test carries on.
    ASSERT_TRUE(TempData::getuserdata());
    // Drops the login traffic, so requests() shows only what the test itself causes.
    server.clearRequests();
}

void AmountSheetFixture::settle()
{
    // A later pass picks up work that was started by the single turns of the pass before it.
    for (int i = 0; i < 3; ++i) {
        Fnd::RunLoop::main().runUntilOnlyTransitions();
        while (Fnd::RunLoop::main().runOnce()) { }
    }
}

std::vector<Sandbox::RecordedRequest> AmountSheetFixture::requests(const std::string& action) const
{
    std::vector<Sandbox::RecordedRequest> found;
    for (const auto& request : server.requests())
        if (request.action() == action)
            found.push_back(request);
    return found;
}

std::vector<std::string> AmountSheetFixture::toasts() const { return TestSupport::toastTexts(*window); }

std::vector<std::string> AmountSheetFixture::amountTexts(const RechargeChoseAmountView& sheet)
{
    std::vector<std::string> texts;
    for (auto& label : sheet.numberLabels())
        texts.push_back(label->text().utf8());
    return texts;
}

}
