/*
 * Turns the reply to an order into the next step on screen, and payment results into messages.
 * handleOrderReply reads the reply's state; on "ok" the channel code selects the Alipay client,
 * the cashier app or one of two web cashiers. Results return by separate routes: the callback
 * given to the Alipay client, showPayResult for notifications and showPayData for the web pay
 * page. Nothing is stored here between calls, so what a later step needs lives in the caller's
 * Page and wxPlugUrl.
 */
#include "screenparts/payment/VipPayHandOff.h"

#include "api/request/ApiFunc.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseVC.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/util/CashierAppLink.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/install/InstallLink.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Notification.h"
#include "platform/services/AlipayClient.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "screenparts/payment/PayResultText.h"
#include "screenparts/payment/VipSuccessView.h"

namespace {

// A field of the order's data as text: missing or not a scalar, "".
std::string handOffField(const Fnd::Json& data, std::string_view key)
{
    const Fnd::Json& value = data[key];
    if (value.isMissing() || value.isNull() || value.isObject() || value.isArray())
        return {};
    return ToolClass::dataChangeString(value);
}

void handOffToAlipay(const VipPayHandOff::Page& page, const Fnd::Json& data)
{
    // The callback can run after this call has returned and the page has closed, so it holds the
    // screen weakly and takes its own copy of alipayPaid instead of a reference into Page.
    std::weak_ptr<BaseVC> weak = page.screen;
    auto paid = page.alipayPaid;
    Svc::AlipayClient::shared().payOrder(
        handOffField(data, "pay_str"), ApiFunc::getAppSchemeUrl(), [weak, paid](const Fnd::Json& result) {
            if (!weak.lock())
                return;
            // Only a result other than paid is toasted here; telling the user of success is left
            // to alipayPaid.
            if (ToolClass::dataChangeString(result["resultStatus"]) != Svc::AlipayClient::paidStatus) {
                ToolClass::showMessage(Fnd::Str(VipPayHandOff::rechargeText(45, "支付失败")));
                return;
            }
            if (paid)
                paid();
        });
}

void handOffToCashierApp(const VipPayHandOff::Page& page, const Fnd::Json& data, std::string& wxPlugUrl)
{
    // Set before the launch is tried, because the question below is answered later, through
    // page.alerts. A reply without the field stores "", so no address of an earlier order stays
    // behind.
    wxPlugUrl = handOffField(data, "wx_plug_url");
    auto launch = CashierAppLink::launchAddress(
        Fnd::Str(handOffField(data, "package")), Fnd::Str(handOffField(data, "wx_url")), ApiFunc::getAppSchemeUrl());
    auto& application = Fnd::Application::shared();
    // Two failures are told apart: an app that can be opened but does not open gets the reinstall
    // alert, while a missing launch address or an app that cannot be opened leads to the install
    // question.
    if (launch && application.canOpenURL(*launch)) {
        if (!application.openURL(*launch))
            VipPayHandOff::openSecurityControlFailed(*page.screen);
        return;
    }
    UI::AlertView::make(Fnd::Str(VipPayHandOff::rechargeText(22, "提示")), EditionParts::text("将为您下载安装最新微信收银插件，可以吗？"),
        page.alerts, EditionParts::text("不可以"), { EditionParts::text("朕准了") })
        ->show();
}

}

// A null table also gives the fallback, where RechargeTexts::recharge would give "".
std::string VipPayHandOff::rechargeText(std::size_t index, const char* fallback)
{
    const auto& table = LanguageManage::shared().rechargeTextData;
    return table && index < table->size() ? (*table)[index] : std::string(fallback);
}

