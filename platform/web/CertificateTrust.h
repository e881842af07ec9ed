#pragma once

#include <string>
#include <string_view>

namespace Web {

// Says whether a server's certificate chain is good for a host by the HTTP client's rules:
// it chains to the configured CA file (HttpClient::caFile(): "net.caFile", relative paths in
// the bundle; empty: the system's bundle), each certificate is in its validity period now and
// fit for a TLS server, and the leaf names the host (a DNS name or an IP address; wildcards
// only for a whole left-most label). Anything it cannot read or check is refused.
class CertificateTrust {
public:
    struct Verdict {
        bool trusted { false };
        std::string reason; // why not, for the log; "ok" when trusted
    };

    explicit CertificateTrust(std::string caFile);

    // `chainPem`: the certificates in PEM, the server's own first, then its issuers (as GLib's
    // "certificate-pem" of a certificate and of each issuer, joined).
    Verdict evaluate(std::string_view chainPem, std::string_view host) const;

private:
    std::string m_caFile;
};

}
