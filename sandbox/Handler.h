#pragma once

#include "sandbox/Forward.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Sandbox {

// What a handler of an action sees: the decoded request, its uploaded files, the host it was
// sent to, this server's catalogue, its clock and its TLS port (for addresses it hands out).
// Handlers run on the server's thread, one at a time.
struct HandlerContext {
    const DecodedRequest& request;
    const std::vector<UploadedFile>& files;
    const std::string& host;
    Database& database;
    const Clock& clock;
    std::uint16_t tlsPort { 0 };
};

using Handler = std::function<Reply(HandlerContext&)>;

}
