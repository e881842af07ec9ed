#include "platform/foundation/Environment.h"

#include "platform/foundation/Log.h"

#include <atomic>
#include <cassert>
#include <cstdlib>
#include <cstdio>

namespace Fnd {

namespace {
std::atomic<Environment*> s_current { nullptr };
}

Environment::Environment(Options options)
    : m_options(std::move(options))
{
    Environment* expected = nullptr;
    if (!s_current.compare_exchange_strong(expected, this)) {
        Log::flush();
        std::fprintf(stderr, "Environment: a second environment was made while one exists\n");
        std::abort();
    }
    // The folder holds the person's accounts, messages and keys: its owner's alone, as is
    // every file in it.
    std::filesystem::create_directories(m_options.dataDir);
    std::filesystem::permissions(m_options.dataDir, std::filesystem::perms::owner_all);
}

Environment::~Environment()
{
    // Reverse order of creation: a service may still use the ones made before it.
    for (;;) {
        std::shared_ptr<void> last;
        {
            std::lock_guard lock(m_mutex);
            if (m_services.empty())
                break;
            last = std::move(m_services.back().object);
            m_services.pop_back();
        }
        last.reset();
    }
    s_current.store(nullptr);
}

Environment& Environment::current()
{
    auto* environment = s_current.load();
    if (!environment) {
        Log::flush();
        std::fprintf(stderr, "Environment: none exists\n");
        std::abort();
    }
    return *environment;
}

Environment* Environment::currentOrNull() { return s_current.load(); }

}
