#pragma once

#include "platform/foundation/Environment.h"

#include <filesystem>
#include <memory>

namespace TestSupport {

// A fresh Environment on the virtual clock in a temporary folder, removed afterwards.
// The resource folder is the repository's resources/ unless a test names another.
class TestEnvironment {
public:
    explicit TestEnvironment(std::filesystem::path resourceDir = {});
    ~TestEnvironment();

    Fnd::Environment& env() { return *m_environment; }
    const std::filesystem::path& dataDir() const { return m_dataDir; }
    const std::filesystem::path& root() const { return m_root; }

    // Ends this environment and starts a new one on the same data folder, as a restart would.
    void restart();

private:
    std::filesystem::path m_root;
    std::filesystem::path m_dataDir;
    std::filesystem::path m_resourceDir;
    std::unique_ptr<Fnd::Environment> m_environment;
};

// The repository's folder, for reading committed test data.
std::filesystem::path sourceDir();

}
