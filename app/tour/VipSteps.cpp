#include "app/tour/VipSteps.h"

#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/AppDelegate.h"
#include "shell/AppDelegateShell.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "screenparts/install/VipDownSteadySignAppView.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "vip/PurchaseServiceVC.h"
#include "vip/SteadySignPayVC.h"
#include "vip/SteadySignSystemVC.h"
#include "vip/VipFreeView.h"
#include "vip/VipPayVC.h"
#include "screenparts/payment/VipSuccessView.h"
#include "vip/VipSystemVC.h"
#include "vip/VipTrialVC.h"
#include "vip/ZRUserGetVipChoseTypeView.h"
#include "vip/ZRUserGetVipChoseTypeView_1.h"
#include "vip/ZRUserGetVipVC.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ZenthoApp {

namespace {

    // The stable edition's offer pop-up over the tab bar, made for a buyer or a holder of the
    // edition, in simplified characters; the other edition views are taken away first.
    bool tourEditionOffer(TourRunner& tour, bool holder)
    {
        if (LanguageManage::usesTraditionalCharacters()) {
            Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, Fnd::Str("zh-Hans"));
            Fnd::Environment::current().get<AppDelegateShell>().resetLanguageManage();
            if (!tour.settle() || !tourClosePopUps(tour))
                return false;
        }
        for (const char* name : { VipDownSteadySignAppView::staticClassName(), VipSuccessView::staticClassName() }) {
            while (auto view = tour.find(name))
                view->removeFromSuperview();
        }
        if (!tourBackToTabs(tour))
            return false;
        auto& app = AppDelegate::shared();
        const std::string state = app.personalHaveState;
        app.personalHaveState = holder ? "1" : "0";
        auto offer = VipDownSteadySignAppView::make(UI::Screen::main().bounds());
        app.personalHaveState = state;
        offer->setIconUrl(Fnd::Str(""), Fnd::Str(""));
        tour.rootTabs()->view()->addSubview(offer);
        return tour.settle() && tour.find(VipDownSteadySignAppView::staticClassName());
    }

    // The buyer's "购买至尊版" presents the purchase page with the server's offer.
    bool tourEditionPurchase(TourRunner& tour)
    {
        auto offer = std::dynamic_pointer_cast<VipDownSteadySignAppView>(tour.find(VipDownSteadySignAppView::staticClassName()));
        return offer && offer->installBtn2() && tour.tap(offer->installBtn2()) && tour.settle()
            && tourTopIs(tour, SteadySignSystemVC::staticClassName());
    }

    // Its buy button pushes the pay page; the UniPin row opens the currency sheet.
    bool tourEditionPayPage(TourRunner& tour)
    {
        auto purchase = tourTop<SteadySignSystemVC>(tour);
        if (!purchase || !tour.tap(purchase->buyBtn()) || !tour.settle())
            return false;
        auto pay = tourTop<SteadySignPayVC>(tour);
        if (!pay)
            return false;
        const auto& sort = pay->paySort();
        const auto unipin = std::find(sort.begin(), sort.end(), "51");
        const auto row = unipin - sort.begin();
        if (unipin == sort.end() || row >= SteadySignPayVC::rowCount)
            return false;
        return tour.tap(pay->payBtn(static_cast<int>(row))) && tour.settle() && !pay->currencyCodeView()->isHidden();
    }

    // The membership purchase page for seven days, pushed over the home tab as demo003 (a real
    // name, no membership), with the Razer Gold currency sheet open.
    bool tourVipPayPage(TourRunner& tour)
    {
        for (const char* name : { VipDownSteadySignAppView::staticClassName(), VipSuccessView::staticClassName(),
                 ZRUserGetVipChoseTypeView::staticClassName(), ZRUserGetVipChoseTypeView_1::staticClassName() }) {
            while (auto view = tour.find(name))
                view->removeFromSuperview();
        }
        if (!tourBackToTabs(tour))
            return false;
        if (auto top = tour.topViewController(); top && top->navigationController())
            top->navigationController()->popToRootViewController(false);
        UserApi::loginWithUsername(Fnd::Str("demo003"), Fnd::Str("demo789"),
            [](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str("demo003")); }, [](const HTTPError&) { });
        auto user = tour.settle() ? TempData::getuserdata() : nullptr;
        if (!user || user->username.utf8() != "demo003" || !tourShowTab(tour, 0))
            return false;
        const std::vector<std::string> paySort { "2", "3", "8", "1", "5", "4", "6", "7" };
        auto page = VipPayVC::make();
        page->setPayType(Fnd::Str("1"), Fnd::Str("15"), Fnd::Str("71"), paySort);
        if (!tourPush(tour, page))
            return false;
        return tour.tap(page->rows()->payBtn(7)) && tour.settle() && !page->rows()->currencyCodeView()->isHidden();
    }

    // The membership-opened pop-up, as an Alipay payment ends: the pay page goes back and the
    // pop-up covers the purchase page.
    bool tourEditionPaid(TourRunner& tour)
    {
        auto pay = tourTop<SteadySignPayVC>(tour);
        if (!pay)
            return false;
        pay->currencyCodeCloseClick();
        auto navigation = pay->navigationController();
        const Gfx::Rect frame = pay->view()->frame();
        pay->back();
        auto success = VipSuccessView::make(frame);
        success->setVipState(0);
        navigation->view()->addSubview(success);
        return tour.settle() && tour.find(VipSuccessView::staticClassName());
    }

    // The membership centre of a demo user logged in for it: demo003 no member, demo004 an
    // ordinary member, demo002 a PLUS member; with `memberDay` its member-day tab.
    bool tourVipCentre(TourRunner& tour, const char* name, const char* password, bool memberDay)
    {
        for (const char* view : { VipSuccessView::staticClassName(), VipDownSteadySignAppView::staticClassName() }) {
            while (auto found = tour.find(view))
                found->removeFromSuperview();
        }
        if (!tourLogInAtHome(tour, name, password))
            return false;
        auto centre = VipSystemVC::make();
        if (!tourPush(tour, centre) || !centre->m_view1)
            return false;
        if (memberDay)
            centre->ChangeGetTypeClick(1202);
        return tour.settle();
    }

    // The purchase service page of a membership entry, as a recharge banner opens it, over the
    // centre the last step left (demo002 stays logged in).
    bool tourPurchaseService(TourRunner& tour)
    {
        while (auto found = tour.find(VipSuccessView::staticClassName()))
            found->removeFromSuperview();
        auto page = PurchaseServiceVC::make();
        page->setDict(Fnd::Json::object({ { "page_type", "vip_center" }, { "jump_target", "15" }, { "goods_id", "1" },
            { "pic", "" } }));
        return tourPush(tour, page) && tour.settle() && !page->paySort().empty();
    }

    // The membership pages that no screen opens, shown directly: the trial page pushed over
    // the home tab.
    bool tourVipTrial(TourRunner& tour)
    {
        while (auto view = tour.find(VipDownSteadySignAppView::staticClassName()))
            view->removeFromSuperview();
        if (!tourBackToTabs(tour) || !tourShowTab(tour, 0))
            return false;
        if (auto top = tour.topViewController(); top && top->navigationController())
            top->navigationController()->popToRootViewController(false);
        tour.settle();
        return tourPush(tour, VipTrialVC::make());
    }

    // The fifth benefit's detail pop-up.
    bool tourVipTrialBenefit(TourRunner& tour)
    {
        auto page = tourTop<VipTrialVC>(tour);
        return page && tour.tap(page->benefitButton(4)) && tour.settle() && page->infoView();
    }

    // "立即试用" grants the demo user's trial: the page goes back under the pop-up.
    bool tourVipTrialGranted(TourRunner& tour)
    {
        auto page = tourTop<VipTrialVC>(tour);
        if (!page)
            return false;
        page->closeInfoView();
        return tour.tap(page->trialButton()) && tour.settle() && tour.find(VipSuccessView::staticClassName());
    }

    // The trial-ended pop-up over the tab bar, preset with the 90-day term.
    bool tourVipTrialEnded(TourRunner& tour)
    {
        while (auto view = tour.find(VipSuccessView::staticClassName()))
            view->removeFromSuperview();
        auto popUp = VipFreeView::make(UI::Screen::main().bounds());
        popUp->setPayType(Fnd::Str("4"), Fnd::Str("68"), Fnd::Str("322"), { "2", "3", "5", "4" });
        tour.rootTabs()->view()->addSubview(popUp);
        return tour.settle() && tour.find(VipFreeView::staticClassName());
    }

    // The task page with the demo user's daily tasks.
    bool tourVipTasks(TourRunner& tour)
    {
        while (auto view = tour.find(VipFreeView::staticClassName()))
            view->removeFromSuperview();
        auto page = ZRUserGetVipVC::make();
        return tourPush(tour, page) && page->contentView(1);
    }

    // The purchase card's pill opens the pay-type chooser.
    bool tourVipPayTypes(TourRunner& tour)
    {
        auto page = tourTop<ZRUserGetVipVC>(tour);
        return page && tour.tap(page->pillButton(1)) && tour.settle() && tour.find(ZRUserGetVipChoseTypeView::staticClassName());
    }

    // Its "MyCard" row opens the MyCard sheet.
    bool tourVipMyCardSheet(TourRunner& tour)
    {
        auto chooser = std::dynamic_pointer_cast<ZRUserGetVipChoseTypeView>(tour.find(ZRUserGetVipChoseTypeView::staticClassName()));
        if (!chooser)
            return false;
        auto cell = chooser->payTypeTableView()->cellForRowAtIndexPath(UI::IndexPath::forRow(3, 0));
        return cell && tour.tap(cell) && tour.settle() && tour.find(ZRUserGetVipChoseTypeView_1::staticClassName());
    }

}

