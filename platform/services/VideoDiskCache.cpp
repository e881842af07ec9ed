/*
 * Keeps parts of video clips as files in one folder and drops the least recently used when their
 * sizes pass a limit. An index in memory maps each file name to its size and last use; it is
 * filled from the folder on the first operation, and m_total must equal the sum of its sizes. Each
 * public operation on the cache takes m_mutex and then calls loadIndex(), which does not lock by
 * itself. Uses are counted by m_clock during a run and mirrored in file times, so the order
 * carries over to the next run.
 */
#include "platform/services/VideoDiskCache.h"

#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace Svc {

namespace {

    // The environment's cache (env singleton), so its players and its settings page share one.
    struct VideoDiskCacheOfEnvironment {
        // A negative setting becomes 0 instead of wrapping to a huge unsigned limit: -5 gives 0.
        // With 0 nothing is kept, since a part's head alone is larger than that.
        explicit VideoDiskCacheOfEnvironment(Fnd::Environment& environment)
            : cache(std::make_shared<VideoDiskCache>(environment.dataDir() / VideoDiskCache::folderName,
                  static_cast<std::uint64_t>(std::max<std::int64_t>(0,
                      environment.get<Fnd::Config>().integer("video.cacheBytes", std::int64_t(VideoDiskCache::defaultLimit))))))
        {
        }
        // Shared, so whoever got it from of() can keep using it after the environment has let go.
        std::shared_ptr<VideoDiskCache> cache;
    };

    // Marks a file still being written. Finished names end in the offset's digits, so they cannot
    // be mistaken for one.
    constexpr const char* videoDiskCacheTemporary = ".part";

    bool videoDiskCacheTemporaryName(const std::string& name)
    {
        const std::string suffix = videoDiskCacheTemporary;
        return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    }

    // Writes `head` then `bytes` to a new file only the owner may read.
    bool videoDiskCacheWriteFile(const std::filesystem::path& path, const std::string& head, const std::string& bytes)
    {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        bool written = true;
        for (const std::string* piece : { &head, &bytes }) {
            size_t done = 0;
            while (written && done < piece->size()) {
                // The system may take fewer bytes than asked, so the loop goes on from where it
                // stopped: of 1000 bytes, 600 may go first and 400 next.
                ssize_t count = ::write(fd, piece->data() + done, piece->size() - done);
                written = count > 0;
                done += written ? size_t(count) : 0;
            }
        }
        // The close comes first in the test so that the descriptor is released even after a failed
        // write; an error from closing also counts as failure.
        return ::close(fd) == 0 && written;
    }

}

VideoDiskCache::VideoDiskCache(std::filesystem::path folder, std::uint64_t limit)
    : m_folder(std::move(folder))
    , m_limit(limit)
{
}

std::shared_ptr<VideoDiskCache> VideoDiskCache::of(Fnd::Environment& environment)
{
    return environment.get<VideoDiskCacheOfEnvironment>().cache;
}

// The offset is part of the name, so a part is found only by the exact offset it was written at.
// Two addresses can share a hash, which is why the file's head repeats the address for read() to
// compare.
std::string VideoDiskCache::fileName(const std::string& url, std::int64_t offset)
{
    char name[64];
    std::snprintf(name, sizeof name, "%016zx-%lld", std::hash<std::string> {}(url), static_cast<long long>(offset));
    return name;
}

// The caller must hold m_mutex.
void VideoDiskCache::loadIndex()
{
    if (m_loaded)
        return;
    m_loaded = true;
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, error);
    // The parts in the order they were last used (their times), oldest first.
    std::vector<std::pair<std::filesystem::file_time_type, std::pair<std::string, std::uint64_t>>> found;
    for (const auto& item : std::filesystem::directory_iterator(m_folder, error)) {
        std::string name = item.path().filename().string();
        // Left behind by a write that did not finish, so its content may be incomplete.
        if (videoDiskCacheTemporaryName(name)) {
            std::filesystem::remove(item.path(), error);
            continue;
        }
        if (!item.is_regular_file(error))
            continue;
        const std::uint64_t size = item.file_size(error);
        // Larger than this cache could have kept: not one it wrote, and not read.
        if (error || size > m_limit) {
            Fnd::logWarning("video: a part of a clip larger than the cache is dropped unread");
            std::filesystem::remove(item.path(), error);
            continue;
        }
        found.push_back({ item.last_write_time(error), { name, size } });
    }
    std::sort(found.begin(), found.end());
    // Oldest first, so the clock rises with recency: three files get 1, 2 and 3, and the next use
    // gets 4.
    for (const auto& [time, file] : found) {
        m_entries[file.first] = { file.second, ++m_clock };
        m_total += file.second;
    }
}

