#pragma once

#include <string>
#include <string_view>

namespace Sandbox {

// What the server sends back for one HTTP request. Replies of the platform are JSON objects
// served as "text/html; charset=utf-8".
struct Reply {
    static constexpr const char* platformContentType = "text/html; charset=utf-8";

    int status { 200 };
    std::string contentType { platformContentType };
    std::string body;
    // A part of a file: its "Content-Range" header ("bytes 0-99/2000"); empty for a whole body.
    std::string contentRange {};

    // A JSON text as the body.
    static Reply json(std::string body);
    // {"state":state,"msg":msg,"data":data}; `dataJson` is a JSON text, nothing when empty.
    static Reply envelope(std::string_view state, std::string_view msg, std::string_view dataJson = {});
    static Reply ok(std::string_view dataJson = {}, std::string_view msg = {}) { return envelope("ok", msg, dataJson); }
    // {"state":"error","msg":msg}.
    static Reply error(std::string_view msg) { return envelope("error", msg); }
};

}
