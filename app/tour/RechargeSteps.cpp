#include "app/tour/RechargeSteps.h"

#include "screenparts/session/AccountFormRows.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "shell/KBTabbarController.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "gamedetail/BTGameDetailVC.h"
#include "payment/PayDoVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"
#include "recharge/ChargeSuccView.h"
#include "recharge/PaymentDateView.h"
#include "recharge/RechargeChannelSheet.h"
#include "recharge/RechargeChoseAmountView.h"
#include "recharge/RechargeEjectView.h"
#include "recharge/RechargeErrorVC.h"
#include "recharge/RechargeSuccessBannerView.h"
#include "recharge/RechargeVC.h"
#include "recharge/RechargeVCNew.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ZenthoApp {

namespace {

    // A recharge screen of its own, presented full screen over the tabs, as the recharge page is.
    std::shared_ptr<BaseNavVC> tourRechargeScreen(TourRunner& tour)
    {
        if (!tourBackToTabs(tour))
            return nullptr;
        auto page = BaseVC::make();
        page->backFlag = Fnd::Str("1");
        auto navigation = BaseNavVC::make(page);
        navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
        tour.rootTabs()->presentViewController(navigation, false);
        return tour.settle() ? navigation : nullptr;
    }

    // The amount sheet of a channel with sample amount lists, over a recharge screen.
    bool tourAmountSheet(TourRunner& tour, std::int32_t channel, const char* subCode)
    {
        auto navigation = tourRechargeScreen(tour);
        if (!navigation)
            return false;
        auto sheet = RechargeChoseAmountView::make(UI::Screen::main().bounds());
        sheet->setCnyData(Fnd::Json::array({ 10, 30, 50, 100, 200, 500, 1000, 2000 }));
        sheet->setTwdData(Fnd::Json::array({ 150, 300, 450, 1000, 1500, 3000, 5000, 10000 }));
        sheet->setMyr_arr(Fnd::Json::array({ 10, 50, 100, 500, 1000, 10000, 25000, 50000 }));
        sheet->setPayType(channel);
        sheet->setPaytype_code_id(Fnd::Str(subCode));
        sheet->setIsQuickPay(true);
        sheet->updateData(channel);
        navigation->view()->addSubview(sheet);
        sheet->setDefaultAmountIndex(Fnd::Json("3"));
        return tour.settle() && tour.find(RechargeChoseAmountView::staticClassName()) == sheet;
    }

    // The web cashier on the sandbox's cashier page of a MyCard order.
    bool tourWebCashier(TourRunner& tour)
    {
        auto navigation = tourRechargeScreen(tour);
        if (!navigation)
            return false;
        Fnd::Str payURL;
        UserApi::buyPlatGold(4, Fnd::Str("150"), Fnd::Str("TWD"), Fnd::Str("1"), Fnd::Str("h5"),
            [&payURL](const Fnd::Json& reply) { payURL = reply["data"]["pay_url"].str(); }, [](const Fnd::Json&) { },
            [](const HTTPError&) { });
        if (!tour.settle() || payURL.isNil())
            return false;
        auto cashier = PayDoVC::make();
        cashier->setWebURL(payURL);
        navigation->pushViewController(cashier, false);
        if (!tour.settle() || !cashier->webView() || !tour.settleWebPages())
            return false;
        auto webView = cashier->webView();
        return Fnd::RunLoop::main().runUntil([&] { return webView->title() == "收银台"; }, 30);
    }

    // The recharge-success banner of a voucher ad (星河战纪's 满30减10), as the tab bar shows it
    // when a paid order is announced.
    bool tourRechargeBanner(TourRunner& tour)
    {
        if (auto page = tourTop<BTGameDetailVC>(tour))
            page->closeSuccessTipView();
        if (!tourCloseGiftPopUps(tour) || !tourHome(tour))
            return false;
        AppDelegate::shared().rechargeAdList = Fnd::Json::array({ Fnd::Json::object({ { "page_type", "gameinfo" }, { "content", "2001" },
            { "appid", "1" }, { "param", Fnd::Json::object({ { "gameid", 101 }, { "game_type", 1 } }) } }) });
        auto tabs = tour.rootTabs();
        if (!tabs)
            return false;
        auto banner = RechargeSuccessBannerView::make(UI::Screen::main().bounds());
        tabs->view()->addSubview(banner);
        return tour.settle() && banner->superview() && banner->gameModel();
    }

    // The recharge failure page, as the recharge page pushes it.
    bool tourRechargeFailure(TourRunner& tour)
    {
        if (auto banner = std::dynamic_pointer_cast<RechargeSuccessBannerView>(tour.find(RechargeSuccessBannerView::staticClassName())))
            banner->close();
        return tourBackToTabs(tour) && tourPush(tour, RechargeErrorVC::make());
    }

    // The multi-currency recharge page, which no screen opens, pushed directly.
    bool tourMultiCurrencyPage(TourRunner& tour)
    {
        auto page = RechargeVCNew::make();
        return tourBackToTabs(tour) && tourPush(tour, page) && tour.settle() && !page->lists.cnyData.empty();
    }

