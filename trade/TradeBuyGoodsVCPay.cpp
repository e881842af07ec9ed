/*
 * Orders the listing on the selected channel and follows that order until its result arrives.
 * pay() passes the channel code to order(), and the reply goes to handOrderReply(), which keeps
 * the order number in m_awaitedOrder and the expected way in m_awaiting before it opens the
 * channel. Results come back through the Alipay completion, payData() or PayResult(), and all
 * three ask takeResult() whether they still count. paySucceeded() or payFailed() then finishes,
 * the latter through cancelPay().
 */
#include "trade/TradeBuyGoodsVC.h"

#include "api/facades/TradeApi.h"
#include "api/request/ApiFunc.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/GoodsModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/util/CashierAppLink.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/install/InstallLink.h"
#include "screenparts/install/VipDownloadFlow.h"
#include "payment/APWebViewController.h"
#include "payment/PayDoVC.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/AlipayClient.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "screenparts/payment/PayResultText.h"
#include "trade/TradeBuyGoodsSuccessVC.h"
#include "screenparts/payment/VipPayHandOff.h"

namespace {

// A reply's data field as text; "" when missing, null or not a scalar.
std::string tradePayField(const Fnd::Json& data, std::string_view key)
{
    const Fnd::Json& value = data[key];
    if (value.isMissing() || value.isNull() || value.isObject() || value.isArray())
        return {};
    const std::string text = ToolClass::dataChangeString(value);
    // The text "(null)" counts as empty too, otherwise a check such as payUrl.empty() would take
    // it for a real value.
    return text == "(null)" ? std::string() : text;
}

void tradePayToast(const std::string& literal) { ToolClass::showMessage(EditionParts::text(literal)); }

}

void TradeBuyGoodsVC::pay()
{
    // Asked first: when it returns true the tap ends before an order is requested.
    if (JumpToAppointVC::compelUserCert(Fnd::Str("1")))
        return;
    const std::string code = selectedCode();
    // No channel offered, or the wallet: nothing to order.
    if (code.empty() || code == "1")
        return;
    order(code);
}

void TradeBuyGoodsVC::order(const std::string& code)
{
    // The reply callback holds the page strongly, so a reply that arrives after the user has left
    // still finds it. The code is copied, so the reply is handled for the channel chosen at the
    // tap even if another row is selected meanwhile. The other two callbacks are empty and leave
    // the page as it was.
    std::shared_ptr<TradeBuyGoodsVC> self = sharedAs<TradeBuyGoodsVC>();
    TradeApi::userBuyGoods(goodsModel->gid, static_cast<std::int32_t>(Fnd::Json(Fnd::Str(code)).intValue()), Fnd::Str(m_currency_code),
        [self, code](Fnd::Json&& reply) { self->handOrderReply(code, reply); }, [](Fnd::Json&&) { }, [](const HTTPError&) { });
}

