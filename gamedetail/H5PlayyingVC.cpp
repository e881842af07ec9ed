/*
 * Runs an H5 game in a web view and carries payments and page requests between the game and the
 * app. viewDidLoad registers the "PayResult" observer and builds the web view; from then on the
 * page's messages come in through didReceiveScriptMessage and its navigations through
 * decidePolicyForNavigationAction. Both bridge payments start in startPayment, which records the
 * route in payType, and both answer the page through sentResult: Alipay from its own callback, the
 * cashier app by way of the notification. detachBridge ends this exchange once, whichever of
 * disappearance and dealloc comes first.
 */
#include "gamedetail/H5PlayyingVC.h"

#include "api/request/ApiFunc.h"
#include "api/transport/PlatformHosts.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/util/CashierAppLink.h"
#include "kernel/util/ToolClass.h"
#include "messages/ServiceVC.h"
#include "payment/APWebViewController.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/services/AlipayClient.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/UserContentController.h"
#include "platform/ui/WebView.h"
#include "rebate/BTCanApplyGameVC.h"
#include "screenparts/router/ScreenOpeners.h"

namespace {

// An address for the log: the game's address carries the session in its query.
std::string h5PlayerLoggable(const std::string& url) { return url.substr(0, url.find_first_of("?#&")); }

// A field of a pay message's data as text: missing or not a text, "".
std::string h5PlayerField(const Fnd::Json& data, std::string_view key)
{
    // `data` need not be an object: startPayment calls this before it has checked, so a message
    // without "data" ends up as "".
    const Fnd::Json& value = data[key];
    if (value.isText())
        return value.text();
    // Containers and nulls count as absent, which leaves numbers and booleans for the conversion:
    // an order number sent as a bare 1024 is still accepted.
    if (value.isMissing() || value.isNull() || value.isObject() || value.isArray())
        return {};
    return ToolClass::dataChangeString(value);
}

// The table may be null or too short, and both give the fallback: with 9 entries, index 9 is
// already outside.
std::string h5PlayerTableText(const TextArrayRef& table, size_t index, const char* fallback)
{
    return table && index < table->size() ? (*table)[index] : std::string(fallback);
}

}

H5PlayyingVC::H5PlayyingVC() = default;
H5PlayyingVC::~H5PlayyingVC() = default;

void H5PlayyingVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    // The int is only an identity: the observer is registered under this pointer and detachBridge
    // removes it by the same one.
    m_observerOwner = std::make_shared<int>(0);
    std::weak_ptr<H5PlayyingVC> weak = sharedAs<H5PlayyingVC>();
    Fnd::NotificationCenter::defaultCenter().addObserver(
        m_observerOwner, "PayResult", nullptr, [weak](const Fnd::Notification& notification) {
            if (auto self = weak.lock())
                self->PayResult(notification);
        });
    // Route 1 makes PayResult ignore cashier results until a wxPay message has set 0.
    payType = 1;
    initSubview();
}

void H5PlayyingVC::initSubview()
{
    UI::WebViewConfiguration configuration;
    configuration.preferences.minimumFontSize = 10;
    configuration.preferences.javaScriptEnabled = true;
    configuration.preferences.javaScriptCanOpenWindowsAutomatically = false;
    configuration.userContentController = UI::UserContentController::make();
    std::weak_ptr<H5PlayyingVC> weak = sharedAs<H5PlayyingVC>();
    // The handlers go into the configuration before the web view is made from it. detachBridge
    // walks the same array, so a name added there is also removed at the end.
    for (const char* name : messageNames)
        configuration.userContentController->addScriptMessageHandler(weak, name);

    m_webView = UI::WebView::make(view()->bounds(), std::move(configuration));
    m_webView->setNavigationDelegate(weak);
    m_webView->setUIDelegate(weak);
    // Escape leaves the game even while the game's page has the keyboard.
    m_webView->setKeepsBackKeys(true);
    // The address is read here and not again: a gameUrl set after viewDidLoad does not change the
    // page.
    m_webView->loadRequest(gameUrl.utf8());
    view()->addSubview(m_webView);
    Fnd::log("game " + h5PlayerLoggable(gameUrl.utf8()));
}

void H5PlayyingVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // Done at each appearance, so the bar is hidden again on return from a screen that showed it.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

void H5PlayyingVC::viewDidDisappear(bool animated)
{
    BaseVC::viewDidDisappear(animated);
    // Covered by a pushed or presented screen the player keeps forwarding; popped or
    // dismissed it is closed.
    if (!parentViewController() && !presentingViewController())
        detachBridge();
}

