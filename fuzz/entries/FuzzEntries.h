#pragma once

#include <cstddef>
#include <cstdint>

// Entry points shared by the clang fuzz targets (fuzz/targets) and the g++ test that
// replays the committed corpus (tests/fuzz). Each returns 0 and must never crash.
namespace FuzzEntries {
int json(const uint8_t* data, size_t size);
int url(const uint8_t* data, size_t size);
int replyCleaner(const uint8_t* data, size_t size);
int sandboxRequest(const uint8_t* data, size_t size);
int sandboxSignedRequest(const uint8_t* data, size_t size);
int sandboxMultipart(const uint8_t* data, size_t size);
int sandboxStaticPath(const uint8_t* data, size_t size);
int credentialOpen(const uint8_t* data, size_t size);
// The four picture decoders (one target and corpus per format; the bytes pick the decoder).
int picture(const uint8_t* data, size_t size);
int html(const uint8_t* data, size_t size);
int rechargeSocketMessage(const uint8_t* data, size_t size);
// A URL handed to the client, with the game SDK's hand-off text.
int incomingURL(const uint8_t* data, size_t size);
}
