/*
 * Sets the interface through which the app reports an install and a completed registration, with a
 * log level that can be turned into text.
 */
#pragma once

#include <string>

namespace Svc {

// The install-attribution client.
class AttributionClient {
public:
    enum class LogLevel { Off, Error, Warning, Info, Debug, Trace };

    virtual ~AttributionClient() = default;

    static AttributionClient& shared();

    virtual void setLogLevel(LogLevel level) = 0;
    virtual void start(const std::string& appGuid) = 0;
    // The registration-complete event, under the given name.
    virtual void registrationComplete(const std::string& eventName) = 0;

    // Returns a string literal, so the caller must not free it.
    static const char* logLevelName(LogLevel level);
};

}
