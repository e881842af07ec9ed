#pragma once

#include "sandbox/Server.h"

#include <string>
#include <string_view>

namespace TestSupport {

// The sandbox on loopback as the client's platform: started on free ports, its host names
// resolved to it, its test CA trusted, its public key and salt set as the client's request
// settings, its clock following the client's wall clock, and no backup hosts (a fixture that
// tests fail-over sets its own). Make it after the test's Environment.
class SandboxPeer {
public:
    SandboxPeer();

    // Points the current Environment's client (and clock) at this sandbox; again after a restart.
    void trust();

    // Sets the settings scripts/run gives a client process: the sandbox's own (endpoints,
    // video and picture hosts, the platform's host suffixes).
    void useClientSettings();

    // "https://<host>:<tls port>".
    std::string tlsRoot(std::string_view host) const;
    // The API endpoint on the sandbox, for TempData::setAppBaseURL.
    std::string apiURL() const;

    Sandbox::Server server;
    Sandbox::Server::Ports ports;
};

}
