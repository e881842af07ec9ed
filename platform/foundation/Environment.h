#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <typeindex>
#include <utility>
#include <vector>

namespace Fnd {

// Owns everything that is process-wide on the platform: the data folder, the resource
// folder, the clock kind and every singleton (run loop, defaults, keychain, the client's
// own singletons). Services are made on first use with `T(Environment&)` and destroyed
// in reverse order of creation. Tests make a fresh Environment per test.
class Environment {
public:
    enum class ClockKind { Real, Virtual };

    struct Options {
        std::filesystem::path dataDir;     // the client's writable folder; made 0700
        std::filesystem::path resourceDir; // the bundle: read-only resources
        ClockKind clock { ClockKind::Real };
    };

    explicit Environment(Options options);
    ~Environment();
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    // The environment of this process; exactly one exists at a time.
    static Environment& current();
    static Environment* currentOrNull();

    const std::filesystem::path& dataDir() const { return m_options.dataDir; }
    const std::filesystem::path& resourceDir() const { return m_options.resourceDir; }
    ClockKind clockKind() const { return m_options.clock; }

    template<class T>
    T& get()
    {
        std::lock_guard lock(m_mutex);
        for (auto& slot : m_services) {
            if (slot.type == typeid(T))
                return *static_cast<T*>(slot.object.get());
        }
        // Constructing may ask for other services; the lock is recursive.
        std::shared_ptr<void> object = std::make_shared<T>(*this);
        auto* pointer = static_cast<T*>(object.get());
        m_services.push_back({ typeid(T), std::move(object) });
        return *pointer;
    }

    template<class T>
    bool has() const
    {
        std::lock_guard lock(m_mutex);
        for (auto& slot : m_services) {
            if (slot.type == typeid(T))
                return true;
        }
        return false;
    }

private:
    struct Slot {
        std::type_index type;
        std::shared_ptr<void> object;
    };

    Options m_options;
    mutable std::recursive_mutex m_mutex;
    std::vector<Slot> m_services;
};

}
