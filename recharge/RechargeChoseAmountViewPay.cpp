/*
 * Turns a tap on the pay button into an order and passes it on, then closes the sheet. paydo
 * checks the amount and picks the path by payType: webPay for a cashier page, appOrder for the
 * Alipay client or the cashier app, or the bank-card pages, which get the amount without an order
 * being created here. The order replies arrive later and hold the sheet weakly, so one that comes
 * after the sheet has gone is dropped. Closing goes through closeSlide or backSlide, and both end
 * in removeAfterSlide.
 */
#include "recharge/RechargeChoseAmountView.h"

#include "account/VerifyRealNameVC.h"
#include "api/facades/UserApi.h"
#include "api/request/ApiFunc.h"
#include "api/transport/PlatformHosts.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/RootTabBar.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/CashierAppLink.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/install/InstallLink.h"
#include "payment/APWebViewController.h"
#include "payment/YiLianPayInfoViewController.h"
#include "payment/YiLianPayMyBankCardVC.h"
#include "payment/YiLianPayVC.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/services/AlipayClient.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"
#include "recharge/AmountSheetRules.h"

namespace {

bool isEmptyText(const Fnd::Str& text)
{
    // The text "(null)" counts as empty because that is what a nil value turns into when it is
    // formatted as text.
    return text.isNil() || text.utf8().empty() || text.utf8() == "(null)";
}

void toastServerMessage(const Fnd::Json& reply)
{
    ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
}

void recordOrder(const std::string& orderNumber)
{
    // The app delegate's tab bar comes first and the current root tab bar is the fallback; with
    // neither, the number is not recorded.
    if (auto tabs = AppDelegate::shared().kbVC)
        tabs->addRechargeOrder(orderNumber);
    else if (auto current = RootTabBar::current())
        current->addRechargeOrder(orderNumber);
}

void pushOnTop(const std::shared_ptr<UI::ViewController>& screen)
{
    auto top = ToolClass::getCurrentViewController();
    // Without a navigation controller under the topmost screen nothing is pushed, and the caller
    // carries on.
    if (auto navigation = top ? top->navigationController() : nullptr)
        navigation->pushViewController(screen, true);
}

bool hasRealName()
{
    auto user = TempData::getuserdata();
    // Missing user data counts as having no real name.
    return user && !user->real_name.isNil() && !user->real_name.utf8().empty();
}

}

void RechargeChoseAmountView::paydo()
{
    // The sheet's only guard against a second order: after a tap the button takes none for 3 s,
    // whether or not the order has been answered.
    if (!m_isPayBtnClick) {
        ToolClass::showMessage(Fnd::Str("订单正在处理中，请勿重复操作。"));
        return;
    }
    // Lowered before the amount is checked, so a tap without a usable amount also starts the
    // three-second wait.
    m_isPayBtnClick = false;
    std::weak_ptr<RechargeChoseAmountView> weak = sharedAs<RechargeChoseAmountView>();
    // The timer holds the sheet weakly, so a pending wait does not keep a closed sheet alive.
    m_payBtnClickTimer = Fnd::Timer::scheduled(3, false, [weak] {
        if (auto self = weak.lock())
            self->payBtnClicktimerSender();
    });

    Fnd::Str amount = payAmount();
    // The amount has to be above zero when read as a whole number; payAmount returns an empty text
    // when there is no list entry.
    if (isEmptyText(amount) || Fnd::Json(amount).intValue() <= 0) {
        ToolClass::showMessage(Fnd::Str(AmountSheetRules::tableText(LanguageManage::shared().rechargeChoseAmountTextData, 17)));
        return;
    }
    switch (payType) {
    case 2:
        // Channel 2 goes to the Alipay client when the app setting says "app"; otherwise it leaves
        // the switch and becomes a web order.
        if (AppDelegate::shared().ali_pay_type == "app") {
            alipay(amount);
            return;
        }
        break;
    case 3:
        weixinPay(amount);
        return;
    case 4:
    case 6:
        // webPay sends m_currency_code, so channels with one fixed currency set it here first.
        // Channels 7 and 51 fall to the default case and keep the currency the user selected.
        m_currency_code = Fnd::Str("TWD");
        break;
    case 5:
        m_currency_code = Fnd::Str("USD");
        break;
    case 8:
        m_currency_code = Fnd::Str("CNY");
        break;
    case 26:
        m_currency_code = Fnd::Str("CNY");
        openBankCardPage(amount);
        return;
    default:
        break;
    }
    webPay(amount);
}

