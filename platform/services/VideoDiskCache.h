#pragma once

#include "platform/services/VideoCache.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Fnd {
class Environment;
}

namespace Svc {

// The player's clip bytes kept on disk: one file per part of a clip (the part at an offset, with
// the clip's address, its total size and the part's length), in a folder only the owner may
// read. When a new part takes the folder past its limit, the parts used longest ago are removed.
// A part whose file is not the size it was kept at, or one found on disk larger than the limit,
// is removed unread, so it is fetched again.
// Any thread.
class VideoDiskCache : public VideoCache {
public:
    // The folder of the environment's cache under its data folder, and its limit in bytes when
    // the configuration's "video.cacheBytes" does not give one.
    static constexpr const char* folderName = "video-cache";
    static constexpr std::uint64_t defaultLimit = 200ull * 1000 * 1000;

    VideoDiskCache(std::filesystem::path folder, std::uint64_t limit);

    // The environment's cache, shared by its players and its settings page.
    static std::shared_ptr<VideoDiskCache> of(Fnd::Environment&);

    // A part of the clip at `url` that starts at `offset`: its bytes and the clip's total size.
    // False when none is kept, or the one kept was changed on disk (it is dropped).
    bool read(const std::string& url, std::int64_t offset, std::string& bytes, std::int64_t& total);
    // Keeps a part (a part larger than the limit is not kept).
    void write(const std::string& url, std::int64_t offset, std::int64_t total, const std::string& bytes);

    std::uint64_t totalCacheLength() const override;
    void deleteAllCaches() override;

private:
    struct Entry {
        std::uint64_t size;
        std::uint64_t used;
    };

    // Reads the folder's files into the index the first time (under the mutex).
    void loadIndex();
    static std::string fileName(const std::string& url, std::int64_t offset);

    std::filesystem::path m_folder;
    std::uint64_t m_limit;
    mutable std::mutex m_mutex;
    bool m_loaded { false };
    std::map<std::string, Entry> m_entries;
    std::uint64_t m_total { 0 };
    std::uint64_t m_clock { 0 };
};

}
