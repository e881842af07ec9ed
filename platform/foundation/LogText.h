#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Fnd {

// How a line is written into the log: a control byte (all below a space but the tab, and DEL) or
// a byte outside UTF-8 as "\xNN", and at most maxLine bytes of that, a longer line ending cut
// where the bound falls (between characters), with cutMark.
class LogText {
public:
    static constexpr std::size_t maxLine = 8 << 10;
    static constexpr std::string_view cutMark = " [line cut]";

    static void append(std::string& to, std::string_view line);
};

}
