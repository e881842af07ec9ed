/*
 * Shows a web page under a progress bar and lets its script call into the app. viewDidLoad reads
 * the remembered session, adds it to a platform address, loads the page and registers the
 * observers and the script handler that dealloc takes off again. Script messages are routed by
 * their page_type to sharing, to the user query or to the general router. The user query answers
 * by running getUser in the page, and gives uid and token only to platform pages. loginState keeps
 * a login from reloading the page more than once on reappearing.
 */
#include "screenparts/web/QJWebVC.h"

#include "api/request/ApiFunc.h"
#include "api/store/DBHelper.h"
#include "api/transport/PlatformHosts.h"
#include "kernel/models/UserModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"
#include "platform/services/Pasteboard.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/UserContentController.h"

namespace {

// A 40 x 44 bar button holding a 20 x 20 picture at (0, 12).
std::shared_ptr<UI::BarButtonItem> qjWebBarItem(
    const std::weak_ptr<QJWebVC>& weak, std::shared_ptr<const Gfx::Image> image, void (QJWebVC::*action)())
{
    auto button = UI::Button::buttonWithType(UI::ButtonType::Custom);
    button->setFrame({ 0, 0, 40, 44 });
    auto picture = UI::ImageView::make({ 0, 12, 20, 20 });
    picture->setImage(std::move(image));
    button->addSubview(picture);
    // The screen keeps the bar item and the item keeps the button, so a strong capture here would
    // form a cycle.
    button->addTarget(
        weak,
        [weak, action] {
            if (auto screen = weak.lock())
                ((*screen).*action)();
        },
        UI::ControlEventTouchUpInside);
    return UI::BarButtonItem::makeWithCustomView(button);
}

// The text as a quoted JSON string without its quotes, with "'" escaped too, so that it can
// stand between single quotes in a script.
std::string qjWebScriptEscaped(const std::string& text)
{
    std::string quoted = Fnd::Json(text).dump();
    // Drops the outer quotes that dump adds; the size check keeps the subtraction from wrapping.
    std::string inner = quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : std::string();
    std::string out;
    out.reserve(inner.size());
    for (char c : inner) {
        if (c == '\'')
            out += "\\u0027";
        else
            out += c;
    }
    return out;
}

// The answer runs as script in the main frame: both the page being loaded and the page shown
// must be https platform pages.
bool qjWebMainFrameIsPlatform(const UI::WebView* web)
{
    if (!web || !PlatformHosts::isPlatformURL(web->url().utf8()))
        return false;
    // With no current item the address alone decides.
    auto shown = web->currentItem();
    return !shown || PlatformHosts::isPlatformURL(shown->url);
}

Fnd::Str qjWebTextParam(const Fnd::Json& param, std::string_view key)
{
    const Fnd::Json& value = param[key];
    // A value that is not text counts as not given, so a numeric 1 for isShowLoginView does not
    // open the login.
    return value.isText() ? Fnd::Str(value.text()) : Fnd::Str();
}

}

QJWebVC::QJWebVC() = default;
QJWebVC::~QJWebVC() = default;

std::string QJWebVC::pageAddress(const Fnd::Str& webURL, const Fnd::Str& token, std::int32_t uid)
{
    std::string url = webURL.utf8();
    // Addresses outside the platform are returned unchanged, so the session is not sent to them.
    if (!PlatformHosts::isPlatformURL(url))
        return url;
    // Encoded because a token such as a&b would otherwise be cut at the ampersand.
    std::string encodedToken = Fnd::Url::percentEncode(token.utf8());
    // An address that already has a query is continued: /p?x=1 becomes /p?x=1&token=T&uid=7, while
    // /p becomes /p?token=T&uid=7.
    if (url.find('?') != std::string::npos)
        return Fnd::format("%@&token=%@&uid=%d", url, encodedToken, uid);
    return Fnd::format("%@?token=%@&uid=%d", url, encodedToken, uid);
}

std::string QJWebVC::getUserScript(const std::string& answer)
{
    // For the answer 7#abc the script is getUser('7#abc').
    return Fnd::format("getUser('%@')", qjWebScriptEscaped(answer));
}

std::string QJWebVC::defaultShareLink()
{
    auto& config = Fnd::Config::shared();
    // A configured page wins; otherwise the address is built from the configured host.
    std::string page = config.text("web.downloadPage");
    if (page.empty())
        page = Fnd::format("https://%@/download.html", config.text("web.host", "www.zentho.com"));
    // The configured page may carry a query of its own, and the tgid then has to follow an
    // ampersand.
    std::string separator = page.find('?') == std::string::npos ? "?" : "&";
    return ApiFunc::urlManage(page + separator + "tgid=" + Fnd::Url::percentEncode(ApiFunc::gettgid()));
}

void QJWebVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    auto self = sharedAs<QJWebVC>();
    std::weak_ptr<QJWebVC> weak = self;

    m_backItem = qjWebBarItem(weak, UI::Image::named("bt_back"), &QJWebVC::back);
    m_closeItem = qjWebBarItem(weak, UI::Image::named("qoa_close"), &QJWebVC::close);
    // Only the back item at first; back() adds the close item once the page history has been used.
    navigationItem()->setLeftBarButtonItem(m_backItem);

    UI::WebViewConfiguration configuration;
    configuration.preferences.minimumFontSize = 0;
    configuration.preferences.javaScriptEnabled = true;
    configuration.preferences.javaScriptCanOpenWindowsAutomatically = true;
    configuration.userContentController = UI::UserContentController::make();
    // Registered before the configuration is moved into the web view. The handler is held weakly,
    // so the web view does not keep its own screen alive.
    configuration.userContentController->addScriptMessageHandler(std::weak_ptr<UI::ScriptMessageHandler>(self), bridgeName);

    auto& screen = UI::Screen::main();
    // The page starts below the status bar and the 44 point navigation bar: with a 20 point status
    // bar at 64, leaving 603 of a 667 high screen.
    double top = screen.statusBarHeight() + 44;
    m_web = UI::WebView::make({ 0, top, screen.width(), screen.height() - top }, std::move(configuration));

    // The remembered session that logs in by itself, if any.
    std::int32_t uid = 0;
    Fnd::Str token = "";
    {
        DBHelper database;
        DBResultSet rows = database.getOneUser();
        // Only the first row is looked at; if it does not log in by itself, uid and token keep
        // their initial values.
        if (rows.next() && rows.intForColumn("autologin") == 1) {
            uid = rows.intForColumn("uid");
            token = rows.stringForColumn("token");
        }
        database.close();
    }
    m_loadedAddress = pageAddress(webURL, token, uid);
    // A rejected address is only logged. The rest of the setup still runs, so the bar items keep
    // working.
    if (!m_web->loadRequest(m_loadedAddress))
        Fnd::log("QJWebVC: the page address is not valid; nothing loaded");

    m_web->setNavigationDelegate(std::weak_ptr<UI::WebNavigationDelegate>(self));
    m_web->setUIDelegate(std::weak_ptr<UI::WebUIDelegate>(self));
    view()->addSubview(m_web);

    progress = UI::ProgressView::make({ 0, top, view()->bounds().width(), 1 });
    progress->setProgressTintColor(ToolClass::colorWithHex(0x288DFF));
    progress->setTrackTintColor(Gfx::Color::whiteColor());
    view()->addSubview(progress);

    // Both observers lead to the same refresh and hold the screen weakly; their handles are kept
    // because dealloc needs them to unregister.
    m_titleObservation = m_web->observeTitle([weak](UI::WebView&, const Fnd::Str&) {
        if (auto screen = weak.lock())
            screen->progressOrTitleChanged();
    });
    m_progressObservation = m_web->observeEstimatedProgress([weak](UI::WebView&, double, double) {
        if (auto screen = weak.lock())
            screen->progressOrTitleChanged();
    });
}

void QJWebVC::progressOrTitleChanged()
{
    if (!m_web || !progress)
        return;
    setTitle(m_web->title());
    // An earlier load may have faded the bar out, so it is made visible before the new value is
    // set.
    progress->setAlpha(1);
    progress->setProgress(m_web->estimatedProgress(), true);
    // A finished load fades the bar and only then sets it back to 0, so the reset is not seen and
    // the next load starts from the left. The bar is captured weakly, so a pending animation does
    // not keep it alive.
    if (m_web->estimatedProgress() >= 1) {
        std::weak_ptr<UI::ProgressView> bar = progress;
        UI::AnimationOptions options;
        options.curve = UI::AnimationCurve::EaseOut;
        UI::View::animate(
            0.3, 0.3, options,
            [bar] {
                if (auto view = bar.lock())
                    view->setAlpha(0);
            },
            [bar](bool) {
                if (auto view = bar.lock())
                    view->setProgress(0, true);
            });
    }
}

void QJWebVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
    // Picks up a login made on another screen. Without a user loginState stays 0 and the check is
    // repeated on the next appearance; with one it becomes 1 first, so the page reloads once.
    if (TempData::getuserdata() && loginState == 0) {
        loginState = 1;
        if (m_web)
            m_web->reload();
    }
}

void QJWebVC::dealloc()
{
    // There is no web view if the screen was never loaded. Otherwise everything that could call
    // back into this screen is detached before the base class tears down.
    if (m_web) {
        m_web->removeObservation(m_titleObservation);
        m_web->removeObservation(m_progressObservation);
        m_web->setNavigationDelegate({});
        m_web->setUIDelegate({});
        if (auto& controller = m_web->configuration().userContentController)
            controller->removeScriptMessageHandlerForName(bridgeName);
    }
    BaseVC::dealloc();
}

