#pragma once

// The TLS set-up of the tests' own clients, shared by SandboxClient.cpp and SocketClient.cpp and
// included by nothing else (it includes Boost.Asio and OpenSSL).

#include <boost/asio/ssl/context.hpp>

#include <filesystem>
#include <string>

namespace SandboxTesting {

// Trusts only `caFile` and verifies the peer. One context for each CA file's contents, kept for
// the process: making one (the CA read, OpenSSL's algorithms fetched) cost more than a request.
boost::asio::ssl::context& sandboxTestTlsContext(const std::filesystem::path& caFile);
// Sends `host` in SNI and checks the certificate against it.
void sandboxTestPrepareTls(SSL* ssl, const std::string& host);

}
