/*
 * Answers picture loads from memory, then from the disk cache, then through the fetcher, and joins
 * loads that ask for the same key while one is running. Each unanswered load leaves its completion
 * in m_pending under a token, and m_waiting lists the tokens that one decode will answer. Bytes
 * from disk or the fetcher go to decode on the work queue, and finish then keeps the picture and
 * calls the completions. The mutex guards the token maps together with the lookups and keeps tied
 * to them, and is released before a completion runs.
 */
#include "platform/ui/ImageLoader.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/render/Image.h"
#include "platform/render/ImageDecoder.h"
#include "platform/ui/DecodedImageCache.h"
#include "platform/ui/Image.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <span>
#include <sstream>

namespace UI {

namespace {

// Mixes the URL into 64 bits byte by byte and prints them as 16 hex digits, so a URL of any length
// and with any characters becomes a plain file name. A change to the mixing would leave the files
// already cached under names that are no longer looked up.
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

void imageLoaderStore(const std::filesystem::path& path, const std::string& bytes)
{
    std::error_code error;
    // create_directories returns true only when it made a folder, so the permissions are set at
    // that moment and not on each store.
    if (std::filesystem::create_directories(path.parent_path(), error))
        std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all, error);
    Fnd::AtomicFile::write(path, bytes);
}

}

ImageLoader::ImageLoader(Fnd::Environment& environment)
    : m_environment(environment)
    , m_work(environment.get<Fnd::WorkQueue>())
    , m_folder(environment.dataDir() / "ImageCache")
    , m_fetcher(&ImageLoader::fetchFile)
    , m_memory(environment.get<DecodedImageCache>())
    , m_alive(std::make_shared<bool>(true))
{
}

// Callbacks still under way hold their own reference to this flag, so they can read it after the
// loader is gone and return before touching a member.
ImageLoader::~ImageLoader() { *m_alive = false; }

ImageLoader& ImageLoader::shared() { return Fnd::Environment::current().get<ImageLoader>(); }

// An empty fetcher restores the default, so load can call m_fetcher without testing it.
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

namespace {

    // A picture is kept in memory by its URL, or by its URL and box when it was decoded smaller.
    std::string imageLoaderMemoryKey(const std::string& url, Gfx::ImageDecoder::Box box)
    {
        // The box is part of the key because copies of different sizes must not answer each other:
        // a 200 by 100 box gives the URL, a newline and "200x100 fill" or "200x100 fit".
        if (box.isEmpty())
            return url;
        return url + '\n' + std::to_string(box.width) + 'x' + std::to_string(box.height) + (box.fill ? " fill" : " fit");
    }

    // Decoded with fewer pixels than its own (loads decode at scale 1).
    bool imageLoaderIsReduced(const Gfx::Image& image)
    {
        // At scale 1 the size is the picture's own pixel size, so a picture 4000 wide held in a
        // bitmap 400 wide counts as reduced.
        return image.bitmap().width() < std::lround(image.size().width);
    }

    // The same picture decoded twice at its own size.
    bool imageLoaderIsSamePicture(const Gfx::Image& one, const Gfx::Image& other)
    {
        return one.size() == other.size() && one.bitmap().width() == other.bitmap().width()
            && one.bitmap().height() == other.bitmap().height() && one.frames().size() == other.frames().size();
    }

}

bool ImageLoader::isCached(const std::string& url) const
{
    // Memory is searched under the plain URL only; a copy decoded smaller for a box sits under
    // another key and does not count here.
    if (m_memory.contains(url))
        return true;
    std::error_code error;
    return std::filesystem::is_regular_file(diskPath(url), error);
}

bool ImageLoader::isInMemory(const std::string& url, Gfx::ImageDecoder::Box box) const
{
    // The same two lookups as in load, which must stay in step: ImageView relies on a true answer
    // here to load at once.
    return m_memory.contains(imageLoaderMemoryKey(url, box)) || (!box.isEmpty() && m_memory.contains(url));
}

void ImageLoader::store(const std::string& url, const std::string& bytes) { imageLoaderStore(diskPath(url), bytes); }

void ImageLoader::clearMemory()
{
    m_memory.clear();
}

void ImageLoader::clearDisk()
{
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
}

