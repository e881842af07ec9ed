#pragma once

#include "sandbox/Forward.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Sandbox {

// The users' uploaded avatars: kept per user (the latest only), served by the web host at
// "/upload/icon/<uid>/<version>.jpg", where a new upload gets a new version.
class UserIcons {
public:
    UserIcons() = delete;

    static constexpr const char* pathPrefix = "/upload/icon/";
    static constexpr std::size_t maxBytes = 2 * 1024 * 1024;

    // "image/jpeg" or "image/png" by the picture's first bytes; nothing for anything else.
    static std::optional<std::string> pictureType(std::string_view bytes);
    // Keeps the picture as the user's avatar and returns its address on the web host.
    static std::string store(Database&, std::int64_t uid, const std::string& bytes, const std::string& contentType,
        std::uint16_t tlsPort);
    // 200 with the avatar a path names, or 404.
    static Reply serve(Database&, const std::string& path);
};

}
