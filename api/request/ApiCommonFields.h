#pragma once

#include "platform/foundation/Str.h"

#include <optional>
#include <string>

// The logged-in user's fields that every request may carry.
struct ApiUserFields {
    int uid { 0 };
    Fnd::Str token; // nil or empty: sent as the empty text
    int isSpecial { 0 };
};

// The values of the common fields, gathered by the caller from the device, the settings and
// the current user, so that setting them is a pure step.
struct ApiCommonFields {
    std::string clientVersion;     // the OS version text
    std::string version;           // the app's build version
    Fnd::Str deviceId;             // advertising identifier; nil: not sent
    Fnd::Str domain;               // the domain word in use; sent only when a valid text
    std::optional<ApiUserFields> user; // nobody logged in: no user fields
    std::string isCnIp { "1" };
    Fnd::Str clientId;             // the push client id; nil: "0"
    std::string tgid;              // the channel id
};
