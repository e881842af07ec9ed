#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace SandboxTesting {

// The client's half of the request protocol, written again in the tests with plain OpenSSL
// calls, so that the sandbox is checked against a peer that shares none of its code.
struct ProtocolWriter {
    std::string sessionKey { "Qw3Er5Ty7Ui9Op1A" };
    std::string publicKeyBase64;
    std::string salt;

    // Upper-case percent-encoding of every byte but letters, digits and "-._~".
    static std::string encode(std::string_view value);
    static std::string md5Upper(std::string_view text);
    static std::string base64(std::string_view bytes);
    // A form body with standard form encoding of each value.
    static std::string formBody(const std::vector<std::pair<std::string, std::string>>& fields);

    // query + "&sign=" + MD5(query + salt).
    std::string sign(std::string_view query) const;
    // The "data" field: Base64(Base64(AES-128-CBC(key = IV = session key, text))).
    std::string data(std::string_view signedQuery) const;
    // The "aeskey_token" field: Base64(Base64(RSA-PKCS#1 v1.5(public key, session key))).
    std::string token() const;
    // The session key under the public key: one RSA block.
    std::string keyCipher() const;
    // The whole form of a request whose encoded query is `query`.
    std::string form(std::string_view query) const;
};

// A well-formed query holding the common fields of a logged-out request for `action`,
// keys in the order the client sorts them.
std::string commonQuery(std::string_view action);

}