void QJWebVC::back()
{
    // Goes through the page history before leaving the screen. From the first step back the close
    // item is shown as well, so the user can leave without going through every page.
    if (m_web && m_web->canGoBack()) {
        m_web->goBack();
        navigationItem()->setLeftBarButtonItems({ m_backItem, m_closeItem });
        return;
    }
    close();
}

// The qualified call matters: a plain back() would run this class's own version, which calls
// close() again when there is no history, without end.
void QJWebVC::close() { BaseVC::back(); }

void QJWebVC::loginSuccess()
{
    if (!TempData::getuserdata())
        return;
    // Set here so that the next viewWillAppear does not reload the page a second time.
    loginState = 1;
    if (m_web)
        m_web->reload();
}

void QJWebVC::didReceiveScriptMessage(UI::UserContentController&, const UI::ScriptMessage& message)
{
    if (message.name != bridgeName)
        return;
    // The body has to be text holding a JSON object with a page_type; any other message is dropped
    // without an answer.
    Fnd::Json dictionary = message.body.isText() ? ToolClass::dictionaryWithJsonString(message.body.str()) : Fnd::Json::missing();
    if (!dictionary.isObject())
        return;
    const Fnd::Json& pageType = dictionary["page_type"];
    if (pageType.isNullOrMissing())
        return;
    const Fnd::Json& param = dictionary["param"];
    std::string type = ToolClass::dataChangeString(pageType);
    if (type == "webviewshare") {
        webViewShare(qjWebTextParam(param, "text"), qjWebTextParam(param, "url"));
    } else if (type == "getUserInfo") {
        // Passes the address of the frame that sent the message, which can differ from the page's
        // own address when the sender is an embedded frame.
        getUserIdToken(qjWebTextParam(param, "isShowLoginView"), message.frameURL);
    } else {
        // Types not handled above are left to the app's router, with param handed on as received.
        JumpToAppointVC::jumpToAppointVC(Fnd::Str(type), param, "");
    }
}

void QJWebVC::getUserIdToken(const Fnd::Str& isShowLoginView)
{
    // Without a sending frame the web view's current address stands for the asking page.
    getUserIdToken(isShowLoginView, m_web ? m_web->url().utf8() : std::string());
}

void QJWebVC::getUserIdToken(const Fnd::Str& isShowLoginView, const std::string& pageURL)
{
    auto user = TempData::getuserdata();
    std::string answer;
    if (!user) {
        // A page that asks for the login view gets no answer now; loginSuccess reloads it after
        // the login, and it can ask again.
        if (Fnd::isValidText(isShowLoginView) && isShowLoginView == "1") {
            to_login();
            return;
        }
        answer = "no_login";
    } else if (!PlatformHosts::isPlatformURL(pageURL)) {
        Fnd::log("QJWebVC: a page outside the platform asked for the user; answered no_login");
        answer = "no_login";
    } else if (!qjWebMainFrameIsPlatform(m_web.get())) {
        // Checking the sender is not enough, because the answer is run in the main frame and not
        // in the frame that asked.
        Fnd::log("QJWebVC: a platform frame in a page outside the platform asked for the user; answered no_login");
        answer = "no_login";
    } else {
        // uid and token are joined by a hash sign: uid 42 with token abc gives 42#abc.
        answer = Fnd::format("%d#%@", user->uid, user->token);
    }
    if (m_web)
        m_web->evaluateJavaScript(getUserScript(answer));
}

void QJWebVC::webViewShare(const Fnd::Str& text, const Fnd::Str& shareUrl)
{
    // Sharing needs a user; without one the login opens and the share is not resumed by this
    // method.
    if (!TempData::getuserdata()) {
        JumpToAppointVC::home_to_login();
        return;
    }
    Svc::ShareItems items;
    // Text and link fall back separately, so a page may supply just one of them.
    items.text = Fnd::isValidText(text)
        ? text
        : Fnd::Str(ZMChineseConvert::languageAutoConvert("我发现一款牛爆的游戏盒子。快来和我一起玩游戏吧！"));
    items.image = UI::Image::named("AppIcon60x60");
    items.url = Fnd::isValidText(shareUrl) ? shareUrl : Fnd::Str(defaultShareLink());
    // The strings are captured by value, since the result can arrive after this method has
    // returned. The callback does not use the screen, so it works even if that is gone.
    Svc::ShareSheet::shared().present(items, Svc::ShareSheet::appExcludedActivityTypes(), [text, shareUrl](const Svc::ShareSheetResult& result) {
        // Anything but a completed share, closing the sheet included, goes on to the clipboard
        // copy and the message.
        if (result.completed)
            return;
        Svc::Pasteboard::general().setString(Fnd::format("%@%@", text, shareUrl));
        ToolClass::showMessage(ZMChineseConvert::languageAutoConvert("分享失败，内容已复制，可用其他方式分享给好友"));
    });
}
