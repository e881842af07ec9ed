#pragma once

#include <memory>

namespace UI {
class Window;
}

namespace ZenthoApp {

// The first frame of a start, for start-up measurements: the window rendered into memory at 2x
// right after the launch, before the run loop's first turn, as the desktop window draws its
// first frame (no picture is written), then one line on standard output: "zentho: first frame
// WxH, N shared libraries loaded", and one turn of the loop. Returns the exit code.
int renderFirstFrame(const std::shared_ptr<UI::Window>& window);

// The shared libraries mapped into this process now (files only: the loader's too).
int sharedLibraryCount();

}
