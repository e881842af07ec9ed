/*
 * Keeps the application's state (NotRunning, Inactive, Active, Background) and moves it along
 * fixed paths, telling the delegate first and the notification center's observers after. launch()
 * makes the first move itself, the later ones go through step(), and a call that does not fit the
 * current state changes nothing. Separately, incoming URLs go to the delegate, while outgoing ones
 * are matched by scheme to a link opener, a handler or an installed scheme. Remote notification
 * events are passed to the delegate and dropped when there is none.
 */
#include "platform/foundation/Application.h"

#include "platform/foundation/ApplicationDelegate.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/LinkOpener.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace Fnd {

namespace {

std::string applicationLowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}

Application::Application(Environment& environment)
    : m_center(environment.get<NotificationCenter>())
{
}

Application::~Application() = default;

Application& Application::shared() { return Environment::current().get<Application>(); }

// With a handler set this returns when the handler does, so code after the call may still run;
// without one, std::exit ends the process.
void Application::exitProcess(int status)
{
    log("application: exit " + std::to_string(status));
    if (m_exitHandler)
        m_exitHandler(status);
    else
        std::exit(status);
}

void Application::setExitHandler(ExitHandler handler) { m_exitHandler = std::move(handler); }

void Application::setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { m_delegate = std::move(delegate); }

// The state is set before the delegate is called, so the delegate and the observers already see
// the new one.
void Application::step(State to, void (ApplicationDelegate::*call)(Application&), const char* notification)
{
    m_state = to;
    // Keep the delegate alive through its own call, even if it replaces itself.
    if (auto delegate = m_delegate)
        ((*delegate).*call)(*this);
    m_center.post(notification);
}

// Returns the delegate's answer, or true without a delegate; the application goes on to become
// active whatever the answer was.
bool Application::launch(const Json& launchOptions)
{
    if (m_state != State::NotRunning) {
        log("Application: launch while already running");
        return false;
    }
    m_state = State::Inactive;
    bool answer = true;
    if (auto delegate = m_delegate)
        answer = delegate->didFinishLaunching(*this, launchOptions);
    m_center.post(didFinishLaunchingNotification);
    becomeActive();
    return answer;
}

void Application::resignActive()
{
    if (m_state != State::Active)
        return;
    step(State::Inactive, &ApplicationDelegate::willResignActive, willResignActiveNotification);
}

void Application::enterBackground()
{
    if (m_state == State::Active)
        resignActive();
    // Tested again because the delegate or an observer may have changed the state during
    // resignActive().
    if (m_state != State::Inactive)
        return;
    step(State::Background, &ApplicationDelegate::didEnterBackground, didEnterBackgroundNotification);
}

void Application::enterForeground()
{
    if (m_state != State::Background)
        return;
    step(State::Inactive, &ApplicationDelegate::willEnterForeground, willEnterForegroundNotification);
}

void Application::becomeActive()
{
    if (m_state == State::Background)
        enterForeground();
    if (m_state != State::Inactive)
        return;
    step(State::Active, &ApplicationDelegate::didBecomeActive, didBecomeActiveNotification);
}

// An active application passes through the background first: willResignActive, didEnterBackground,
// then willTerminate. An inactive one goes straight to willTerminate. Afterwards launch() is
// possible again.
void Application::terminate()
{
    if (m_state == State::NotRunning)
        return;
    if (m_state == State::Active)
        enterBackground();
    step(State::NotRunning, &ApplicationDelegate::willTerminate, willTerminateNotification);
}

bool Application::handleOpenURL(const std::string& url, const Str& sourceApplication, const Json& annotation)
{
    auto delegate = m_delegate;
    if (!delegate)
        return false;
    return delegate->openURL(*this, url, sourceApplication, annotation);
}

std::string Application::schemeOf(std::string_view url)
{
    auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return {};
    auto scheme = url.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme[0])))
        return {};
    for (char c : scheme) {
        auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.')
            return {};
    }
    return applicationLowerCase(scheme);
}

bool Application::canOpenURL(std::string_view url) const
{
    auto scheme = schemeOf(url);
    return !scheme.empty() && (m_installedSchemes.count(scheme) != 0 || m_apps.count(scheme) != 0);
}

// The order decides: a link opener takes http and https before a handler registered for them. The
// URL is recorded whatever happens next.
bool Application::openURL(const std::string& url)
{
    m_openedURLs.push_back(url);
    auto scheme = schemeOf(url);
    if (m_linkOpener && (scheme == "http" || scheme == "https"))
        return m_linkOpener->open(url);
    if (auto app = m_apps.find(scheme); app != m_apps.end()) {
        // The app may remove itself while it opens the URL.
        AppHandler handler = app->second;
        handler(url);
        return true;
    }
    // Handlers were tried above, so only an installed scheme gives true here; for it nothing runs,
    // and the URL is just recorded.
    bool opened = canOpenURL(url);
    if (!opened)
        log("Application: no handler for the URL's scheme \"" + schemeOf(url) + "\"");
    return opened;
}

// An empty handler removes the scheme's entry. Names are stored in lower case because schemeOf()
// returns them that way.
void Application::setAppForScheme(std::string_view scheme, AppHandler handler)
{
    std::string name = applicationLowerCase(scheme);
    if (handler)
        m_apps[name] = std::move(handler);
    else
        m_apps.erase(name);
}

void Application::addInstalledScheme(std::string scheme) { m_installedSchemes.insert(applicationLowerCase(scheme)); }

void Application::removeInstalledScheme(std::string_view scheme) { m_installedSchemes.erase(applicationLowerCase(scheme)); }

void Application::answerRemoteNotificationRegistration(const std::string& deviceToken)
{
    if (auto delegate = m_delegate)
        delegate->didRegisterForRemoteNotifications(*this, deviceToken);
}

void Application::failRemoteNotificationRegistration(const std::string& error)
{
    if (auto delegate = m_delegate)
        delegate->didFailToRegisterForRemoteNotifications(*this, error);
}

void Application::deliverRemoteNotification(const Json& payload)
{
    if (auto delegate = m_delegate)
        delegate->didReceiveRemoteNotification(*this, payload);
}

}