void RechargeChoseAmountView::payBtnClicktimerSender()
{
    // Cancelling the timer as well means an early direct call leaves no old timer behind that
    // could rearm the button during a later wait.
    if (m_payBtnClickTimer) {
        m_payBtnClickTimer->invalidate();
        m_payBtnClickTimer.reset();
    }
    m_isPayBtnClick = true;
}

// Creates the order in "h5" mode and opens the page its reply names. If the order is refused or
// the request fails, the sheet stays open, and the button works again once its timer has run.
void RechargeChoseAmountView::webPay(const Fnd::Str& amount)
{
    Fnd::Str subChannel = isEmptyText(paytype_code_id) ? Fnd::Str("") : paytype_code_id;
    std::weak_ptr<RechargeChoseAmountView> weak = sharedAs<RechargeChoseAmountView>();
    // Copied now so that the reply is handled for the channel the order was made with, even if
    // payType changes in the meantime.
    std::int32_t channel = payType;
    UserApi::buyPlatGold(channel, amount, m_currency_code, subChannel, Fnd::Str("h5"),
        [weak, channel](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            std::string state = ToolClass::dataChangeString(reply["state"]);
            if (state == "empty_idcard") {
                self->askRealName();
                return;
            }
            if (state != "ok") {
                toastServerMessage(reply);
                return;
            }
            const Fnd::Json& data = reply["data"];
            std::string payURL = Fnd::format("%@", data["pay_url"]);
            // The order number is recorded before any page opens, so it is kept whatever happens
            // on the cashier page.
            recordOrder(ToolClass::dataChangeString(data["orderid"]));
            if (channel == 2 || channel == 8) {
                auto page = APWebViewController::make();
                // Channel 8 also gets the app's own scheme address. It is joined with "&", which
                // relies on the pay address already having a query part.
                page->setWebURL(Fnd::Str(channel == 8 ? Fnd::format("%@&schemeUrl=%@", payURL, ApiFunc::getAppSchemeUrl()) : payURL));
                page->setPayType(channel);
                page->setVcType(Fnd::Str("pushVC"));
                pushOnTop(page);
            } else if (auto receiver = self->delegate.lock()) {
                // Other channels leave the opening of the page to the delegate; if the delegate
                // has gone, no page opens, but the sheet still closes.
                receiver->toPaydoVC(Fnd::Str(payURL));
            }
            if (auto receiver = self->delegate.lock())
                receiver->closePayTypeView();
            self->closeSlide();
        },
        [](const Fnd::Json&) { }, [](const HTTPError&) { });
}

void RechargeChoseAmountView::askRealName()
{
    // From the topmost screen: the window's root may already present the recharge page.
    VerifyRealNameVC::presentForPayment(ToolClass::getCurrentViewController());
}

