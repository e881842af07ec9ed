#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/Color.h"

#include <string>

class GameModel;

// What the server-open rows share: the opening day and time of a server and the colour of the
// row's action label.
class ServerOpenText {
public:
    ServerOpenText() = delete;

    struct DayAndTime {
        std::string day; // "今日" for "today", "明日" for "tomorrow", else the date part
        std::string time;
    };
    // `begintime` (seconds, as text) in the device's time zone by `pattern`, split at its first
    // space into a date and a time; the day word replaces the date for "today" and "tomorrow".
    static DayAndTime of(const Fnd::Str& begintime, const Fnd::Str& timeType, const char* pattern);

    // The empty model a row beyond its list is filled with.
    static const GameModel& noGame();

    // The model's game_button_color, 0x288DFF when it has none; clear when it does not parse.
    static Gfx::Color buttonColor(const GameModel& game);
};
