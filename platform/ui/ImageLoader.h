#pragma once

#include "platform/render/ImageDecoder.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Fnd {
class Environment;
class WorkQueue;
}
namespace Gfx {
class Image;
}

namespace UI {

// Loads pictures by URL for image views: a memory cache, a disk cache under the data folder
// ("ImageCache"), and a fetcher that gets the bytes. The default fetcher reads file:// URLs
// and plain paths; the HTTP stack installs its own with setFetcher. Pictures from the disk
// cache or a fetch are decoded on the work queue (ImageDecoder's limits apply; a refused
// picture completes with null); results are delivered on the main run loop (a picture
// already in memory: at once). Loads of one picture at one size that overlap share one
// fetch and one decode. A load for a box (the pixels a view shows the picture in) decodes a
// much larger picture at the box's size (ImageDecoder::Box); a picture in memory at its own
// size serves every box. The cache files are owner-only.
class ImageLoader {
public:
    using Image = std::shared_ptr<const Gfx::Image>;
    // Gets the bytes of a URL and calls done (any thread) with them, or nothing on failure.
    using Fetcher = std::function<void(const std::string& url, std::function<void(std::optional<std::string>)> done)>;
    using Completion = std::function<void(Image image, bool fromCache)>;

    explicit ImageLoader(Fnd::Environment&);
    ~ImageLoader();

    static ImageLoader& shared();

    void setFetcher(Fetcher fetcher);
    static void fetchFile(const std::string& url, std::function<void(std::optional<std::string>)> done);

    // Starts a load; the completion gets null on failure. Returns a token for cancel().
    std::uint64_t load(const std::string& url, Completion completion);
    std::uint64_t load(const std::string& url, Gfx::ImageDecoder::Box box, Completion completion);
    void cancel(std::uint64_t token);

    // The memory cache finds every decoded picture that is still in use (a view shows it) and
    // keeps the most recently used others up to this many bytes of pixels; a picture larger
    // than that is kept only while in use. The disk cache keeps every picture's bytes.
    static constexpr size_t memoryBudget = 2 * 1024 * 1024;

    // In memory or on disk.
    bool isCached(const std::string& url) const;
    Image cachedImage(const std::string& url);
    void store(const std::string& url, const std::string& bytes);
    void clearMemory();
    void clearDisk();
    // The bytes of the disk cache's files.
    std::uint64_t diskCacheSize() const;
    std::filesystem::path diskPath(const std::string& url) const;

private:
    // Reads (from `path` when `bytes` is none) and decodes on the work queue.
    void decode(const std::string& key, const std::string& url, Gfx::ImageDecoder::Box box,
        std::optional<std::string> bytes, const std::filesystem::path& path);
    // Completes every load waiting for the key.
    void finish(const std::string& key, const std::string& url, Image image, bool fromCache);
    // The memory cache, under m_mutex: a picture in use or kept (and made the most recent), or
    // null; keeping one, then dropping the least recent beyond the budget.
    Image memoryFind(const std::string& url);
    void memoryKeep(const std::string& url, const Image& image);

    Fnd::Environment& m_environment;
    Fnd::WorkQueue& m_work;
    std::filesystem::path m_folder;
    Fetcher m_fetcher;
    mutable std::mutex m_mutex;
    std::map<std::string, std::weak_ptr<const Gfx::Image>> m_memory;
    std::list<std::pair<std::string, Image>> m_recent; // most recent first
    size_t m_recentBytes { 0 };
    std::map<std::uint64_t, Completion> m_pending;
    std::map<std::string, std::vector<std::uint64_t>> m_waiting; // by key: the loads one decode answers
    std::uint64_t m_nextToken { 1 };
    std::shared_ptr<bool> m_alive;
};

}