void H5PlayyingVC::dealloc()
{
    // Covers a player destroyed without a closing disappearance; after an earlier detach this call
    // does nothing.
    detachBridge();
    BaseVC::dealloc();
}

void H5PlayyingVC::detachBridge()
{
    if (m_detached)
        return;
    // Besides guarding against a second run, the flag stops PayResult and the queued reload of the
    // cashier page. m_webView stays set after this, so code that must end with the player has to
    // test the flag, not the pointer.
    m_detached = true;
    if (m_observerOwner)
        Fnd::NotificationCenter::defaultCenter().removeObserver(m_observerOwner.get());
    if (m_webView) {
        m_webView->setNavigationDelegate({});
        m_webView->setUIDelegate({});
        if (auto& controller = m_webView->configuration().userContentController) {
            for (const char* name : messageNames)
                controller->removeScriptMessageHandlerForName(name);
        }
    }
}

// --- The script bridge

void H5PlayyingVC::didReceiveScriptMessage(UI::UserContentController&, const UI::ScriptMessage& message)
{
    // Without this test a page embedded in the game's page could start a payment or close the
    // player through the same handlers.
    if (!message.isMainFrame) {
        Fnd::log("H5 player: \"" + message.name + "\" from a sub-frame (" + h5PlayerLoggable(message.frameURL)
            + ") ignored");
        return;
    }
    auto self = sharedAs<H5PlayyingVC>();
    // The names must agree with messageNames: a name left out there has no handler, and one
    // without a branch here is dropped silently.
    if (message.name == "wxPay")
        wxPay(message.body);
    else if (message.name == "aliPay")
        aliPay(message.body);
    else if (message.name == "goToAppKefuCenterPage")
        to_service();
    else if (message.name == "goToGiftPage")
        to_gift();
    else if (message.name == "goToH5Reward")
        to_h5ApplyPrize();
    else if (message.name == "h5Goback")
        backToBTgame();
}

Fnd::Json H5PlayyingVC::startPayment(const char* name, const Fnd::Json& body, int route)
{
    Fnd::Json parsed = body.isText() ? ToolClass::dictionaryWithJsonString(Fnd::Str(body.text())) : Fnd::Json();
    // The body must be JSON sent as text. A bad one returns before payType and out_trade_no are
    // touched, so the payment started earlier keeps its route and number.
    if (!parsed.isObject()) {
        Fnd::log(Fnd::format("H5 player: a \"%s\" message whose body is not a JSON object: ignored", name));
        return Fnd::Json::missing();
    }
    const Fnd::Json& data = parsed["data"];
    payType = route;
    out_trade_no = Fnd::Str(h5PlayerField(data, "out_trade_no"));
    // Missing is the callers' signal to stop. A JSON object without a usable "data" gives an empty
    // object instead, so the caller goes on with empty fields, and the route and the order number
    // have already been replaced.
    return data.isObject() ? data : Fnd::Json::object();
}

void H5PlayyingVC::wxPay(const Fnd::Json& body)
{
    Fnd::Json data = startPayment("wxPay", body, 0);
    if (data.isMissing())
        return;
    std::string plugInLink = h5PlayerField(data, "wx_plug_url");
    // The address is optional: when none can be made from the package, the page's link and the
    // app's scheme, the tap ends without an alert, though payType is already 0.
    auto launch = CashierAppLink::launchAddress(Fnd::Str(h5PlayerField(data, "package")),
        Fnd::Str(h5PlayerField(data, "wx_url")), ApiFunc::getAppSchemeUrl());
    if (!launch)
        return;
    auto& application = Fnd::Application::shared();
    // When nothing on the device can open the launch address, the alert below offers the plug-in
    // instead.
    if (application.canOpenURL(*launch)) {
        application.openURL(*launch);
        return;
    }
    auto& texts = LanguageManage::shared();
    auto alert = UI::AlertController::make(Fnd::Str(h5PlayerTableText(texts.rechargeTextData, 22, "提示")),
        Fnd::Str("将为您下载安装最新微信收银插件，可以吗？"), UI::AlertControllerStyle::Alert);
    alert->addAction(UI::AlertAction::make(Fnd::Str("不可以"), UI::AlertActionStyle::Cancel));
    std::weak_ptr<H5PlayyingVC> weak = sharedAs<H5PlayyingVC>();
    alert->addAction(UI::AlertAction::make(Fnd::Str("朕准了"), UI::AlertActionStyle::Default, [weak, plugInLink](auto&&...) {
        auto self = weak.lock();
        if (!self)
            return;
        // The link was sent by the page, so it has to pass the host rules before anything is
        // loaded, even after the user has agreed.
        if (!PlatformHosts::isAcceptedInstallLink(plugInLink)) {
            Fnd::log("H5 player: the cashier plug-in's install link is refused");
            return;
        }
        self->m_plugInWebView = UI::WebView::make();
        self->view()->addSubview(self->m_plugInWebView);
        self->m_plugInWebView->loadRequest(plugInLink);
    }));
    presentViewController(alert, true);
}

