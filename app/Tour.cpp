#include "app/Tour.h"

#include "app/ClientLaunch.h"
#include "app/TourMemory.h"
#include "app/TourRunner.h"
#include "app/TourSteps.h"
#include "core/screens/StandInScreens.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/foundation/Environment.h"

#include <cstdio>
#include <string>
#include <system_error>

namespace ZenthoApp {

std::filesystem::path newTourFolder(const std::filesystem::path& parent)
{
    for (int number = 1;; ++number) {
        auto folder = parent / ("tour-" + std::to_string(number));
        std::error_code error;
        if (!std::filesystem::exists(folder, error))
            return folder;
    }
}

int runTour(const std::shared_ptr<UI::Window>& window, const std::filesystem::path& folder)
{
    if (!window) {
        std::fprintf(stderr, "zentho: the client made no window\n");
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "zentho: cannot make the tour folder %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    std::printf("tour: %s\n", folder.c_str());
    std::fflush(stdout);

    // The tour's web views show their pages in the web engine, as the window's do.
    if (Desk::DesktopWindow::hasDisplay())
        ClientLaunch::installWebEngine(Fnd::Environment::current(), true);
    TourRunner tour(window);
    if (!tour.settleLaunch())
        std::fprintf(stderr, "tour: the launch did not settle\n");
    // The launch has loaded what the client loads (curl among them); what comes later comes
    // with the web engine or the video player.
    TourMemory::noteClientLibraries();
    const auto& steps = tourSteps();
    int written = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto& step = steps[i];
        bool done = step.action(tour);
        tour.settle();
        if (done && !tour.settleWebPages())
            std::fprintf(stderr, "tour: step '%s': a web page did not finish drawing\n", step.name.c_str());
        if (!done) {
            std::fprintf(stderr, "tour: step '%s' could not be done\n", step.name.c_str());
            continue;
        }
        char number[24];
        std::snprintf(number, sizeof number, "%02zu-", i + 1);
        auto file = folder / (number + step.name + ".png");
        if (!tour.writeScreenshot(file)) {
            std::fprintf(stderr, "tour: cannot write %s\n", file.c_str());
            continue;
        }
        if (double peak = TourMemory::peakResidentMB(); peak >= 0)
            std::printf("tour: %s (peak resident %.1f MB, %.1f MB without the web and video libraries)\n", file.c_str(), peak,
                peak - TourMemory::engineLibraryResidentMB());
        else
            std::printf("tour: %s\n", file.c_str());
        std::fflush(stdout);
        ++written;
    }
    std::printf("tour: %d of %zu steps written\n", written, steps.size());
    std::printf("tour: %s\n", StandInScreens::summary().c_str());
    return written == static_cast<int>(steps.size()) ? 0 : 1;
}

int writeLaunchScreenshot(const std::shared_ptr<UI::Window>& window, const std::filesystem::path& file)
{
    if (!window) {
        std::fprintf(stderr, "zentho: the client made no window\n");
        return 1;
    }
    TourRunner runner(window);
    if (!runner.settleLaunch())
        std::fprintf(stderr, "zentho: the launch did not settle\n");
    if (file.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    if (!runner.writeScreenshot(file)) {
        std::fprintf(stderr, "zentho: cannot write %s\n", file.c_str());
        return 1;
    }
    std::printf("zentho: %s\n", file.c_str());
    return 0;
}

}
