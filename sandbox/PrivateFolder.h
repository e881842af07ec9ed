#pragma once

#include <filesystem>
#include <string>

namespace Sandbox {

// Folders of the sandbox's own, closed to other users: what it keeps on disk is never read
// from, or written to, a place another user could have prepared.
class PrivateFolder {
public:
    PrivateFolder() = delete;

    // A new folder (0700) under `parent`, named `prefix` and six random characters; throws
    // std::runtime_error.
    static std::filesystem::path makeUnique(const std::filesystem::path& parent, const std::string& prefix);
    // Creates `folder` (0700) when it is missing. True when it is a directory, not a symbolic
    // link, owned by this user and closed to group and others.
    static bool ensure(const std::filesystem::path& folder);
};

}
