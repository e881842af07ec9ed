// The client process: the client in a desktop window, or headless for the tour and a
// screenshot.

#include "app/AppOptions.h"
#include "app/ClientLaunch.h"
#include "app/FirstFrame.h"
#include "app/HeapSettings.h"
#include "app/Tour.h"
#include "api/transport/PlatformHosts.h"
#include "kernel/util/ToolClass.h"
#include "platform/desktop/DesktopPasteboard.h"
#include "platform/desktop/DesktopPhotoPicker.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/LinkOpener.h"
#include "platform/foundation/Log.h"
#include "platform/render/FontConfig.h"
#include "platform/services/CashierAppStandIn.h"
#include "platform/services/ServiceOverrides.h"
#include "platform/web/WebKitPageEngine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::filesystem::path defaultDataDir()
{
    if (const char* state = std::getenv("XDG_DATA_HOME"); state && *state)
        return std::filesystem::path(state) / "zentho";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/zentho";
    return std::filesystem::temp_directory_path() / "zentho";
}

// A fresh folder under the temporary folder, removed with everything in it at the end.
struct TourClientFolder {
    TourClientFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zentho-tour-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data()))
            path = made;
        else
            path = std::filesystem::temp_directory_path() / ("zentho-tour-" + std::to_string(::getpid()));
    }
    ~TourClientFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TourClientFolder(const TourClientFolder&) = delete;
    TourClientFolder& operator=(const TourClientFolder&) = delete;

    std::filesystem::path path;
};

// A session bus is named in the environment or listens at $XDG_RUNTIME_DIR/bus.
bool sessionBusReachable()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    return runtime && *runtime && ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

int badUsage(const std::string& error)
{
    std::fprintf(Fnd::Log::terminal(), "zentho: %s\n%s", error.c_str(), ZenthoApp::AppOptions::usage());
    return 2;
}

}

int main(int argc, char** argv)
{
    // Set while the process has one thread.
    ZenthoApp::HeapSettings::apply();
    Web::WebKitPageEngine::prepareProcess();
    // Without a session bus, GLib would launch one per process (the web processes included), each
    // attempt printing its failure, dconf would warn at every setting read and GTK would look for
    // the accessibility bus: settings stay in memory, and no bus is looked for.
    if (!sessionBusReachable()) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        ::setenv("GSETTINGS_BACKEND", "memory", 0);
        ::setenv("NO_AT_BRIDGE", "1", 0);
        ::setenv("WEBKIT_A11Y_BUS_ADDRESS", "", 0);
    }
    // Whatever the client makes is its owner's alone: the data folder and the folders above it
    // that it makes, the log, the tour's folder and pictures, and the files libraries write.
    ::umask(077);
    auto parsed = ZenthoApp::AppOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty())
        return badUsage(parsed.error);
    const auto& options = parsed.options;
    if (options.help) {
        std::fputs(ZenthoApp::AppOptions::usage(), stdout);
        return 0;
    }
    bool headless = options.tour || !options.screenshot.empty() || options.firstFrame;

    auto dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    // The log file lies in the data folder named on the command line, the tour's too (its
    // client folder is temporary).
    Fnd::Log::setDebug(options.verbose);
    std::error_code ignored;
    std::filesystem::create_directories(dataDir, ignored);
    std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all, ignored);
    auto logFile = dataDir / "zentho.log";
    // The terminal then shows the client's own warnings and errors only: what the libraries and
    // the web engine's processes write to standard error goes to the log file.
    if (!Fnd::Log::openFile(logFile.string()))
        std::fprintf(Fnd::Log::terminal(), "zentho: cannot write the log file %s; only warnings and errors are shown\n",
            logFile.c_str());
    else
        Fnd::Log::captureStandardError();
    // The tour starts as a first start does (consent, logged out) in a client data folder of
    // its own; its pictures go under the data folder unless a folder is given.
    std::filesystem::path tourDir;
    std::optional<TourClientFolder> tourClient;
    if (options.tour) {
        tourDir = options.tourDir.empty() ? ZenthoApp::newTourFolder(dataDir) : options.tourDir;
        tourClient.emplace();
    }
    // Headless runs are deterministic: the virtual clock moves only as the tour moves it. The
    // first frame is timed as a user's start, on the real clock.
    bool virtualClock = headless && !options.firstFrame;
    Fnd::Environment environment({
        .dataDir = tourClient ? tourClient->path : dataDir,
        .resourceDir = ZENTHO_RESOURCE_DIR,
        .clock = virtualClock ? Fnd::Environment::ClockKind::Virtual : Fnd::Environment::ClockKind::Real,
    });
    ZenthoApp::ClientLaunch::setScreen(environment, options.screenWidth, options.screenHeight);
    if (!options.configFile.empty()) {
        std::string error;
        if (!ZenthoApp::ClientLaunch::applyConfigFile(environment, options.configFile, &error))
            return badUsage("--config: " + error);
    }

    if (!headless && !Desk::DesktopWindow::hasDisplay()) {
        std::fprintf(Fnd::Log::terminal(),
            "zentho: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window cannot open.\n"
            "        Run without one: zentho --tour [DIR] (screenshots of the main screens) or zentho --screenshot "
            "FILE.\n");
        return 1;
    }

    if (!headless) {
        ZenthoApp::ClientLaunch::useRealVideoPlayer(environment);
        ZenthoApp::ClientLaunch::useWebEngine(environment);
        // The cashier app that pay pages launch stands on the device, paying on the sandbox.
        environment.get<Svc::CashierAppStandIn>().install();
    }
    auto window = ZenthoApp::ClientLaunch::launch(environment);
    // The CJK faces open beside the first frame, which shows no text; the first Chinese text
    // after it would wait for them. Not sooner: on a busy machine they would hold the launch up.
    Gfx::FontConfig::openFacesAhead();
    if (options.tour)
        return ZenthoApp::runTour(window, tourDir, options.tourRounds);
    if (options.firstFrame)
        return ZenthoApp::renderFirstFrame(window);
    if (!options.screenshot.empty())
        return ZenthoApp::writeLaunchScreenshot(window, options.screenshot);

    std::string error;
    auto desktop = Desk::DesktopWindow::open(window, {}, &error);
    if (!desktop) {
        std::fprintf(Fnd::Log::terminal(), "zentho: %s\n", error.c_str());
        return 1;
    }
    // The window's services are the desktop's; the tour and tests keep the in-memory ones.
    auto& overrides = environment.get<Svc::ServiceOverrides>();
    overrides.pasteboard = std::make_shared<Desk::DesktopPasteboard>();
    auto picker = std::make_shared<Desk::DesktopPhotoPicker>();
    picker->setNotice([](const std::string& text) { ToolClass::showMessage(Fnd::Str(text)); });
    overrides.photoPicker = picker;
    environment.get<Fnd::Application>().setLinkOpener(
        std::make_shared<Fnd::LinkOpener>(&PlatformHosts::opensInBrowser, &Fnd::LinkOpener::spawnDetached));
    std::printf("zentho: data folder %s, log file %s\n", environment.dataDir().c_str(), logFile.c_str());
    std::fflush(stdout);
    desktop->run();
    environment.get<Fnd::Application>().terminate();
    return 0;
}
