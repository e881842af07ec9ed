/*
 * Runs a web cashier and carries its result to a delegate. Loading the view picks either the saved
 * local page or a web view that listens for one named script message. Such a message is checked
 * for its sender, parsed and passed to the delegate, after which the screen takes itself off the
 * stack. Going back reports too, with a state of its own. Meanwhile the navigation callbacks
 * record the latest address for a retry and switch the shared progress indicator and the failure
 * view.
 */
#include "payment/PayDoVC.h"

#include "api/transport/PlatformHosts.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/util/ProgressHUD.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationAction.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/UserContentController.h"
#include "platform/ui/WebView.h"
#include "screenparts/router/ScreenOpeners.h"

#include <strings.h>
#include <vector>

namespace {

// Gives an empty text when the language table is not loaded or is shorter than the index, so
// callers need no check.
std::string payDoText(std::size_t index)
{
    auto& table = LanguageManage::shared().userCenterTextData;
    return table && index < table->size() ? (*table)[index] : std::string();
}

// "(null)" is what formatting a missing string leaves behind on Apple platforms, so it counts as
// empty here.
bool payDoIsEmpty(const Fnd::Str& text) { return text.isNil() || text.utf8().empty() || text.utf8() == "(null)"; }

// The cashier's address without its query: order numbers and sums stay out of the log.
std::string payDoLoggable(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

// A result is taken only from the main frame, on an https platform page or an https page of
// the host the cashier was opened on.
bool payDoAcceptsSender(const UI::ScriptMessage& message, const Fnd::Str& opened)
{
    // An embedded frame is refused whatever its address, even on the cashier's own host.
    if (!message.isMainFrame)
        return false;
    if (PlatformHosts::isPlatformURL(message.frameURL))
        return true;
    Fnd::Url sender = Fnd::Url::parse(message.frameURL);
    Fnd::Url cashier = Fnd::Url::parse(opened.isNil() ? std::string() : opened.utf8());
    // Scheme and host are compared without regard to case, as both are case-insensitive in
    // addresses. The test for an empty host keeps two addresses without a host from counting as
    // the same one. Port and path play no part.
    return sender.isValid() && cashier.isValid() && ::strcasecmp(sender.scheme().c_str(), "https") == 0
        && !sender.host().empty() && ::strcasecmp(sender.host().c_str(), cashier.host().c_str()) == 0;
}

}

PayDoVC::PayDoVC() = default;
PayDoVC::~PayDoVC() = default;

void PayDoVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    navigationItem()->setTitle(payDoIsEmpty(titleString) ? Fnd::Str(payDoText(513)) : titleString);
    ProgressHUD::shared().show(Fnd::Str(payDoText(514)));

    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    // Both conditions are needed: a given address wins over the local page, even with the flag
    // set.
    if (payDoIsEmpty(webURL) && isUseLocalURL) {
        // The saved cashier page of the read-only resources, shown without a base address.
        double top = UI::Screen::main().statusBarHeight() + 44;
        m_localWebView = UI::WebView::make({ 0, top, W, H - top });
        view()->addSubview(m_localWebView);
        auto page = Fnd::Bundle::main().readFile(localPageFile);
        if (!page) {
            Fnd::log("web cashier: no local cashier page");
            dismiss();
            return;
        }
        // This web view gets no message handler and no navigation delegate, so neither
        // payCallBack() nor the failure view is reached from it; the delegate hears only from
        // back().
        m_localWebView->loadHTMLString(*page);
        // The plain web view tells nobody when it is done: the indicator goes with the load.
        dismiss();
        return;
    }

    UI::WebViewConfiguration configuration;
    configuration.preferences.minimumFontSize = 10;
    configuration.preferences.javaScriptEnabled = true;
    configuration.preferences.javaScriptCanOpenWindowsAutomatically = false;
    configuration.userContentController = UI::UserContentController::make();
    // Registered before the configuration is moved into the web view below. The handler is weak
    // because the screen owns the web view, which holds this controller; a strong one would close
    // the circle and keep the screen alive.
    configuration.userContentController->addScriptMessageHandler(
        std::weak_ptr<UI::ScriptMessageHandler>(sharedAs<PayDoVC>()), messageName);
    m_webView = UI::WebView::make({ 0, 64, W, H - 64 }, std::move(configuration));
    m_webView->setNavigationDelegate(std::weak_ptr<UI::WebNavigationDelegate>(sharedAs<PayDoVC>()));
    m_webView->setUIDelegate(std::weak_ptr<UI::WebUIDelegate>(sharedAs<PayDoVC>()));
    view()->addSubview(m_webView);
    if (!webURL.isNil())
        m_webView->loadRequest(webURL.utf8());
}

void PayDoVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void PayDoVC::viewWillDisappear(bool animated)
{
    BaseVC::viewWillDisappear(animated);
    // The indicator is shared by the whole app and would otherwise stay over the next screen.
    ProgressHUD::shared().dismiss();
}

void PayDoVC::dealloc()
{
    // There is no such web view when the local page was shown. The name must be the one used for
    // registration.
    if (m_webView) {
        if (auto& controller = m_webView->configuration().userContentController)
            controller->removeScriptMessageHandlerForName(messageName);
    }
    BaseVC::dealloc();
}

