#pragma once

#include <memory>

namespace UI {
class Window;
}

namespace ZenthoApp {

// The first frame of a start, for start-up measurements: the window rendered into memory at 2x
// right after the launch, before the run loop's first turn, as the desktop window draws its
// first frame (no picture is written), then one line on standard output: "zentho: first frame
// WxH, N shared libraries loaded"; then the loop's turns until it first goes idle, and a second
// line: "zentho: idle after the first frame, longest turn T ms". Returns the exit code.
int renderFirstFrame(const std::shared_ptr<UI::Window>& window);

// Runs the main loop's turns, each followed by a frame at 2x when the window asks for one (as
// the desktop window presents), until a turn runs nothing and draws nothing: the moment a tap
// would be handled at once. Returns the longest turn in seconds.
double runUntilFirstIdle(UI::Window& window);

// The shared libraries mapped into this process now (files only: the loader's too).
int sharedLibraryCount();

}
