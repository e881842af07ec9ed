/*
 * Shows a payment page in a web view and rules on every navigation it tries. The fields webURL,
 * payType and vcType are set before the view loads; viewDidLoad starts the page, and
 * decidePolicyForNavigationAction then either offers the address to the Alipay client or, for
 * wxH5PayType, handles the cashier page, the hand-over to WeChat and the result address itself.
 * Whatever none of these takes falls to channelAllowsLoad. Results end in handleAlipayResult or
 * handleResultAddress, which also close the screen. A small input box allows another address to be
 * entered by hand.
 */
#include "payment/APWebViewController.h"

#include "api/request/ApiFunc.h"
#include "api/transport/PlatformHosts.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/services/AlipayClient.h"
#include "platform/foundation/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationAction.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "screenparts/router/ScreenOpeners.h"

namespace {

// Pay addresses are logged without their query.
std::string apWebLoggable(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

bool apWebContains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// "(null)" counts as empty because that is the text a nil string turns into when formatted in
// Objective-C.
bool apWebIsEmpty(const std::string& text) { return text.empty() || text == "(null)"; }

}

APWebViewController::APWebViewController() = default;
APWebViewController::~APWebViewController() = default;

void APWebViewController::viewDidLoad()
{
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(Gfx::Color::whiteColor());
    auto& table = LanguageManage::shared().payTypeTextData;
    // The two payment ways have their own title in the text table; a missing or too short table
    // gives an empty title instead of a read past its end.
    std::size_t index = payType == wxH5PayType ? 20 : 19;
    navigationItem()->setTitle(Fnd::Str(table && index < table->size() ? (*table)[index] : std::string()));
    double top = UI::Screen::main().statusBarHeight() + 44;
    m_webView = UI::WebView::make({ 0, top, UI::Screen::main().width(), UI::Screen::main().height() - top });
    m_webView->setBackgroundColor(Gfx::Color::whiteColor());
    m_webView->setNavigationDelegate(std::weak_ptr<UI::WebNavigationDelegate>(sharedAs<APWebViewController>()));
    view()->addSubview(m_webView);
    if (!webURL.isNil() && !apWebIsEmpty(webURL.utf8()))
        loadWithUrlStr(webURL);
}

void APWebViewController::dealloc()
{
    // The delegate is taken off before the base class tears down, so the web view can't call a
    // screen that is going away.
    if (m_webView)
        m_webView->setNavigationDelegate({});
    BaseVC::dealloc();
}

// Used for the first page and for an entered address. The load is queued on the main run loop, so
// it happens after the caller has returned; by then the screen may be gone, hence the weak
// reference and the second look at m_webView.
void APWebViewController::loadWithUrlStr(const Fnd::Str& url)
{
    if (url.isNil() || url.utf8().empty())
        return;
    std::weak_ptr<APWebViewController> weak = sharedAs<APWebViewController>();
    std::string address = url.utf8();
    Fnd::RunLoop::main().dispatchAsync([weak, address] {
        auto self = weak.lock();
        if (!self || !self->m_webView)
            return;
        self->m_webView->loadRequest(UI::WebRequest(address, UI::WebRequest::CachePolicy::ReturnCacheDataElseLoad, 30));
    });
}

// False without a user. A user with a nil tgid may load, and one whose tgid contains
// blockedChannel may not.
bool APWebViewController::channelAllowsLoad()
{
    auto user = TempData::getuserdata();
    return user && (user->tgid.isNil() || !apWebContains(user->tgid.utf8(), blockedChannel));
}

// decisionHandler has to be called exactly once on every path, as a web view expects one answer
// per navigation. The order counts too: the special addresses are looked for before the general
// channel rule.
void APWebViewController::decidePolicyForNavigationAction(
    UI::WebView&, const UI::NavigationAction& action, DecisionHandler decisionHandler)
{
    const std::string& url = action.request.url;
    Fnd::log("absoluteString == " + apWebLoggable(url));
    const std::string scheme = ApiFunc::getAppSchemeUrl();
    // Captures by reference, which holds only because it is called before this method returns; it
    // must not be moved into a queued closure.
    auto channelRule = [&] {
        decisionHandler(channelAllowsLoad() ? UI::NavigationActionPolicy::Allow : UI::NavigationActionPolicy::Cancel);
    };

    if (payType != wxH5PayType) {
        std::weak_ptr<APWebViewController> weak = sharedAs<APWebViewController>();
        // When the client takes the address, the page must not follow it as well, so the
        // navigation is cancelled and the outcome arrives later in the callback.
        bool taken = Svc::AlipayClient::shared().payInterceptorWithUrl(url, scheme, [weak](const Fnd::Json& result) {
            if (auto self = weak.lock())
                self->handleAlipayResult(result);
        });
        if (taken)
            decisionHandler(UI::NavigationActionPolicy::Cancel);
        else
            channelRule();
        return;
    }

    std::string cashierHost = PlatformHosts::cashierHost();
    if (!cashierHost.empty() && apWebContains(url, "https://" + cashierHost)) {
        std::string referer = PlatformHosts::payHost();
        // Second pass: the request made below comes through here again, now with the Referer, and
        // is let on to the channel rule. Without this test it would be cancelled and sent again
        // without end.
        if (action.request.header("Referer") == referer) {
            channelRule();
            return;
        }
        // First pass: the page's own request lacks the wanted Referer, so it is stopped and the
        // same address is loaded again with the header set.
        decisionHandler(UI::NavigationActionPolicy::Cancel);
        std::weak_ptr<APWebViewController> weak = sharedAs<APWebViewController>();
        // The address is captured by value, because the reference into the action doesn't outlast
        // this call.
        Fnd::WorkQueue::shared().submit("H5 pay page: cashier page with the pay host", [weak, url, referer] {
            return [weak, url, referer] {
                auto self = weak.lock();
                if (!self || !self->m_webView)
                    return;
                UI::WebRequest request(url, UI::WebRequest::CachePolicy::UseProtocolCachePolicy, 60);
                request.method = "GET";
                request.setHeader("Referer", referer);
                self->m_webView->loadRequest(request);
            };
        });
        return;
    }
    // This scheme belongs to the WeChat app, not to a page, so the system opens it and the web
    // view stays where it is.
    if (apWebContains(url, "weixin://")) {
        Fnd::Application::shared().openURL(url);
        decisionHandler(UI::NavigationActionPolicy::Cancel);
        // A presented screen stays open to receive the result address later. A pushed one leaves
        // now: "pushVC1" goes back one screen, any other value goes back to the root.
        if (vcType.utf8() == "presentVC")
            return;
        if (auto navigation = navigationController()) {
            if (vcType.utf8() == "pushVC1")
                navigation->popViewController(true);
            else
                navigation->popToRootViewController(true);
        }
        return;
    }
    if (apWebContains(url, scheme + "://result=")) {
        handleResultAddress(url);
        decisionHandler(UI::NavigationActionPolicy::Allow);
        return;
    }
    channelRule();
}

// Only a presented screen reports the result here; the pushed ones have left already when WeChat
// was opened. The caller has made sure that the marker is in the address, so the search for it
// isn't checked.
void APWebViewController::handleResultAddress(const std::string& url)
{
    if (vcType.utf8() != "presentVC")
        return;
    constexpr std::string_view marker = "result=";
    std::size_t start = url.find(marker) + marker.size();
    std::size_t next = url.find(marker, start);
    std::string result = url.substr(start, next == std::string::npos ? std::string::npos : next - start);
    bool success = !apWebIsEmpty(result) && result == "success";
    ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(success ? "支付成功,请关闭支付中心" : "支付失败"))));
    // Closes after success and failure alike, with the message telling which it was.
    dismissViewController(true);
}