void TradeBuyGoodsVC::handOrderReply(const std::string& code, const Fnd::Json& reply)
{
    // A refused order returns before the awaited state is touched, so an earlier order still
    // waiting for its result stays awaited.
    if (ToolClass::dataChangeString(reply["state"]) != "ok") {
        ToolClass::showMessage(EditionParts::text(ToolClass::dataChangeString(reply["msg"])));
        return;
    }
    const Fnd::Json& data = reply["data"];
    // Every order's number is kept, so that a failure cancels the order it belongs to.
    out_trade_no = Fnd::Str(tradePayField(data, "out_trade_no"));
    m_awaitedOrder = out_trade_no;
    // The new order replaces the one awaited before. Each branch below sets its way before it
    // opens the channel, so even an immediate result is matched.
    m_awaiting = ResultWay::None;
    const std::string payUrl = tradePayField(data, "pay_url");
    if (code == "2") {
        m_awaiting = ResultWay::Alipay;
        std::weak_ptr<TradeBuyGoodsVC> weak = sharedAs<TradeBuyGoodsVC>();
        // Copied into the completion: if order A is followed by order B, A's late completion
        // compares A with B and stops before takeResult() can use up B's wait.
        const Fnd::Str orderid = out_trade_no;
        Svc::AlipayClient::shared().payOrder(tradePayField(data, "pay_str"), ApiFunc::getAppSchemeUrl(), [weak, orderid](const Fnd::Json& result) {
            auto self = weak.lock();
            // Only the completion of the order the page still awaits counts.
            if (!self || self->m_awaitedOrder != orderid || !self->takeResult(ResultWay::Alipay))
                return;
            if (ToolClass::dataChangeString(result["resultStatus"]) == Svc::AlipayClient::paidStatus)
                self->paySucceeded();
            else
                self->payFailed();
        });
        return;
    }
    if (code == "3") {
        m_awaiting = ResultWay::Notification;
        weixinPay(data);
        return;
    }
    if (code == "8") {
        m_awaiting = ResultWay::Notification;
        auto cashier = APWebViewController::make();
        // pay_url has to carry a query already, because schemeUrl is joined to it with "&".
        cashier->setWebURL(Fnd::Str(Fnd::format("%@&schemeUrl=%@", payUrl, ApiFunc::getAppSchemeUrl())));
        cashier->setPayType(APWebViewController::wxH5PayType);
        cashier->setVcType(Fnd::Str("pushVC"));
        if (auto top = ToolClass::getCurrentViewController())
            if (auto navigation = top->navigationController())
                navigation->pushViewController(cashier, true);
        return;
    }
    // The remaining codes, "4" among them, end here with this page as the delegate, so the result
    // comes back to payData().
    m_awaiting = ResultWay::PayDo;
    auto cashier = PayDoVC::make();
    cashier->setDelegate(std::static_pointer_cast<SDKPayDoVCDelegate>(sharedAs<TradeBuyGoodsVC>()));
    cashier->setWebURL(Fnd::Str(payUrl));
    if (payUrl.empty())
        cashier->setIsUseLocalURL(true);
    if (code != "4")
        cashier->setTitleString(EditionParts::text("购买"));
    if (auto navigation = navigationController())
        navigation->pushViewController(cashier, true);
}

// Tries the cashier app first. When its link opens, the result is left to PayResult(); when the
// link can be opened but opening it fails, VipPayHandOff takes over. Without a usable link the VIP
// app type starts its download flow, and other types ask whether to install the plug-in.
void TradeBuyGoodsVC::weixinPay(const Fnd::Json& data)
{
    auto link = CashierAppLink::launchAddress(
        Fnd::Str(tradePayField(data, "package")), Fnd::Str(tradePayField(data, "wx_url")), ApiFunc::getAppSchemeUrl());
    auto& application = Fnd::Application::shared();
    if (link && application.canOpenURL(*link)) {
        if (!application.openURL(*link))
            VipPayHandOff::openSecurityControlFailed(*this);
        return;
    }
    if (ApiFunc::isAppTypeVip()) {
        auto carrier = VipDownloadFlow::screenCarrier(*this, VipDownloadFlow::Variant::Cashier, Fnd::Str(VipDownloadFlow::cashierGameId));
        VipDownloadFlow::getDownloadInfo1(std::move(carrier));
        return;
    }
    // The texts are read by position, so index 22 needs at least 23 entries; a missing or shorter
    // list falls back to the built-in title.
    const auto& texts = LanguageManage::shared().rechargeTextData;
    auto alert = UI::AlertController::make(Fnd::Str(texts && texts->size() > 22 ? (*texts)[22] : std::string("提示")),
        EditionParts::text("将为您下载安装最新微信收银插件，可以吗？"), UI::AlertControllerStyle::Alert);
    alert->addAction(UI::AlertAction::make(EditionParts::text("不可以"), UI::AlertActionStyle::Cancel, nullptr));
    // Copied out because the button may be tapped long after the order reply that holds data is
    // gone.
    const std::string plugIn = tradePayField(data, "wx_plug_url");
    alert->addAction(UI::AlertAction::make(EditionParts::text("朕准了"), UI::AlertActionStyle::Default,
        [plugIn](UI::AlertAction&) { InstallLink::install(plugIn, false); }));
    presentViewController(alert, true);
}

