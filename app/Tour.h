#pragma once

#include <filesystem>
#include <memory>

namespace UI {
class Window;
}

namespace ZenthoApp {

// The tour: after the launch has settled, runs every step of tourSteps() and writes one PNG
// per step ("01-launch.png", ...) into `folder`, printing the folder and each file with the
// process's peak resident memory after that step and the same without the pages of the web
// engine's and video player's libraries ("(peak resident 52.3 MB, 40.1 MB without ...)"). Returns
// the exit code: 0 when every step wrote its file, 1 otherwise. With more than one round the
// steps are walked again from the home tab, logged out, into `folder`/round-2, ...; each round
// ends with a line of its figures (after step 15, at the end, its peak; each round's peak its own).
int runTour(const std::shared_ptr<UI::Window>& window, const std::filesystem::path& folder, int rounds = 1);

// Renders the window once the launch has settled into `file`; the exit code.
int writeLaunchScreenshot(const std::shared_ptr<UI::Window>& window, const std::filesystem::path& file);

// A folder under `parent` that does not exist yet: "tour-1", "tour-2", ...
std::filesystem::path newTourFolder(const std::filesystem::path& parent);

}
