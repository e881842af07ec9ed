#include "platform/ui/ImageLoader.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Image.h"
#include "platform/ui/Image.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace UI {

namespace {

std::string imageLoaderKeyHash(const std::string& url)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : url) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::optional<std::string> imageLoaderReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}

ImageLoader::ImageLoader(Fnd::Environment& environment)
    : m_environment(environment)
    , m_folder(environment.dataDir() / "ImageCache")
    , m_fetcher(&ImageLoader::fetchFile)
    , m_alive(std::make_shared<bool>(true))
{
    environment.get<Fnd::RunLoop>();
}

ImageLoader::~ImageLoader() { *m_alive = false; }

ImageLoader& ImageLoader::shared() { return Fnd::Environment::current().get<ImageLoader>(); }

void ImageLoader::setFetcher(Fetcher fetcher) { m_fetcher = fetcher ? std::move(fetcher) : Fetcher(&ImageLoader::fetchFile); }

void ImageLoader::fetchFile(const std::string& url, std::function<void(std::optional<std::string>)> done)
{
    std::string path = url;
    if (path.rfind("file://", 0) == 0)
        path = path.substr(7);
    else if (path.find("://") != std::string::npos) {
        done(std::nullopt);
        return;
    }
    done(imageLoaderReadFile(path));
}

std::filesystem::path ImageLoader::diskPath(const std::string& url) const { return m_folder / imageLoaderKeyHash(url); }

bool ImageLoader::isCached(const std::string& url) const
{
    {
        std::lock_guard lock(m_mutex);
        if (m_memory.count(url))
            return true;
    }
    std::error_code error;
    return std::filesystem::is_regular_file(diskPath(url), error);
}

ImageLoader::Image ImageLoader::cachedImage(const std::string& url)
{
    {
        std::lock_guard lock(m_mutex);
        auto it = m_memory.find(url);
        if (it != m_memory.end())
            return it->second;
    }
    auto bytes = imageLoaderReadFile(diskPath(url));
    if (!bytes)
        return nullptr;
    auto image = UI::Image::withData(*bytes);
    if (image) {
        std::lock_guard lock(m_mutex);
        m_memory[url] = image;
    }
    return image;
}

void ImageLoader::store(const std::string& url, const std::string& bytes)
{
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    std::ofstream out(diskPath(url), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ImageLoader::clearMemory()
{
    std::lock_guard lock(m_mutex);
    m_memory.clear();
}

void ImageLoader::clearDisk()
{
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
}

std::uint64_t ImageLoader::load(const std::string& url, Completion completion)
{
    std::uint64_t token;
    {
        std::lock_guard lock(m_mutex);
        token = m_nextToken++;
        auto it = m_memory.find(url);
        if (it != m_memory.end()) {
            auto image = it->second;
            if (completion)
                completion(image, true);
            return token;
        }
        m_pending[token] = std::move(completion);
    }
    if (url.empty()) {
        finish(token, url, std::nullopt);
        return token;
    }
    if (auto image = cachedImage(url)) {
        Fnd::RunLoop::main().dispatchAsync([this, alive = m_alive, token, image] {
            if (!*alive)
                return;
            Completion done;
            {
                std::lock_guard lock(m_mutex);
                auto it = m_pending.find(token);
                if (it == m_pending.end())
                    return;
                done = std::move(it->second);
                m_pending.erase(it);
            }
            if (done)
                done(image, true);
        });
        return token;
    }
    auto& loop = Fnd::RunLoop::main();
    m_fetcher(url, [this, alive = m_alive, token, url, &loop](std::optional<std::string> bytes) {
        loop.dispatchAsync([this, alive, token, url, bytes = std::move(bytes)]() mutable {
            if (*alive)
                finish(token, url, std::move(bytes));
        });
    });
    return token;
}

void ImageLoader::finish(std::uint64_t token, const std::string& url, std::optional<std::string> bytes)
{
    Image image;
    if (bytes) {
        image = UI::Image::withData(*bytes);
        if (image) {
            store(url, *bytes);
            std::lock_guard lock(m_mutex);
            m_memory[url] = image;
        } else {
            Fnd::log("ImageLoader: the bytes are not a picture");
        }
    }
    Completion done;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_pending.find(token);
        if (it == m_pending.end())
            return;
        done = std::move(it->second);
        m_pending.erase(it);
    }
    if (done)
        done(image, false);
}

void ImageLoader::cancel(std::uint64_t token)
{
    std::lock_guard lock(m_mutex);
    m_pending.erase(token);
}

}
