#pragma once

#include "sandbox/Forward.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Sandbox {

// The web host's static pages: files under one folder, found by the request path.
class StaticFiles {
public:
    StaticFiles() = delete;

    // The file a request path names under `root`: the path percent-decoded, its segments joined
    // ("." and empty ones dropped), "index.html" for a folder. Nothing for a malformed escape, a
    // NUL or backslash, a ".." segment, a path that leaves `root` (symbolic links included) or a
    // missing file.
    static std::optional<std::filesystem::path> resolve(const std::filesystem::path& root, std::string_view requestPath);
    // The content type of a file by its extension.
    static std::string contentType(const std::filesystem::path&);
    // 200 with the file, or 404. A "Range" header of one byte range ("bytes=a-b", "bytes=a-",
    // "bytes=-n") answers 206 with that part, 416 when it starts past the end; any other form
    // is ignored (the whole file).
    static Reply serve(const std::filesystem::path& root, std::string_view requestPath, std::string_view range = {});
};

}
