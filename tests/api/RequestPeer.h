#pragma once

#include <optional>
#include <string>
#include <string_view>

// The server's side of the request envelope, written directly on OpenSSL and independent
// of the client's code, so that a fault shared by both sides cannot pass.
namespace RequestPeer {

std::optional<std::string> base64Decode(std::string_view text);
// Base64, Base64 again, then AES-128-CBC with key = IV = the session key and PKCS#7 removed.
std::optional<std::string> openData(std::string_view data, std::string_view sessionKey);
// Base64 twice, then RSA PKCS#1 v1.5 with the private key (PEM file).
std::optional<std::string> openKeyToken(std::string_view token, const std::string& privateKeyPemPath);
std::string readFile(const std::string& relativePath);

}
