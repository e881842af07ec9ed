/*
 * Keeps decoded pictures by key in two linked structures guarded by one mutex. The map holds a
 * weak reference per key, and the recency list holds the strong references that count against the
 * budget. An entry marked kept has exactly one list node, its iterator points there, and the byte
 * total covers just the listed pictures. The locked helpers move dropped nodes into a list owned
 * by the public method, which passes it to letGo after unlocking.
 */
#include "platform/ui/DecodedImageCache.h"

#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Image.h"

#include <algorithm>
#include <atomic>
#include <malloc.h>

namespace UI {

namespace {

    std::atomic<bool> decodedImageTrimQueued { false };

}

void DecodedImageCache::queueMemoryTrim()
{
    // The exchange lets one caller queue the trim while the others return.
    if (!Fnd::Environment::currentOrNull() || decodedImageTrimQueued.exchange(true))
        return;
    Fnd::RunLoop::main().dispatchAsync([] {
        // The flag is cleared before the trim, so pictures freed during it can queue another.
        decodedImageTrimQueued = false;
        ::malloc_trim(0);
    });
}

void DecodedImageCache::letGo(Recent& released)
{
    // A count of 1 means this list is the last owner, so clearing it really frees the pixels.
    // Pictures still held elsewhere cause no trim.
    bool freed = std::any_of(released.begin(), released.end(), [](const auto& item) { return item.second.use_count() == 1; });
    released.clear();
    if (freed)
        queueMemoryTrim();
}

DecodedImageCache::DecodedImageCache(Fnd::Environment& environment)
{
    auto megabytes = environment.get<Fnd::Config>().integer(budgetKey, defaultBudgetMB);
    // A negative setting becomes 0, and the default of 1 gives 1,048,576 bytes.
    m_budget = static_cast<size_t>(std::max<std::int64_t>(megabytes, 0)) * 1024 * 1024;
}

DecodedImageCache& DecodedImageCache::shared() { return Fnd::Environment::current().get<DecodedImageCache>(); }

DecodedImageCache::Image DecodedImageCache::find(const std::string& key)
{
    Recent released;
    Image image;
    {
        std::lock_guard lock(m_mutex);
        image = findLocked(key);
        // A hit is kept again, which moves it to the front and also brings back a picture that had
        // left the list but was still held by someone.
        if (image)
            keepLocked(key, image, released);
    }
    letGo(released);
    return image;
}

bool DecodedImageCache::contains(const std::string& key) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_entries.find(key);
    return found != m_entries.end() && !found->second.image.expired();
}

void DecodedImageCache::keep(const std::string& key, const Image& image)
{
    if (!image)
        return;
    // What is let go is destroyed after the lock.
    Recent released;
    {
        std::lock_guard lock(m_mutex);
        keepLocked(key, image, released);
    }
    letGo(released);
}

void DecodedImageCache::clear()
{
    Recent released;
    {
        std::lock_guard lock(m_mutex);
        released.swap(m_recent);
        m_entries.clear();
        m_recentBytes = 0;
        m_entriesAfterPurge = 0;
    }
    letGo(released);
}

size_t DecodedImageCache::budget() const
{
    std::lock_guard lock(m_mutex);
    return m_budget;
}

void DecodedImageCache::setBudget(size_t bytes)
{
    Recent released;
    {
        std::lock_guard lock(m_mutex);
        m_budget = bytes;
        trimLocked(released);
    }
    letGo(released);
}

size_t DecodedImageCache::keptBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_recentBytes;
}

DecodedImageCache::Image DecodedImageCache::findLocked(const std::string& key)
{
    auto found = m_entries.find(key);
    if (found == m_entries.end())
        return nullptr;
    Image image = found->second.image.lock();
    // An expired entry cannot be marked kept, since the list would hold it alive, so erasing it
    // leaves no list node behind.
    if (!image)
        m_entries.erase(found);
    return image;
}

void DecodedImageCache::keepLocked(const std::string& key, const Image& image, Recent& released)
{
    auto& entry = m_entries[key];
    // The key's previous node leaves first, or its bytes would be counted twice when the same
    // picture is kept again.
    unkeepLocked(entry, released);
    entry.image = image;
    // A picture larger than the budget is found only while held; it pushes no other out.
    if (image->byteSize() <= m_budget) {
        m_recent.emplace_front(key, image);
        m_recentBytes += image->byteSize();
        entry.recent = m_recent.begin();
        entry.kept = true;
    }
    trimLocked(released);
    // Names of pictures no one holds any more are dropped now and then.
    if (m_entries.size() > 2 * m_entriesAfterPurge + 64) {
        std::erase_if(m_entries, [](const auto& item) { return item.second.image.expired(); });
        // The survivors set the next threshold: the first purge comes at 65 entries, and if 40
        // remain the next comes at 145.
        m_entriesAfterPurge = m_entries.size();
    }
}

void DecodedImageCache::unkeepLocked(Entry& entry, Recent& released)
{
    if (!entry.kept)
        return;
    m_recentBytes -= entry.recent->second->byteSize();
    // Splicing moves the node without destroying the picture, which is still under the lock here.
    released.splice(released.end(), m_recent, entry.recent);
    entry.kept = false;
}

void DecodedImageCache::trimLocked(Recent& released)
{
    // With a budget of 10 and pictures of 4, 4 and a new 4, the total of 12 drops to 8 after one
    // removal from the back. The newest always fits by itself, so it survives.
    while (m_recentBytes > m_budget && !m_recent.empty()) {
        auto found = m_entries.find(m_recent.back().first);
        unkeepLocked(found->second, released);
    }
}

}