void H5PlayyingVC::aliPay(const Fnd::Json& body)
{
    Fnd::Json data = startPayment("aliPay", body, 1);
    if (data.isMissing())
        return;
    std::weak_ptr<H5PlayyingVC> weak = sharedAs<H5PlayyingVC>();
    // The outcome arrives in this callback, not through PayResult, which payType 1 keeps silent
    // meanwhile. The player may be gone by then, hence the weak reference.
    Svc::AlipayClient::shared().payOrder(
        h5PlayerField(data, "pay_str"), ApiFunc::getAppSchemeUrl(), [weak](const Fnd::Json& result) {
            auto self = weak.lock();
            if (!self)
                return;
            // Converted to text first, because the client's constants are compared as text. A
            // status that is neither paid nor cancelled is reported to the page as a failure.
            std::string status = ToolClass::dataChangeString(result["resultStatus"]);
            if (status == Svc::AlipayClient::paidStatus)
                self->sentResult(resultJson("1", "成功", "1"));
            else if (status == Svc::AlipayClient::cancelledStatus)
                self->sentResult(resultJson("3", h5PlayerTableText(LanguageManage::shared().searchTextData, 9, "取消"), "1"));
            else
                self->sentResult(resultJson("2", "失败", "1"));
        });
}

void H5PlayyingVC::PayResult(const Fnd::Notification& notification)
{
    // Only the route started last may answer: if the game sends wxPay and then aliPay, payType is
    // 1 and a late result of the cashier app is dropped.
    if (payType != 0 || m_detached)
        return;
    // The return address: a text, or an object carrying the URL.
    const Fnd::Json& result = notification.userInfo["result"];
    std::string address = result.isObject() ? ToolClass::dataChangeString(result["url"]) : ToolClass::dataChangeString(result);
    auto code = CashierAppLink::resultCode(address);
    if (!code) {
        Fnd::log("H5 player: a cashier result without a numeric code sends nothing");
        return;
    }
    // A code outside these three, such as 5, sends the page nothing.
    switch (*code) {
    case 0:
        sentResult(resultJson("1", "成功", "2"));
        break;
    case -1:
        sentResult(resultJson("3", h5PlayerTableText(LanguageManage::shared().searchTextData, 9, "取消"), "2"));
        break;
    case -2:
        sentResult(resultJson("2", "失败", "2"));
        break;
    default:
        break;
    }
}

// The values go out as texts. `status` is 1 for success, 2 for failure and 3 for cancelled; `type`
// is 1 for Alipay and 2 for the cashier app, so it is not payType, where the cashier app is 0. A
// paid cashier order gives status "1" and type "2".
std::string H5PlayyingVC::resultJson(const char* status, const std::string& msg, const char* type)
{
    return ToolClass::dictionaryToJson(Fnd::Json::object({ { "status", status }, { "msg", msg }, { "type", type } }));
}

void H5PlayyingVC::sentResult(const std::string& json)
{
    if (!m_webView)
        return;
    // The JSON stands between quotes, so the page's function receives a text it has to parse, not
    // an object. The completion handler only logs and captures nothing, so it may run after the
    // player is gone.
    m_webView->evaluateJavaScript(Fnd::format("backtogame('%@')", json),
        [](const Fnd::Json& result, const std::optional<UI::WebError>& error) {
            Fnd::log(Fnd::format("result %@  error %@", ToolClass::dataChangeString(result),
                error ? Fnd::Str(error->description) : Fnd::Str()));
        });
}

void H5PlayyingVC::to_service()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(ServiceVC::make(), true);
}

