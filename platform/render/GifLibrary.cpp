#include "platform/render/GifLibrary.h"

#include "platform/foundation/SharedLibrary.h"

#include <gif_lib.h>

// Every giflib function the decoder calls: its return type, name, parameters and arguments.
#define GFX_GIF_FUNCTIONS(F)                                                                                           \
    F(GifFileType*, DGifOpen, (void* user, InputFunc read, int* error), (user, read, error))                           \
    F(int, DGifSlurp, (GifFileType * file), (file))                                                                    \
    F(int, DGifCloseFile, (GifFileType * file, int* error), (file, error))                                             \
    F(int, DGifSavedExtensionToGCB, (GifFileType * file, int index, GraphicsControlBlock* control),                    \
        (file, index, control))

namespace {

enum GfxGifIndex { GFX_GIF_FUNCTIONS(FND_LIBRARY_INDEX) gfxGifCount };
const char* const gfxGifNames[] = { GFX_GIF_FUNCTIONS(FND_LIBRARY_NAME) };
void* gfxGif[gfxGifCount];

}

// The forwarders: the definitions of the functions gif_lib.h declares, so the linker needs no giflib.
#define FND_LIBRARY_ADDRESSES gfxGif
GFX_GIF_FUNCTIONS(FND_LIBRARY_FORWARDER)
#undef FND_LIBRARY_ADDRESSES

namespace Gfx {

bool GifLibrary::load(std::string* error)
{
    // The library's run-time name, as the package libgif7 installs it.
    static const std::string failure = Fnd::SharedLibrary::load("libgif.so.7", gfxGifNames, gfxGif);
    if (!failure.empty() && error)
        *error = failure;
    return failure.empty();
}

}
