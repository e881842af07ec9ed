#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <string_view>

// The text a game's SDK hands over after "sdk/" in its URL: the standard Base64 of a UTF-8 JSON
// object (the hand-off dictionary), "/", the game's own URL scheme. Cut at the last "/", since
// the Base64 text may hold "/" itself.
struct SDKHandoffText {
    Fnd::Json dictionary; // missing unless the first piece is Base64 of a JSON object
    Fnd::Str scheme; // the second piece; nil without one

    static SDKHandoffText decode(std::string_view text);
};
