#pragma once

#include <string>

namespace Gfx {

// giflib, loaded at the first GIF picture (dlopen) instead of by the loader at start. The giflib
// functions the decoder calls resolve to forwarders to the loaded library (GifLibrary.cpp); none
// may be called before load() succeeded.
class GifLibrary {
public:
    // Loads the library and finds every function the decoder calls; false with the reason when
    // it cannot. Thread-safe; loads once: later calls give the first answer.
    static bool load(std::string* error);
};

}
