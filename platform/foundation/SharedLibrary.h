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

// A wrapper's table: for a list of the library's functions, each given as F(type, name,
// parameters, arguments), FND_LIBRARY_INDEX makes an enumeration of their places and
// FND_LIBRARY_NAME the array of their names; FND_LIBRARY_FORWARDER defines each function as a
// call to the address at its place in FND_LIBRARY_ADDRESSES (the file's array of void*, which
// the file names with this macro while it expands the forwarders).
#define FND_LIBRARY_INDEX(type, name, parameters, arguments) name##Index,
#define FND_LIBRARY_NAME(type, name, parameters, arguments) #name,
#define FND_LIBRARY_FORWARDER(type, name, parameters, arguments)                                                       \
    extern "C" type name parameters                                                                                    \
    {                                                                                                                  \
        return reinterpret_cast<decltype(&::name)>(FND_LIBRARY_ADDRESSES[name##Index]) arguments;                      \
    }

