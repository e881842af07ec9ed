/*
 * Binds the WebP demuxer functions at run time through one macro list. The list is expanded three
 * times, into indexes, names and forwarding functions, so the three stay in the same order and a
 * new function needs just one new entry. load() passes the names and the address table to the
 * shared library loader, and the forwarders use that table. Entries ending in "Internal" are there
 * because the inline functions of demux.h call them.
 */
#include "platform/render/WebPLibrary.h"

#include "platform/foundation/SharedLibrary.h"

#include <webp/demux.h>

// Every libwebpdemux function the decoder calls: its return type, name, parameters and arguments.
#define GFX_WEBP_FUNCTIONS(F)                                                                                          \
    F(WebPDemuxer*, WebPDemuxInternal, (const WebPData* data, int partial, WebPDemuxState* state, int version),       \
        (data, partial, state, version))                                                                               \
    F(uint32_t, WebPDemuxGetI, (const WebPDemuxer* demuxer, WebPFormatFeature feature), (demuxer, feature))           \
    F(void, WebPDemuxDelete, (WebPDemuxer * demuxer), (demuxer))                                                       \
    F(int, WebPAnimDecoderOptionsInitInternal, (WebPAnimDecoderOptions * options, int version), (options, version))   \
    F(WebPAnimDecoder*, WebPAnimDecoderNewInternal,                                                                    \
        (const WebPData* data, const WebPAnimDecoderOptions* options, int version), (data, options, version))          \
    F(int, WebPAnimDecoderGetInfo, (const WebPAnimDecoder* decoder, WebPAnimInfo* info), (decoder, info))             \
    F(int, WebPAnimDecoderHasMoreFrames, (const WebPAnimDecoder* decoder), (decoder))                                 \
    F(int, WebPAnimDecoderGetNext, (WebPAnimDecoder * decoder, uint8_t** pixels, int* timestamp),                     \
        (decoder, pixels, timestamp))                                                                                  \
    F(void, WebPAnimDecoderDelete, (WebPAnimDecoder * decoder), (decoder))

namespace {

// The last enumerator follows one index per listed function, so it equals their number and sizes
// the table.
enum GfxWebPIndex { GFX_WEBP_FUNCTIONS(FND_LIBRARY_INDEX) gfxWebPCount };
const char* const gfxWebPNames[] = { GFX_WEBP_FUNCTIONS(FND_LIBRARY_NAME) };
// Static storage, so every address is null until load() runs.
void* gfxWebP[gfxWebPCount];

}

// The forwarders: the definitions of the functions demux.h declares, so the linker needs no libwebp.
#define FND_LIBRARY_ADDRESSES gfxWebP
// Expanded at global scope to match the declarations in demux.h, and while FND_LIBRARY_ADDRESSES
// names this table.
GFX_WEBP_FUNCTIONS(FND_LIBRARY_FORWARDER)
#undef FND_LIBRARY_ADDRESSES

namespace Gfx {

// The function-local static runs the loader once, and concurrent first callers wait for it. A
// failure is kept for the life of the process, so calling again does not retry.
bool WebPLibrary::load(std::string* error)
{
    // The library's run-time name, as the package libwebpdemux2 installs it.
    static const std::string failure = Fnd::SharedLibrary::load("libwebpdemux.so.2", gfxWebPNames, gfxWebP);
    // The error text is left untouched on success, and a null pointer is accepted.
    if (!failure.empty() && error)
        *error = failure;
    return failure.empty();
}

}
