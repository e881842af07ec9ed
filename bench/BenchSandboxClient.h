#pragma once

#include "core/startup/TempData.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Json.h"
#include "sandbox/Server.h"

#include <unistd.h>

#include <filesystem>
#include <string>

// A client Environment on the virtual clock in a temporary folder, with the sandbox on loopback
// as its platform (its settings taken, the API endpoint set), for the benchmarks whose screens
// send requests. Made first in a benchmark's fixture; the folder goes with it.
struct BenchSandboxClient {
    explicit BenchSandboxClient(const std::string& name)
        : dataDir(std::filesystem::temp_directory_path() / ("zentho-bench-" + name + "-" + std::to_string(::getpid())))
        , environment({ .dataDir = dataDir,
            .resourceDir = ZENTHO_SOURCE_DIR "/resources",
            .clock = Fnd::Environment::ClockKind::Virtual })
    {
        Sandbox::Server::Options options;
        options.folder = std::filesystem::path(ZENTHO_SOURCE_DIR) / "sandbox";
        server.start(options);
        Fnd::Json settings = server.clientSettings();
        for (const auto& [key, value] : settings.entries())
            environment.get<Fnd::Config>().set(key, value);
        TempData::setAppBaseURL(Fnd::Str(environment.get<Fnd::Config>().text("api.endpoint")));
    }
    ~BenchSandboxClient()
    {
        server.stop();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    std::filesystem::path dataDir;
    Fnd::Environment environment;
    Sandbox::Server server;
};
