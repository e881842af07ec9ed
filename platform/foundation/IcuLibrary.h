#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Fnd {

// ICU (libicui18n, which brings libicuuc and libicudata), loaded at the first date or number
// the formatters format (dlopen) instead of by the loader at start. The ICU C functions they
// call resolve to forwarders to the loaded library (IcuLibrary.cpp), under the names ICU exports
// and its headers call: with ICU's version ("udat_open_72"). None may be called before load()
// succeeded.
class IcuLibrary {
public:
    // Loads the library and finds every function the formatters call; false when it cannot,
    // with one warning, at the first call. Thread-safe; loads once.
    static bool load();
    // True once load() has succeeded.
    static bool isLoaded();

    // The text `write(buffer, capacity)` writes as UTF-16, as UTF-8. `write` follows ICU's
    // preflight rule: it writes what fits and gives the whole text's length, or -1 when it fails.
    static std::string written(const std::function<int32_t(char16_t* buffer, int32_t capacity)>& write);
};

}