void APWebViewController::handleAlipayResult(const Fnd::Json& result)
{
    Fnd::log("H5 pay page: Alipay result " + result.dump());
    // Results that don't come from a payment through an address are ignored, and the screen stays.
    if (!result["isProcessUrlPay"].boolValue())
        return;
    std::string returnUrl = ToolClass::dataChangeString(result["returnUrl"]);
    // Success is read from the return address, which has to contain TRADE_SUCCESS; an empty one
    // counts as failure.
    bool success = !apWebIsEmpty(returnUrl) && apWebContains(returnUrl, "TRADE_SUCCESS");
    // Posted before the screen is popped, so observers get the result while it is still in place.
    Fnd::NotificationCenter::defaultCenter().post(
        "PayResult", nullptr, Fnd::Json::object({ { "result", success ? "H5_TRADE_SUCCESS" : "H5_TRADE_FAIL" } }));
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

// The mask and the box are built on the first call and kept for later ones; only the text and the
// position are set each time.
void APWebViewController::onOpenUrlInput()
{
    const Gfx::Rect screen = UI::Screen::main().bounds();
    if (!m_maskView) {
        m_maskView = UI::View::make(screen);
        m_maskView->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.75));
    }
    if (!m_urlInputView) {
        m_urlInputView = UI::View::make({ 0, 0, 300, 105 });
        m_urlInputView->setBackgroundColor(Gfx::Color::white(0.9));
        m_urlInputView->layer().setCornerRadius(8);
        m_urlInputView->setClipsToBounds(true);
        m_urlInput = UI::TextField::make({ 10, 15, 280, 30 });
        m_urlInput->setBackgroundColor(Gfx::Color::whiteColor());
        m_urlInput->layer().setCornerRadius(4);
        m_urlInputView->addSubview(m_urlInput);
        auto go = UI::Button::make({ 230, 60, 60, 30 });
        go->setBackgroundColor(Gfx::Color::rgb(0x518DE5));
        go->layer().setCornerRadius(4);
        go->setTitle(Fnd::Str("Go"));
        std::weak_ptr<APWebViewController> weak = sharedAs<APWebViewController>();
        go->addTarget(weak, [weak] {
            if (auto self = weak.lock())
                self->onOpenInputedUrl();
        }, UI::ControlEventTouchUpInside);
        m_urlInputView->addSubview(go);
    }
    // Offers the address that was last accepted by onOpenInputedUrl.
    m_urlInput->setText(Fnd::UserDefaults::standard().stringForKey(inputURLKey));
    auto window = UI::Screen::main().keyWindow();
    if (!window)
        return;
    // Both are taken out first and added in this order, so the box lies above the mask even on a
    // repeated call. On a window 375 wide the box starts at (375 - 300) / 2 = 37.5.
    m_maskView->removeFromSuperview();
    m_urlInputView->removeFromSuperview();
    window->addSubview(m_maskView);
    window->addSubview(m_urlInputView);
    m_urlInputView->setFrame({ (window->bounds().width() - 300) / 2, 84, 300, 105 });
}

