#include "platform/render/QRencodeLibrary.h"

#include "platform/foundation/SharedLibrary.h"

#include <qrencode.h>

// Every libqrencode function QRCode calls: its return type, name, parameters and arguments.
#define GFX_QRENCODE_FUNCTIONS(F)                                                                                      \
    F(QRcode*, QRcode_encodeData, (int size, const unsigned char* data, int version, QRecLevel level),                \
        (size, data, version, level))                                                                                  \
    F(void, QRcode_free, (QRcode * code), (code))

namespace {

enum GfxQRencodeIndex { GFX_QRENCODE_FUNCTIONS(FND_LIBRARY_INDEX) gfxQRencodeCount };
const char* const gfxQRencodeNames[] = { GFX_QRENCODE_FUNCTIONS(FND_LIBRARY_NAME) };
void* gfxQRencode[gfxQRencodeCount];

}

// The forwarders: the definitions of the functions qrencode.h declares, so the linker needs no
// libqrencode.
#define FND_LIBRARY_ADDRESSES gfxQRencode
GFX_QRENCODE_FUNCTIONS(FND_LIBRARY_FORWARDER)
#undef FND_LIBRARY_ADDRESSES

namespace Gfx {

bool QRencodeLibrary::load(std::string* error)
{
    // The library's run-time name, as the package libqrencode4 installs it.
    static const std::string failure = Fnd::SharedLibrary::load("libqrencode.so.4", gfxQRencodeNames, gfxQRencode);
    if (!failure.empty() && error)
        *error = failure;
    return failure.empty();
}

}
