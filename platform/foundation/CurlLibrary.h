#pragma once

#include <string>

namespace Fnd {

// libcurl, loaded by the HTTP client's worker thread before its first transfer (dlopen), so the
// process starts without it and the two dozen libraries it needs, and they load beside the main
// thread's work. The curl functions the client calls resolve to forwarders to the loaded
// library (CurlLibrary.cpp); none may be called before load() succeeded.
class CurlLibrary {
public:
    // Loads the library and finds every function the client calls; false with the reason when
    // it cannot. Thread-safe; loads once: later calls give the first answer.
    static bool load(std::string* error);
};

}
