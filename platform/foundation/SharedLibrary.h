#pragma once

#include <span>
#include <string>

namespace Fnd {

// A shared library loaded when it is first needed (dlopen) instead of by the loader at start,
// with the functions looked up in it. Each library's wrapper keeps the addresses and defines the
// library's functions as forwarders to them, so the code that calls them is unchanged.
class SharedLibrary {
public:
    // Loads `file` (its run-time name, as its package installs it) and looks up each of `names`
    // into `addresses` (the same length). Returns the empty string, or the reason it cannot: the
    // library or a function is missing (the addresses are then left alone). The library stays
    // loaded.
    static std::string load(const char* file, std::span<const char* const> names, std::span<void*> addresses);
};

}
