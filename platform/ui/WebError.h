/*
 * Carries a failure as a domain, a code and a text, the code being read within its domain.
 */
#pragma once

#include <string>

namespace UI {

// Why a web navigation or a script failed, with the platform's domains and codes.
struct WebError {
    static constexpr const char* urlDomain = "NSURLErrorDomain";
    static constexpr const char* webKitDomain = "WebKitErrorDomain";

    // NSURLErrorDomain
    static constexpr int cancelled = -999;
    static constexpr int badURL = -1000;
    static constexpr int timedOut = -1001;
    static constexpr int unsupportedURL = -1002;
    static constexpr int cannotConnectToHost = -1004;
    static constexpr int httpTooManyRedirects = -1007;
    static constexpr int unknown = -1;
    static constexpr int fileDoesNotExist = -1100;
    static constexpr int serverCertificateUntrusted = -1202;
    // WebKitErrorDomain
    static constexpr int frameLoadInterrupted = 102;
    static constexpr int javaScriptError = 4;

    // A default-made error is not a "no error" state: it reads as unknown in the URL domain.
    // Success is told by an empty std::optional around it.
    std::string domain { urlDomain };
    int code { unknown };
    std::string description;

    // `domain` must not be null, since a std::string is built from it.
    static WebError make(const char* domain, int code, std::string description)
    {
        return WebError { domain, code, std::move(description) };
    }
};

}
