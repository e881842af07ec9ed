#pragma once

#include "sandbox/DecodedRequest.h"

#include <optional>
#include <string>
#include <vector>

namespace Sandbox {

struct UploadedFile {
    std::string name; // the part name, e.g. "upload_pic1"
    std::string fileName;
    std::string contentType; // as declared by the part
    std::string bytes; // the first bytes only when `size` is larger (see Server::Options)
    size_t size { 0 }; // the whole file's size
};

// One HTTP request as the server received it.
struct RecordedRequest {
    enum class Kind {
        Api, // a post to an API or statistics endpoint
        Probe, // "/ok.txt"
        Other, // any other path (answered 404)
    };

    Kind kind { Kind::Other };
    bool tls { false };
    std::string method;
    std::string host; // without port
    std::string path;
    std::string urlQuery; // after "?", "" when none
    std::string contentType;
    std::string referer; // the "Referer" header, "" when none
    // API requests that passed every check, a page's form post, a payment notice
    std::optional<DecodedRequest> decoded;
    // The whole size of each decoded field's value, in order: a value kept in the record is its
    // first bytes only when its size is larger (see Server::Options)
    std::vector<size_t> decodedSizes;
    std::string error; // why an API request was refused ("sandbox: ...")
    std::vector<UploadedFile> files;
    int status { 0 }; // HTTP status answered, 0 when the connection was refused or the reply is held
    std::string replyBody; // the first bytes only when `replyBodySize` is larger
    size_t replyBodySize { 0 };

    std::string action() const { return decoded ? decoded->action : std::string(); }
};

}
