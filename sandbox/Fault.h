#pragma once

#include <string>

namespace Sandbox {

enum class FaultKind {
    Refuse, // the connection is closed without an answer
    Hold, // the answer waits until the test releases it
    WrongContentType, // the answer is served as "application/json"
    NotJson, // the body is plain text, served as "text/html; charset=utf-8"
    ServerError, // HTTP 500
};

// A fault applied to the requests it matches; an empty host, path or action matches any.
// The first matching rule applies; `times` counts down to its removal (-1: until cleared).
struct FaultRule {
    FaultKind kind { FaultKind::Refuse };
    std::string host {};
    std::string path {};
    std::string action {};
    int times { -1 };
};

}
