/*
 * Runs the launch sequence and the reactions to life-cycle, network and language changes.
 * didFinishLaunching prepares the device id, settings and endpoint, then shows the window, then
 * starts the outside services. resetAppUI builds the root tab bar, and is used again after a
 * language change or when the network comes back. m_channelId, read during launch, later decides
 * whether an attribution event is sent. Becoming active starts the poll timer, and entering the
 * background stops it.
 */
#include "shell/AppDelegateShell.h"

#include "api/legacy/EncDec.h"
#include "api/request/ApiFunc.h"
#include "shell/KBTabbarController.h"
#include "shell/LaunchAdManager.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/Color.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/AttributionClient.h"
#include "platform/services/MarketingAnalyticsClient.h"
#include "platform/services/WeChatClient.h"
#include "platform/ui/Window.h"

namespace {

// Present, a text, not empty and not "(null)".
bool launchIsValidText(const Fnd::Json& value)
{
    return value.isText() && !value.text().empty() && value.text() != "(null)";
}

std::string launchWithout(std::string text, char removed)
{
    std::erase(text, removed);
    return text;
}

// An identifier counts when something is left after removing its zeros and hyphens.
bool launchIdentifierUsable(const std::string& uuid)
{
    // An identifier made up of zeros and hyphens shrinks to an empty text and is refused, while
    // "00A0-0001" leaves "A1" and counts.
    return launchIsValidText(Fnd::Json(launchWithout(launchWithout(uuid, '0'), '-')));
}

}

bool AppDelegateShell::didFinishLaunching(Fnd::Application&, const Fnd::Json&)
{
    makeDeviceId();

    // Home page codes, then the other settings (the signed-package queue among them).
    m_app.setDefaultSettings();

    // Must come before resetAppUI, so that TempData holds its addresses when the first screens are
    // built.
    setupEndpoint();

    // The window has to exist first, because resetAppUI attaches the new tab bar only to a window
    // that is already set.
    m_app.window = UI::Window::make();
    resetAppUI();
    m_app.window->setBackgroundColor(Gfx::Color::whiteColor());
    m_app.window->makeKeyAndVisible();

    LaunchAdManager::shareManager();

    auto& config = m_environment.get<Fnd::Config>();
    Svc::WeChatClient::shared().registerApp(config.text("wechat.appId"));
    startSdkWith(config.text("push.appId"), config.text("push.appKey"), config.text("push.appSecret"));
    registerRemoteNotification();

    m_channelId = ApiFunc::getTgid_2();
    auto& analytics = Svc::AnalyticsClient::shared();
    // This one channel has an analytics key of its own and also sets up the marketing client;
    // other channels share the common key.
    if (m_channelId == "dd0013519") {
        analytics.start(config.text("analytics.appKeyFirst"), m_channelId);
        Svc::MarketingAnalyticsClient::shared().configure();
    } else {
        analytics.start(config.text("analytics.appKey"), m_channelId);
    }
    analytics.setLogEnabled(false);

    if (m_channelId.starts_with("aa4")) {
        auto& attribution = Svc::AttributionClient::shared();
        attribution.setLogLevel(Svc::AttributionClient::LogLevel::Trace);
        attribution.start(config.text("attribution.appGuid"));
    }
    return true;
}

void AppDelegateShell::makeDeviceId()
{
    auto& defaults = m_environment.get<Fnd::UserDefaults>();
    // A stored id wins over the device's present identifiers, so the id stays the same from launch
    // to launch.
    if (launchIsValidText(defaults.objectForKey(userFirstTimeKey)))
        return;
    auto& device = m_environment.get<Fnd::DeviceProfile>();
    std::string advertising = device.advertisingIdentifier();
    if (launchIdentifierUsable(advertising)) {
        defaults.setString(userFirstTimeKey, advertising);
        return;
    }
    std::string vendor = device.vendorIdentifier();
    if (launchIdentifierUsable(vendor)) {
        defaults.setString(userFirstTimeKey, vendor);
        return;
    }
    // Last resort when neither identifier is usable. The seed contains the current time, so
    // another run would give a different hash; storing the result is what keeps the id stable.
    std::string seed = Fnd::format("%d%@%@%@", static_cast<int>(ToolClass::getCurrentTime()), ApiFunc::gettgid(),
        device.deviceName(), device.systemVersion());
    seed += m_environment.get<Fnd::Config>().text("deviceId.salt");
    defaults.setString(userFirstTimeKey, EncDec::md5(seed));
}

