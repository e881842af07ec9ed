#pragma once

#include "platform/render/ImageDecoder.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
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

class DecodedImageCache;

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

    // Decoded pictures live in DecodedImageCache, under the budget all pictures share; the disk
    // cache keeps every picture's bytes.

    // In memory or on disk.
    bool isCached(const std::string& url) const;
    // Whether a load for the box would be answered at once, from memory.
    bool isInMemory(const std::string& url, Gfx::ImageDecoder::Box box) const;
    void store(const std::string& url, const std::string& bytes);
    // Lets go of every decoded picture, bundled ones too.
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

    Fnd::Environment& m_environment;
    Fnd::WorkQueue& m_work;
    std::filesystem::path m_folder;
    Fetcher m_fetcher;
    mutable std::mutex m_mutex;
    DecodedImageCache& m_memory;
    std::map<std::uint64_t, Completion> m_pending;
    std::map<std::string, std::vector<std::uint64_t>> m_waiting; // by key: the loads one decode answers
    std::uint64_t m_nextToken { 1 };
    std::shared_ptr<bool> m_alive;
};

}
