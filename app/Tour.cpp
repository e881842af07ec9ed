/*
 * Walks the client through the listed steps, writes a picture after each and reports memory
 * figures. runTour makes the folder, lets the launch settle and notes the libraries mapped by
 * then; only afterwards does it walk the steps, since the figures without the engines rest on that
 * note. tourWalk does one round and hands back its counts in a TourRound, and between rounds
 * tourStartAgain rewinds the client, because one process serves them all. Progress goes to
 * standard output, failures to the log's terminal, and both window entry points return an exit
 * code.
 */
#include "app/Tour.h"

#include "screenparts/session/UserHelper.h"
#include "app/ClientLaunch.h"
#include "app/TourMemory.h"
#include "app/TourRunner.h"
#include "app/TourSteps.h"
#include "app/tour/TourHelpers.h"
#include "app/tour/VideoSteps.h"
#include "kernel/startup/TempData.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>

namespace ZenthoApp {

// Takes the lowest free number and only names the folder; runTour creates it. With tour-1 and
// tour-3 present the answer is tour-2.
std::filesystem::path newTourFolder(const std::filesystem::path& parent)
{
    for (int number = 1;; ++number) {
        auto folder = parent / ("tour-" + std::to_string(number));
        std::error_code error;
        // exists() also answers false when it fails, so an unreadable parent ends the search here
        // and is reported once runTour tries to make the folder.
        if (!std::filesystem::exists(folder, error))
            return folder;
    }
}

namespace {

    // One walk of the steps: the files it wrote and its memory figures in MB (negative when
    // unknown); "without" leaves out the web engine's and video player's libraries.
    struct TourRound {
        int written { 0 };
        // Stays -1 when step 15 wrote no picture, which tourPrintRound checks before working out
        // the growth.
        double afterStep15 { -1 }; // without
        double end { -1 }; // without, after the last step written
        double peak { -1 }; // the highest step figure, without
        double wholePeak { -1 }; // the same with them
    };

    // A step that fails, or whose picture cannot be written, is reported and passed over while the
    // walk goes on. It is missing from `written`, and that is how runTour learns the round was
    // incomplete.
    TourRound tourWalk(TourRunner& tour, const std::filesystem::path& folder)
    {
        TourRound round;
        const auto& steps = tourSteps();
        for (size_t i = 0; i < steps.size(); ++i) {
            const auto& step = steps[i];
            bool done = step.action(tour);
            // Settles after a failed step too, so whatever it had already set going does not run
            // into the next one.
            tour.settle();
            // A page that is late only earns a warning: the picture is still taken and counted.
            if (done && !tour.settleWebPages())
                std::fprintf(Fnd::Log::terminal(), "tour: step '%s': a web page did not finish drawing\n", step.name.c_str());
            if (!done) {
                std::fprintf(Fnd::Log::terminal(), "tour: step '%s' could not be done\n", step.name.c_str());
                continue;
            }
            char number[24];
            // The number is the step's place in the list, not a count of files, so a failed step
            // leaves a gap: index 14 always gives "15-".
            std::snprintf(number, sizeof number, "%02zu-", i + 1);
            auto file = folder / (number + step.name + ".png");
            if (!tour.writeScreenshot(file)) {
                std::fprintf(Fnd::Log::terminal(), "tour: cannot write %s\n", file.c_str());
                continue;
            }
            // The peak is a high-water mark while the library pages are counted as they stand now,
            // so `without` can fall between steps. With a peak of 120 MB, 70 MB of library pages
            // leave 50 and a later 75 MB leave 45; round.peak keeps the 50, round.end takes the
            // 45.
            if (double peak = TourMemory::peakResidentMB(); peak >= 0) {
                double without = peak - TourMemory::engineLibraryResidentMB();
                std::printf("tour: %s (peak resident %.1f MB, %.1f MB without the web and video libraries)\n", file.c_str(),
                    peak, without);
                if (i + 1 == 15)
                    round.afterStep15 = without;
                round.end = without;
                round.peak = std::max(round.peak, without);
                round.wholePeak = std::max(round.wholePeak, peak);
            } else {
                std::printf("tour: %s\n", file.c_str());
            }
            // Shows each line as its step ends, even when standard output is a pipe or a file and
            // so buffered in blocks.
            std::fflush(stdout);
            ++round.written;
        }
        return round;
    }

