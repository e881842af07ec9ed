#pragma once

#include <string>

struct SDL_Window;

namespace Desk {

// SDL, loaded into the process when the first desktop window opens (dlopen), so a run without a
// window (the tour, a screenshot, --help) neither loads it nor the display and sound libraries it
// needs. The SDL functions this layer calls resolve to forwarders to the loaded library
// (SdlLibrary.cpp); none may be called before load() succeeded. Main thread only.
class SdlLibrary {
public:
    // Loads the library and finds every function this layer calls; false with the reason when
    // it cannot. Loads once: later calls give the first answer.
    static bool load(std::string* error);
    // The descriptor of the window's display connection, for polling beside others; -1 when
    // the window system has none to poll (only X11's is known).
    static int displayDescriptor(SDL_Window* window);
};

}
