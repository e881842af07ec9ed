#pragma once

#include "platform/foundation/Str.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Fnd {

class Environment;

// The application's own folder of read-only resources. By default it is the Environment's
// resource folder; tests may point it at a folder of their own (for example one named
// "Zentho cid_77.app") to stand for the installed bundle.
class Bundle {
public:
    explicit Bundle(Environment&);

    static Bundle& main();

    const std::filesystem::path& bundlePath() const { return m_path; }
    void setBundlePath(std::filesystem::path path);
    // The last component of the bundle path ("Zentho cid_77.app").
    std::string bundleName() const;

    // Every file and folder below `folder` (relative to the bundle; empty: the bundle itself),
    // as paths relative to that folder, "/"-separated. Folders come before their contents and
    // the entries of each folder are in byte order of their names, so the order is the same
    // on every machine. Symbolic links are listed but not followed. A missing folder gives
    // an empty list. Each folder is read once per bundle path: the bundle does not change
    // while the client runs (requests ask for their channel marker in it).
    std::vector<std::string> contentsOfFolder(const std::filesystem::path& folder = {}) const;

    // The path of a resource ("name" + "." + type when type is not empty), nil when absent.
    Str pathForResource(std::string_view name, std::string_view type = {}, std::string_view folder = {}) const;
    // The bytes of a file given relative to the bundle; nothing when it cannot be read.
    std::optional<std::string> readFile(const std::filesystem::path& relativePath) const;

    // The release version shown to people ("2.3.0") and the build version sent with every
    // request ("230"), from the configuration keys "app.shortVersion" and "app.version".
    std::string shortVersion() const;
    std::string buildVersion() const;

private:
    Environment& m_environment;
    std::filesystem::path m_path;
    mutable std::mutex m_listingsMutex;
    mutable std::map<std::filesystem::path, std::vector<std::string>> m_listings;
};

}
