#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace Fnd {

// Replaces a file as a whole: the bytes go to a new temporary file of a unique name in the same
// folder ("<file>.tmp-<unique>", created exclusively, never through a link or an existing file,
// with its mode set before any byte), which is flushed to disk and then renamed over the target.
// A crash at any point leaves either the old file or the new one, never a mix; a left-over
// temporary file is ignored by readers.
class AtomicFile {
public:
    // Writes `bytes` to `path` with the given permission bits. Returns false (and logs) on failure,
    // in which case the old file is untouched.
    static bool write(const std::filesystem::path& path, std::string_view bytes, mode_t mode = 0600);

    // The whole file, or nothing when it does not exist or cannot be read.
    static std::optional<std::string> read(const std::filesystem::path& path);

    // What `write` adds to the file's name for its temporary file, before the unique part.
    static constexpr const char* temporaryInfix = ".tmp-";
};

}