void H5PlayyingVC::to_gift()
{
    // The delegate hears of the request before the pop begins; with no delegate the player is just
    // popped.
    if (auto target = delegate.lock())
        target->playyingGameToGift();
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

void H5PlayyingVC::to_h5ApplyPrize()
{
    auto reward = BTCanApplyGameVC::make();
    // 3 is the H5 game type, the same value H5GameDetailVC uses for related games.
    reward->setGame_type(3);
    if (auto navigation = navigationController())
        navigation->pushViewController(reward, true);
}

void H5PlayyingVC::backToBTgame() { back(); }

std::string H5PlayyingVC::URLDecodedString(const std::string& text) { return Fnd::Url::percentDecode(text).utf8(); }

// --- Navigation policy

bool H5PlayyingVC::isCashierPage(const std::string& url) const
{
    Fnd::Url parsed = Fnd::Url::parse(url);
    std::string host = parsed.host();
    std::string cashier = PlatformHosts::cashierHost();
    // Scheme and host are compared whole, so an address that merely contains the cashier's name
    // does not match. An empty configured host gives false; otherwise an address without a host
    // would equal it.
    return parsed.isValid() && parsed.scheme() == "https" && !cashier.empty() && host == cashier;
}

// Each path must call decisionHandler exactly once, and the order of the tests matters: the WeChat
// mark is looked for before the cashier host, so a cashier address that carries the mark goes to
// the web cashier screen.
void H5PlayyingVC::decidePolicyForNavigationAction(
    UI::WebView&, const UI::NavigationAction& action, DecisionHandler decisionHandler)
{
    const std::string& url = action.request.url;
    Fnd::log("h5 game url == " + h5PlayerLoggable(url));
    // The rules act on every navigation before it leaves; a frame's page, asked again once its
    // response names the frame, is shown as it came.
    if (!action.targetFrameIsMainFrame) {
        decisionHandler(UI::NavigationActionPolicy::Allow);
        return;
    }
    std::weak_ptr<H5PlayyingVC> weak = sharedAs<H5PlayyingVC>();
    // The leading & is part of the match: "?id=5&is_wx_h5pay=1" is caught, while "?is_wx_h5pay=1"
    // is not.
    if (url.find("&is_wx_h5pay=1") != std::string::npos) {
        decisionHandler(UI::NavigationActionPolicy::Cancel);
        // The submitted closure does no work itself; it returns the one that presents the cashier,
        // which gives up if the player has gone in the meantime.
        Fnd::WorkQueue::shared().submit("H5 player: WeChat H5 payment", [weak, url] {
            return [weak, url] {
                auto self = weak.lock();
                if (!self)
                    return;
                auto cashier = APWebViewController::make();
                cashier->setWebURL(Fnd::Str(Fnd::format("%@&schemeUrl=%@", url, ApiFunc::getAppSchemeUrl())));
                cashier->setPayType(APWebViewController::wxH5PayType);
                cashier->setVcType(Fnd::Str("presentVC"));
                self->presentViewController(cashier, false);
            };
        });
        return;
    }
    if (!isCashierPage(url)) {
        // The web view cannot show this scheme, so the address is handed to the system and the
        // navigation is cancelled.
        if (url.find("weixin://") != std::string::npos) {
            Fnd::Application::shared().openURL(url);
            decisionHandler(UI::NavigationActionPolicy::Cancel);
            return;
        }
        decisionHandler(UI::NavigationActionPolicy::Allow);
        return;
    }
    std::string referer = PlatformHosts::payHost();
    // The cashier page is let through only with the pay host as its Referer. Any other request is
    // cancelled and loaded again with that header; the new navigation comes back to this method,
    // passes this test and so does not loop.
    if (action.request.header("Referer") == referer) {
        decisionHandler(UI::NavigationActionPolicy::Allow);
        return;
    }
    decisionHandler(UI::NavigationActionPolicy::Cancel);
    auto self = sharedAs<H5PlayyingVC>();
    // The player is held strongly until the closure has run, so it is the m_detached test that
    // keeps a closed player from loading the page.
    Fnd::WorkQueue::shared().submit("H5 player: cashier page with the pay host", [self, url, referer] {
        return [self, url, referer] {
            if (!self->m_webView || self->m_detached)
                return;
            // A fresh GET built from the address alone: no body or other header of the cancelled
            // request is carried over.
            UI::WebRequest request(url, UI::WebRequest::CachePolicy::UseProtocolCachePolicy, 60);
            request.method = "GET";
            request.setHeader("Referer", referer);
            self->m_webView->loadRequest(request);
        };
    });
}

// Opens the player by address alone. No delegate is set here, so a gift request then has nobody to
// tell.
OPEN_SCREEN_WITH(h5Player, H5PlayyingVC, [](const Fnd::Str& gameUrl) -> std::shared_ptr<BaseVC> {
    auto screen = H5PlayyingVC::make();
    screen->setGameUrl(gameUrl);
    return screen;
})
