#include "fuzz/entries/FuzzEntries.h"

#include "sandbox/Multipart.h"
#include "sandbox/ProtocolKeys.h"
#include "sandbox/RequestDecoder.h"
#include "sandbox/StaticFiles.h"
#include "tests/sandbox/ProtocolWriter.h"

#include <cstdlib>
#include <filesystem>
#include <string>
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

// The input as the query of a request, signed and sealed as the client seals a report (under
// a session key the sandbox saw before, so no RSA step), so that the decoder's field parser,
// value decoding, key order and common-field checks see it.
int sandboxSignedRequest(const uint8_t* data, size_t size)
{
    static const Sandbox::ProtocolKeys keys = Sandbox::ProtocolKeys::load(ZENTHO_SOURCE_DIR "/sandbox/testdata");
    static const SandboxTesting::ProtocolWriter writer { "abcdefghijklmnop", "", keys.salt() };
    std::string_view query(reinterpret_cast<const char*>(data), size);
    auto head = query.substr(0, query.find('&'));
    std::string sealed = std::string(head) + "//" + writer.data(writer.sign(query));
    auto body = SandboxTesting::ProtocolWriter::formBody({ { "data", sealed } });
    auto result = Sandbox::RequestDecoder::decodeFormBody(body, head, keys, { writer.sessionKey });
    (void)result.ok();
    return 0;
}

// The first line is the boundary, the rest the body.
int sandboxMultipart(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    auto newline = input.find('\n');
    auto boundary = newline == std::string_view::npos ? input : input.substr(0, newline);
    auto body = newline == std::string_view::npos ? std::string_view {} : input.substr(newline + 1);
    (void)Sandbox::Multipart::boundaryOf(std::string("multipart/form-data; boundary=") + std::string(boundary));
    (void)Sandbox::Multipart::parse(body, boundary);
    return 0;
}

// A request path on the web host: whatever it says, the file found lies inside the web folder.
int sandboxStaticPath(const uint8_t* data, size_t size)
{
    static const auto root = std::filesystem::canonical(ZENTHO_SOURCE_DIR "/sandbox/data/web");
    std::string_view path(reinterpret_cast<const char*>(data), size);
    auto file = Sandbox::StaticFiles::resolve(root, path);
    if (file) {
        auto inside = std::filesystem::weakly_canonical(*file).lexically_relative(root);
        if (inside.empty() || *inside.begin() == "..")
            std::abort();
    }
    return 0;
}

}