void PayDoVC::didReceiveScriptMessage(UI::UserContentController&, const UI::ScriptMessage& message)
{
    if (message.name != messageName)
        return;
    if (!payDoAcceptsSender(message, webURL)) {
        Fnd::log(std::string("web cashier: a result from ") + (message.isMainFrame ? "" : "a frame of ")
            + payDoLoggable(message.frameURL) + " ignored");
        return;
    }
    // The body must be a text holding a JSON object. With anything else the delegate is still
    // called, with a missing value, and the screen still closes.
    Fnd::Json result = message.body.isText() ? ToolClass::dictionaryWithJsonString(Fnd::Str(message.body.text())) : Fnd::Json();
    payCallBack(result.isObject() ? result : Fnd::Json::missing());
}

void PayDoVC::payCallBack(const Fnd::Json& result)
{
    if (auto receiver = delegate.lock())
        receiver->payData(result);
    // Closes itself, also when a screen went on top of it meanwhile.
    auto navigation = navigationController();
    // Looked up only after payData(), since the receiver may have changed the stack itself.
    if (!navigation)
        return;
    if (navigation->topViewController().get() == this) {
        navigation->popViewController(true);
        return;
    }
    // Popping would remove the screen on top instead of this one, so the stack is set again
    // without it, and without animation since nothing visible changes.
    auto stack = navigation->viewControllers();
    std::erase(stack, sharedAs<UI::ViewController>());
    navigation->setViewControllers(std::move(stack), false);
}

void PayDoVC::back()
{
    // Tells the receiver that the user left without a result from the page. payCallBack() pops
    // directly instead of coming through here, which would send a second payData().
    if (auto receiver = delegate.lock())
        receiver->payData(Fnd::Json::object({ { "state", backState } }));
    BaseVC::back();
}

void PayDoVC::reLoadWeb()
{
    // This is the last address asked for, which can be a later step than webURL. It is nil until
    // the first navigation, and then there is nothing to retry.
    if (m_webView && !currentURL.isNil())
        m_webView->loadRequest(currentURL.utf8());
}

void PayDoVC::closeVC() { dismissViewController(false); }

void PayDoVC::dismiss()
{
    // The block captures nothing of the screen, so it can run after the screen is gone.
    Fnd::RunLoop::main().dispatchAfter(0.2, [] { ProgressHUD::shared().dismiss(); });
}

void PayDoVC::addFailedView()
{
    // The view is built once. Later failures show it again and bring it to the front, and a
    // finished load hides it.
    if (m_failedView) {
        m_failedView->setHidden(false);
        view()->bringSubviewToFront(m_failedView);
        return;
    }
    m_failedView = UI::View::make(view()->bounds());
    m_failedView->setBackgroundColor(Gfx::Color::whiteColor());
    m_failedView->setUserInteractionEnabled(true);
    std::weak_ptr<PayDoVC> weak = sharedAs<PayDoVC>();
    Gfx::Rect bounds = m_failedView->bounds();
    auto image = UI::ImageView::make(Gfx::Rect { bounds.width() / 2 - 90, bounds.height() / 2 - 90, 180, 180 });
    image->setImage(UI::Image::named("sdk_load_failed"));
    // Touches must be on for the tap below to arrive.
    image->setUserInteractionEnabled(true);
    // The screen owns this view and its blocks, so both blocks hold the screen weakly.
    image->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->reLoadWeb();
    }));
    m_failedView->addSubview(image);
    auto close = UI::Button::make({ bounds.width() / 2 - 20, bounds.height() - 20 - 40, 40, 40 });
    close->setImage(UI::Image::named("sdk_close"));
    close->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->closeVC();
    }, UI::ControlEventTouchUpInside);
    m_failedView->addSubview(close);
    view()->addSubview(m_failedView);
}

void PayDoVC::decidePolicyForNavigationAction(UI::WebView&, const UI::NavigationAction& action, DecisionHandler decisionHandler)
{
    // Recorded before the load starts, so reLoadWeb() has the address even when the load fails at
    // once. Each navigation is allowed, and the handler must be called exactly once for it.
    currentURL = Fnd::Str(action.request.url);
    Fnd::log("web cashier: " + payDoLoggable(action.request.url));
    decisionHandler(UI::NavigationActionPolicy::Allow);
}

void PayDoVC::didStartProvisionalNavigation(UI::WebView&) { ProgressHUD::shared().show(Fnd::Str(payDoText(514))); }

void PayDoVC::didFailProvisionalNavigation(UI::WebView&, const UI::WebError&)
{
    dismiss();
    // Nothing of the new page has arrived at this stage, so the failure view covers the screen and
    // offers a retry.
    addFailedView();
}

// Content begins to arrive here, so the indicator goes without waiting for the whole page.
void PayDoVC::didCommitNavigation(UI::WebView&) { dismiss(); }

void PayDoVC::didFinishNavigation(UI::WebView&)
{
    ProgressHUD::shared().dismiss();
    // A page that loads after a failure is shown again.
    if (m_failedView)
        m_failedView->setHidden(true);
}

// The page was already committed, so what has arrived stays visible and no failure view is laid
// over it.
void PayDoVC::didFailNavigation(UI::WebView&, const UI::WebError&) { dismiss(); }

void PayDoVC::webContentProcessDidTerminate(UI::WebView&) { dismiss(); }

// The values are set before the screen is shown because viewDidLoad() reads the address and the
// flag once to choose the page. The delegate is held weakly, so the caller must keep it alive to
// receive the result.
OPEN_SCREEN_WITH(payDo, PayDoVC, [](const std::weak_ptr<SDKPayDoVCDelegate>& delegate, const Fnd::Str& webURL, bool useLocalURL)
    -> std::shared_ptr<BaseVC> {
    auto screen = PayDoVC::make();
    screen->setDelegate(delegate);
    screen->setWebURL(webURL);
    if (useLocalURL)
        screen->setIsUseLocalURL(true);
    return screen;
})
