#pragma once

#include "platform/foundation/Str.h"

#include <string>

// Addresses on the configured video host ("video.host"; "video.plainHost" where it answers
// plain http on another port, as the sandbox does).
class VideoHost {
public:
    VideoHost() = delete;

    static std::string host();
    // The game's first-frame picture, over https, the game id percent-encoded.
    static std::string frameURL(const Fnd::Str& gameid);
    // The fixed placeholder video every short-video page starts on (plain http).
    static std::string placeholderVideoURL();
};
