#include "fuzz/entries/FuzzEntries.h"

#include "sandbox/ProtocolKeys.h"
#include "sandbox/RequestDecoder.h"

#include <string_view>

namespace FuzzEntries {

// A request as the sandbox receives it: the URL query, a line break, then the form body.
// Whatever arrives, the decoder answers with a request or an error, never a crash.
int sandboxRequest(const uint8_t* data, size_t size)
{
    static const Sandbox::ProtocolKeys keys = Sandbox::ProtocolKeys::load(ZENTHO_SOURCE_DIR "/sandbox/testdata");
    std::string_view input(reinterpret_cast<const char*>(data), size);
    auto newline = input.find('\n');
    std::string_view query = newline == std::string_view::npos ? std::string_view {} : input.substr(0, newline);
    std::string_view body = newline == std::string_view::npos ? input : input.substr(newline + 1);
    auto result = Sandbox::RequestDecoder::decodeFormBody(body, query, keys, { "abcdefghijklmnop" });
    (void)result.ok();
    return 0;
}

}
