#pragma once

#include <memory>

#include "platform/render/Forward.h"

namespace UI {
class Window;
}

namespace ZenthoApp {

// The first frame of a start, for start-up measurements: the window rendered into memory at 2x
// right after the launch, before the run loop's first turn, as the desktop window draws its
// first frame (no picture is written), then one line on standard output: "zentho: first frame
// WxH, N shared libraries loaded"; then the loop's turns until it first goes idle, and a second
// line: "zentho: idle after the first frame, longest turn T ms" (a turn's work or a frame). Returns
// the exit code.
int renderFirstFrame(const std::shared_ptr<UI::Window>& window);

// Runs the main loop's turns until one finds nothing to run, then renders the frame they asked
// for at 2x, as the desktop window presents it before it waits: the moment a tap would be
// handled at once. The frame is drawn into `frame` when it is given and of the frame's size, as
// the desktop window draws into its own pixels. Returns the longest turn (a turn's work, or the
// last with its frame) in seconds.
double runUntilFirstIdle(UI::Window& window, Gfx::Bitmap* frame = nullptr);

// The shared libraries mapped into this process now (files only: the loader's too).
int sharedLibraryCount();

}