// Shared first half of the two app payments. The currency is always CNY and the mode "app",
// whatever currency the sheet shows. The step runs only for an "ok" reply, after the order number
// is stored, and the sheet is held alive while it runs.
void RechargeChoseAmountView::appOrder(std::int32_t channel, const Fnd::Str& amount, AppOrderStep step)
{
    std::weak_ptr<RechargeChoseAmountView> weak = sharedAs<RechargeChoseAmountView>();
    UserApi::buyPlatGold(channel, amount, Fnd::Str("CNY"), Fnd::Str("0"), Fnd::Str("app"),
        [weak, step = std::move(step)](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            std::string state = ToolClass::dataChangeString(reply["state"]);
            if (state == "empty_idcard") {
                // With a real name already on record the reply is dropped without a message and
                // the sheet stays open. Otherwise the sheet closes and the user is sent to the
                // certification page.
                if (hasRealName())
                    return;
                self->closeView();
                JumpToAppointVC::jumpToAppointVC(Fnd::Str("user_cert"), Fnd::Json::missing(), Fnd::Str(""));
                return;
            }
            if (state != "ok") {
                toastServerMessage(reply);
                return;
            }
            const Fnd::Json& data = reply["data"];
            self->out_trade_no = Fnd::Str(ToolClass::dataChangeString(data["out_trade_no"]));
            recordOrder(self->out_trade_no.utf8());
            step(*self, data);
        },
        [](const Fnd::Json&) { }, [](const HTTPError&) { });
}

void RechargeChoseAmountView::alipay(const Fnd::Str& amount)
{
    appOrder(2, amount, [](RechargeChoseAmountView& self, const Fnd::Json& data) {
        // The result comes back after the sheet has started to close and may be gone, so the
        // callback holds the delegate directly instead of reaching it through the sheet.
        std::weak_ptr<RechargeChoseAmountViewDelegate> receiver = self.delegate;
        Svc::AlipayClient::shared().payOrder(ToolClass::dataChangeString(data["pay_str"]), ApiFunc::getAppSchemeUrl(),
            [receiver](const Fnd::Json& result) {
                auto& texts = LanguageManage::shared();
                // Only the paid status is reported to the delegate, as "1". Any other status shows
                // a message and nothing more.
                if (ToolClass::dataChangeString(result["resultStatus"]) == Svc::AlipayClient::paidStatus) {
                    ToolClass::showMessage(Fnd::Str(AmountSheetRules::tableText(texts.userCenterTextData, 438)));
                    if (auto target = receiver.lock())
                        target->payCallback(Fnd::Str("1"));
                } else {
                    ToolClass::showMessage(Fnd::Str(AmountSheetRules::tableText(texts.rechargeTextData, 45)));
                }
            });
        self.closeSlide();
    });
}

void RechargeChoseAmountView::weixinPay(const Fnd::Str& amount)
{
    money = amount;
    appOrder(3, amount, [](RechargeChoseAmountView& self, const Fnd::Json& data) {
        // Kept on the sheet because the install alert is answered later, when the reply no longer
        // exists.
        self.m_wx_plug_url = Fnd::Str(ToolClass::dataChangeString(data["wx_plug_url"]));
        auto link = CashierAppLink::launchAddress(Fnd::Str(ToolClass::dataChangeString(data["package"])),
            Fnd::Str(ToolClass::dataChangeString(data["wx_url"])), ApiFunc::getAppSchemeUrl());
        // Without a launch address there is nothing to open or install, so the sheet simply
        // closes.
        if (!link) {
            self.closeView();
            return;
        }
        Fnd::log(Fnd::format("info1 %@", *link));
        auto& application = Fnd::Application::shared();
        if (application.canOpenURL(*link)) {
            // If the app is present but refuses to open, the reinstall notice is shown. The sheet
            // closes either way, which is fine because that notice has no delegate and needs no
            // answer from it.
            if (!application.openURL(*link))
                self.openSecurityControlFailed();
            self.closeView();
            return;
        }
        // The sheet stays open until the alert is answered.
        auto alert = UI::AlertView::make(Fnd::Str(AmountSheetRules::tableText(LanguageManage::shared().rechargeTextData, 22)),
            Fnd::Str("将为您下载安装最新微信收银插件，可以吗？"),
            std::weak_ptr<UI::AlertViewDelegate>(self.sharedAs<RechargeChoseAmountView>()), Fnd::Str("不可以"),
            { Fnd::Str("朕准了") });
        alert->show();
    });
}

