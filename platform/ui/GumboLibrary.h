#pragma once

#include <string>

struct GumboInternalOptions;

namespace UI {

// gumbo, the HTML parser, loaded at the first rich text (dlopen) instead of by the loader at
// start. The gumbo functions HtmlRichText calls resolve to forwarders to the loaded library
// (GumboLibrary.cpp); none may be called before load() succeeded.
class GumboLibrary {
public:
    // Loads the library and finds every function HtmlRichText calls; false with the reason when
    // it cannot. Thread-safe; loads once: later calls give the first answer.
    static bool load(std::string* error);
    // The library's kGumboDefaultOptions; only after load() succeeded.
    static const GumboInternalOptions& defaultOptions();
};

}
