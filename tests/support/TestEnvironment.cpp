#include "tests/support/TestEnvironment.h"

#include "platform/foundation/Application.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace TestSupport {

std::filesystem::path sourceDir() { return ZENTHO_SOURCE_DIR; }

TestEnvironment::TestEnvironment(std::filesystem::path resourceDir)
{
    static std::atomic<int> counter { 0 };
    m_root = std::filesystem::temp_directory_path()
        / ("zentho-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_root);
    m_dataDir = m_root / "data";
    m_resourceDir = resourceDir.empty() ? sourceDir() / "resources" : std::move(resourceDir);
    restart();
}

TestEnvironment::~TestEnvironment()
{
    m_environment.reset();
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
