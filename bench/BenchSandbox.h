#pragma once

#include "bench/BenchDataDir.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Json.h"
#include "sandbox/Server.h"

#include <unistd.h>

#include <filesystem>
#include <string>

// A client Environment on the virtual clock in a temporary data folder, with the sandbox on
// loopback as its platform; the folder goes with it.
struct BenchSandbox {
    explicit BenchSandbox(const std::string& name)
        : dataDir(name)
        , environment({ .dataDir = dataDir.path,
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
    ~BenchSandbox()
    {
        server.stop();
    }

    BenchDataDir dataDir;
    Fnd::Environment environment;
    Sandbox::Server server;
};
