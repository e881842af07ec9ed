/*
 * Joins a running sandbox server to the client under test. The constructor starts the server and
 * keeps its ports, then trust() writes the matching addresses, keys and CA into the shared
 * configuration and the live HTTP client. The URL helpers build on the same ports, so they hold
 * only for the server started here.
 */
#include "tests/support/SandboxPeer.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Json.h"
#include "sandbox/Clock.h"
#include "sandbox/Hosts.h"
#include "tests/support/TestEnvironment.h"

namespace TestSupport {

SandboxPeer::SandboxPeer()
{
    Sandbox::Server::Options options;
    options.folder = sourceDir() / "sandbox";
    // The ports must be stored before trust(), which builds the resolver entries from them.
    ports = server.start(options);
    trust();
}

void SandboxPeer::trust()
{
    // The sandbox's "now" is the client's wall clock (virtual in tests).
    server.clock().follow([clock = &Fnd::Clock::main()] { return clock->wallSeconds(); });
    std::vector<std::string> resolve;
    for (const auto& host : Sandbox::Hosts::all()) {
        resolve.push_back(host + ":" + std::to_string(ports.tls) + ":127.0.0.1");
        resolve.push_back(host + ":" + std::to_string(ports.http) + ":127.0.0.1");
    }
    Fnd::Json resolveList = Fnd::Json::array();
    for (const auto& entry : resolve)
        resolveList.push_back(entry);

    auto& config = Fnd::Config::shared();
    config.set("net.resolve", resolveList);
    config.set("net.caFile", server.caFile().string());
    config.set("api.rsaPublicKey", server.publicKeyBase64());
    config.set("api.salt", server.salt());
    config.set("api.backupHosts", Fnd::Json::array());
    // The HTTP client may have read its settings already.
    auto& client = Fnd::HttpClient::shared();
    client.setCaFile(server.caFile().string());
    client.setResolveOverrides(resolve);
}

void SandboxPeer::useClientSettings()
{
    // Held in a local so that the settings outlive the loop over their entries().
    const auto settings = server.clientSettings();
    for (const auto& [key, value] : settings.entries())
        Fnd::Config::shared().set(key, value);
}

std::string SandboxPeer::tlsRoot(std::string_view host) const
{
    // No slash follows the port, so a path appended to this must bring its own.
    return "https://" + std::string(host) + ":" + std::to_string(ports.tls);
}

std::string SandboxPeer::apiURL() const { return tlsRoot(Sandbox::Hosts::api) + Sandbox::Hosts::apiPath; }

}
