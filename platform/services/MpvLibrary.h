#pragma once

#include <string>

namespace Svc {

// libmpv, loaded when the first video plays (dlopen), so the process starts without it and the
// libraries it needs. The mpv functions the player calls resolve to forwarders to the loaded
// library (MpvLibrary.cpp); none may be called before load() succeeded.
class MpvLibrary {
public:
    // Loads the library and finds every function the player calls; false with the reason when
    // it cannot. Thread-safe; loads once: later calls give the first answer.
    static bool load(std::string* error);
};

}