// Ends the wait on the first fitting result. While PayDo is awaited, a Notification returns true
// and sets None, so a payData() that follows gets false; while Notification is awaited, PayDo is
// refused. m_awaitedOrder stays, because payFailed() still needs the number.
bool TradeBuyGoodsVC::takeResult(ResultWay way)
{
    // A web cashier's order may also be reported by "PayResult": whichever comes first counts.
    const bool awaited = m_awaiting == way || (m_awaiting == ResultWay::PayDo && way == ResultWay::Notification);
    if (m_awaiting == ResultWay::None || !awaited)
        return false;
    m_awaiting = ResultWay::None;
    return true;
}

void TradeBuyGoodsVC::payData(const Fnd::Json& result)
{
    const std::string state = ToolClass::dataChangeString(result["state"]);
    // Taken before the state is judged, so backState and "2" end the wait as well, with no toast,
    // cancel or success page.
    if (!takeResult(ResultWay::PayDo))
        return;
    if (state == "1") {
        // The cashier pops itself once it has reported: the success page goes on top after it.
        std::weak_ptr<TradeBuyGoodsVC> weak = sharedAs<TradeBuyGoodsVC>();
        Fnd::RunLoop::main().dispatchAsync([weak] {
            if (auto self = weak.lock())
                self->paySucceeded();
        });
    }
    else if (state != PayDoVC::backState && state != "2")
        payFailed();
}

void TradeBuyGoodsVC::PayResult(const Fnd::Notification& notification)
{
    // No order awaits a result (another page's result, or one after the order was settled).
    if (!takeResult(ResultWay::Notification))
        return;
    // The two H5 words are compared literally; other text goes through PayResultText, where "0"
    // means paid. An empty or "(null)" result counts as failed and so cancels the order.
    const std::string result = ToolClass::dataChangeString(notification.userInfo["result"]);
    if (result == "H5_TRADE_SUCCESS" || result == "H5_TRADE_FAIL") {
        const bool paid = result == "H5_TRADE_SUCCESS";
        tradePayToast(paid ? "支付成功" : "支付失败");
        paid ? paySucceeded() : payFailed();
        return;
    }
    const bool paid = !result.empty() && result != "(null)" && PayResultText::value(result) == "0";
    tradePayToast(paid ? "支付成功" : "支付失败");
    paid ? paySucceeded() : payFailed();
}

void TradeBuyGoodsVC::paySucceeded()
{
    // Runs before the push, and also when there is no navigation controller to push on.
    if (buySuccess)
        buySuccess();
    auto success = TradeBuyGoodsSuccessVC::make();
    success->setGoodsModel(goodsModel);
    if (auto navigation = navigationController())
        navigation->pushViewController(success, true);
}

void TradeBuyGoodsVC::payFailed()
{
    const auto& texts = LanguageManage::shared().rechargeTextData;
    ToolClass::showMessage(Fnd::Str(texts && texts->size() > 45 ? (*texts)[45] : std::string("支付失败")));
    // The number still names the failed order, since takeResult() resets only the way.
    cancelPay(m_awaitedOrder);
}

// An accepted cancel is silent and a refused one shows the server's message, even if the page is
// gone, as that callback does not use it. The login callback does, hence the weak pointer.
void TradeBuyGoodsVC::cancelPay(const Fnd::Str& orderid)
{
    std::weak_ptr<TradeBuyGoodsVC> weak = sharedAs<TradeBuyGoodsVC>();
    TradeApi::userCancelPay(
        orderid,
        [](Fnd::Json&& reply) {
            if (ToolClass::dataChangeString(reply["state"]) != "ok")
                ToolClass::showMessage(EditionParts::text(ToolClass::dataChangeString(reply["msg"])));
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}