// Returns true only when the whole part was read. On false the total is untouched, but the bytes
// may already have been resized, so the caller must not use them.
bool VideoDiskCache::read(const std::string& url, std::int64_t offset, std::string& bytes, std::int64_t& total)
{
    std::lock_guard lock(m_mutex);
    loadIndex();
    const std::string name = fileName(url, offset);
    auto entry = m_entries.find(name);
    if (entry == m_entries.end())
        return false;
    const auto path = m_folder / name;
    // Takes the part out of the folder, the total and the index together. It erases the entry, so
    // the iterator must not be used afterwards; each caller returns at once.
    auto drop = [&](const char* why) {
        if (why)
            Fnd::logWarning(std::string("video: a kept part of a clip is dropped (") + why + ")");
        std::error_code error;
        std::filesystem::remove(path, error);
        m_total -= entry->second.size;
        m_entries.erase(entry);
        return false;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return drop(nullptr);
    // Only a file of the size it was kept at is read: one changed since may be of any size.
    std::error_code error;
    const std::uint64_t onDisk = std::filesystem::file_size(path, error);
    if (error || onDisk != entry->second.size)
        return drop("its size changed");
    // The head: the clip's total size, the part's length and the clip's address on one line.
    long long size = -1, length = -1;
    std::string address(url.size(), '\0');
    // The position after the head plus the stated length must be the file's exact size. For a
    // total of 5000, 300 bytes and a 40-character address, the head takes 50 bytes and the file
    // 350. A negative length wraps round to a sum below the head's end, so it fails too.
    if (!(in >> size >> length) || in.get() != ' ' || !in.read(address.data(), std::streamsize(address.size())) || in.get() != '\n'
        || address != url || size < 0 || std::uint64_t(in.tellg()) + std::uint64_t(length) != onDisk)
        return drop("another clip's or a damaged part");
    bytes.resize(std::size_t(length));
    if (!in.read(bytes.data(), length))
        return drop("it cannot be read");
    total = size;
    entry->second.used = ++m_clock;
    // Stored on the file as well, because loadIndex() has only file times to restore the order
    // from.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), error);
    return true;
}

void VideoDiskCache::write(const std::string& url, std::int64_t offset, std::int64_t total, const std::string& bytes)
{
    const std::string head = std::to_string(total) + " " + std::to_string(bytes.size()) + " " + url + "\n";
    const std::uint64_t size = head.size() + bytes.size();
    // A part above the limit would push out everything, itself included. An address with a line
    // break would blur where the one-line head ends.
    if (size > m_limit || url.find('\n') != std::string::npos)
        return;
    std::lock_guard lock(m_mutex);
    loadIndex();
    const std::string name = fileName(url, offset);
    const auto path = m_folder / name;
    const auto temporary = m_folder / (name + videoDiskCacheTemporary);
    std::error_code error;
    // The part appears under its final name only once fully written; an existing one is replaced
    // by the rename and stays as it was if writing fails. The comma runs the rename, then tests
    // its error.
    if (!videoDiskCacheWriteFile(temporary, head, bytes) || (std::filesystem::rename(temporary, path, error), error)) {
        Fnd::logWarning("video: a part of a clip cannot be kept in the cache");
        std::filesystem::remove(temporary, error);
        return;
    }
    // A replaced part must not count twice: 350 bytes replaced by 500 raise the total by 150.
    if (auto old = m_entries.find(name); old != m_entries.end())
        m_total -= old->second.size;
    m_entries[name] = { size, ++m_clock };
    m_total += size;
    // The parts used longest ago go until the folder is within its limit.
    while (m_total > m_limit) {
        // The new part has the highest clock value and fits the limit alone, so the loop ends
        // before reaching it. With a limit of 1000 and parts of 400, 300 and a new 500, dropping
        // the 400 leaves 800.
        auto oldest = std::min_element(
            m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
        std::filesystem::remove(m_folder / oldest->first, error);
        m_total -= oldest->second.size;
        m_entries.erase(oldest);
    }
}

std::uint64_t VideoDiskCache::totalCacheLength() const
{
    std::lock_guard lock(m_mutex);
    // Even a query made first must count the files of earlier runs, so the index is filled here
    // despite the const.
    const_cast<VideoDiskCache*>(this)->loadIndex();
    return m_total;
}

void VideoDiskCache::deleteAllCaches()
{
    std::lock_guard lock(m_mutex);
    // Only indexed files are removed, so the index has to be filled first or parts from an earlier
    // run would stay on disk.
    loadIndex();
    std::error_code error;
    for (const auto& [name, entry] : m_entries)
        std::filesystem::remove(m_folder / name, error);
    m_entries.clear();
    m_total = 0;
}

}
