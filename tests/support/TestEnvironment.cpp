#include "tests/support/TestEnvironment.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/AtomicFile.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace TestSupport {

std::filesystem::path sourceDir() { return ZENTHO_SOURCE_DIR; }

namespace {

    // The font cache of the data folder, and the one the tests of this build share, beside their
    // programs: fontconfig's reading of every face (names, styles, coverage) was a fifth of a
    // screen test's set-up, repeated by each test's process.
    std::filesystem::path dataFontCache(const std::filesystem::path& dataDir) { return dataDir / "Caches" / "fonts"; }

    std::filesystem::path sharedFontCache()
    {
        std::error_code error;
        auto program = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::filesystem::path() : program.parent_path() / "test-font-cache";
    }

    void seedFontCache(const std::filesystem::path& dataDir)
    {
        const auto shared = sharedFontCache();
        auto text = shared.empty() ? std::nullopt : Fnd::AtomicFile::read(shared);
        if (!text)
            return;
        // The data folder and its folders are their owner's alone, as the client makes them.
        const auto caches = dataFontCache(dataDir).parent_path();
        std::error_code ignored;
        std::filesystem::create_directories(caches, ignored);
        std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all, ignored);
        std::filesystem::permissions(caches, std::filesystem::perms::owner_all, ignored);
        Fnd::AtomicFile::write(dataFontCache(dataDir), *text, 0600);
    }

    // The cache the environment left, when the shared one lacks or differs from it: the faces'
    // entries stay checked by file, size and time, so a stale shared cache only costs reading.
    void keepFontCache(const std::filesystem::path& dataDir)
    {
        const auto shared = sharedFontCache();
        auto text = shared.empty() ? std::nullopt : Fnd::AtomicFile::read(dataFontCache(dataDir));
        if (text && Fnd::AtomicFile::read(shared) != text)
            Fnd::AtomicFile::write(shared, *text, 0600);
    }

}

TestEnvironment::TestEnvironment(std::filesystem::path resourceDir, Start start)
{
    static std::atomic<int> counter { 0 };
    m_root = std::filesystem::temp_directory_path()
        / ("zentho-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_root);
    m_dataDir = m_root / "data";
    m_resourceDir = resourceDir.empty() ? sourceDir() / "resources" : std::move(resourceDir);
    if (start == Start::Returning)
        seedFontCache(m_dataDir);
    restart();
}

TestEnvironment::~TestEnvironment()
{
    m_environment.reset();
    keepFontCache(m_dataDir);
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

void TestEnvironment::restart()
{
    m_environment.reset();
    m_environment = std::make_unique<Fnd::Environment>(Fnd::Environment::Options {
        .dataDir = m_dataDir,
        .resourceDir = m_resourceDir,
        .clock = Fnd::Environment::ClockKind::Virtual,
    });
    // A screen that quits never ends the runner.
    m_environment->get<Fnd::Application>().setExitHandler([](int) { });
}

}