void AppDelegateShell::setupEndpoint()
{
    auto& defaults = m_environment.get<Fnd::UserDefaults>();
    auto& config = m_environment.get<Fnd::Config>();

    Fnd::Json stored = defaults.objectForKey(baseURLKey);
    if (launchIsValidText(stored)) {
        TempData::setAppBaseURL(stored.text());
    } else {
        // The default is written back as well as used, so a later change of the configured value
        // does not reach an installation until its stored one is replaced or removed.
        std::string endpoint = config.text("api.endpoint");
        defaults.setString(baseURLKey, endpoint);
        TempData::setAppBaseURL(endpoint);
        defaults.setString(baseHeadURLKey, endpoint.substr(0, endpoint.find(':')));
    }

    Fnd::Json word = defaults.objectForKey(baseCentralURLKey);
    if (launchIsValidText(word)) {
        TempData::setAppBaseCentralURL(word.text());
    } else {
        std::string defaultWord = config.text("api.domainWord");
        defaults.setString(baseCentralURLKey, defaultWord);
        TempData::setAppBaseCentralURL(defaultWord);
    }
}

void AppDelegateShell::isNetworking()
{
    // The monitoring flag is not cleared again here, so repeated failures start one monitor rather
    // than several.
    if (m_app.isNetwork || m_monitoringReachability)
        return;
    m_monitoringReachability = true;
    std::weak_ptr<AppDelegateShell> weakSelf = weak_from_this();
    m_environment.get<Fnd::Reachability>().startMonitoring([weakSelf](Fnd::Reachability::Status status) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        bool reachable = status == Fnd::Reachability::ReachableViaWWAN || status == Fnd::Reachability::ReachableViaWiFi;
        // The status can change many times. Setting isNetwork after the rebuild stops later
        // changes from replacing the tab bar, and the user's place in it, again.
        if (reachable && !self->m_app.isNetwork) {
            self->resetAppUI();
            self->m_app.isNetwork = true;
        }
    });
}

void AppDelegateShell::resetAppUI()
{
    auto tabs = KBTabbarController::make();
    m_app.kbVC = tabs;
    // AppDelegate must already be owned by a shared_ptr, otherwise shared_from_this throws.
    tabs->setDelegate(std::static_pointer_cast<UI::TabBarControllerDelegate>(m_app.shared_from_this()));
    if (m_app.window)
        UI::setRootViewController(*m_app.window, tabs);
}

void AppDelegateShell::resetLanguageManage()
{
    // The language is set before the rebuild because screens such as the centre pop-up read their
    // texts while they are being built.
    if (m_app.languageManage)
        m_app.languageManage->setLanguage();
    resetAppUI();
}

void AppDelegateShell::sendAttributionEventWithString(const std::string& text)
{
    // Repeats the channel test from launch, since the attribution client is started there only for
    // ids beginning with "aa4". Other event texts are ignored.
    if (m_channelId.starts_with("aa4") && text == "Player Register")
        Svc::AttributionClient::shared().registrationComplete("registration Complete");
}

bool AppDelegateShell::tabBarControllerShouldSelect(UI::TabBarController& tabs, UI::ViewController& controller)
{
    return KBTabbarController::shouldSelectViewController(tabs, controller);
}

void AppDelegateShell::didEnterBackground(Fnd::Application&)
{
    vipDownRequestTimerRemove();
}

void AppDelegateShell::willEnterForeground(Fnd::Application&)
{
    m_environment.get<Fnd::NotificationCenter>().post(appBackToForegroundNotification);
}

void AppDelegateShell::didBecomeActive(Fnd::Application&)
{
    vipDownRequestTimerAdd();
}