    // The multi-currency page's e-wallet family in the pay-channel sheet.
    bool tourPayChannelSheet(TourRunner& tour)
    {
        auto page = tourTop<RechargeVCNew>(tour);
        if (!page)
            return false;
        page->selectTypeBtnClick(1004);
        return tour.settle() && tour.find(RechargeEjectView::staticClassName());
    }

    // The recharge success pop-up over the multi-currency page (it leaves with the page).
    bool tourChargeSuccess(TourRunner& tour)
    {
        if (auto sheet = tour.find(RechargeEjectView::staticClassName()))
            sheet->removeFromSuperview();
        auto page = tourTop<RechargeVCNew>(tour);
        if (!page)
            return false;
        page->view()->addSubview(ChargeSuccView::make(UI::Screen::main().bounds(), Fnd::Str("100"), 1));
        return tour.settle() && tour.find(ChargeSuccView::staticClassName());
    }

    // Logged out, a recharge page presented after a closed login (the hand-over marker) stays
    // up with the logged-out header and the promotion strip.
    bool tourRechargeLoggedOut(TourRunner& tour)
    {
        if (!tourBackToTabs(tour) || !tourShowTab(tour, 0))
            return false;
        TempData::setcontrollerdata(Fnd::Json::object({ { AccountFormRows::loginFlagKey, "1" } }));
        auto page = RechargeVC::make();
        page->setBackFlag(Fnd::Str("1"));
        auto navigation = BaseNavVC::make(page);
        navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
        tour.rootTabs()->presentViewController(navigation, true);
        if (!tour.settle() || tourTop<RechargeVC>(tour) != page)
            return false;
        // As a configuration reply that arrives after the session ended binds it.
        page->updateUI();
        return tour.settle() && !page->tipsView()->isHidden();
    }

    // The logged-in user's recharge page, presented by the recharge tab.
    std::shared_ptr<RechargeVC> tourRecharge(TourRunner& tour)
    {
        if (auto page = tourTop<RechargeVC>(tour))
            return page;
        if (!tourCloseGiftPopUps(tour) || !tourHome(tour))
            return nullptr;
        // The tab bar shows on the tab's root screen.
        if (auto top = tour.topViewController(); top && top->navigationController())
            top->navigationController()->popToRootViewController(false);
        tour.tapTab(KBTabbarController::rechargeIndex);
        tour.settle();
        return tourTop<RechargeVC>(tour);
    }

    bool tourRechargeLoggedIn(TourRunner& tour)
    {
        auto page = tourRecharge(tour);
        return page && !page->payTypeButton(0)->isHidden();
    }

    // The Razer Gold sub-channel sheet.
    bool tourRechargeChannels(TourRunner& tour)
    {
        auto page = tourRecharge(tour);
        if (!page || !tour.tap(page->payTypeButton(5)) || !tour.settle())
            return false;
        return !page->channelSheet()->isHidden();
    }

    // The payment-day sheet, from the recommended card's corner tag.
    bool tourRechargePaymentDay(TourRunner& tour)
    {
        auto page = tourRecharge(tour);
        if (!page)
            return false;
        page->closePayTypeView();
        tour.settle();
        page->activityTipClick();
        return tour.settle() && page->paymentDateView() && !page->paymentDateView()->isHidden();
    }

}

std::vector<TourStep> RechargeSteps::loggedOut()
{
    return {
        // Logged out, the recharge tab presents the login screen instead.
        { "recharge-tab",
            [](TourRunner& tour) {
                tour.tapTab(KBTabbarController::rechargeIndex);
                tour.settle();
                return tour.rootTabs()->presentedViewController() != nullptr;
            } },
        { "recharge-logged-out", tourRechargeLoggedOut },
    };
}

std::vector<TourStep> RechargeSteps::amountSheets()
{
    return {
        // The recharge amount sheets of three currencies and the web cashier.
        { "amount-sheet-cny", [](TourRunner& tour) { return tourAmountSheet(tour, 2, "0"); } },
        { "amount-sheet-twd", [](TourRunner& tour) { return tourAmountSheet(tour, 4, "1"); } },
        { "amount-sheet-unipin", [](TourRunner& tour) { return tourAmountSheet(tour, 51, "0"); } },
        { "web-cashier", tourWebCashier },
    };
}

std::vector<TourStep> RechargeSteps::page()
{
    return {
        { "recharge", tourRechargeLoggedIn },
        { "recharge-channels", tourRechargeChannels },
        { "recharge-payment-day", tourRechargePaymentDay },
    };
}

std::vector<TourStep> RechargeSteps::bannerAndFailure()
{
    return {
        { "recharge-success-banner", tourRechargeBanner },
        { "recharge-failure", tourRechargeFailure },
    };
}

std::vector<TourStep> RechargeSteps::multiCurrency()
{
    return {
        { "multi-currency-recharge", tourMultiCurrencyPage },
        { "pay-channel-sheet", tourPayChannelSheet },
        { "charge-success", tourChargeSuccess },
    };
}

}
