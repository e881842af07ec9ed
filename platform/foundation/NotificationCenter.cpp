/*
 * Keeps a mutex-guarded list of observers and calls the matching ones on the posting thread. A
 * post makes two passes: it collects ids and blocks under the lock, then looks each id up again
 * just before its call. The lock is not held while a block runs, so a block may add or remove
 * observers or post again. Observers whose owner has gone are erased at the start of a post.
 */
#include "platform/foundation/NotificationCenter.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Notification.h"

#include <algorithm>

namespace Fnd {

NotificationCenter::NotificationCenter(Environment&) { }

NotificationCenter& NotificationCenter::defaultCenter() { return Environment::current().get<NotificationCenter>(); }

NotificationCenter::Token NotificationCenter::addObserver(std::weak_ptr<const void> owner, std::string name, const void* object, Block block)
{
    // An owner that is already gone, or an empty weak_ptr, registers nothing; the token returned
    // has id 0 and converts to false.
    auto locked = owner.lock();
    if (!locked || !block)
        return {};
    std::lock_guard lock(m_mutex);
    auto id = m_nextId++;
    // The owner's address is stored beside the weak pointer so that removal by owner still matches
    // from the owner's destructor, when lock() no longer succeeds. The block is shared so that a
    // post can keep it alive while it runs, even if the block removes its own observer.
    m_observers.push_back({ id, true, std::move(owner), locked.get(), std::move(name), object, std::make_shared<Block>(std::move(block)) });
    return { id };
}

NotificationCenter::Token NotificationCenter::addObserver(std::string name, const void* object, Block block)
{
    if (!block)
        return {};
    std::lock_guard lock(m_mutex);
    auto id = m_nextId++;
    m_observers.push_back({ id, false, {}, nullptr, std::move(name), object, std::make_shared<Block>(std::move(block)) });
    return { id };
}

void NotificationCenter::removeObserver(Token token)
{
    std::lock_guard lock(m_mutex);
    // Ids start at 1, so a default token (id 0) removes nothing.
    std::erase_if(m_observers, [&](const Observer& observer) { return observer.id == token.id; });
}

void NotificationCenter::removeObserver(const void* owner)
{
    if (!owner)
        return;
    std::lock_guard lock(m_mutex);
    std::erase_if(m_observers, [&](const Observer& observer) { return observer.hasOwner && observer.ownerIdentity == owner; });
}

void NotificationCenter::removeObserver(const void* owner, std::string_view name, const void* object)
{
    if (!owner)
        return;
    std::lock_guard lock(m_mutex);
    std::erase_if(m_observers, [&](const Observer& observer) {
        // The name must match exactly: an empty one removes only the owner's every-name observers,
        // not those for particular names.
        return observer.hasOwner && observer.ownerIdentity == owner && observer.name == name && (!object || observer.object == object);
    });
}

void NotificationCenter::pruneExpired()
{
    // The caller holds m_mutex already; locking it again here would deadlock, as it is not
    // recursive.
    std::erase_if(m_observers, [](const Observer& observer) { return observer.hasOwner && observer.owner.expired(); });
}

void NotificationCenter::post(const Notification& notification)
{
    struct Pending {
        std::uint64_t id;
        std::shared_ptr<Block> block;
    };
    std::vector<Pending> pending;
    {
        std::lock_guard lock(m_mutex);
        pruneExpired();
        for (auto& observer : m_observers) {
            if (!observer.name.empty() && observer.name != notification.name)
                continue;
            if (observer.object && observer.object != notification.object.get())
                continue;
            pending.push_back({ observer.id, observer.block });
        }
    }
    for (auto& item : pending) {
        // Declared outside the locked block so that it keeps the owner alive through the call. If
        // it turns out to be the last reference, the owner is destroyed with the mutex free, and
        // its destructor can call removeObserver().
        std::shared_ptr<const void> owner;
        {
            std::lock_guard lock(m_mutex);
            auto found = std::find_if(m_observers.begin(), m_observers.end(), [&](const Observer& o) { return o.id == item.id; });
            // Removed by an earlier observer of this post.
            if (found == m_observers.end())
                continue;
            if (found->hasOwner) {
                owner = found->owner.lock();
                if (!owner)
                    continue;
            }
        }
        (*item.block)(notification);
    }
}

void NotificationCenter::post(std::string name, std::shared_ptr<void> object, Json userInfo)
{
    post(Notification { std::move(name), std::move(object), std::move(userInfo) });
}

int NotificationCenter::observerCount(std::string_view name) const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_observers.begin(), m_observers.end(), [&](const Observer& observer) {
        return (observer.name.empty() || observer.name == name) && (!observer.hasOwner || !observer.owner.expired());
    }));
}

}
