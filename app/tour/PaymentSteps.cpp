#include "app/tour/PaymentSteps.h"

#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "screenparts/pictures/QuillImagesView.h"
#include "kernel/startup/AppDelegate.h"
#include "gamedetail/BTGameDetailVC.h"
#include "payment/BankDateChoseView.h"
#include "payment/OrderVC.h"
#include "payment/PaypalAppealSuccessVC.h"
#include "payment/PaypalAppealVC.h"
#include "payment/PlatGoldChargeVC.h"
#include "payment/YiLianPayInfoViewController.h"
#include "payment/YiLianPayMyBankCardVC.h"
#include "payment/YiLianPayVC.h"
#include "platform/services/PhotoPickerStandIn.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"
#include "recharge/PaypalTipView.h"
#include "recharge/RechargeVC.h"

#include <cstdint>
#include <vector>

namespace ZenthoApp {

namespace {

    // The logged-in user's coin or points ledger, as the user centre opens it.
    bool tourLedger(TourRunner& tour, std::int32_t mode)
    {
        // The reservation voucher tip of the detail page left on top.
        if (auto detail = tourTop<BTGameDetailVC>(tour))
            detail->closeSuccessTipView();
        if (!tourCloseGiftPopUps(tour) || !tourHome(tour))
            return false;
        auto page = OrderVC::make();
        page->setGoldOrPoint(mode);
        return tourPush(tour, page) && !page->orderAry.empty();
    }

    // The PayPal risk tip over the recharge page, as the page shows it when PayPal is closed.
    bool tourPaypalTip(TourRunner& tour)
    {
        if (!tourHome(tour) || !tourPush(tour, RechargeVC::make()))
            return false;
        auto current = tour.topViewController();
        auto navigation = current ? current->navigationController() : nullptr;
        if (!navigation)
            return false;
        navigation->view()->addSubview(PaypalTipView::make(current->view()->bounds()));
        return tour.settle() && tour.find(PaypalTipView::staticClassName());
    }

    // The tip's "确认" opens the appeal form, filled in with two document photos of the picker.
    bool tourPaypalAppeal(TourRunner& tour)
    {
        auto tip = std::dynamic_pointer_cast<PaypalTipView>(tour.find(PaypalTipView::staticClassName()));
        if (!tip || !tour.tap(tip->confirmButton()) || !tour.settle())
            return false;
        auto form = tourTop<PaypalAppealVC>(tour);
        if (!form || !tourType(tour, form->nameText(), "张三") || !tourType(tour, form->emailText(), "demo001@example.com"))
            return false;
        auto& picker = Svc::PhotoPickerStandIn::shared();
        picker.setLibrary({ { "document-front", UI::Image::named("bt_place_horizon"), false },
            { "document-back", UI::Image::named("bt_place_head"), false } });
        picker.setChoice({ "document-front", "document-back" });
        form->pickerView()->pushImagePickerController();
        return tour.settle() && form->pickerView()->selectedPhotos.size() == 2;
    }

    // The appeal sent: the sandbox keeps it and the result page opens.
    bool tourPaypalAppealResult(TourRunner& tour)
    {
        auto form = tourTop<PaypalAppealVC>(tour);
        return form && tour.tap(form->submitButton()) && tour.settle() && tourTop<PaypalAppealSuccessVC>(tour) != nullptr;
    }

    // Bank-card quick pay with two saved cards (the demo user has none on the server: the list
    // is the one the recharge configuration would bring), its card sheet open.
    bool tourBankCardPay(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        AppDelegate::shared().bankCardList = Fnd::Json::parse(
            R"([{"id":1,"bank_id":"CCB","bank_name":"建设银行","acc_type":"1","account_number":"6217000012346429","mobile":"13912344180"},)"
            R"({"id":2,"bank_id":"CMB","bank_name":"招商银行","acc_type":"2","account_number":"4392260012348888","mobile":"13912344180"}])");
        auto page = YiLianPayVC::make();
        page->setCurrency_code(Fnd::Str("CNY"));
        page->setPayType(26);
        page->setAmountStr(Fnd::Str("100"));
        page->setIsPay(true);
        if (!tourPush(tour, page))
            return false;
        page->showBankListClick();
        return tour.settle() && !page->bankListMask()->isHidden();
    }

    // The credit card's rows and the expiry picker over the page.
    bool tourBankCardExpiry(TourRunner& tour)
    {
        auto page = tourTop<YiLianPayVC>(tour);
        if (!page)
            return false;
        page->closeBankListClick();
        page->showNeedPwdInput(Fnd::Str("1"));
        page->setDateStr();
        return tour.settle() && tour.find(BankDateChoseView::staticClassName()) != nullptr;
    }

    // The older coin purchase page, which no screen opens, pushed directly.
    bool tourOldCoinPage(TourRunner& tour) { return tourBackToTabs(tour) && tourPush(tour, PlatGoldChargeVC::make()); }

    // The new-card pay form of a 100-yuan recharge, the card and the holder typed in.
    bool tourNewCardPay(TourRunner& tour)
    {
        if (!tourBackToTabs(tour))
            return false;
        auto form = YiLianPayInfoViewController::make();
        form->setCurrency_code(Fnd::Str("CNY"));
        form->setPayType(26);
        form->setAmountStr(Fnd::Str("100"));
        if (!tourPush(tour, form))
            return false;
        return tourType(tour, form->inputField(1), "6217000099998888777") && tourType(tour, form->inputField(2), "李四")
            && tourType(tour, form->inputField(4), "13800138001") && form->inputField(4)->resignFirstResponder() && tour.settle();
    }

    // My bank cards over the saved-card list the bank-card pay step put in place.
    bool tourMyBankCards(TourRunner& tour) { return tourBackToTabs(tour) && tourPush(tour, YiLianPayMyBankCardVC::make()); }

}

std::vector<TourStep> PaymentSteps::ledgers()
{
    return {
        { "coin-ledger", [](TourRunner& tour) { return tourLedger(tour, 0); } },
        { "points-ledger", [](TourRunner& tour) { return tourLedger(tour, 1); } },
    };
}

std::vector<TourStep> PaymentSteps::paypalAndBankCard()
{
    return {
        { "paypal-tip", tourPaypalTip },
        { "paypal-appeal", tourPaypalAppeal },
        { "paypal-appeal-result", tourPaypalAppealResult },
        { "bank-card-pay", tourBankCardPay },
        { "bank-card-expiry", tourBankCardExpiry },
    };
}

std::vector<TourStep> PaymentSteps::cardsAndOldCoinPage()
{
    return {
        { "bank-card-new", tourNewCardPay },
        { "my-bank-cards", tourMyBankCards },
        { "old-coin-purchase", tourOldCoinPage },
    };
}

}