    // Back to where a first round starts, as far as one process can go: no screen over the
    // tabs, each tab's stack at its root, the Video tab over the launch's player, nobody logged
    // in, the home tab shown.
    void tourStartAgain(TourRunner& tour)
    {
        tourBackToTabs(tour);
        if (auto tabs = tour.rootTabs()) {
            for (const auto& controller : tabs->viewControllers()) {
                if (auto navigation = std::dynamic_pointer_cast<UI::NavigationController>(controller))
                    navigation->popToRootViewController(false);
            }
        }
        VideoSteps::remakeTab(tour);
        // The session is ended only when there is user data, as an earlier round may have finished
        // logged out.
        if (TempData::getuserdata())
            UserHelper::endSession();
        tour.settle();
        tourShowTab(tour, 0);
    }

    // Leaves out the memory part when no step of the round gave a figure, which shows as a peak
    // still at -1.
    void tourPrintRound(int number, int rounds, const TourRound& round, bool peakSinceStart)
    {
        std::printf("tour: round %d of %d: %d of %zu steps written", number, rounds, round.written, tourSteps().size());
        if (round.peak >= 0) {
            // The growth is the end less step 15, so 48.5 after 40.0 prints 8.5; without a figure
            // for step 15 it prints -1.0.
            std::printf(", without the web and video libraries: after step 15 %.1f MB, at the end %.1f MB (growth %.1f MB), "
                        "peak %.1f MB; peak with them %.1f MB",
                round.afterStep15, round.end, round.afterStep15 >= 0 ? round.end - round.afterStep15 : -1.0, round.peak,
                round.wholePeak);
            if (peakSinceStart)
                std::printf(" (the process's peak: it could not be started over)");
        }
        std::printf("\n");
    }

}

int runTour(const std::shared_ptr<UI::Window>& window, const std::filesystem::path& folder, int rounds)
{
    if (!window) {
        std::fprintf(Fnd::Log::terminal(), "zentho: the client made no window\n");
        return 1;
    }
    // A folder that already exists is no error, so a tour can write into one given by the user.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(Fnd::Log::terminal(), "zentho: cannot make the tour folder %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    std::printf("tour: %s\n", folder.c_str());
    std::fflush(stdout);

    // The tour's web views show their pages in the web engine, as the window's do.
    if (Desk::DesktopWindow::hasDisplay())
        ClientLaunch::installWebEngine(Fnd::Environment::current(), true);
    TourRunner tour(window);
    if (!tour.settleLaunch())
        std::fprintf(Fnd::Log::terminal(), "tour: the launch did not settle\n");
    // The launch has loaded what the client loads (curl among them); what comes later comes
    // with the web engine or the video player.
    TourMemory::noteClientLibraries();
    const size_t count = tourSteps().size();
    bool complete = true;
    for (int number = 1; number <= rounds; ++number) {
        // The first round writes straight into `folder`; later ones get a subfolder, so pictures
        // with the same names do not overwrite each other.
        auto roundFolder = folder;
        bool peakSinceStart = false;
        if (number > 1) {
            roundFolder = folder / ("round-" + std::to_string(number));
            std::filesystem::create_directories(roundFolder, error);
            if (error) {
                std::fprintf(Fnd::Log::terminal(), "zentho: cannot make the tour folder %s: %s\n", roundFolder.c_str(),
                    error.message().c_str());
                return 1;
            }
            // Rewinding comes before the peak is reset, so memory it needs for a moment is not
            // charged to the new round.
            tourStartAgain(tour);
            // Each round's figures are its own.
            peakSinceStart = !TourMemory::resetPeak();
        }
        auto round = tourWalk(tour, roundFolder);
        // One incomplete round makes the exit code 1, however well the later ones go.
        complete = complete && round.written == static_cast<int>(count);
        if (rounds == 1)
            std::printf("tour: %d of %zu steps written\n", round.written, count);
        else
            tourPrintRound(number, rounds, round, peakSinceStart);
    }
    return complete ? 0 : 1;
}

// A launch that does not settle is only reported, and the picture is taken all the same; the exit
// code depends on the window and the file.
int writeLaunchScreenshot(const std::shared_ptr<UI::Window>& window, const std::filesystem::path& file)
{
    if (!window) {
        std::fprintf(Fnd::Log::terminal(), "zentho: the client made no window\n");
        return 1;
    }
    TourRunner runner(window);
    if (!runner.settleLaunch())
        std::fprintf(Fnd::Log::terminal(), "zentho: the launch did not settle\n");
    // A bare name such as shot.png has no parent and needs no folder. A failure to make one is
    // ignored here because writeScreenshot then fails and is reported.
    if (file.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    if (!runner.writeScreenshot(file)) {
        std::fprintf(Fnd::Log::terminal(), "zentho: cannot write %s\n", file.c_str());
        return 1;
    }
    std::printf("zentho: %s\n", file.c_str());
    return 0;
}

}
