#pragma once

#include <span>
#include <string>

// The screens and views that exist only in their least form: the class that others open or
// show, with no page of its own yet. Each names the feature whose step builds it; that step
// takes it off this list. The tour and the tests print the list.
// A least form says so in its header's comment ("least form" or "still to be built") and stays
// small: its header and source together hold at most `maxCodeLines` lines of code (blank and
// comment lines not counted). A class that no longer does is built and comes off the list.
class StandInScreens {
public:
    struct Screen {
        const char* className;
        const char* builtWith;
    };

    static constexpr int maxCodeLines = 200;

    StandInScreens() = delete;

    static std::span<const Screen> all();
    // "stand-in screens: A, B, ..." on one line.
    static std::string summary();
};
