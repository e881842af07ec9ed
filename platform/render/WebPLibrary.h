#pragma once

#include <string>

namespace Gfx {

// libwebpdemux (with libwebp), loaded at the first WebP picture (dlopen) instead of by the loader
// at start. The functions the decoder calls, and those the header's inline functions call, resolve
// to forwarders to the loaded library (WebPLibrary.cpp); none may be called before load()
// succeeded.
class WebPLibrary {
public:
    // Loads the library and finds every function the decoder calls; false with the reason when
    // it cannot. Thread-safe; loads once: later calls give the first answer.
    static bool load(std::string* error);
};

}
