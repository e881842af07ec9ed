#include "app/ClientLaunch.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/Window.h"
#include "sandbox/Hosts.h"
#include "sandbox/Server.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Points the environment's client at the sandbox, as scripts/run's settings file does.
void startupBenchTrust(Fnd::Environment& environment, Sandbox::Server& server, Sandbox::Server::Ports ports)
{
    auto& config = environment.get<Fnd::Config>();
    Fnd::Json resolve = Fnd::Json::array();
    for (const auto& host : Sandbox::Hosts::all()) {
        resolve.push_back(host + ":" + std::to_string(ports.tls) + ":127.0.0.1");
        resolve.push_back(host + ":" + std::to_string(ports.http) + ":127.0.0.1");
    }
    config.set("net.resolve", resolve);
    config.set("net.caFile", server.caFile().string());
    config.set("api.rsaPublicKey", server.publicKeyBase64());
    config.set("api.salt", server.salt());
    config.set("api.backupHosts", Fnd::Json::array());
    config.set("api.endpoint",
        "https://" + std::string(Sandbox::Hosts::api) + ":" + std::to_string(ports.tls) + Sandbox::Hosts::apiPath);
}

}

// Start-up to the first frame: a fresh data folder and Environment on the real clock, the
// platform's launch of the client against the sandbox, one turn of the loop, and the window
// rendered into memory at 2x, as the desktop window draws its first frame.
static void startupToFirstFrame(benchmark::State& state)
{
    Sandbox::Server server;
    Sandbox::Server::Options options;
    options.folder = std::filesystem::path(ZENTHO_SOURCE_DIR) / "sandbox";
    auto ports = server.start(options);
    auto root = std::filesystem::temp_directory_path() / ("zentho-startup-bench-" + std::to_string(::getpid()));
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dataDir = root / std::to_string(run++);
        std::filesystem::remove_all(dataDir);
        state.ResumeTiming();

        auto environment = std::make_unique<Fnd::Environment>(Fnd::Environment::Options {
            .dataDir = dataDir,
            .resourceDir = std::filesystem::path(ZENTHO_SOURCE_DIR) / "resources",
            .clock = Fnd::Environment::ClockKind::Real,
        });
        startupBenchTrust(*environment, server, ports);
        auto window = ZenthoApp::ClientLaunch::launch(*environment);
        Fnd::RunLoop::main().runOnce();
        Gfx::Bitmap frame = UI::ScreenRenderer::render(*window, 2);
        benchmark::DoNotOptimize(frame.data());

        state.PauseTiming();
        // The launch's requests finish before the next start, outside the measured time.
        Fnd::RunLoop::main().runUntilIdle();
        window.reset();
        environment.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(root);
    server.stop();
}
BENCHMARK(startupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);