std::uint64_t ImageLoader::diskCacheSize() const
{
    std::uint64_t total = 0;
    std::error_code error;
    // A folder that does not exist sets the error and leaves the total at 0; a file whose size
    // cannot be read is skipped.
    for (std::filesystem::directory_iterator it(m_folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code sizeError;
        if (it->is_regular_file(sizeError)) {
            const auto size = it->file_size(sizeError);
            if (!sizeError)
                total += size;
        }
    }
    return total;
}

std::uint64_t ImageLoader::load(const std::string& url, Completion completion)
{
    return load(url, Gfx::ImageDecoder::Box {}, std::move(completion));
}

std::uint64_t ImageLoader::load(const std::string& url, Gfx::ImageDecoder::Box box, Completion completion)
{
    std::string key = imageLoaderMemoryKey(url, box);
    std::uint64_t token;
    Image inMemory;
    {
        // The lookup and the joining of the waiting list happen under one lock, as do the keeping
        // and the collecting in finish. A load therefore either finds the picture or is on the
        // list before finish takes it; with two separate locks a load could miss both.
        std::lock_guard lock(m_mutex);
        token = m_nextToken++;
        inMemory = m_memory.find(key);
        if (!inMemory && !box.isEmpty())
            inMemory = m_memory.find(url);
        if (!inMemory) {
            m_pending[token] = std::move(completion);
            auto& waiting = m_waiting[key];
            waiting.push_back(token);
            // A decode of this picture at this size is on its way: it answers this load too.
            if (waiting.size() > 1)
                return token;
        }
    }
    // Called after the lock is released, since a completion may start another load and the mutex
    // is not recursive. The caller gets its token only after the completion has run, so there is
    // nothing left to cancel.
    if (inMemory) {
        if (completion)
            completion(inMemory, true);
        return token;
    }
    // The token is already registered, so finish finds it and the completion gets null before load
    // returns.
    if (url.empty()) {
        finish(key, url, nullptr, false);
        return token;
    }
    auto path = diskPath(url);
    if (std::error_code error; std::filesystem::is_regular_file(path, error)) {
        decode(key, url, box, std::nullopt, path);
        return token;
    }
    // The fetcher may call back on any thread. A failure is therefore sent to the main run loop,
    // where completions are expected, and the flag is read again there because the loader may have
    // gone in between.
    m_fetcher(url, [this, alive = m_alive, key, url, box, path](std::optional<std::string> bytes) {
        if (!*alive)
            return;
        if (!bytes) {
            Fnd::RunLoop::main().dispatchAsync([this, alive, key, url] {
                if (*alive)
                    finish(key, url, nullptr, false);
            });
            return;
        }
        decode(key, url, box, std::move(bytes), path);
    });
    return token;
}

void ImageLoader::decode(const std::string& key, const std::string& url, Gfx::ImageDecoder::Box box,
    std::optional<std::string> bytes, const std::filesystem::path& path)
{
    // The job touches no member: the loader may be gone when it runs.
    m_work.submit("picture decode", [this, alive = m_alive, key, url, box, bytes = std::move(bytes), path]() {
        // No bytes means that load found the file on disk. This also becomes the fromCache value
        // that the completions get.
        bool fromDisk = !bytes;
        std::optional<std::string> data = fromDisk ? imageLoaderReadFile(path) : bytes;
        Image image;
        if (data) {
            auto span = std::span(reinterpret_cast<const uint8_t*>(data->data()), data->size());
            image = Gfx::ImageDecoder::decode(span, 1, box);
            if (!image && Gfx::ImageDecoder::sniff(span) == Gfx::ImageDecoder::Format::Unknown)
                Fnd::log("ImageLoader: the bytes are not a picture");
            // Stored only once decoded, so an error page or a broken download never enters the
            // disk cache through a load.
            if (image && !fromDisk)
                imageLoaderStore(path, *data);
        }
        // The part that uses the loader is returned to run afterwards, and it checks the flag
        // first.
        return std::function<void()>([this, alive, key, url, image, fromDisk] {
            if (*alive)
                finish(key, url, image, fromDisk);
        });
    });
}

void ImageLoader::finish(const std::string& key, const std::string& url, Image image, bool fromCache)
{
    std::vector<Completion> completions;
    {
        std::lock_guard lock(m_mutex);
        // A picture at its own size serves every box. Loads for other boxes may have decoded
        // it again meanwhile: they share the copy already held.
        if (image && imageLoaderIsReduced(*image))
            m_memory.keep(key, image);
        else if (image) {
            // Two boxes have different keys and so decode separately. If both come out at the
            // picture's own size, the second result is dropped for the held one, and memory holds
            // one bitmap instead of two.
            if (auto held = m_memory.find(url); held && imageLoaderIsSamePicture(*held, *image))
                image = held;
            else
                m_memory.keep(url, image);
        }
        // The list is removed before the completions run, so a load made from inside one of them
        // starts afresh and does not join a decode that has already ended.
        auto waiting = m_waiting.find(key);
        if (waiting == m_waiting.end())
            return;
        for (auto token : waiting->second) {
            auto it = m_pending.find(token);
            // A cancelled load leaves its token in the list but has no completion any more.
            if (it == m_pending.end())
                continue;
            completions.push_back(std::move(it->second));
            m_pending.erase(it);
        }
        m_waiting.erase(waiting);
    }
    for (auto& done : completions) {
        if (done)
            done(image, fromCache);
    }
}

// Only the completion is withdrawn: the fetch and decode go on, their picture is still kept, and
// other loads of the key are answered. An unknown token does nothing. Tokens start at 1, which
// lets ImageView use 0 for no load.
void ImageLoader::cancel(std::uint64_t token)
{
    std::lock_guard lock(m_mutex);
    m_pending.erase(token);
}

}