// The box and mask go away first, whether or not the entered text is then usable.
void APWebViewController::onOpenInputedUrl()
{
    if (m_urlInputView)
        m_urlInputView->removeFromSuperview();
    if (m_maskView)
        m_maskView->removeFromSuperview();
    std::string text = m_urlInput && !m_urlInput->text().isNil() ? m_urlInput->text().utf8() : std::string();
    if (text.empty())
        return;
    if (!text.starts_with("http"))
        text = "https://" + text;
    // Only https addresses are loaded.
    if (!text.starts_with("https://")) {
        Fnd::log("H5 pay page: an entered address that is not https is refused");
        return;
    }
    // Stored only after the check, so a refused address isn't offered the next time.
    Fnd::UserDefaults::standard().setString(inputURLKey, Fnd::Str(text));
    loadWithUrlStr(Fnd::Str(text));
}

// All three fields are set before the screen is returned, since viewDidLoad reads payType for the
// title and webURL for the first page.
OPEN_SCREEN_WITH(wxH5Cashier, APWebViewController, [](const Fnd::Str& webURL, const Fnd::Str& vcType) -> std::shared_ptr<BaseVC> {
    auto screen = APWebViewController::make();
    screen->setWebURL(webURL);
    screen->setPayType(APWebViewController::wxH5PayType);
    screen->setVcType(vcType);
    return screen;
})
