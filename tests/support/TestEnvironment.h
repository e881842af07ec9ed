#pragma once

#include "platform/foundation/Environment.h"

#include <filesystem>
#include <memory>

namespace TestSupport {

// A fresh Environment on the virtual clock in a temporary folder, removed afterwards.
// The resource folder is the repository's resources/ unless a test names another.
class TestEnvironment {
public:
    // Returning: the data folder starts with the font cache (Caches/fonts) a test of this build
    // wrote, as after a client's first start, so that a process does not read the faces anew.
    // First: the data folder starts empty, as on a first start.
    enum class Start { Returning, First };

    explicit TestEnvironment(std::filesystem::path resourceDir = {}, Start start = Start::Returning);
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