// Codes are compared as text, and a code other than "2", "3" or "8", even an empty one, goes to
// the web pay page.
void VipPayHandOff::handleOrderReply(const Page& page, const Fnd::Json& reply, const std::string& code, std::string& wxPlugUrl)
{
    const std::string state = ToolClass::dataChangeString(reply["state"]);
    const Fnd::Json& data = reply["data"];
    if (state == "ok") {
        if (code == "2") {
            handOffToAlipay(page, data);
        } else if (code == "3") {
            handOffToCashierApp(page, data, wxPlugUrl);
        } else if (code == "8") {
            // The app's scheme is joined on with "&", as a further query parameter: a pay_url
            // ending in "?id=5" becomes "?id=5&schemeUrl=" and the scheme.
            auto cashier = MAKE_SCREEN(wxH5Cashier,
                Fnd::Str(Fnd::format("%@&schemeUrl=%@", handOffField(data, "pay_url"), ApiFunc::getAppSchemeUrl())), Fnd::Str("pushVC"));
            // This cashier is pushed from the view controller currently in front, whereas the web
            // pay page below is pushed from page.screen.
            if (auto top = cashier ? ToolClass::getCurrentViewController() : nullptr) {
                if (auto navigation = top->navigationController())
                    navigation->pushViewController(cashier, true);
            }
        } else {
            const std::string payUrl = handOffField(data, "pay_url");
            // An empty address does not stop the push; the page is told of it by its last
            // argument.
            auto cashier = MAKE_SCREEN(payDo, page.payDo, Fnd::Str(payUrl), payUrl.empty());
            if (auto navigation = cashier ? page.screen->navigationController() : nullptr)
                navigation->pushViewController(cashier, true);
        }
        return;
    }
    if (state == "empty_idcard") {
        auto user = TempData::getuserdata();
        // Having no stored user counts as having no real name.
        if (!user || user->real_name.isNil() || user->real_name.isEmpty())
            JumpToAppointVC::jumpToAppointVC(Fnd::Str("user_cert"), Fnd::Json(), Fnd::Str(""));
        return;
    }
    ToolClass::showMessage(EditionParts::text(ToolClass::dataChangeString(reply["msg"])));
}

void VipPayHandOff::showMembershipOpened(BaseVC& page)
{
    // The navigation controller and the frame are read before back(), since the page may have left
    // the navigation stack afterwards. The pop-up goes into the navigation controller's view so
    // that it does not vanish with the page.
    auto navigation = page.navigationController();
    const Gfx::Rect frame = page.view()->frame();
    page.back();
    auto success = VipSuccessView::make(frame);
    success->setVipState(0);
    if (navigation)
        navigation->view()->addSubview(success);
}

void VipPayHandOff::installPlugIn(const std::string& link) { InstallLink::install(link, false); }

void VipPayHandOff::openSecurityControlFailed(UI::ViewController& page)
{
    auto alert = ToolClass::alert(EditionParts::text("由于IOS验证升級，Zentho游戏收银台无法正常打开，请先卸载当前版本收银台，重新下载安裝新版本。"),
        EditionParts::text("Zentho游戏收银台"), Fnd::Str(rechargeText(38, "关闭")));
    page.presentViewController(alert, true);
}

void VipPayHandOff::showPayResult(const Fnd::Notification& notification)
{
    const std::string result = ToolClass::dataChangeString(notification.userInfo["result"]);
    const char* success = "支付成功";
    const char* failure = "支付失败";
    // These two words hold no "=", so the parsing below would give "" and report even the success
    // as a failure.
    if (result == "H5_TRADE_SUCCESS" || result == "H5_TRADE_FAIL") {
        ToolClass::showMessage(EditionParts::text(result == "H5_TRADE_SUCCESS" ? success : failure));
        return;
    }
    // The status is the piece after the first "=" of the chosen "&" part, up to the next "=".
    std::string value = PayResultText::value(result);
    // For "a=1&b=0=x" the value "0=x" is cut to "0", a success. Without a further "=", find gives
    // npos and the value stays whole; an empty value counts as failure.
    value = value.substr(0, value.find('='));
    ToolClass::showMessage(EditionParts::text(value == "0" ? success : failure));
}

void VipPayHandOff::showPayData(const Fnd::Json& data)
{
    const std::string state = ToolClass::dataChangeString(data["state"]);
    if (state == "2")
        return;
    // A page left with its back action, state "675545345", is toasted as a failure too.
    ToolClass::showDelayMessage(EditionParts::text(state == "1" ? "支付成功" : "支付失败"), 3);
}
