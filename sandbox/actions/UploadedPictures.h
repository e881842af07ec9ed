#pragma once

#include "sandbox/Forward.h"

#include <string>
#include <string_view>

namespace Sandbox {

// The pictures users upload, kept as rows (pid, content_type, bytes) of a table and served by
// the web host at "<prefix><pid>.jpg".
class UploadedPictures {
public:
    UploadedPictures() = delete;

    // 200 with the picture a path names, or 404.
    static Reply serve(Database&, const std::string& path, std::string_view prefix, std::string_view table);
};

}
