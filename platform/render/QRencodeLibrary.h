#pragma once

#include <string>

namespace Gfx {

// libqrencode, loaded at the first QR code (dlopen) instead of by the loader at start. The
// functions QRCode calls resolve to forwarders to the loaded library (QRencodeLibrary.cpp); none
// may be called before load() succeeded.
class QRencodeLibrary {
public:
    // Loads the library and finds every function QRCode calls; false with the reason when it
    // cannot. Thread-safe; loads once: later calls give the first answer.
    static bool load(std::string* error);
};

}