std::vector<TourStep> VipSteps::edition()
{
    return {
        // The stable edition: the buyer's offer, the purchase page, the pay page with its
        // currency sheet, the membership-opened pop-up and the holder's offer.
        { "edition-offer", [](TourRunner& tour) { return tourEditionOffer(tour, false); } },
        { "edition-purchase", tourEditionPurchase },
        { "edition-pay", tourEditionPayPage },
        { "edition-paid", tourEditionPaid },
        { "edition-offer-holder", [](TourRunner& tour) { return tourEditionOffer(tour, true); } },
    };
}

std::vector<TourStep> VipSteps::membership()
{
    return {
        // The membership pages that no screen opens: trial, trial ended, tasks and pay types.
        { "vip-trial", tourVipTrial },
        { "vip-trial-benefit", tourVipTrialBenefit },
        { "vip-trial-granted", tourVipTrialGranted },
        { "vip-trial-ended", tourVipTrialEnded },
        { "vip-tasks", tourVipTasks },
        { "vip-pay-types", tourVipPayTypes },
        { "vip-mycard-sheet", tourVipMyCardSheet },
        // The membership purchase page with its currency sheet (demo003 stays logged in).
        { "vip-pay", tourVipPayPage },
        // The membership centre for the three member kinds and its member-day panel.
        { "vip-centre-none", [](TourRunner& tour) { return tourVipCentre(tour, "demo003", "demo789", false); } },
        { "vip-centre-ordinary", [](TourRunner& tour) { return tourVipCentre(tour, "demo004", "demo246", false); } },
        { "vip-centre-plus", [](TourRunner& tour) { return tourVipCentre(tour, "demo002", "demo456", false); } },
        { "vip-centre-member-day", [](TourRunner& tour) { return tourVipCentre(tour, "demo002", "demo456", true); } },
        { "purchase-service", tourPurchaseService },
    };
}

}
