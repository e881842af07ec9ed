#pragma once

#include "platform/foundation/Str.h"

#include <string>

// Addresses on the configured video host ("video.host").
class VideoHostURL {
public:
    VideoHostURL() = delete;
    // The game's first-frame picture, https://<video host>/frame/<gameid>.jpeg, the game id
    // percent-encoded.
    static std::string frameURL(const Fnd::Str& gameid);
};