void RechargeChoseAmountView::alertViewClickedButtonAtIndex(int index)
{
    // Button 1 is the agreeing one and starts the install from the address stored by weixinPay.
    // Both answers close the sheet, which had stayed open for this.
    if (index == 1)
        InstallLink::install(m_wx_plug_url.isNil() ? std::string() : m_wx_plug_url.utf8(), false);
    closeView();
}

void RechargeChoseAmountView::openSecurityControlFailed()
{
    UI::AlertView::make(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str("收银台"))),
        Fnd::Str(ZMChineseConvert::languageAutoConvert(
            Fnd::Str("由于IOS验证升級，收银台无法正常打开，请先卸载当前版本收银台，重新下载安裝新版本。"))),
        {}, Fnd::Str(AmountSheetRules::tableText(LanguageManage::shared().rechargeTextData, 38)))
        ->show();
}

void RechargeChoseAmountView::openBankCardPage(const Fnd::Str& amount)
{
    auto& cards = AppDelegate::shared().bankCardList;
    // A missing, malformed or empty card list leads to the card details page; with at least one
    // card on record the payment page opens directly. Both receive the same currency, channel and
    // amount.
    if (cards.isArray() && !cards.empty()) {
        auto page = YiLianPayVC::make();
        page->setCurrency_code(Fnd::Str("CNY"));
        page->setPayType(26);
        page->setAmountStr(amount);
        page->setIsPay(true);
        pushOnTop(page);
    } else {
        auto page = YiLianPayInfoViewController::make();
        page->setCurrency_code(Fnd::Str("CNY"));
        page->setPayType(26);
        page->setAmountStr(amount);
        pushOnTop(page);
    }
    closeSlide();
}

void RechargeChoseAmountView::myBankCardClick()
{
    pushOnTop(YiLianPayMyBankCardVC::make());
    closeSlide();
}

// --- Closing

void RechargeChoseAmountView::removeAfterSlide()
{
    // The delay equals the 0.25 s of the slide animations. A shorter one would cut the slide off,
    // so change them together. The weak pointer makes the removal do nothing if the sheet has
    // already gone.
    std::weak_ptr<RechargeChoseAmountView> weak = sharedAs<RechargeChoseAmountView>();
    Fnd::RunLoop::main().dispatchAfter(0.25, [weak] {
        if (auto self = weak.lock())
            self->removeFromSuperview();
    });
}

void RechargeChoseAmountView::closeSlide()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double P = panelHeight();
    // Channels 1, 5 and 6 slide the panel down until its top edge sits at the bottom of the
    // screen, y = H. In the others the panel stays in place until the sheet is removed.
    if (bgView && (payType == 1 || payType == 5 || payType == 6)) {
        std::weak_ptr<UI::View> panel = bgView;
        UI::View::animate(0.25, [panel, W, H, P] {
            if (auto view = panel.lock())
                view->setFrame({ 0, H, W, P });
        });
    }
    removeAfterSlide();
}

void RechargeChoseAmountView::backSlide()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double P = panelHeight();
    // Quick pay and these channels slide down; the rest slide out to the right, keeping their
    // height on the screen: x goes to W while y stays at H - P.
    bool down = isQuickPay || payType == 1 || payType == 5 || payType == 6 || payType == 7 || payType == 8 || payType == 26;
    if (bgView) {
        std::weak_ptr<UI::View> panel = bgView;
        Gfx::Rect target = down ? Gfx::Rect { 0, H, W, P } : Gfx::Rect { W, H - P, W, P };
        UI::View::animate(0.25, [panel, target] {
            if (auto view = panel.lock())
                view->setFrame(target);
        });
    }
    removeAfterSlide();
}

void RechargeChoseAmountView::closeView() { closeSlide(); }

// Slides back without telling the delegate, unlike blackViewClick.
void RechargeChoseAmountView::blackClick() { backSlide(); }

void RechargeChoseAmountView::blackViewClick()
{
    // The delegate hears of the closing before the slide starts, so the sheet is still on screen
    // during that call.
    if (auto receiver = delegate.lock())
        receiver->closePayTypeView();
    backSlide();
}
