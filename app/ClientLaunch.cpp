/*
 * Prepares an Environment and then launches the client in it. The screen and the settings file go
 * into the shared device profile and configuration, from which the later steps read. The settings
 * file therefore has to be merged before the web engine step, which looks at the configuration
 * once and does nothing if the engine is not named yet. The launch itself comes last.
 */
#include "app/ClientLaunch.h"

#include "kernel/startup/AppDelegate.h"
#include "shell/AppDelegateShell.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Json.h"
#include "platform/services/KitPhotoBrowser.h"
#include "platform/ui/HttpImageFetcher.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/web/WebEngineInstaller.h"

namespace ZenthoApp {

ClientLaunch::Insets ClientLaunch::phoneInsets(double width, double height)
{
    struct Known {
        double width;
        double height;
        Insets insets;
    };
    static constexpr Known known[] = {
        { 320, 568, { 20, 0 } },
        { 375, 667, { 20, 0 } },
        { 414, 736, { 20, 0 } },
        { 375, 812, { 44, 34 } },
        { 414, 896, { 44, 34 } },
        { 390, 844, { 47, 34 } },
        { 428, 926, { 47, 34 } },
        { 393, 852, { 59, 34 } },
        { 430, 932, { 59, 34 } },
    };
    // Both sides must match exactly and in portrait order; 812x375 is not found here and falls
    // through to the ratio below.
    for (const auto& phone : known) {
        if (phone.width == width && phone.height == height)
            return phone.insets;
    }
    // For sizes not in the table: 360x800 gives 44 and 34, since 800 is at least 720, while
    // 360x640 gives 20 and 0.
    if (height >= 2 * width)
        return { 44, 34 };
    return { 20, 0 };
}

void ClientLaunch::setScreen(Fnd::Environment& environment, double width, double height)
{
    auto& profile = environment.get<Fnd::DeviceProfile>();
    Insets insets = phoneInsets(width, height);
    profile.setScreen(width, height, 2);
    profile.setStatusBarHeight(insets.statusBar);
    profile.setBottomInset(insets.bottom);
}

bool ClientLaunch::applyConfigFile(Fnd::Environment& environment, const std::filesystem::path& file, std::string* error)
{
    auto& config = environment.get<Fnd::Config>();
    // Taken before the merge, because afterwards the old values are gone and a change could not be
    // told.
    Fnd::Json caFile = config.value("net.caFile");
    Fnd::Json resolve = config.value("net.resolve");
    if (!config.mergeFile(file, error))
        return false;
    // The HTTP client may have read its network settings already.
    if (environment.has<Fnd::HttpClient>()) {
        auto& client = environment.get<Fnd::HttpClient>();
        // Only a setting that the file really changed is passed on; otherwise the client keeps
        // what it has.
        if (config.value("net.caFile") != caFile)
            client.setCaFile(config.text("net.caFile"));
        if (config.value("net.resolve") != resolve)
            client.setResolveOverrides(config.textList("net.resolve"));
    }
    return true;
}

void ClientLaunch::useRealVideoPlayer(Fnd::Environment& environment)
{
    auto& config = environment.get<Fnd::Config>();
    // A player already named, for example by the settings file, is kept.
    if (!config.has("video.player"))
        config.set("video.player", "mpv");
}

void ClientLaunch::useWebEngine(Fnd::Environment& environment)
{
    auto& config = environment.get<Fnd::Config>();
    // The match is exact, so any other text, "WebKit" included, installs nothing.
    if (config.text("web.engine") != "webkit")
        return;
    installWebEngine(environment, config.boolean("web.allowUnsandboxed"));
}

void ClientLaunch::installWebEngine(Fnd::Environment& environment, bool allowUnsandboxed)
{
    Web::WebEngineInstaller::install(environment, allowUnsandboxed);
}

std::shared_ptr<UI::Window> ClientLaunch::launch(Fnd::Environment& environment)
{
    // Pictures named by URL come over the platform's HTTP stack.
    UI::HttpImageFetcher::install(environment);
    // Pictures open full screen in the kit's browser; tests that launch otherwise keep the
    // recording stand-in.
    Svc::KitPhotoBrowser::install(environment);
    auto& application = environment.get<Fnd::Application>();
    environment.get<AppDelegateShell>();
    // shared_from_this shares ownership with the existing owner, so the delegate must already be
    // held by a shared_ptr. It is set before launch() so that the application has its delegate
    // when it starts.
    application.setDelegate(environment.get<AppDelegate>().shared_from_this());
    application.launch();
    if (auto window = AppDelegate::shared().window)
        return window;
    // Reached when the delegate holds no window; the result can still be null, so callers check
    // it.
    return UI::Screen::main().keyWindow();
}

}
