#pragma once

#include "platform/foundation/Json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Fnd {

class Environment;
struct Notification;

// The notification centre (env singleton, defaultCenter()). Delivery is synchronous, on the
// posting thread (the main thread), in order of registration. An observer added during a
// post does not receive that post; one removed during a post no longer receives it.
//
// Observers have an owner, held weakly: when the owner goes away its observers stop and are
// dropped, as the platform's observers are removed at their owner's end. The block is kept
// by the centre, so it must not keep the owner alive: capture weak_from_this(), or a raw
// pointer to the owner (the block only runs while the owner lives and is locked for the
// call). An observer without owner lives until it is removed by its token.
class NotificationCenter {
public:
    using Block = std::function<void(const Notification&)>;

    struct Token {
        std::uint64_t id { 0 };
        explicit operator bool() const { return id != 0; }
    };

    explicit NotificationCenter(Environment&);
    NotificationCenter() = default;

    static NotificationCenter& defaultCenter();

    // `name` empty: every name. `object` null: any poster; else only posts whose object is
    // this identity.
    Token addObserver(std::weak_ptr<const void> owner, std::string name, const void* object, Block block);
    // An observer without owner, removed only through its token.
    Token addObserver(std::string name, const void* object, Block block);

    void removeObserver(Token token);
    // Every observer of `owner`.
    void removeObserver(const void* owner);
    // The observers of `owner` for `name` (and, when given, `object`).
    void removeObserver(const void* owner, std::string_view name, const void* object = nullptr);

    void post(const Notification& notification);
    void post(std::string name, std::shared_ptr<void> object = nullptr, Json userInfo = Json());

    // Live observers for `name` (every-name observers included); for tests.
    int observerCount(std::string_view name) const;

private:
    struct Observer {
        std::uint64_t id;
        bool hasOwner;
        std::weak_ptr<const void> owner;
        const void* ownerIdentity;
        std::string name;
        const void* object;
        std::shared_ptr<Block> block;
    };

    void pruneExpired();

    mutable std::mutex m_mutex;
    std::vector<Observer> m_observers;
    std::uint64_t m_nextId { 1 };
};

}
