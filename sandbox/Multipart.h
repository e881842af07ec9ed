#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Sandbox {

// One part of a multipart/form-data body.
struct MultipartPart {
    std::string name;
    std::optional<std::string> fileName; // set for file parts
    std::string contentType; // as declared, "" when none
    std::string body;
};

namespace Multipart {

// The boundary parameter of a "multipart/form-data; boundary=..." content type; "" when none.
std::string boundaryOf(std::string_view contentType);
// The number of parts a body holds at most, told from its delimiters before any part is kept.
size_t partCount(std::string_view body, std::string_view boundary);
// Splits a body into its parts; nothing when it is malformed.
std::optional<std::vector<MultipartPart>> parse(std::string_view body, std::string_view boundary);

}

}
