#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Fnd {
class Environment;
}
namespace Gfx {
class Image;
}

namespace UI {

// The decoded pictures of the environment, bundled and by URL, under one budget of pixel
// bytes. A picture someone still holds (a view shows it) is always found, as the same object;
// of the others, the most recently used are kept up to the budget and the rest let go, least
// recently used first, to be decoded again when asked. A picture larger than the budget is kept
// only while held. The budget is the setting "ui.imageMemoryMB" (megabytes).
class DecodedImageCache {
public:
    using Image = std::shared_ptr<const Gfx::Image>;

    explicit DecodedImageCache(Fnd::Environment&);

    static DecodedImageCache& shared();
    static constexpr const char* budgetKey = "ui.imageMemoryMB";
    static constexpr std::int64_t defaultBudgetMB = 1;

    // The picture of that key, held or kept (and made the most recent), or null.
    Image find(const std::string& key);
    bool contains(const std::string& key) const;
    // Makes the picture the most recent of its key, then lets the least recent go beyond the budget.
    void keep(const std::string& key, const Image& image);
    void clear();

    size_t budget() const;
    void setBudget(size_t bytes);
    // The pixel bytes of the pictures kept (held or not).
    size_t keptBytes() const;

    // Pictures let go free large blocks, many in the work queue's malloc arena, which keeps
    // them; once per loop turn in which some were freed, their pages go back to the system.
    static void queueMemoryTrim();

private:
    using Recent = std::list<std::pair<std::string, Image>>; // most recent first
    struct Entry {
        std::weak_ptr<const Gfx::Image> image;
        Recent::iterator recent;
        bool kept { false };
    };

    // Destroys what was let go, outside the lock.
    void letGo(Recent& released);
    Image findLocked(const std::string& key);
    void keepLocked(const std::string& key, const Image& image, Recent& released);
    void unkeepLocked(Entry& entry, Recent& released);
    void trimLocked(Recent& released);

    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_entries;
    Recent m_recent;
    size_t m_recentBytes { 0 };
    size_t m_budget;
    size_t m_entriesAfterPurge { 0 };
};

}
